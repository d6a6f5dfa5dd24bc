#pragma once
// What the voucher forms share in their widgets and declarations: the remark
// lines, the weekday and the running balances of their headers, the lock
// column and the totals of their lists, the note's reason box, and their keys.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "platform/DataSet.h"
#include "framework/FormRegistry.h"

namespace tarn {

// The voucher's three remark lines under one caption; span: the places of
// the header's columns they run over.
constexpr std::array<THeaderField, 3> VoucherRemarkFields(int span = 1) {
  return {{
      {.name = "EditRemark1", .caption = "Remarks", .field = "Remark1", .width = TWidth::Line, .maxLength = 100,
       .span = span},
      {.name = "EditRemark2", .field = "Remark2", .width = TWidth::Line, .maxLength = 100, .span = span},
      {.name = "EditRemark3", .field = "Remark3", .width = TWidth::Line, .maxLength = 100, .span = span},
  }};
}
// The weekday of the voucher's date, beside its box.
constexpr THeaderField DayBeside(const char* name) { return {.name = name, .box = TBox::Text, .at = TAt::Beside}; }
// An account's running balance beside its box, "1180.00 Dr".
constexpr THeaderField BalanceBeside(const char* name) {
  return {.name = name, .caption = "Balance", .box = TBox::Figure, .width = TWidth::Amount, .format = kBalance,
          .at = TAt::Beside};
}
// The fields of several declarations in their order: a form of one kind
// leaves out the declarations of the others.
std::vector<THeaderField> JoinFields(std::initializer_list<std::span<const THeaderField>> parts);

// The boxes a declaration made, into the form's members of their names.
template <class T>
void TakeBoxes(const THeaderBoxes& boxes, std::initializer_list<std::pair<const char*, T**>> members) {
  for (const auto& [name, member] : members) *member = boxes.Box<T>(name);
}

// The lock column heading a voucher list: a locked voucher's row is marked.
inline constexpr TColumnDef kLockColumn{.field = "IsLock", .caption = "Lock", .format = kWhole,
                                        .width = TWidth::Code};
// Once the list's columns are declared: its lock column marks the locked rows.
void MarkLockedRows(QTableView* list);

// The weekday label shows the day of the row's date field as the row moves
// and its date changes.
void FollowWeekday(TDataSet& row, const char* field, QLabel* day);

// The editable box of the reason a debit or credit note is issued for, empty at first.
QComboBox* NewNoteReasonBox(QWidget* parent, const char* name);

// A refusal, when there is one (not empty): told as a warning (inside a save's
// transaction once it is rolled back), and the step that asked stopped.
void Refuse(const std::string& refusal);

// A batch of vouchers posted from a screen (quick entry, a bank statement,
// recurring vouchers): a refusal is told and ends it; then the question with
// OK and Cancel; then the writing, whose failure is told (the batch writes
// all or nothing); then done is told. True when the batch was written.
bool PostBatch(const std::string& refusal, const char* question, const std::function<void()>& write, const char* done);

// A field's OnChange that keeps what is typed in capitals. quiet: set while
// the form writes its fields itself (nothing is changed then) and while this writes.
std::function<void(TField&)> KeepInCapitals(bool& quiet);

// The keys every voucher form answers alike: Esc closes a form opened for one
// voucher, F2 on the list goes to its first date, Ctrl+F1 in a remark opens
// the remarks of the voucher's module, and a date outside the open year is
// not left (its message shown). True when the key was taken.
struct TVoucherKeys {
  bool forOneVoucher = false, processTab = false, rowShown = false;
  QAction* close = nullptr;
  QWidget* listDate = nullptr;
  std::array<TDBEdit*, 3> remarks{};
  std::string remarkModule;
};
bool VoucherKeyDown(QKeyEvent* key, QWidget* focus, const TVoucherKeys& k);

// The date filter of a voucher form's list: the open year's first and last
// day, captioned From and To, at the head of the list's bar; leaving the To
// date runs refresh.
struct TListDates {
  QDateEdit *from = nullptr, *to = nullptr;
};
TListDates AddListDates(QWidget* bar, const char* fromName, const char* toName, std::function<void()> refresh);

// A launcher's run of a voucher form: shown modally with its global set
// while it shows, and the opener told whether it saved.
template <class TForm>
void ShowVoucherForm(std::unique_ptr<TForm> form, TForm*& global, const TLaunchArgs& args) {
  global = form.get();
  struct TClear {
    TForm*& global;
    ~TClear() { global = nullptr; }
  } clear{global};
  form->ShowModal();
  if (args.Saved) *args.Saved = form->IsSaved;
}

// A button of a bar, at its end or right after after, that Enter does not
// press, running run.
QPushButton* AddBarButton(QWidget* bar, const char* caption, const char* name, std::function<void()> run,
                          QWidget* after = nullptr);

// The Export of a voucher's list: a button on the list's bar whose action
// writes the list grid, as shown, to a workbook named name and opens it.
// written, when given, keeps the path of the workbook last written.
QAction* AddListExport(QWidget* bar, const char* caption, QPushButton*& button, const QTableView* list,
                       std::string name, std::string* written = nullptr);

// The sums of a list's columns in total boxes under them, over the list
// box's Insert hint, kept up to date with the list; the list's columns are
// declared (SetUpGrid) first, the totals show in their formats.
TGridTotals* AddListTotals(QWidget* listBox, QTableView* grid, QLabel* insertHint, TDataSet& list,
                           std::vector<std::string> fields);

}  // namespace tarn
