#pragma once
// What the GST advance and the GST debit and credit note forms share: one
// trn_Adv row with its date, typed voucher number, party and the seven rate
// slabs (only each slab's inclusive amount is typed, the rest is worked out),
// the account-effect box, the remark, and the refusals of an audited or
// adjusted row. The rules are GSTSlabAmounts' and GSTVoucherRules'.
#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomMasterNewForm.h"
#include "vouchers/GSTSlabAmounts.h"
#include "vouchers/GSTVoucherRules.h"
#include "vouchers/VoucherFormParts.h"

class QGridLayout;

namespace tarn {

// The header fields every slab voucher has; the form declares them in its order.
constexpr THeaderField SlabNumberField(TAt at = TAt::Next) {
  return {.name = "EditBillNo", .caption = "Voucher No.", .field = "BillNo", .width = TWidth::Number,
          .maxLength = 16, .at = at};
}
inline constexpr THeaderField kSlabDateField{.name = "cxSalesDate", .caption = "Date", .field = "AdvDate",
                                             .box = TBox::Date, .width = TWidth::Date};
inline constexpr THeaderField kSlabDayField = DayBeside("lblDay");
// The party, captioned by the form, and its running balance beside it.
constexpr THeaderField SlabPartyField(const char* caption, TAt at = TAt::Next) {
  return {.name = "CmbParty", .caption = caption, .field = "PartyID", .box = TBox::Combo, .width = TWidth::Name,
          .at = at};
}
inline constexpr THeaderField kSlabBalanceField = BalanceBeside("lblBalance");

class TFormGSTSlabVoucher : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // mode: the row's Type ("R", "A", "D", "C"). mainID above 0: the form works
  // on that one row (Back hidden, Esc and a save close it); editAllowed false
  // then refuses every change.
  TFormGSTSlabVoucher(QWidget* owner, std::string mode, int mainID, bool editAllowed);
  ~TFormGSTSlabVoucher() override;

  const std::string FormMode;
  const int MainID;
  const bool EditAllowed;

  TQuery qParty;
  QDateEdit* cxSalesDate = nullptr;
  QLabel* lblDay = nullptr;
  TDBEdit* EditBillNo = nullptr;
  TBoundComboBox* CmbParty = nullptr;
  QLabel *lblPartyCaption = nullptr, *lblBalance = nullptr, *lblInsert = nullptr;
  // The slab grid: one row per slab, then the totals.
  std::array<TDBEdit*, kGSTSlabCount> EditNet{};
  QFrame* pnlSlabs = nullptr;
  // The account-effect box: each line's text and amount.
  QFrame* pnlEffect = nullptr;
  std::vector<QLabel*> lblEffect, lblEffectAmount;
  TDBEdit* EditRemark = nullptr;
  // The sums of the list's amount columns, under them.
  TGridTotals* ListTotals = nullptr;

  // The shown text of a slab's box ("Amt18", "Net"...), as the screen has it.
  std::string SlabText(const std::string& field) const;
  std::string EffectText() const;  // the effect lines, "; " between them

  // Works the slabs out again from the typed amounts.
  void RecalcAmounts();

 protected:
  // The party the slabs are taxed for, and whether it takes IGST.
  TGSTParty Party(long long id) const;
  virtual bool TaxIsIGST(const TGSTParty& party) const = 0;
  // After every recalculation (the note form moves its balances).
  virtual void AmountsChanged() {}
  // Lines of the effect box: (text, field whose amount it shows).
  virtual std::vector<std::pair<std::string, std::string>> EffectLines() const = 0;
  void ShowEffect();
  virtual void PartyChanged();

  std::string Text(const char* field) const;
  double Number(const char* field) const;
  long long Id(const char* field) const;
  bool RowShown() const;
  TAdvGuardInput Guards() const;
  // The party list: the outstanding family with registration and state.
  static std::string PartySQL(const std::string& groupIDs);
  // The list: these columns of the firm-year's rows of the form's type, from
  // trn_Adv a and the joins given, the further conditions (" AND ...") kept,
  // by date.
  void SetListSQL(const std::string& columns, const std::string& joins, const std::string& more);
  // The form's header fields on pnlHeader (own: its own widgets) in that many
  // columns; the boxes every slab voucher has (kSlab...) are taken.
  THeaderBoxes LayOutHeader(std::span<const THeaderField> fields, int columns,
                            const std::map<std::string, QWidget*>& own = {});
  // The slab boxes named anew after the form's caption of the amount column.
  void NameSlabBoxes();
  void ShowPartyBalance();

  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  virtual bool PartyBox(QWidget* w) const { return w == CmbParty; }
  virtual void RequeryParties();
  // The form's own defaults of a new row, and its own fields' events.
  virtual void NewRowDefaults(TDataSet& /*row*/) {}
  virtual void PrepareFields(TDataSet& /*row*/) {}
  // The form's further boxes that follow the row.
  virtual void ShowRow() {}
  // Once the list's SQL is set: opens the lists and takes the one row; the
  // list shows its declared columns, those of listTotals summed under them.
  void OpenForm(std::span<const TColumnDef> listColumns, std::vector<std::string> listTotals);
  // The header boxes above the slabs, laid out by the form.
  QFrame* pnlHeader = nullptr;
  QLabel* lblAmtCaption = nullptr;
  QWidget* listDate_ = nullptr;
  THeaderBoxes header_;
  bool quiet_ = false;

 private:
  void LayOutSlabs(QBoxLayout* row);
  void FocusMoved(QWidget* now);
  std::map<std::string, TDBEdit*> slabBoxes_;
  struct TSlabBox {
    TDBEdit* box;
    int part;     // its column: Amt, CGST, SGST, IGST, Net
    QString row;  // its row's heading
  };
  std::vector<TSlabBox> slabColumns_;
  QGridLayout* effectGrid_ = nullptr;
  bool ready_ = false;
};

}  // namespace tarn
