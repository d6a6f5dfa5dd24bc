/*
 * Builds a message request, decides whether a box may be shown now, and returns the modal result
 * of the button that answered it. ShowMessage, the MessageDlg functions and a refusal all go
 * through Dispatch, which deals first with a terminate request and then with open write
 * transactions before it reaches the installed service or a default one. The installed service and
 * the transaction handler are shared state of the whole program, and their setters return the old
 * value so that a caller can put it back. A TMessageAnswerer uses this to take the place of the
 * service while it lives.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/Application.h"
#include "platform/Connection.h"
#include "platform/Errors.h"

namespace tarn {
namespace {

// The position here decides which caption a button gets in ShowBoxOnScreen, so moving an entry
// would move callers' own captions to other buttons.
constexpr TMsgDlgBtn kOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                 mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: return QMessageBox::NoIcon;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return QMessageBox::NoIcon;
}

const char* StandardTitle(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: break;
  }
  return "Tarn Accounting";
}

QMessageBox::ButtonRole RoleOf(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: case mbOK: case mbYesToAll: case mbAll: return QMessageBox::AcceptRole;
    case mbNo: case mbNoToAll: return QMessageBox::NoRole;
    case mbCancel: case mbClose: case mbAbort: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
  }
}

// Real boxes on the screen.
class TQtMessageService : public IMessageService {
 public:
  int Show(const TMessageRequest& r) override { return ShowBoxOnScreen(r); }
};

// No screen to show a box on: write the text to standard error and answer Cancel.
class TConsoleMessageService : public IMessageService {
 public:
  int Show(const TMessageRequest& r) override {
    std::fprintf(stderr, "%s\n", r.text.c_str());
    return mrCancel;
  }
};

// Not owned: whoever installs a service keeps it alive until another replaces it. Null means that
// DefaultService picks one.
IMessageService* installed = nullptr;
TBoxInTransactionHandler boxInTransaction;

// Chosen anew for each box, so a box asked for before the QApplication exists goes to the console
// and a later one can still reach the screen.
IMessageService& DefaultService() {
  static TQtMessageService qt;
  static TConsoleMessageService console;
  // A box on a screen nobody sees could never be answered.
  const QString platform = QGuiApplication::platformName();
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) && platform != "offscreen" && platform != "minimal")
    return qt;
  return console;
}

// The order matters: after a terminate request neither the handler nor the open transactions are
// touched. Otherwise the handler runs while the transaction is still open, and the rollback comes
// before the box, so no lock is held while the user thinks.
int Dispatch(const TMessageRequest& request) {
  // After a request to end the program every modal box closes at once.
  if (TerminateRequested()) return mrCancel;
  if (WriteTransactionOpen()) {
    if (boxInTransaction) boxInTransaction(request);
    AbandonOpenTransactions();
  }
  return installed ? installed->Show(request) : DefaultService().Show(request);
}

}  // namespace

// Pairs are taken from left to right, and only two different characters make one. "a\n\r\n\rb" has
// two pairs and gives "a\n\nb", while "a\n\nb" has none and keeps its empty line.
std::string BoxLines(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      lines += c;
      continue;
    }
    lines += '\n';
    const char pair = c == '\n' ? '\r' : '\n';
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
  }
  return lines;
}

// Button bits and results are separate number ranges that overlap: mbNo and mrCancel are both 2. A
// button must therefore pass through here before it is compared with a result.
int ButtonResult(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    case mbClose: return mrClose;
  }
  return mrNone;
}

// Bits that match no entry of kOrder are dropped, and an empty set gives an empty list. mbCancel |
// mbOK gives OK, then Cancel.
std::vector<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons buttons) {
  std::vector<TMsgDlgBtn> out;
  for (TMsgDlgBtn b : kOrder)
    if (buttons & b) out.push_back(b);
  return out;
}

const char* ButtonCaption(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return "&Yes";
    case mbNo: return "&No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "&Abort";
    case mbRetry: return "&Retry";
    case mbIgnore: return "&Ignore";
    case mbAll: return "&All";
    case mbNoToAll: return "N&o to All";
    case mbYesToAll: return "Yes to &All";
    case mbHelp: return "&Help";
    case mbClose: return "&Close";
  }
  return "";
}

IMessageService* SetMessageService(IMessageService* service) {
  IMessageService* previous = installed;
  installed = service;
  return previous;
}

IMessageService* CurrentMessageService() { return installed; }

namespace {

// A box is as wide as its title needs as a window manager shows it, the
// program's name after it and the window's buttons beside it: a title cut
// short ("Confi...nting") reads as no word at all.
void FitTitle(QMessageBox& box) {
  // The program's name is added only when the title lacks it. The mtCustom title "Tarn Accounting"
  // is thus not counted twice when the program bears that name.
  QString shown = box.windowTitle();
  const QString program = QGuiApplication::applicationDisplayName();
  if (!program.isEmpty() && !shown.contains(program)) shown += QString::fromUtf8(" \u2014 ") + program;
  QFont title = box.font();
  title.setBold(true);
  const int needed = QFontMetrics(title).horizontalAdvance(shown) + TitleRoomBeside(box);
  // An empty spacer in a new last row, across all columns, forces the minimum width through the
  // layout. The grid takes ownership of it.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

// With a font 16 pixels high this gives 4 * (16 + 12) = 112 pixels.
int TitleRoomBeside(const QWidget& box) {
  // The window's icon and its close, and the margins of the title bar, each
  // about as wide as the bar is high.
  return 4 * (QFontMetrics(box.font()).height() + 12);
}

int ShowBoxOnScreen(const TMessageRequest& r) {
  QMessageBox box(IconOf(r.type), QString::fromStdString(r.hasTitle ? r.title : StandardTitle(r.type)),
                  QString::fromStdString(BoxLines(r.text)), QMessageBox::NoButton, QApplication::activeWindow());
  std::vector<std::pair<QAbstractButton*, int>> results;
  size_t i = 0;
  QAbstractButton* escape = nullptr;
  for (TMsgDlgBtn b : ButtonsInOrder(r.buttons)) {
    // Captions go by creation order: {"&Delete", "&Keep"} with mbYesNo puts "&Delete" on Yes,
    // which still answers mrYes. Buttons beyond the list keep their standard caption.
    const std::string caption = i < r.captions.size() ? r.captions[i] : ButtonCaption(b);
    ++i;
    QPushButton* pb = box.addButton(QString::fromStdString(caption), RoleOf(b));
    results.emplace_back(pb, ButtonResult(b));
    // Cancel takes Escape even when No had it before; No serves only while there is no Cancel.
    // Escape on a Yes/No box therefore answers mrNo.
    if (b == mbCancel || (b == mbNo && !escape)) escape = pb;
  }
  if (escape) box.setEscapeButton(escape);
  FitTitle(box);
  box.exec();
  // The value of exec() is not a usable answer for buttons added with own captions, so the clicked
  // button is looked up instead.
  for (auto& [button, result] : results)
    if (box.clickedButton() == button) return result;
  return mrCancel;
}

void ShowMessage(const std::string& text) {
  TMessageRequest r;
  r.text = text;
  r.type = TMsgDlgType::mtCustom;
  r.buttons = mbOK;
  Dispatch(r);
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  TMessageRequest r;
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  return Dispatch(r);
}

int MessageDlgCaptions(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                       const std::vector<std::string>& captions, const std::string& title) {
  TMessageRequest r;
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  r.captions = captions;
  r.title = title;
  r.hasTitle = true;
  return Dispatch(r);
}

// Every other result counts as a no, including the mrCancel that Dispatch gives after a terminate
// request.
bool ConfirmYesNo(const std::string& text) {
  return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

TBoxInTransactionHandler SetBoxInTransactionHandler(TBoxInTransactionHandler handler) {
  // The swap leaves the old handler in the parameter, which is then returned. An empty handler
  // turns the notice off.
  std::swap(boxInTransaction, handler);
  return handler;
}

void ERefusal::Show() const {
  Dispatch(request_);
  // The focus is set after the box, which takes it while it is up. The QPointer turns null if the
  // control was destroyed meanwhile.
  if (focus_) focus_->setFocus();
}

void StopWithMessage(const std::string& text, TMsgDlgType type, QWidget* focus) {
  TMessageRequest r;
  r.text = text;
  r.type = type;
  r.buttons = mbOK;
  ERefusal refusal(std::move(r), focus);
  // Showing the box here would make Dispatch abandon the transaction, so the refusal travels up
  // unshown and whoever catches it calls Show.
  if (WriteTransactionOpen()) throw refusal;
  refusal.Show();
  throw EAbort();
}

// Nested answerers must end in reverse order, because each one puts back the service it found.
TMessageAnswerer::TMessageAnswerer() { previous_ = SetMessageService(this); }

TMessageAnswerer::~TMessageAnswerer() { SetMessageService(previous_); }

TMessageAnswerer& TMessageAnswerer::Expect(const std::string& text, int result, std::function<void()> whileShown) {
  queue_.push_back({text, result, std::move(whileShown)});
  return *this;
}

int TMessageAnswerer::Show(const TMessageRequest& request) {
  shown_.push_back(request);
  if (queue_.empty()) {
    unexpected_.push_back(request.text);
    return mrCancel;
  }
  // The entry is copied and taken off the queue before it is answered, since whileShown may itself
  // raise a box, which must then meet the next entry.
  Answer a = queue_.front();
  queue_.erase(queue_.begin());
  // A wrong text uses up its entry as well: the box is answered mrCancel, whileShown does not run,
  // and the entry no longer appears in Pending().
  if (!a.text.empty() && a.text != request.text) {
    unexpected_.push_back(request.text);
    return mrCancel;
  }
  return GiveAnswer(request, a.result, a.whileShown);
}

int TMessageAnswerer::GiveAnswer(const TMessageRequest&, int result, const std::function<void()>& whileShown) {
  if (whileShown) whileShown();
  return result;
}

std::vector<std::string> TMessageAnswerer::Texts() const {
  std::vector<std::string> out;
  for (const auto& r : shown_) out.push_back(r.text);
  return out;
}

// An entry that accepts any text appears here as an empty string.
std::vector<std::string> TMessageAnswerer::Pending() const {
  std::vector<std::string> out;
  for (const auto& a : queue_) out.push_back(a.text);
  return out;
}

}  // namespace tarn
