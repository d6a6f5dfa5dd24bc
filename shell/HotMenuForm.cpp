#include "shell/HotMenuForm.h"

#include <QEvent>
#include <QVBoxLayout>

#include <array>

#include "framework/GlobalVarUnit.h"

namespace tarn {

namespace {
struct TEntry {
  const char* caption;
  const char* code;
  Qt::Key key;
};
constexpr std::array<TEntry, 9> kEntries{{
    {"Sale (F2)", "SALE", Qt::Key_F2},
    {"Sale Return (F3)", "SRET", Qt::Key_F3},
    {"Sales of Service (F4)", "SERV", Qt::Key_F4},
    {"Jobwork Income (F5)", "JOBW", Qt::Key_F5},
    {"Purchase (F6)", "PURC", Qt::Key_F6},
    {"Purchase Return (F7)", "PRET", Qt::Key_F7},
    {"Payment (F8)", "PYMT", Qt::Key_F8},
    {"Receipt (F9)", "RCPT", Qt::Key_F9},
    {"Journal (F10)", "JRNL", Qt::Key_F10},
}};
}  // namespace

TFormHotMenu::TFormHotMenu(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setWindowTitle("Hot Menu...");
  resize(260, 360);
  // F9 chooses an entry here; the calculator is not offered in this menu.
  ActCalc->setShortcut(QKeySequence());
  auto* column = new QVBoxLayout(cxGroupBox1);
  std::array<QPushButton**, 9> buttons{&cxButton2, &cxButton1, &cxButton3, &cxButton4, &cxButton5,
                                       &cxButton6, &cxButton7, &cxButton8, &cxButton9};
  std::array<QAction**, 9> actions{&Action1, &Action2, &Action3, &Action4, &Action5,
                                   &Action6, &Action7, &Action8, &Action9};
  static const char* const buttonNames[9] = {"cxButton2", "cxButton1", "cxButton3", "cxButton4", "cxButton5",
                                             "cxButton6", "cxButton7", "cxButton8", "cxButton9"};
  for (size_t i = 0; i < kEntries.size(); ++i) {
    auto* button = new QPushButton(kEntries[i].caption, cxGroupBox1);
    button->setObjectName(buttonNames[i]);
    button->setToolTip(kEntries[i].code);
    button->setAutoDefault(false);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, button] { Choose(button->toolTip()); });
    column->addWidget(button);
    *buttons[i] = button;

    auto* action = new QAction(this);
    action->setObjectName(QString("Action%1").arg(i + 1));
    action->setToolTip(kEntries[i].code);
    action->setShortcut(QKeySequence(kEntries[i].key));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, action] { Choose(action->toolTip()); });
    *actions[i] = action;
  }
  FormCreate();
}

void TFormHotMenu::FormCreate() {
  ModuleCode.clear();
  // From the 2019 year on payments and receipts are entered in the GST and
  // the general payment/receipt vouchers.
  if (CurrentFromYear >= 2019) {
    cxButton7->setText("Pay./Rec.(GST)(F8)");
    cxButton7->setToolTip("PAYRECGST");
    cxButton8->setText("Pay./Rec.(General)(F9)");
    cxButton8->setToolTip("PAYRECGEN");
    Action7->setToolTip("PAYRECGST");
    Action8->setToolTip("PAYRECGEN");
  }
}

void TFormHotMenu::Choose(const QString& code) {
  ModuleCode = code.toStdString();
  accept();
}

bool TFormHotMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
      QPalette p = button->palette();
      p.setColor(QPalette::ButtonText,
                 event->type() == QEvent::FocusIn ? QColor(Qt::red) : palette().color(QPalette::WindowText));
      button->setPalette(p);
    }
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

}  // namespace tarn
