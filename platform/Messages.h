#pragma once
// The one way the program shows a message or asks a question. Every box goes
// through the installed service: the Qt service shows real boxes, tests install
// a TMessageAnswerer that records each text and answers as the test says.
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarn {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons, in the order the standard dialog creates them.
enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3,
  mbAbort = 1u << 4, mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7,
  mbNoToAll = 1u << 8, mbYesToAll = 1u << 9, mbHelp = 1u << 10, mbClose = 1u << 11,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal results, with the values callers compare against.
enum TModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11,
};

// The modal result a button gives.
int ButtonResult(TMsgDlgBtn button);
// The buttons of a set, in creation order.
std::vector<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons buttons);
const char* ButtonCaption(TMsgDlgBtn button);
// The text as a box on the screen shows it: a line feed and a carriage return
// side by side, in either order, end one line (not two), so that the messages
// a check collects stand as the lines of one list.
std::string BoxLines(const std::string& text);

struct TMessageRequest {
  std::string text;
  TMsgDlgType type = TMsgDlgType::mtInformation;
  TMsgDlgButtons buttons = mbOK;
  std::vector<std::string> captions;  // own words for the first buttons, in creation order
  std::string title;                  // empty: the dialog type's standard title
  bool hasTitle = false;              // the caller set the title (also when empty)
};

class IMessageService {
 public:
  virtual ~IMessageService() = default;
  virtual int Show(const TMessageRequest& request) = 0;
};

// Installs a service; returns the one it replaces. nullptr restores the default
// (the Qt service when a QApplication runs on a screen, else standard error
// answering mrCancel).
IMessageService* SetMessageService(IMessageService* service);
IMessageService* CurrentMessageService();
// The box as the Qt service shows it: a real modal message box over the active
// window, whatever the platform (tests show it offscreen and press its button);
// the answer is the button pressed, Cancel when it is closed otherwise.
int ShowBoxOnScreen(const TMessageRequest& request);
// The room a window manager takes beside a box's title on its title bar (its
// icon, its buttons); a box is at least its title's width and this wide.
int TitleRoomBeside(const QWidget& box);

void ShowMessage(const std::string& text);
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
int MessageDlgCaptions(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                       const std::vector<std::string>& captions, const std::string& title);
// Yes/No question; true for Yes.
bool ConfirmYesNo(const std::string& text);

// No box is shown while the program holds a write transaction: the other
// computers on the folder would wait for the user to answer it. A refusal met
// inside a transaction is thrown as an ERefusal, which the transaction helper
// (TConnection::InTransaction) tells once it has rolled back; a question is
// asked before the transaction starts. A box asked for all the same is shown
// only after every open transaction has been rolled back (their work then
// fails), and the handler installed here hears of it first: tests fail on it.
using TBoxInTransactionHandler = std::function<void(const TMessageRequest&)>;
TBoxInTransactionHandler SetBoxInTransactionHandler(TBoxInTransactionHandler handler);

// A refusal of the work being done, carrying its box and the control the user
// is left on once it is answered.
class ERefusal : public std::exception {
 public:
  ERefusal(TMessageRequest request, QWidget* focus) : request_(std::move(request)), focus_(focus) {}
  const char* what() const noexcept override { return request_.text.c_str(); }
  const TMessageRequest& Request() const { return request_; }
  void Show() const;

 private:
  TMessageRequest request_;
  QPointer<QWidget> focus_;
};

// Refuses the work being done with a box of that type (OK only), then puts the
// focus on focus (when given): at once when no write transaction is open, else
// once the transaction helper has rolled back. The work stops with EAbort
// after the box (ERefusal before it).
[[noreturn]] void StopWithMessage(const std::string& text, TMsgDlgType type = TMsgDlgType::mtWarning,
                                  QWidget* focus = nullptr);

// Test answerer: answers each box with the next queued answer, checks it was
// the expected text, and records every box. A box without a queued answer is an
// unexpected box: it is recorded in Unexpected() and answered mrCancel.
class TMessageAnswerer : public IMessageService {
 public:
  TMessageAnswerer();
  ~TMessageAnswerer() override;
  TMessageAnswerer(const TMessageAnswerer&) = delete;
  TMessageAnswerer& operator=(const TMessageAnswerer&) = delete;

  // Expect a box with this text (empty: any text) and answer it with result;
  // whileShown runs while the box is up, before it is answered.
  TMessageAnswerer& Expect(const std::string& text, int result = mrOk, std::function<void()> whileShown = {});
  int Show(const TMessageRequest& request) override;

  const std::vector<TMessageRequest>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  const std::vector<std::string>& Unexpected() const { return unexpected_; }
  // Expected boxes that never came.
  std::vector<std::string> Pending() const;

 protected:
  // Gives an expected box its queued answer: here whileShown runs and result
  // is answered without any window.
  virtual int GiveAnswer(const TMessageRequest& request, int result, const std::function<void()>& whileShown);

 private:
  struct Answer { std::string text; int result; std::function<void()> whileShown; };
  std::vector<Answer> queue_;
  std::vector<TMessageRequest> shown_;
  std::vector<std::string> unexpected_;
  IMessageService* previous_ = nullptr;
};

}  // namespace tarn
