/*
 * Runs the received challan on top of TFormGreyChallan: the constructor hands the base its tables
 * and the two line queries, and the overrides add the taka dialog and the freeze. Leaving IsDetail
 * on Yes opens the current line's takas, and TakasChanged writes their count and meters back into
 * that line. The line's IsOver is the state the rest turns on: at 1 the line can be neither
 * changed nor deleted, and the party is locked when the challan is opened for editing.
 */
#include "industry/GreyReceivedForm.h"

#include <QApplication>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/SaleTakaRules.h"
#include "framework/GlobalVarUnit.h"
#include "industry/GreyRules.h"
#include "industry/GreyTakaForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormGreyReceived* FormGreyReceived = nullptr;

namespace {

constexpr TGreyKind kReceived = {"FormGreyReceived", "Grey Received", "Jobwork Received",
                                 "trn_GI", "trn_GIDtl", "trn_GITkd", "Grey_Received"};



}  // namespace

TFormGreyReceived::TFormGreyReceived(QWidget* owner, int recordID, bool allowEdit)
    : TFormGreyChallan(owner, kReceived, recordID, allowEdit) {
  // IsOver is not among the columns set up below, yet it must stay in the query: LineIssued and
  // RowIssued read it from here.
  qDetail.SetSQL(
      "SELECT ItemID, LotNo, Marka, Taka, Meter, IsDetail, mainID, ParentID, SrNo, IsOver FROM trn_GIDtl"
      " WHERE ParentID = :ParentID ORDER BY SrNo, mainID");
  qTaka.SetSQL("SELECT 0 AS TakaNo, Meter, mainID, ParentID, SrNo FROM trn_GITkd WHERE ParentID = :ParentID"
               " ORDER BY SrNo, mainID");

  FormCreate();
  // A line the firm issued back keeps what it was issued as.
  KeepTypedLines([this] { return LineIssued(); }, kGreyIssuedNoEdit, kGreyIssuedNoDelete);
  SetUpLines({"ItemID", "LotNo", "Marka", "Taka", "Meter", "IsDetail"});
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail.FieldByName("IsDetail").Index()),
                                    new TLookupDelegate({{"Yes", "Yes"}, {"No", "No"}}, this));
}

// A line still being inserted counts as not issued, so it stays open to typing.
bool TFormGreyReceived::LineIssued() {
  return qDetail.Active() && !qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert &&
         qDetail.FieldByName("IsOver").AsInteger() == 1;
}

// Reads the row through its bookmark instead of making it the current line; a row outside the list
// is simply not issued.
bool TFormGreyReceived::RowIssued(int row) const {
  auto& lines = const_cast<TQuery&>(qDetail);
  if (!lines.Active() || row < 0 || row >= lines.RecordCount()) return false;
  return ValueToInteger(lines.RowValues(lines.BookmarkAt(row))[lines.FieldByName("IsOver").Index()]) == 1;
}

// With No as the start value, the taka dialog opens only once the user has chosen Yes.
void TFormGreyReceived::qDetailNewRecord() {
  TFormGreyChallan::qDetailNewRecord();
  qDetail.FieldByName("IsDetail").SetAsString("No");
  qDetail.FieldByName("IsOver").SetAsInteger(0);
}

void TFormGreyReceived::LinesEntered() { StartFirstLine(); }

// An issued line has to be stopped here, since OpenTakaDetail does not test for it.
void TFormGreyReceived::LineCellLeft(const std::string& field) {
  if (field != "IsDetail" || Embroidery || qDetail.FieldByName("IsDetail").AsString() != "Yes" || LineIssued()) return;
  OpenTakaDetail();
}

void TFormGreyReceived::OpenTakaDetail() {
  if (Embroidery || !qDetail.Active() || qDetail.IsEmpty()) return;  // pieces have no takas
  if (qDetail.State() == TDataSetState::dsInsert) LineSrNo();  // the takas hang on the line's number
  ShowLineTakas([this](TDataSet& rows) {
    TFormGreyReceivedTaka dialog(this, rows);
    dialog.ShowModal();
  });
  activateWindow();
}

// Takas of 50.25 and 49.5 give the line Taka 2 and Meter 99.75.
void TFormGreyReceived::TakasChanged() {
  if (!qDetail.Active()) return;
  // The line takes the count and the meters of its takas.
  const TTakaCount c = CountTakas(qTaka, TakaSrNo(), "Meter");
  // A line already in edit or insert is written as it stands; only a browsed one is put into edit
  // first.
  if (qDetail.State() == TDataSetState::dsBrowse) {
    if (qDetail.IsEmpty()) return;
    qDetail.Edit();
  }
  TField& taka = qDetail.FieldByName("Taka");
  // A null Taka is filled even when the count is 0.
  if (taka.IsNull() || taka.AsInteger() != c.takas) taka.SetAsInteger(c.takas);
  SetIfDifferent(qDetail.FieldByName("Meter"), c.meters);
}

// The base goes first, because only then does ProcessTabShowing tell whether the challan was
// opened.
void TFormGreyReceived::actEditExecute() {
  TFormGreyChallan::actEditExecute();
  if (!ProcessTabShowing()) return;
  bool issued = false;
  for (int row = 0; row < qDetail.RecordCount() && !issued; ++row) issued = RowIssued(row);
  // The party of grey already issued back stays the party.
  LockParty(issued);
  if (issued && focusWidget() == cmbParty) focusNextChild();
}

// Checked ahead of the base, so an issued challan is refused without the delete question.
void TFormGreyReceived::AskBeforeDelete() {
  if (qMain.Active() && !qMain.IsEmpty() && ReceivedChallanIssued(*data_, qMain.FieldByName("mainID").AsInteger()))
    StopOn(kGreyIssuedNoDelete);
  TFormGreyChallan::AskBeforeDelete();
}

void TFormGreyReceived::qMainBeforeDelete() {
  // Issued from another computer since the question: still refused.
  if (ReceivedChallanIssued(*data_, qMain.FieldByName("mainID").AsInteger())) StopOn(kGreyIssuedNoDelete);
  TFormGreyChallan::qMainBeforeDelete();
}

}  // namespace tarn
