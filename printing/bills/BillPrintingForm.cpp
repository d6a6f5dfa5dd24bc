/*
 * Runs the sale bill printing dialog and holds the steps other bill dialogs share for ending a
 * run. The constructor builds the controls, restores remembered choices and then narrows the
 * layouts to what the bills need. A run takes one snapshot of the choices, builds print data from
 * it, and passes the result to FinishBillRun, which tells or refuses before HandOverBills prints,
 * signs and mails. The challan button takes a shorter path that neither signs nor mails.
 */
#include "printing/bills/BillPrintingForm.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>

#include "documents/DocumentServices.h"
#include "framework/DocumentOutlets.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

// The header's extern declarations give these const pointers external linkage; without them each
// would be private to this source file.
const char* const kReportCanNotFit = "Report Can Not Fit On This Format, Kindly Select Another Format";
const char* const kSelectSingleBillForEmail = "Please select single bill for email";
const char* const kBillPdfNotGenerated = "Bill PDF Not Generated, Please Try Again";

namespace {

const char* const kSection = "Bill";

// A text the combo does not offer selects the first row, so a stale or hand-edited setting cannot
// leave the combo without a choice.
void SetText(QComboBox* combo, const std::string& text) {
  const int at = combo->findText(QString::fromStdString(text));
  combo->setCurrentIndex(at < 0 ? 0 : at);
}


}  // namespace

// The signer is looked for only when signing is asked, so an unsigned run never depends on it.
bool SigningRefused(bool digitalSign) {
  // Nothing is written for a signed PDF that cannot be signed.
  return digitalSign && !SignerJarReady();
}

// Only the first ID is read, which is enough because mail of several bills is refused elsewhere.
// The table name is joined into the SQL text, so callers must pass a fixed name; the ID is bound
// as a parameter.
TBillOutlet BillOutletOf(bool sign, const char* table, const char* what, const std::vector<long long>& billIDs) {
  TBillOutlet outlet{sign, {}, {}};
  if (billIDs.empty()) return outlet;
  TQuery bill;
  bill.SetConnection(&MainConnections().Conn_Data);
  // The account's name, also on a cash bill: the mail goes to the account.
  bill.SetSQL(std::string("SELECT p.EmailID, p.PartyName, t.BillNo1, t.BillDate FROM ") + table +
              " t JOIN mst_Party p ON p.mainID = t.PartyID WHERE t.mainID = :id");
  bill.SetParam(":id", TValue{billIDs.front()});
  bill.Open();
  // The inner join gives no row when the bill or its party is gone. The outlet then keeps its sign
  // flag, with an empty address and letter.
  if (bill.IsEmpty()) return outlet;
  outlet.mailTo = bill.FieldByName("EmailID").AsString();
  outlet.letter = PartyLetter(what, CurrentFirmName, bill.FieldByName("PartyName").AsString(),
                              std::string("Please Find attached ") + what + " No.: " +
                                  bill.FieldByName("BillNo1").AsString() + "  Dated: " +
                                  PrintDate(bill.FieldByName("BillDate").AsDate()));
  return outlet;
}

void HandOverBills(const TPrintDataWriter& data, const std::string& identifier, const char* name,
                   const std::string& documentName, bool email, const TBillOutlet& outlet) {
  const auto pdf = RunReportPrinter(data, identifier, name, documentName, kBillPdfNotGenerated);
  // Signing opens also when no PDF was left: without a document (an earlier
  // run's of that name is not this one's), for the user to pick one.
  if (outlet.sign) SignPdfDocument(QApplication::activeWindow(), pdf.value_or(std::filesystem::path()));
  if (!pdf) return;
  if (email) MailPdf(QApplication::activeWindow(), outlet.mailTo, outlet.letter.subject, outlet.letter.lines, *pdf);
}

// Output 4 is e-mail. With output 4, two bills show the message and return true, while one bill
// returns false silently; any other output passes whatever the count.
bool MailOfSeveralRefused(int output, size_t bills) {
  if (output != 4 || bills <= 1) return false;
  ShowMessage(kSelectSingleBillForEmail);
  return true;
}

void FinishBillRun(const TFormatRow& format, bool notFitting, size_t bills, int output, const TPrintDataWriter& data,
                   const std::string& identifier, const char* name, const std::string& documentName,
                   const TBillOutlet& outlet, TSeveralMails several) {
  // Layouts without the HALF-PAGE marker can also report lines that did not fit, but they get no
  // message. This comes before the mail check, so one run can show both messages.
  if (FormatHas(format.Description, "HALF-PAGE") && notFitting) ShowMessage(kReportCanNotFit);
  if (several == TSeveralMails::RefusedBefore && MailOfSeveralRefused(output, bills)) return;
  if (several == TSeveralMails::RefusedAfter && output == 4 && bills > 1) {
    // The bills are printed (as the mail's PDF) first; then, whatever the run left, nothing is signed or mailed.
    RunReportPrinter(data, identifier, name, documentName);
    MailOfSeveralRefused(output, bills);
    return;
  }
  HandOverBills(data, identifier, name, documentName, output == 4, outlet);
}

// FormCreate must come before RestoreChoices, since the remembered values are put into the combos
// it creates.
TFormBillPrinting::TFormBillPrinting(QWidget* owner, const std::string& flag, const std::string& billIDs,
                                     bool digitalSign)
    : TBillPrintingDialog(owner, kSection, billIDs, ProgramPath(AppFolder, "CustomReport"),
                          TSaleFormatList(IsPlywood, ProgramPath(AppFolder, "CustomReport"))),
      Flag(flag) {
  setObjectName("FormBillPrinting");
  setWindowTitle("Bill Printing");
  FormCreate(digitalSign);
  RestoreChoices();
  // The remembered copies are read after the layout's own settings: they stand
  // also where the layout locks the edit.
  const int copies = EditCopy->value();
  ShowFormats();
  // With 3 copies remembered and a layout that locks copies, ShowFormats leaves 1 and this puts 3
  // back in the disabled edit.
  EditCopy->setValue(copies);
  const TIniFile setup(ProgramPath(AppFolder, "Setup.ini"));
  ItemBreak = setup.ReadBool("Bill", "ItemBreak", true);
  // Cess and tax collected at source print only in the layouts whose closing rows carry them.
  if (AnyBillWithCessOrTCS()) {
    // This narrows only the row set; the second ShowFormats brings the combo into line with it.
    qFormat.KeepCessLayouts();
    ShowFormats();
  }
  const std::string sale = "Sale-" + std::to_string(CurrentFirmID);
  // The setting is kept per firm, for example in [Sale-1]. Case does not matter, and a missing key
  // hides the challan.
  ActChallan->setVisible(QString::fromStdString(setup.ReadString(sale, "SubItemDetailRequire", "")).toUpper() == "YES");
  // The button is linked to the action only by its click, so its visibility has to be copied by
  // hand.
  cxButton2->setVisible(ActChallan->isVisible());
  SubItemDetailSets = static_cast<int>(setup.ReadInteger(sale, "SubItemDetailSets", 2));
  CmbFormat->setFocus();
}

void TFormBillPrinting::FormCreate(bool digitalSign) {
  resize(420, 300);
  QFormLayout* form = AddRows(true, digitalSign);
  CmbAdjustment = NewNoYesCombo(cxGroupBox1, "CmbAdjustment");
  form->addRow("Itemwise Adjustment Hide ?", CmbAdjustment);
  CmbOutstanding = NewNoYesCombo(cxGroupBox1, "CmbOutstanding");
  form->addRow("Print Outstanding ?", CmbOutstanding);
  for (QComboBox* c : {CmbAdjustment, CmbOutstanding}) _CmbBox_OnEnter(c);

  ActChallan = new QAction("Challan", this);
  connect(ActChallan, &QAction::triggered, this, [this] { ActChallanExecute(); });

  // The cast is unchecked: cxGroupBox2 must already carry a QHBoxLayout here.
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  cxButton2 = new QPushButton(ActChallan->text(), cxGroupBox2);
  cxButton2->setObjectName("cxButton2");
  // Keeps Enter elsewhere in the dialog from pressing this button.
  cxButton2->setAutoDefault(false);
  connect(cxButton2, &QPushButton::clicked, ActChallan, &QAction::trigger);
  bar->insertWidget(0, cxButton2);
  ChainTabs({CmbAdjustment, CmbOutstanding, cxButton2});
}

void TFormBillPrinting::CmbFormatPropertiesChange() {
  const TFormatRow& row = qFormat.Current();
  // The previous layout may have locked the edit, so it is opened first and locked again only if
  // the new row demands it. A count forced to 1 stays 1 after leaving the locked layout.
  EditCopy->setEnabled(true);
  EditCopy->setMaximum(4);
  if (CopiesLocked(row)) {
    EditCopy->setValue(1);
    EditCopy->setEnabled(false);
  }
  EditTopMargin->setEnabled(TopMarginEditable(row));
}

void TFormBillPrinting::ReadOwnChoices(const TIniFile& last) {
  SetText(CmbAdjustment, last.ReadString(kSection, "Adjustment", "No"));
  SetText(CmbOutstanding, last.ReadString(kSection, "Outstanding", "No"));
}

void TFormBillPrinting::WriteOwnChoices(TIniFile& last) const {
  last.WriteString(kSection, "Adjustment", CmbAdjustment->currentText().toStdString());
  last.WriteString(kSection, "Outstanding", CmbOutstanding->currentText().toStdString());
}

// Asks bill by bill and stops at the first hit. One such bill restricts the layouts for the whole
// run, and a NULL amount does not count as a hit.
bool TFormBillPrinting::AnyBillWithCessOrTCS() {
  for (long long id : billIDs_) {
    const TValue found = MainConnections().Conn_Data.Scalar(
        "SELECT count(*) FROM trn_Sale WHERE mainID = :id AND (Cess > 0 OR TCS > 0)", {{":id", TValue{id}}});
    if (ValueToInteger(found) > 0) return true;
  }
  return false;
}

TSaleBillPrintChoices TFormBillPrinting::Choices() const {
  TSaleBillPrintChoices c;
  FillChoices(c);
  c.flag = Flag;
  c.outstanding = CmbOutstanding->currentText() == "Yes";
  c.adjustmentHidden = CmbAdjustment->currentText() == "Yes";
  c.itemBreak = ItemBreak;
  // Read on each call, so a dialog left open past midnight uses the new date.
  c.today = QDate::currentDate();
  return c;
}

// The set count is limited before it enters the name: a setting of 5 gives Challan_2.tqr and 0
// gives Challan_1.tqr.
std::filesystem::path TFormBillPrinting::TakaSheetLayout() const {
  // The user's layout of the sheet, whether it is there or not: the report
  // printer prints an empty page without it.
  return std::filesystem::path(CustomFolder) /
         ("Challan_" + std::to_string(TakaColumnSets(SubItemDetailSets)) + ".tqr");
}

void TFormBillPrinting::ActChallanExecute() { BuildTakaSheet(); }

void TFormBillPrinting::BuildTakaSheet() {
  const auto sheet = WriteOrTell([&](TConnection& system, TConnection& data) {
    return BuildSaleTakaSheet(Choices(), SubItemDetailSets, TakaSheetLayout(), system, data);
  });
  if (sheet) RunReportPrinter(*sheet, "CUSTOM_CHALLAN", printdata::TakaChallan);
}

void TFormBillPrinting::BuildPrintData() {
  const TSaleBillPrintChoices choices = Choices();
  // Must stay ahead of the build, so that a refused run writes no print data.
  if (SigningRefused(choices.digitalSign)) return;
  const auto run = WriteOrTell([&](TConnection& system, TConnection& data) {
    return BuildSaleBillPrintData(choices, system, data);
  });
  if (!run) return;
  FinishBillRun(choices.format, run->notFitting, billIDs_.size(), choices.output, run->data, run->identifier,
                printdata::GSTBill, run->documentName,
                BillOutletOf(choices.digitalSign, "trn_Sale", "Sales Bill", billIDs_));
}

void RegisterBillPrintingRunner() {
  RegisterBillPrinting([](QWidget* owner, const TBillPrinting& args) {
    // The dialog is a temporary that is destroyed as soon as ShowFor returns, so nothing may keep
    // a pointer to it.
    TFormBillPrinting(owner, args.Flag, args.BillIDs, args.DigitalSign).ShowFor(args);
  });
}

}  // namespace tarn
