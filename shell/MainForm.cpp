#include "shell/MainForm.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "shell/MainFormActions.h"
#include "shell/MainFormState.h"
#include "shell/MainActions.h"

namespace tarn {

TFormMain* FormMain = nullptr;

namespace {

// A form or box that goes hands the keyboard back to the window under it (the
// modal form still open, else its owner). A window manager does that; on a
// desktop without one nothing does, and the keys typed next would be lost.
class TKeyboardBack : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->parentWidget()) return false;
    QPointer<QWidget> owner = dialog->parentWidget()->window();
    QTimer::singleShot(0, this, [owner] {
      if (QApplication::activePopupWidget()) return;
      QWidget* next = QApplication::activeModalWidget();
      if (!next) next = owner;
      if (next && next->isVisible()) next->activateWindow();
    });
    return false;
  }
};

// A panel of its width where the window has room for it, narrower on a
// screen too small for every panel, so that the window never needs more than
// the screen. capped: never wider either, whatever its text.
class TPanel : public QLabel {
 public:
  TPanel(int width, bool capped, QWidget* parent) : QLabel(parent), width_(width), capped_(capped) {
    if (capped) setMaximumWidth(width);
  }
  QSize sizeHint() const override {
    QSize size = QLabel::sizeHint();
    size.setWidth(capped_ ? width_ : std::max(size.width(), width_));
    return size;
  }
  QSize minimumSizeHint() const override {
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(std::min(size.width(), fontMetrics().averageCharWidth() * 4));
    return size;
  }

 private:
  int width_;
  bool capped_;
};

// A status panel whose text, too long for it (a deep program folder), loses
// its middle rather than running under the next panel; the whole text stays
// the label's and shows as its tip.
class TElidedLabel : public TPanel {
 public:
  using TPanel::TPanel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), 0, -margin(), 0);
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
  }
};

QLabel* CaptionOf(QWidget* panel, const char* caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(panel);
  return label;
}

}  // namespace

TFormMain::TFormMain(std::filesystem::path programFolder, std::filesystem::path programsFolder)
    : startUp_(std::make_unique<TStartUp>(std::move(programFolder), std::move(programsFolder), this)) {
  FormMain = this;
  setWindowTitle("Tarn Accounting");
  setObjectName("FormMain");
  QFont font("Segoe UI");
  setFont(font);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);

  // The firm status bar sits at the top, under the menus.
  dxStatusBar2 = new QWidget(central);
  dxStatusBar2->setObjectName("dxStatusBar2");
  auto* firmLayout = new QHBoxLayout(dxStatusBar2);
  firmLayout->setSpacing(16);
  const int firmWidths[4] = {400, 100, 210, 150};
  QFont bold = font;
  bold.setBold(true);
  bold.setPixelSize(19);
  // PAN and GSTIN say what they are; the firm's name and the year need no words.
  const char* firmCaptions[4] = {nullptr, "PAN :", "GSTIN :", nullptr};
  for (int i = 0; i < 4; ++i) {
    firmPanels[i] = new TPanel(firmWidths[i], false, dxStatusBar2);
    firmPanels[i]->setFont(bold);
    if (firmCaptions[i]) {
      firmCaptions_[i] = CaptionOf(firmPanels[i], firmCaptions[i], dxStatusBar2);
      firmLayout->addWidget(firmCaptions_[i]);
    }
    firmLayout->addWidget(firmPanels[i]);
  }
  firmLayout->addStretch();
  dxStatusBar2->installEventFilter(this);
  qApp->installEventFilter(new TKeyboardBack(this));
  layout->addWidget(dxStatusBar2);

  auto* pnlMain = new QWidget(central);
  pnlMain->setObjectName("pnlMain");
  auto* mainLayout = new QVBoxLayout(pnlMain);
  lblCustomerID = new QLabel(pnlMain);
  QFont customerFont = font;
  customerFont.setBold(true);
  customerFont.setPixelSize(17);
  lblCustomerID->setFont(customerFont);
  lblCustomerID->setStyleSheet("color: blue");
  lblCustomerID->setAlignment(Qt::AlignRight);
  mainLayout->addWidget(lblCustomerID);
  auto* title = new QLabel("Tarn Accounting", pnlMain);
  QFont titleFont = font;
  titleFont.setPixelSize(40);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  mainLayout->addWidget(title);
  auto* tag = new QLabel("GST Ready", pnlMain);
  tag->setAlignment(Qt::AlignCenter);
  mainLayout->addWidget(tag);
  auto* modes = new QHBoxLayout();
  btnGSTMode = new QPushButton("GST Mode", pnlMain);
  btnVATMode = new QPushButton("VAT Mode", pnlMain);
  btnNoneMode = new QPushButton("None Mode", pnlMain);
  btnImportBank = new QPushButton("Import Bank Statement", pnlMain);
  for (QPushButton* b : {btnGSTMode, btnVATMode, btnNoneMode, btnImportBank}) modes->addWidget(b);
  mainLayout->addLayout(modes);
  mainLayout->addStretch();
  auto* body = new QHBoxLayout();
  body->addWidget(pnlMain, 1);
  layout->addLayout(body, 1);
  setCentralWidget(central);

  MainFormState().Reset();
  ClearActionHandlers();
  RegisterMainFormActions(this);
  menus = new TMainMenus(this);
  auto* column = new QVBoxLayout();
  quickButtons = menus->BuildQuickButtons(central);
  column->addWidget(quickButtons);
  WebBrowser1 = new QTextBrowser(central);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setFixedWidth(199);
  WebBrowser1->setOpenLinks(false);  // the news is read here, nothing is fetched
  WebBrowser1->hide();
  column->addWidget(WebBrowser1, 1);
  Online = new TOnlineTimers(this);
  btnNews = new QPushButton("Disable Alert", central);
  btnNews->setObjectName("btnNews");
  btnNews->setFixedWidth(199);
  connect(btnNews, &QPushButton::clicked, this, [this] { Online->btnNewsClick(btnNews, WebBrowser1); });
  column->addWidget(btnNews);
  body->addLayout(column);
  for (auto [button, action] : {std::pair{btnGSTMode, "ActGSTMode"}, std::pair{btnVATMode, "ActVATMode"},
                                std::pair{btnNoneMode, "ActNoneMode"}, std::pair{btnImportBank, "ActTra_ImportBank"}})
    connect(button, &QPushButton::clicked, this, [action] { RunMainAction(action); });

  const int userWidths[6] = {250, 250, 160, 200, 200, 80};
  for (int i = 0; i < 7; ++i) {
    const int width = i < 6 ? userWidths[i] : 0;
    userPanels[i] = i == 1 ? new TElidedLabel(width, true, this) : new TPanel(width, i < 6, this);
    userPanels[i]->setFrameShape(QFrame::StyledPanel);
    userPanels[i]->setMargin(2);
    if (i < 6) {
      statusBar()->addWidget(userPanels[i]);
    } else {
      // The last panel holds the open firm's number (and its data freeze).
      lblFirmIDCaption = CaptionOf(userPanels[i], "Firm ID :", this);
      statusBar()->addWidget(lblFirmIDCaption);
      statusBar()->addWidget(userPanels[i], 1);
    }
  }

  MainFormState().onChanged = [this] { Refresh(); };
  Refresh();
}

TFormMain::~TFormMain() {
  MainFormState().onChanged = nullptr;
  ClearActionHandlers();
  if (FormMain == this) FormMain = nullptr;
}

bool TFormMain::FormCreate() {
  if (!startUp_->Run()) return false;
  // The administrator's log-out requests reach the users who hold a marker.
  if (startUp_->UserMarkerHeld()) Online->StartLogOutPoll(*startUp_);
  return true;
}

void TFormMain::Refresh() {
  const auto& s = MainFormState();
  for (int i = 0; i < 4; ++i) {
    firmPanels[i]->setText(QString::fromStdString(s.firmStatus[i]));
    if (firmCaptions_[i]) firmCaptions_[i]->setVisible(!s.firmStatus[i].empty());
  }
  for (int i = 0; i < 7; ++i) userPanels[i]->setText(QString::fromStdString(s.userStatus[i]));
  userPanels[1]->setToolTip(userPanels[1]->text());
  lblFirmIDCaption->setVisible(!s.userStatus[6].empty());
  dxStatusBar2->setVisible(s.firmStatusVisible);
  lblCustomerID->setText(QString::fromStdString(s.customerIDLabel));
  btnGSTMode->setVisible(s.ActionVisible("ActGSTMode"));
  btnVATMode->setVisible(s.ActionVisible("ActVATMode"));
  btnNoneMode->setVisible(s.ActionVisible("ActNoneMode"));
  btnImportBank->setVisible(s.ActionVisible("ActTra_ImportBank"));
  if (menus) menus->Refresh();
  if (WebBrowser1 && !s.newsFile.empty() && WebBrowser1->source().toLocalFile().toStdString() != s.newsFile) {
    WebBrowser1->setSource(QUrl::fromLocalFile(QString::fromStdString(s.newsFile)));
    WebBrowser1->show();
  }
  setProperty("skin", QString::fromStdString(s.lookAndFeelSkin.empty() ? s.modeSkin : s.lookAndFeelSkin));
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormActivate();
}

void TFormMain::FitToScreen() {
  if (QScreen* room = screen()) setGeometry(room->availableGeometry());
}

void TFormMain::FormActivate() {
  if (FirstActivate) {
    Online->StartOnFirstActivate(btnNews);
    // Where nothing maximises the window (a desktop without a window manager),
    // it still opens over the screen's free area, never beyond it.
    FitToScreen();
  }
  setWindowState(windowState() | Qt::WindowMaximized);
  if (FirstActivate) {
    // Asked for, not waited for: on a desktop without a window manager
    // nothing else gives the window the keyboard once the firm selection is
    // gone, and the keys would be lost as soon as the menu closes.
    activateWindow();
    // The user starts with the transactions menu open.
    if (QMenu* transaction = menus->Menu("Transaction"))
      QMetaObject::invokeMethod(this, [this, transaction] { menus->DropDown(transaction); }, Qt::QueuedConnection);
  }
  FirstActivate = false;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dxStatusBar2 && event->type() == QEvent::MouseButtonDblClick) {
    RunMainAction("ActFile_Open");
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (MessageDlg("Sure To Exit", TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
    event->ignore();
    return;
  }
  startUp_->ReleaseUserMarker(false);
  event->accept();
}

}  // namespace tarn
