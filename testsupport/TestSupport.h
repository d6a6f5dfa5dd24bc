#pragma once
// Shared test fixtures: a scratch folder per test and a message answerer that
// fails the test on a box it did not expect.
#include <gtest/gtest.h>

#include <Qt>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QString;

#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn::test {

// A fresh empty folder, removed with the object.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a file (folders made as needed) and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);

// The values of one CSV line, a quoted value unquoted ("" inside quotes is one quote).
std::vector<std::string> CsvFields(const std::string& line);

// While it lives, file permissions hold for this thread also when the tests
// run as root, who passes over them: the capabilities that override them are
// set aside, and taken back at its end. A read-only file then opens read-only
// and a read-only folder takes no new file, as for any other user.
class TPermissionsHold {
 public:
  TPermissionsHold();
  ~TPermissionsHold();
  TPermissionsHold(const TPermissionsHold&) = delete;
  TPermissionsHold& operator=(const TPermissionsHold&) = delete;

 private:
  bool setAside_ = false;
  unsigned effective_ = 0;
};

// Writes over the inside of every page of a database file after the first:
// the file still opens, but SQLite finds it damaged when it reads the pages.
void DamagePages(const std::filesystem::path& file);
// Writes over the first page of one table: the file opens and reads as usual
// until that table is read (SQLite's checks find it damaged).
void DamageTable(const std::filesystem::path& file, const std::string& table);

// The text of the database error a call raises; "(no error)" when it raises none.
template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const EDatabaseError& e) {
    return e.what();
  }
  return "(no error)";
}

// A query's rows as text: values joined by "|", rows by "; ".
std::string RowsText(TConnection& db, const std::string& sql);
// A table's columns with their declared types, in order: "mainID INTEGER, Name TEXT(50) ...".
std::string ColumnsText(TConnection& db, const std::string& table);
// Every table's definition and rows, to tell whether a failed step left a trace.
std::string DatabaseDump(TConnection& db);

// The build tree, where test runs may leave what people look at afterwards.
std::filesystem::path BuildFolder();
// Saves the widget as it shows now into build/screens/<formName>.png; the test
// fails when the picture cannot be written, and on every fault the screen
// checks find on it (ScreenChecks.h). A form is first brought to the
// size of a common laptop screen; a small dialog keeps its own.
inline constexpr int kScreenWidth = 1366, kScreenHeight = 768;
void SaveScreen(QWidget* widget, const std::string& formName, bool screenSize = false);

// Presses a key where the keyboard sends it: into a dropped-down list, else to
// the focused control. No events run in between, as when the user types ahead.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text key by key, as the keyboard sends it; letters beyond ASCII come
// as key events carrying their text.
void TypeText(QWidget* widget, const QString& text);

// Lets events run until the condition holds, at most 5 s; false when it never did.
// (QTRY_VERIFY's failures are Qt Test's, not the running gtest test's.)
bool WaitUntil(const std::function<bool()>& condition);

// Runs act on the next modal dialog as soon as it shows and is the active
// window (a dialog the code under test opens with exec()); the dialog active
// when it is asked is not that one. The test fails when none shows within 10 s.
void WhenDialogShows(std::function<void(QWidget* dialog)> act);
// The same for the next modal dialog of that object name (a dialog opened from another).
void WhenDialogShows(const std::string& objectName, std::function<void(QWidget* dialog)> act);

// Whether another computer could write to the file now: its write lock is
// free (taken and given back at once, nothing written). Asked while a box is
// up, it tells that no transaction of the program holds the file meanwhile.
bool AnotherComputerCanWrite(const std::filesystem::path& file);

// Answers boxes as the test queues them; at its end the test fails for every
// box that came unasked and every expected box that never came.
class TExpectBoxes : public TMessageAnswerer {
 public:
  ~TExpectBoxes() override;
};

// The same, but every expected box is a real message box, shown modally over
// the active window as the program shows it on a desktop, and answered by a
// key press on its button once it has the keyboard: the focus goes to the box
// and comes back to the window under it, which is active again before the
// program goes on, as on a desktop. whileShown runs while the box is up and
// active.
class TShownBoxes : public TExpectBoxes {
 protected:
  int GiveAnswer(const TMessageRequest& request, int result, const std::function<void()>& whileShown) override;
};

// Answers every box as a user in a hurry does: Yes, else OK; the texts shown, in order.
class TYesToAll : public IMessageService {
 public:
  TYesToAll() : previous_(SetMessageService(this)) {}
  ~TYesToAll() override { SetMessageService(previous_); }
  int Show(const TMessageRequest& request) override {
    texts.push_back(request.text);
    return (request.buttons & mbYes) ? mrYes : mrOk;
  }
  std::vector<std::string> texts;

 private:
  IMessageService* previous_;
};

}  // namespace tarn::test
