#pragma once
// The sale bill printing dialog: the printed layout, the output, the copies,
// the top margin of pre-printed stationery and two options, remembered per
// computer in the [Bill] section of the last-selection file. Process writes
// the bills' print data and hands it to TarnRep; the dialog stays open, so the
// same bills can be printed again with other choices.
#include <QComboBox>

#include <filesystem>
#include <string>

#include "framework/DocumentOutlets.h"
#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/SaleBillFormats.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

extern const char* const kReportCanNotFit;
extern const char* const kSelectSingleBillForEmail;
extern const char* const kBillPdfNotGenerated;  // "Bill PDF Not Generated, Please Try Again"
// Where a run's PDF goes once TarnRep wrote it: to the signer, then on the
// e-mail output by mail to the bill's party with its letter.
struct TBillOutlet {
  bool sign = false;
  std::string mailTo;
  TPartyLetter letter;
};
// The outlet of a bill of a table: its party's address, and the letter that
// names it as what it is ("Sales Bill", "Job Bill", "Service Bill") with its
// number and date, under the subject "<what> from <firm>".
TBillOutlet BillOutletOf(bool sign, const char* table, const char* what, const std::vector<long long>& billIDs);
// A run that asks for signing goes on only when the signer is there (true: refused).
bool SigningRefused(bool digitalSign);
// The print data to TarnRep; then the PDF signed, and on the e-mail output mailed.
void HandOverBills(const TPrintDataWriter& data, const std::string& identifier, const char* name,
                   const std::string& documentName, bool email, const TBillOutlet& outlet = {});
// E-mail of several bills is told and refused (true): one mail carries one bill.
bool MailOfSeveralRefused(int output, size_t bills);
// When a run's e-mail of several bills is refused: before anything prints
// (sale and job-work bills), or once TarnRep has printed them (service bills).
enum class TSeveralMails { RefusedBefore, RefusedAfter };
// The end of a bill run once its print data is built: a half page whose lines
// did not fit is told (and printed all the same), e-mail of several bills is
// refused, then the data goes to TarnRep.
void FinishBillRun(const TFormatRow& format, bool notFitting, size_t bills, int output, const TPrintDataWriter& data,
                   const std::string& identifier, const char* name, const std::string& documentName,
                   const TBillOutlet& outlet = {}, TSeveralMails several = TSeveralMails::RefusedBefore);

// The run of a dialog that prints one kind of document without questions of
// its own: refused when signing is asked, else the print data build writes on
// the firm's connections, build(system, data), goes to TarnRep under the
// kind's file name.
template <class TBuild>
void PrintDocumentRun(const TBillRunChoices& choices, const std::string& identifier, const char* name, TBuild build) {
  if (SigningRefused(choices.digitalSign)) return;
  const auto data = WriteOrTell(build);
  if (data) HandOverBills(*data, identifier, name, {}, false, {choices.digitalSign, {}, {}});
}

class TFormBillPrinting : public TBillPrintingDialog {
  Q_OBJECT
 public:
  // flag: "S"; billIDs: the trn_Sale mainIDs, comma separated.
  TFormBillPrinting(QWidget* owner, const std::string& flag, const std::string& billIDs, bool digitalSign);

  std::string Flag;
  bool ItemBreak = true;
  int SubItemDetailSets = 2;

  QComboBox* CmbAdjustment = nullptr;      // "Itemwise Adjustment Hide ?"
  QComboBox* CmbOutstanding = nullptr;     // "Print Outstanding ?"
  QPushButton* cxButton2 = nullptr;        // "Challan"
  QAction* ActChallan = nullptr;

  // The choices as the print data takes them.
  TSaleBillPrintChoices Choices() const;

  void ActChallanExecute();
  void BuildPrintData() override;
  // The pieces of the bills' lines as a challan, through TarnRep.
  void BuildTakaSheet();
  // Challan_<sets>.tqr of the user's layout folder, there or not.
  std::filesystem::path TakaSheetLayout() const;

 private:
  void FormCreate(bool digitalSign);
  void ReadOwnChoices(const TIniFile& last) override;
  void WriteOwnChoices(TIniFile& last) const override;
  void CmbFormatPropertiesChange() override;
  // The bills of the run; when one carries cess or tax collected at source.
  bool AnyBillWithCessOrTCS();
};

// Makes the dialog the sale form's bill printing.
void RegisterBillPrintingRunner();

}  // namespace tarn
