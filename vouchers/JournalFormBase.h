#pragma once
// What the journal forms share beyond their line grids: the voucher opened for
// one row, the account and type lists, the remarks, the list's refresh, the
// save's checks and last steps, and the keys of the lines.
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomDetailNewForm.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

extern const char* const kLineAccountHint;  // "Press Insert for Add/Edit/Delete"

class TJournalFormBase : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // mainID above 0: the form works on that one voucher (Back hidden, Esc and a
  // save close it); editAllowed false then refuses every change.
  TJournalFormBase(QWidget* owner, int mainID, bool editAllowed);

  const int MainID;
  const bool EditAllowed;

  // The firm's accounts and the form's voucher types, read once the form opens.
  TQuery qParty, qInvType;
  TDBEdit* EditSrNo = nullptr;
  std::array<TDBEdit*, 3> EditRemark{};
  // The sums of the lines' Debit and Credit, under their columns.
  TGridTotals* LineTotals = nullptr;

 protected:
  // The account lines' account column offers these (mainID, name).
  virtual void OfferAccounts() = 0;
  // Enter or Tab in the lines.
  virtual void NextLineCell();
  // After a whole save, before a form opened for one voucher closes; type: the
  // voucher type the saved row had.
  virtual void VoucherSaved(const std::string& /*type*/) {}

  void actSaveExecute() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The header's field as text; empty without a row or such a field.
  std::string Text(const char* field) const;
  // The header has a row to show: a stored one or one being added.
  bool HeaderRowShown() const;
  bool InLines(QWidget* w) const;
  bool InRemarks(QWidget* w) const;

  // A new voucher's firm, year, date (today, at most the year's end), unlocked, next number.
  void NewVoucherDefaults(TDataSet& row);
  // The line fields' captions, a side and account asked.
  static void CaptionLines(TDataSet& lines);
  // The header's fields laid out on its panel in that many columns.
  THeaderBoxes LayOutHeader(std::span<const THeaderField> fields, int columns,
                            const std::map<std::string, QWidget*>& own = {});
  QWidget* headerLast_ = nullptr;
  // Below the lines: the sums of their Debit and Credit under their columns
  // (LineTotals), then a row for the form's figures with the red hint of the
  // lines (lineHint_), in the column returned, to which the form adds the
  // rest. clearHintOnLeave: the hint goes when the lines lose the keyboard.
  QVBoxLayout* LayOutBelowLines(bool clearHintOnLeave);
  // The three remark boxes, in a frame added to below. Tab and Enter go from
  // the header to the lines, then through between (the form's grids below
  // the lines), then the remarks.
  void AddRemarks(QVBoxLayout* below, const std::vector<QWidget*>& between = {});
  // The voucher types of qInvType as the box's choices.
  void OfferVoucherTypes(TBoundComboBox* box);
  // The list's columns, and the account lines': the side by Dr or Cr, the
  // account, two-decimal amounts.
  void SetUpLines();
  // The firm's accounts as a look-up's rows (by their mainID) with the
  // columns given, those taken by keep only.
  TLookupRows AccountRows(const std::vector<TLookupColumn>& columns, const std::function<bool(int group)>& keep = {});
  void OfferLineAccounts(const TLookupRows& accounts);
  // Opened for one voucher: the list stands on it and there is no going back to the list.
  void StandOnOneVoucher();
  void RefreshList(QDateEdit* from, QDateEdit* to);

  // Only the line's side's amount is typed.
  void SetLineAmountAccess();
  // The line turned to the other side takes its amount along.
  void MoveLineAmountToSide();
  // Each line as typed: the row being edited or a touched new one with what is
  // typed, the others as they stand; value reads a field of the line.
  static void ForEachTypedLine(TQuery& lines, const std::function<void(const std::function<TValue(const char*)>& value)>& take);

  // Before the save's checks: the cells being typed in these grids end, then
  // the line being typed is taken (an untouched new one dropped).
  void TakeLinesForSave(std::initializer_list<TLineGrid*> alsoEnd = {});
  // The header's own mainID (0 while new) and typed number (0 when empty).
  long long SavedID() const;
  long long TypedNumber() const;
  long long NumberUses(long long srNo) const;
  // A refusal of the save: told, the date focused when it is the date's, the save stopped.
  void RefuseSave(const std::string& message, bool focusDate, QWidget* date);
  // After the save: the list, which joins the lines written only now, stands on the voucher.
  void ShowSavedInList();

  // The keys every voucher answers, for a journal form.
  TVoucherKeys VoucherKeys(QWidget* listDate, const char* module, bool rowShown) const;
  // Enter and Esc in the lines. True when the key was taken.
  bool LineKeyDown(QKeyEvent* key, QWidget* focus);
  // Insert: the account master, then its accounts offered again.
  void OpenAccountMaster();

  // The label that hints at Insert while the lines have the keyboard; cleared
  // on leaving them when clearHintOnLeave_.
  QLabel* lineHint_ = nullptr;
  // The row of the form's figures below the lines, the hint at its end.
  QHBoxLayout* figures_ = nullptr;
  bool clearHintOnLeave_ = false;
  bool quiet_ = false, saved_ = false;
};

}  // namespace tarn
