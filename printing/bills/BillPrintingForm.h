#pragma once
// The sale bill printing dialog: the printed layout, the output, the copies,
// the top margin of pre-printed stationery and two options, remembered per
// computer in the [Bill] section of the last-selection file. Process writes
// the bills' print data and hands it to TarnRep; the dialog stays open, so the
// same bills can be printed again with other choices.
#include <QComboBox>

#include <filesystem>
#include <string>

#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/SaleBillFormats.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

extern const char* const kReportCanNotFit;
extern const char* const kSelectSingleBillForEmail;
extern const char* const kSigningNotAvailable;
// What the e-mail step says, with the PDF it would have attached.
std::string EmailNotAvailable(const std::string& pdf);
// Signing comes with the online services: told, and true, when a run asks for it.
bool SigningRefused(bool digitalSign);
// The print data to TarnRep; on the e-mail output what mailing the PDF would take.
void HandOverBills(const TPrintDataWriter& data, const std::string& identifier, const char* name,
                   const std::string& documentName, bool email);
// E-mail of several bills is told and refused (true): one mail carries one bill.
bool MailOfSeveralRefused(int output, size_t bills);
// The end of a bill run once its print data is built: a half page whose lines
// did not fit is told (and printed all the same), e-mail of several bills is
// refused before anything prints, then the data goes to TarnRep.
void FinishBillRun(const TFormatRow& format, bool notFitting, size_t bills, int output, const TPrintDataWriter& data,
                   const std::string& identifier, const char* name, const std::string& documentName);

// The run of a dialog that prints one kind of document without questions of
// its own: refused when signing is asked, else the print data build writes on
// the firm's connections, build(system, data), goes to TarnRep under the
// kind's file name.
template <class TBuild>
void PrintDocumentRun(const TBillRunChoices& choices, const std::string& identifier, const char* name, TBuild build) {
  if (SigningRefused(choices.digitalSign)) return;
  const auto data = WriteOrTell(build);
  if (data) HandOverBills(*data, identifier, name, {}, false);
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
  // Challan_<sets>.tqr of the user's layout folder, else the program's own.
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
