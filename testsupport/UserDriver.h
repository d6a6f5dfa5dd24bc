#pragma once
// A user at the keyboard and the mouse, for tests that walk a form as people
// walk it. Every key goes where the keyboard sends it (an open list, else the
// focused control: QApplication::focusWidget()) through the real event loop,
// and the events it starts run before the next key; a list is opened, moved in
// and chosen from as a user does it, by keys or by a click on its row; boxes
// are real modal message boxes (TShownBoxes), answered by a key on their
// button, and every modal window that shows is recorded.
//
// The keys, lists and clicks need no driver of their own (TUserDriver::Tab());
// a driver made for a walk shows and records its boxes.
//
//   TUserDriver user;                             // real boxes from here on
//   user.boxes.Expect(kSureToSave, mrOk);         // the boxes the walk meets, in order
//   user.Press(Qt::Key_Insert);
//   user.Type("R901");
//   user.Tab();
//   user.ChooseByKeys("State Bank of India");     // in the list down now: Down or Up to it, Enter
//   user.OpenList(); user.ClickRow("Cash");       // or F4 on the focused box and a click on the row
//   EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Sure To Save"}));
//
// A walk's box that no Expect answers fails the test (TExpectBoxes), as does an
// expected box that never came.
#include <QPoint>
#include <QString>
#include <Qt>

#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

class QAbstractItemView;
class QComboBox;
class QTableView;
class QWidget;

namespace tarn::test {

class TUserDriver {
 public:
  TUserDriver();
  ~TUserDriver();
  TUserDriver(const TUserDriver&) = delete;
  TUserDriver& operator=(const TUserDriver&) = delete;

  // The boxes of the walk, each shown for real and answered as expected.
  TShownBoxes boxes;

  // One key where the keyboard sends it now; then the events it started run.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Text key by key, as a typist types it: each key where the keyboard is
  // when it is pressed (a list dropped meanwhile takes the rest).
  static void Type(const QString& text);
  static void Tab(int times = 1);
  static void BackTab(int times = 1);
  static void Enter(int times = 1);
  static void Esc();

  // The control that has the keyboard (an open list's, else the focused one).
  static QWidget* Keyboard();
  // Waits until the focus is on w or on a part of it (a date box's text).
  static bool FocusReaches(const QWidget* w);

  // The list dropped down now, null when none is.
  static QAbstractItemView* List();
  // Waits until a list is down (or, down false, none is).
  static bool WaitForList(bool down = true);
  // F4 on the focused combo box: its list drops down.
  static void OpenList();
  // In the list down now: Down or Up to the row that shows text (or, when no
  // row shows it whole, the first whose text starts with it), then Enter.
  static void ChooseByKeys(const QString& text);
  // In the list down now: a click on that row.
  static void ClickRow(const QString& text);
  // The box entered (its list drops down, or F4 drops it) and its row chosen by keys.
  static void Choose(QComboBox* box, const QString& text);
  // The rows of the list down now, as it shows them (each row's cells joined by " | ").
  static std::vector<std::string> ListRows();
  // The headings of the list down now.
  static std::vector<std::string> ListHeadings();

  // Esc in grid's lines as often as a user presses it to give up the line
  // being typed: a cell being typed in closes first (it keeps Esc), then the line goes.
  static void EscTheTypedLine(QAbstractItemView* grid);

  // A left click on w (at its centre unless at is given).
  static void Click(QWidget* w);
  static void ClickAt(QWidget* w, const QPoint& at);
  // A click on a cell of a grid.
  static void ClickCell(QTableView* grid, int row, int column);

  // Every modal window shown while the driver lives, in order: a message box
  // by its text, another dialog by its title.
  const std::vector<std::string>& Shown() const;

 private:
  class TModalLog;
  TModalLog* log_;
};

}  // namespace tarn::test
