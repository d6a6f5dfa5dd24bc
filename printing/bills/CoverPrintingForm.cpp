/*
 * Lets the user pick accounts and a format for covers or labels, and sends the resulting
 * addressees to the report printer. The constructor loads the party list and the remembered
 * format; ActPreviewExecute stores the format, builds the data from Choices and prints. The same
 * class also serves a bill's single party, where ActPreviewExecute is called directly on a dialog
 * that is not shown.
 */
#include "printing/bills/CoverPrintingForm.h"

#include <algorithm>

#include "documents/DocumentServices.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

namespace {

const char* const kSection = "Cover";

}  // namespace

TFormCoverPrinting::TFormCoverPrinting(QWidget* owner, const std::string& groupCodes, long long partyID)
    : T_FormCustomReportNew(owner, groupCodes), PartyID(partyID) {
  setObjectName("FormCoverPrinting");
  setWindowTitle("Cover/Label Printing");
  // The accounts whose bills are followed up: the debtors and creditors.
  Selection.qParty.SetSQL("SELECT IsSelect, mainID, PartyName as mainName FROM mst_Party WHERE PartyGroupID IN (" +
                          OutstandingGroupIDs + ") AND FirmID = :FirmID ORDER BY PartyName");
  OpenForFirm(Selection.qParty);

  CmbFormat = new QComboBox(cxGroupBox3);
  CmbFormat->setObjectName("CmbFormat");
  for (const auto& name : CoverFormatNames()) CmbFormat->addItem(QString::fromStdString(name));
  DropDownOnEnter(CmbFormat);
  AddOwnPanel("GrpBox_Format", "> Format", CmbFormat);
  int format = static_cast<int>(TCoverFormat::CoverPrePrinted);
  if (!LastIniPath.empty()) format = static_cast<int>(TIniFile(LastIniPath).ReadInteger(kSection, "Format", format));
  // The file may hold a number outside the list, so it is forced into range: with three formats, 7
  // becomes 2 and -1 becomes 0.
  CmbFormat->setCurrentIndex(std::clamp(format, 0, CmbFormat->count() - 1));
}

TCoverChoices TFormCoverPrinting::Choices() const {
  TCoverChoices c;
  // The index is the enum value only as long as CoverFormatNames keeps the enum's order.
  c.format = static_cast<TCoverFormat>(CmbFormat->currentIndex());
  // Both the fixed party and the ticks are passed; BuildCoverPrintData ignores the ticks when the
  // party is above 0.
  c.partyID = PartyID;
  c.selectedIDs = BillIDsOf(SelPartyIDs);
  return c;
}

void TFormCoverPrinting::ActPreviewExecute() {
  // The inherited step runs first, before the selection is read by Choices below.
  T_FormCustomReportNew::ActPreviewExecute();
  if (!LastIniPath.empty()) {
    TIniFile last(LastIniPath);
    // With automatic saving off, UpdateFile is what writes the change out.
    last.SetAutoSave(false);
    last.WriteInteger(kSection, "Format", CmbFormat->currentIndex());
    last.UpdateFile();
  }
  // Taken once, so the data and the report identifier below are based on the same format.
  const TCoverChoices choices = Choices();
  const auto data = WriteOrTell([&](TConnection& system, TConnection& parties) {
    return BuildCoverPrintData(choices, system, parties);
  });
  // No party to print (a cash bill's account) is an empty preview.
  if (!data) return;
  RunReportPrinter(*data, CoverReportIdentifier(choices.format), printdata::Cover);
}

void RegisterCoverPrintingRunner() {
  // From the menu: the dialog. From a bill: that party's cover at once, the dialog never shown.
  RegisterFormRunner("TFormCoverPrinting", [](QWidget* owner, const TLaunchArgs& args) {
    // The dialog is a temporary that lives until ShowModal returns.
    TFormCoverPrinting(owner, args.SelectionGroups, args.PartyID).ShowModal();
  });
  RegisterCoverPrinting([](QWidget* owner, const std::string& groupCodes, int partyID) {
    // The constructor has already restored the last format, so the bill's cover uses that one, and
    // ActPreviewExecute writes it back unchanged if it was in range.
    TFormCoverPrinting(owner, groupCodes, partyID).ActPreviewExecute();
  });
}

}  // namespace tarn
