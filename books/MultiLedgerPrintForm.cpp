/*
 * Prints the ledgers of many accounts in one run by driving a ledger screen built for the purpose.
 * The dialog may open with account groups already ticked; its Preview turns the ticked lists into
 * account ids, builds one TFormLedgerDetail for them together, triggers that form's own preview in
 * the chosen layout and takes over the path of the document. Both the form runner and direct
 * callers go through ShowMultiLedgerPrint.
 */
#include "books/MultiLedgerPrintForm.h"

#include <QBoxLayout>
#include <QLabel>

#include "books/LedgerDetailForm.h"
#include "books/LedgerPrint.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormMultiLedgerPrint* FormMultiLedgerPrint = nullptr;

TFormMultiLedgerPrint::TFormMultiLedgerPrint(QWidget* owner, const QDate& today)
    : TMultiLedgerDialog(owner, "FormMultiLedgerPrint", "01,02,05", today) {
  CmbFormat = new QComboBox(cxGroupBox3);
  CmbFormat->setObjectName("CmbFormat");
  // ActPreviewExecute compares the current text with "Vertical", so renaming that entry here alone
  // would send both choices to ActPreview_H.
  CmbFormat->addItems({"Vertical", "Horizontal"});
  CmbFormat->setCurrentIndex(0);
  AddOwnPanel("GrpBox_Format", "> Format", CmbFormat);

  // Setup between Preview and Close.
  ActSetup = new QAction("&Setup", this);
  btnSetup = new QPushButton(ActSetup->text(), cxGroupBox2);
  btnSetup->setObjectName("btnSetup");
  btnSetup->setAutoDefault(false);
  connect(btnSetup, &QPushButton::clicked, ActSetup, &QAction::trigger);
  if (auto* bar = qobject_cast<QBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(bar->indexOf(cxButton2), btnSetup);
  connect(ActSetup, &QAction::triggered, this, [this] {
    TLaunchArgs setup;
    setup.Number = 5;  // the ledger's options
    RunForm("TFormSetup", this, setup);
  });
}

void TFormMultiLedgerPrint::SelectAccountGroups(std::initializer_list<long long> groupIDs) {
  CmbPartyGroup->setCurrentIndex(kChoiceSelected);
  TQuery& groups = Selection.ListOf(kGroupAcGroup);
  // An id that the list does not hold is passed over without a message.
  for (long long id : groupIDs)
    if (groups.Locate("mainID", {TValue{id}})) {
      groups.Edit();
      groups["IsSelect"].SetAsInteger(1);
      groups.Post();
    }
  // The list stands on the first of them.
  if (groupIDs.size() > 0) groups.Locate("mainID", {TValue{*groupIDs.begin()}});
}

void TFormMultiLedgerPrint::ActPreviewExecute() {
  // Comes first: the ids used below are read from the ticked lists here, and LastPrint is emptied,
  // so the early return leaves no older document behind.
  StartPreview();
  const std::vector<std::string> accounts =
      LedgerAccountsToPrint(MainConnections().Conn_Data, CurrentFirmID, SelPartyIDs, SelAcGroupIDs);
  // Nothing chosen, nothing printed.
  if (accounts.empty()) {
    ShowMessage(kNoAccountToPrint);
    return;
  }
  // Declared outside the block so that the path outlives the ledger form, which is gone before
  // PrintedTo activates this window.
  std::optional<std::filesystem::path> printed;
  {
    auto ledger = TFormLedgerDetail::CreateForParties(this, accounts, cxDateFrom->date(), cxDateTo->date(), "MLEDGER");
    FormLedgerDetail = ledger.get();
    struct TClear {
      ~TClear() { FormLedgerDetail = nullptr; }
    } clear;
    // A period refused as the ledger was built has been told: nothing is printed.
    if (!ledger->RangeRefused()) {
      (CmbFormat->currentText() == "Vertical" ? ledger->ActPreview_V : ledger->ActPreview_H)->trigger();
      if (!ledger->LastPrint.empty()) printed = ledger->LastPrint;
    }
  }
  PrintedTo(printed);
}

void ShowMultiLedgerPrint(QWidget* owner, std::initializer_list<long long> accountGroups) {
  ShowMultiLedgerDialog(FormMultiLedgerPrint, owner, [&](TFormMultiLedgerPrint& form) {
    if (accountGroups.size() > 0) form.SelectAccountGroups(accountGroups);
  });
}

void RegisterMultiLedgerPrintRunner() {
  RegisterFormRunner("TFormMultiLedgerPrint", [](QWidget* owner, const TLaunchArgs&) { ShowMultiLedgerPrint(owner); });
}

}  // namespace tarn
