/*
 * Builds a bill form's output actions and buttons from a TBillOutputKind and carries them out.
 * Actions on the list work on the row qMainList stands on, while the two that save first ask
 * SavedOrListBill which bill to use. Printing from either side ends in PrintBillOf, which checks
 * the firm's logo before the dialog opens. Actions are made before their buttons, and a kind that
 * lacks a cover or an e-way bill leaves those pointers unset.
 */
#include <QHBoxLayout>

#include "documents/BillFormBase.h"
#include "documents/BillFormParts.h"
#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"

namespace tarn {

// btnClose, btnSave and both group boxes must exist already, as the new buttons are placed by
// them. The handlers read outputs_ when they run, so kind need not outlive this call.
void TBillFormBase::CreateBillOutputs(const TBillOutputKind& kind) {
  outputs_ = kind;
  // act is a reference to the form's own member, so the later steps can test whether the action
  // was made.
  auto action = [this](QAction*& act, const char* text, const char* name, std::function<void()> run) {
    act = AddFormAction(this, text, name, std::move(run));
  };
  action(ActPreview, "&Preview", "ActPreview", [this] { PrintListBill(false, false); });
  action(ActDigitalSign, "Digi&tal Sign", "ActDigitalSign", [this] { PrintListBill(true, false); });
  action(ActEmail, "Email", "ActEmail", [this] { PrintListBill(false, true); });
  if (kind.cover) action(ActCover, "&Cover", "ActCover", [this] { PrintCover(); });
  action(ActBulkBill, "&Bulk Bill", "ActBulkBill", [this] { RunBulkBillPrinting(this, outputs_.bulkKind); });
  if (kind.eWay)
    action(ActeWayBill, "eWay &JSON", "ActeWayBill", [this] {
      if (qMainList.Active() && !qMainList.IsEmpty()) OpenForeWayBill(qMainList.FieldByName("mainID").AsInteger());
    });
  action(ActExport, "&Export", "ActExport", [this] { ExportBillList(outputs_.exportTitle, _GridList, cxGridList); });
  action(ActSaveNPrint, "Save && &Print", "ActSaveNPrint", [this] {
    // The bill just saved is printed, whatever row the list stands on; after
    // a save declined the list's bill is asked for; a save refused asks nothing.
    const long long bill = SavedOrListBill();
    // The inner function holds bill by reference, so it must be called before this handler
    // returns.
    AskToPrintSavedBill(bill, [&] { PrintBillOf(bill, false, false); });
  });
  if (kind.eWay)
    action(ActeWayBill1, "Save && eWay &JSON", "ActeWayBill1", [this] {
      // A bill being typed (the next one after a save, or the one whose save
      // was declined) gives way to the bill while its e-way bill is made; a
      // new bill comes back after.
      if (const long long bill = SavedOrListBill(); bill > 0)
        eWayBillOfSaved(qMain, bill, [this](long long id) { OpenForeWayBill(id); },
                        [this] { return ProcessTabShowing(); }, ActAdd);
    });

  // A button shows and enables as its action does.
  std::vector<QPushButton*> list;
  // Each entry carries the address of a button member, which is filled only when its action
  // exists. The order here is the order on the bar.
  for (auto [act, button, name] :
       {std::tuple{ActPreview, &btnPreview, "btnPreview"}, std::tuple{ActDigitalSign, &btnDigitalSign, "btnDigitalSign"},
        std::tuple{ActEmail, &btnEmail, "btnEmail"}, std::tuple{ActCover, &btnCover, "btnCover"},
        std::tuple{ActBulkBill, &btnBulkBill, "btnBulkBill"}, std::tuple{ActeWayBill, &btneWayBill, "btneWayBill"},
        std::tuple{ActExport, &btnExport, "btnExport"}})
    if (act) list.push_back(*button = AddActionButton(act, cxGroupBox1, name));
  auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout());
  for (QPushButton* b : list) {
    FitBarButton(b);
    // The place of btnClose is asked for each time because every insertion moves it to the right;
    // the buttons so keep their order in front of it.
    if (top) top->insertWidget(top->indexOf(btnClose), b);
  }
  btnSaveNPrint = AddActionButton(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  if (ActeWayBill1) btneWayBill1 = AddActionButton(ActeWayBill1, cxGroupBox4, "btneWayBill1");
  btnLoad = InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint}, [this] {
    if (outputs_.challans) SelectBillChallans(this, qMain, outputs_.challans, SelectedChallanIDs);
  });
  // This has to follow InsertSaveButtons, since the e-way button takes the place just after
  // btnSaveNPrint.
  if (auto* bar = qobject_cast<QHBoxLayout*>(cxGroupBox4->layout()); bar && btneWayBill1)
    bar->insertWidget(bar->indexOf(btnSaveNPrint) + 1, btneWayBill1);
  // The button is made for every kind and only hidden where there are no challans to choose from.
  btnLoad->setVisible(kind.challans && kind.challansShown);
  auto show = [](QAction* a, QPushButton* b, bool shown) {
    // An action that was not made has no button either, so b must not be touched.
    if (!a) return;
    a->setVisible(shown);
    b->setVisible(shown);
  };
  show(ActPreview, btnPreview, kind.printable);
  show(ActDigitalSign, btnDigitalSign, kind.printable);
  show(ActeWayBill, btneWayBill, kind.eWayShown);
  show(ActeWayBill1, btneWayBill1, kind.eWayShown);
  if (kind.saveActionsFollowState) qMain.AddObserver([this] { UpdateSaveActions(); });
  // Called once directly, so the actions get their first state without waiting for a change in
  // qMain.
  UpdateSaveActions();
}

void TBillFormBase::UpdateSaveActions() {
  if (!ActSaveNPrint) return;
  const TDataSetState state = qMain.State();
  const bool entering = state == TDataSetState::dsInsert || state == TDataSetState::dsEdit;
  ActSaveNPrint->setEnabled(entering);
  if (ActeWayBill1) ActeWayBill1->setEnabled(entering);
}

// Gives the saved bill's id if there is one. When postTried_ is set, the result stands even if it
// is 0, so a refused save does not lead to some other bill being printed. Otherwise it is the
// list's current row, or 0 for an empty list.
long long TBillFormBase::SavedOrListBill() {
  const long long saved = SavedForOutput(*data_, outputs_.table, qMain, lastPostedID_, [this] { actSaveExecute(); });
  if (saved > 0 || postTried_) return saved;  // saved, or refused by a check or a failure
  return qMainList.Active() && !qMainList.IsEmpty() ? qMainList.FieldByName("mainID").AsInteger() : 0;
}

void TBillFormBase::PrintListBill(bool digitalSign, bool email) {
  if (qMainList.Active() && !qMainList.IsEmpty())
    PrintBillOf(qMainList.FieldByName("mainID").AsInteger(), digitalSign, email);
}

void TBillFormBase::PrintBillOf(long long mainID, bool digitalSign, bool email) {
  // SavedOrListBill answers 0 when there is no bill, and nothing is printed then.
  if (mainID <= 0) return;
  TDataSet* firm = outputs_.firm;
  // The logo is checked only when the firm's data is there, open and not empty; otherwise printing
  // goes on without the check.
  if (firm && firm->Active() && !firm->IsEmpty() &&
      LogoRefused(firm->FieldByName("IsLogo").AsString(), firm->FieldByName("LogoFile").AsString())) {
    ShowMessage(kLogoNotBmp);
    return;
  }
  TBillPrinting args;
  args.BillIDs = std::to_string(mainID);
  args.DigitalSign = digitalSign;
  args.Email = email;
  RunPrintingDialog(std::move(args));
}

void TBillFormBase::RunPrintingDialog(TBillPrinting args) { RunBillPrinting(this, args); }

void TBillFormBase::OpenForeWayBill(long long mainID) {
  // RuneWayBill is given no id, so the bill must be opened in the form first.
  OpenMainRecord(TValue{mainID});
  RuneWayBill(outputs_.eWayOf, this);
}

}  // namespace tarn
