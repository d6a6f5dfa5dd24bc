#include "shell/InformationForms.h"

#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "framework/GlobalVarUnit.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "platform/Shell.h"
#include "shell/MainActions.h"

namespace tarn {

const char* const kThanksForAccepting = "Thanks For Accepting Our Disclaimer";
const char* const kThankYou = "Thank You";
const char* const kOwnEdition = "Tarn-Billing";

namespace {

// The supplier's own terms, the window's rich text: its warranty,
const char* const kDisclaimerText =
    "<h3>Disclaimer</h3>"
    "<p><b>Warranty.</b> Tarn Accounting is supplied as it is. The supplier takes care that its figures, returns "
    // (still the warranty)
    "and reports follow the rules in force, but gives no warranty that the program is free of errors or fits any "
    "particular purpose. Check every return and statement before you file or rely on it.</p>"
    // its support,
    "<p><b>Support.</b> Support is given for the current version of the program, by mail and telephone, on "
    "working days. Keep your installation updated and take backups of your data regularly: the supplier cannot "
    "restore data that was never backed up.</p>"
    // and its liability.
    "<p><b>Liability.</b> The supplier is not liable for any loss of data, profit, interest, penalty or any other "
    "loss that arises from the use of the program or from being unable to use it. The user is responsible for the "
    "entries made and for the returns filed with the authorities.</p>"
    "<p>By continuing you accept these terms.</p>";

// The captions of the program's own help videos, in their order.
const char* const kOwnVideos[] = {"(1)  How To Install TARN ACCOUNTING Software",
                                  "(2) How to Add/Modify/Delete Firm/Company Master",
                                  "(3) How to Add/Modify/Delete Account Master and Product Master",
                                  "(4) How to Make Data Entry of Sale and Purchase",
                                  "(5) How to Make Data Entry of Other Inward Supply",
                                  "(6) How to Make Data Entry of Payment and Receipt",
                                  "(7) Software General Settings"};

QTextBrowser* ReadOnlyView(QWidget* parent) {
  auto* view = new QTextBrowser(parent);
  view->setObjectName("RichEdit1");
  view->setReadOnly(true);
  view->setOpenLinks(false);
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(view);
  return view;
}

bool IsEsc(const QKeyEvent* key) { return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier; }

}  // namespace

// ---- disclaimer -----------------------------------------------------------

TFormDisclaimer::TFormDisclaimer(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormDisclaimer");
  setWindowTitle("Disclaimer");
  resize(620, 420);
  RichEdit1 = ReadOnlyView(cxGroupBox1);
  RichEdit1->setHtml(kDisclaimerText);
}

bool TFormDisclaimer::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
    ShowMessage(kThankYou);
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormDisclaimer::ActCloseExecute() {
  ShowMessage(kThanksForAccepting);
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

// ---- FAQ and what's new ---------------------------------------------------

TFormFAQ::TFormFAQ(QWidget* owner, const std::string& caption, const std::string& fileName)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormFAQ");
  setWindowTitle(QString::fromStdString(caption));
  resize(760, 520);
  RichEdit1 = ReadOnlyView(cxGroupBox1);
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);  // both scroll bars
  RichEdit1->setHtml(QString::fromStdString(RichTextFileHtml(fileName)));
}

TFormWhatsNew::TFormWhatsNew(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormWhatsNew");
  setWindowTitle("Whats New...");
  resize(640, 460);
  RichEdit1 = ReadOnlyView(cxGroupBox1);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFile file(QString::fromStdString(ProgramPath(AppFolder, "WhatsNew.txt").string()));
  if (file.open(QIODevice::ReadOnly)) RichEdit1->setPlainText(QString::fromUtf8(file.readAll()));
}

// ---- contact pages --------------------------------------------------------

std::vector<TContactPage> ContactPages(const std::string& appFolder) {
  std::vector<TContactPage> pages;
  const auto file = ProgramPath(appFolder, "ContactUs.ini");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return pages;
  TIniFile ini(file);
  for (const std::string& section : ini.ReadSections()) {
    TContactPage page{section, {}};
    for (const std::string& key : ini.ReadSection(section)) page.lines.emplace_back(key, ini.ReadString(section, key, ""));
    pages.push_back(std::move(page));
  }
  return pages;
}

TFormAboutUs::TFormAboutUs(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormAboutUs");
  setWindowTitle("Contact Us...");
  resize(620, 360);
  auto* layout = new QVBoxLayout(this);
  cxPageControl1 = new QTabWidget(this);
  cxPageControl1->setObjectName("cxPageControl1");
  cxPageControl1->setTabPosition(QTabWidget::West);
  layout->addWidget(cxPageControl1);
  std::vector<TContactPage> pages = ContactPages(AppFolder);
  // An installation without its contact file says so on the one page, rather than an empty window.
  if (pages.empty()) pages.push_back({"Tarn Infotech", {{"", "The contact details are not installed."}}});
  for (const TContactPage& p : pages) {
    auto* page = new QWidget(cxPageControl1);
    auto* form = new QFormLayout(page);
    for (const auto& [label, text] : p.lines) {
      auto* value = new QLabel(QString::fromStdString(text), page);
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      value->setWordWrap(true);
      form->addRow(QString::fromStdString(label.empty() ? "" : label + " :"), value);
    }
    cxPageControl1->addTab(page, QString::fromStdString(p.caption));
  }
  cxPageControl1->setCurrentIndex(0);
}

int TFormAboutUs::ShowModal() { return TerminateRequested() ? QDialog::Rejected : exec(); }

void TFormAboutUs::keyPressEvent(QKeyEvent* event) {
  if (IsEsc(event)) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- update reminder ------------------------------------------------------

TFormUpdateReminder::TFormUpdateReminder(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormUpdateReminder");
  setWindowTitle("Update Reminder");
  resize(640, 460);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(4, 4, 4, 4);
  lblHeader = new QLabel(cxGroupBox1);
  lblHeader->setObjectName("lblHeader");
  QFont bold = lblHeader->font();
  bold.setBold(true);
  lblHeader->setFont(bold);
  WebBrowser1 = new QTextBrowser(cxGroupBox1);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setOpenLinks(false);  // nothing is fetched from here
  layout->addWidget(lblHeader);
  layout->addWidget(WebBrowser1, 1);
  btnDownload = new QPushButton("Download Update", cxGroupBox2);
  btnDownload->setObjectName("btnDownload");
  btnDownload->setAutoDefault(false);
  if (auto* bar = qobject_cast<QHBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(0, btnDownload);
  // The window stays open: the user closes it after the download starts.
  connect(btnDownload, &QPushButton::clicked, this, [] { RunMainAction("ActDownload_Update"); });
}

// ---- help videos ----------------------------------------------------------

std::vector<TVideoLink> VideoLinks(const std::string& appFolder, const std::string& edition) {
  std::vector<TVideoLink> links;
  if (edition != kOwnEdition) return links;
  const auto file = ProgramPath(appFolder, "YouTube.ini");
  std::error_code ec;
  std::unique_ptr<TIniFile> addresses;
  if (std::filesystem::exists(file, ec)) addresses = std::make_unique<TIniFile>(file);
  int n = 0;
  for (const char* caption : kOwnVideos) {
    ++n;
    links.push_back({caption, addresses ? addresses->ReadString(edition, std::to_string(n), "") : std::string()});
  }
  return links;
}

TFormYouTubeLink::TFormYouTubeLink(QWidget* owner, const std::string& edition)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormYouTubeLink");
  setWindowTitle("YouTube Link...");
  resize(560, 320);
  auto* layout = new QVBoxLayout(this);
  cxPageControl1 = new QTabWidget(this);
  cxPageControl1->setObjectName("cxPageControl1");
  layout->addWidget(cxPageControl1);
  // One page per edition; this program knows its own edition's page.
  auto* page = new QWidget(cxPageControl1);
  auto* list = new QVBoxLayout(page);
  for (const TVideoLink& v : VideoLinks(AppFolder, kOwnEdition)) {
    auto* link = new TLinkLabel(QString::fromStdString(v.caption), page, Qt::red, QColor(0, 0, 128));
    link->setToolTip(QString::fromStdString(v.address));
    connect(link, &TLinkLabel::clicked, this, [link] {
      const std::string address = link->toolTip().toStdString();
      if (!address.empty()) ShellOpenAddress(address);
    });
    list->addWidget(link);
    links.push_back(link);
  }
  list->addStretch(1);
  cxPageControl1->addTab(page, kOwnEdition);
  const int shown = edition == kOwnEdition ? 0 : -1;
  cxPageControl1->setTabVisible(0, shown == 0);
  if (shown != 0) links.clear();
  cxPageControl1->setCurrentIndex(shown);
}

int TFormYouTubeLink::ShowModal() { return TerminateRequested() ? QDialog::Rejected : exec(); }

void TFormYouTubeLink::keyPressEvent(QKeyEvent* event) {
  if (IsEsc(event)) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tarn
