#pragma once
// The dialogs a document hands its bills to: the bill printing dialogs, the
// printing of debit and credit notes, the cover and label printing, bulk
// printing, the e-way bill dialogs and the delivery challan selection. They are built in their own units, which make
// themselves reachable by registering a runner here; a document only asks for
// the dialog with the bill, the flag and the signing choice. A service nobody
// has registered tells the user plainly that it is not available, so an
// action never passes without a word.
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tarn {

extern const char* const kBillPrintingNotAvailable;
extern const char* const kPurchasePrintingNotAvailable;
extern const char* const kCoverPrintingNotAvailable;
extern const char* const kBulkPrintingNotAvailable;
extern const char* const keWayBillNotAvailable;
extern const char* const kChallanSelectionNotAvailable;
extern const char* const kNotePrintingNotAvailable;
extern const char* const kLogoNotBmp;
extern const char* const kPrintThisBill;

// The output choices of the printing dialogs, in the order of their combo.
enum TPrintOutput : int { poScreen = 0, poPDF = 1, poWord = 2, poExcel = 3, poEmail = 4 };
const char* PrintOutputName(int output);

// The bill printing dialog (TFormBillPrinting) and the VAT bill printing dialog
// (TFormVATBillPrinting).
struct TBillPrinting {
  std::string Flag;     // "S" sale, "R" sale return, "JOB" job-work bills
  std::string BillIDs;  // the trn_Sale (trn_Job) mainIDs as decimal text, comma separated
  bool DigitalSign = false;
  bool Email = false;  // reached by the e-mail action
  bool Bulk = false;   // reached by the bulk printing of ticked bills
  // The output the dialog opens on, given the one it restored from the last
  // selection: the e-mail action always mails; the bulk printing keeps what
  // was remembered, "Email" too; a document's printing never starts on "Email".
  int OutputChoice(int restored) const;
};
struct TVATBillPrinting {
  std::string Flag;
  int MainID = 0;
  bool DigitalSign = false;
};
// The purchase bill printing dialog (TFormBillPrintingPurchase): Flag "P"
// purchase or "R" purchase return, MainID the trn_Purc bill.
struct TPurchaseBillPrinting {
  std::string Flag;
  int MainID = 0;
  bool DigitalSign = false;
};
// The delivery challan printing dialog (TFormDCPrinting): Mode the challan
// form's ("I", "R", "G", "P"), MainID the trn_DC challan.
struct TChallanPrinting {
  std::string Mode;
  int MainID = 0;
  bool DigitalSign = false;
};
using TChallanPrintingRunner = std::function<void(QWidget* owner, const TChallanPrinting& args)>;
using TBillPrintingRunner = std::function<void(QWidget* owner, const TBillPrinting& args)>;
using TPurchaseBillPrintingRunner = std::function<void(QWidget* owner, const TPurchaseBillPrinting& args)>;
using TVATBillPrintingRunner = std::function<void(QWidget* owner, const TVATBillPrinting& args)>;
// The cover and label printing (TFormCoverPrinting) for the account groups and
// the preselected party: its preview runs at once, without the selection form.
using TCoverPrintingRunner = std::function<void(QWidget* owner, const std::string& groupCodes, int partyID)>;
// Bulk printing of the bills of a kind: "SALE", "JOB" or "SERVICE".
using TBulkBillPrintingRunner = std::function<void(QWidget* owner, const std::string& kind)>;
// The e-way bill dialog of the document the owner has loaded in its header;
// the owner is a form that implements TeWayBillDocument (documents/eWayBillDocument.h).
enum class TeWayBillOf { Sale, Job, DC };
using TeWayBillRunner = std::function<void(QWidget* owner)>;
// The delivery challan selection for a party ("SALE", "JOB"): the dialog merges
// the chosen challans' lines into the owner's lines and answers their mainIDs.
using TChallanSelectionRunner =
    std::function<std::string(QWidget* owner, int partyID, const std::string& mode)>;
// The printing of debit and credit notes: the GST notes (Kind "D" or "C", one
// trn_Adv mainID) and the journal notes (Kind "DBNT" or "CRNT", one trn_Jrnl
// mainID), from the note and journal forms' Preview.
struct TNotePrinting {
  std::string Kind;
  std::string VoucherIDs;  // mainIDs as decimal text, comma separated
};
using TNotePrintingRunner = std::function<void(QWidget* owner, const TNotePrinting& args)>;

// An empty runner removes the service.
void RegisterBillPrinting(TBillPrintingRunner runner);
// The service bill printing (TFormServicePrinting): BillIDs are trn_Srv mainIDs, Flag is not read.
void RegisterServicePrinting(TBillPrintingRunner runner);
// The job-work bill printing (TFormJobPrinting): RunBillPrinting with the Flag
// "JOB" reaches it, from the job-work form and from bulk printing alike.
void RegisterJobPrinting(TBillPrintingRunner runner);
void RegisterVATBillPrinting(TVATBillPrintingRunner runner);
void RegisterPurchaseBillPrinting(TPurchaseBillPrintingRunner runner);
void RegisterChallanPrinting(TChallanPrintingRunner runner);
void RegisterCoverPrinting(TCoverPrintingRunner runner);
void RegisterBulkBillPrinting(TBulkBillPrintingRunner runner);
void RegistereWayBill(TeWayBillOf of, TeWayBillRunner runner);
void RegisterChallanSelection(TChallanSelectionRunner runner);
void RegisterNotePrinting(TNotePrintingRunner runner);
void ClearDocumentServices();

// Each runs its dialog, or without one shows that the function is not
// available and returns false.
bool RunBillPrinting(QWidget* owner, const TBillPrinting& args);
bool RunServicePrinting(QWidget* owner, const TBillPrinting& args);
bool RunVATBillPrinting(QWidget* owner, const TVATBillPrinting& args);
bool RunPurchaseBillPrinting(QWidget* owner, const TPurchaseBillPrinting& args);
bool RunChallanPrinting(QWidget* owner, const TChallanPrinting& args);
bool RunCoverPrinting(QWidget* owner, const std::string& groupCodes, int partyID);
bool RunBulkBillPrinting(QWidget* owner, const std::string& kind);
bool RuneWayBill(TeWayBillOf of, QWidget* owner);
// The chosen challans' mainIDs; nothing when the selection is not available.
std::optional<std::string> RunChallanSelection(QWidget* owner, int partyID, const std::string& mode);
bool RunNotePrinting(QWidget* owner, const TNotePrinting& args);

// The firm's logo must be a bitmap for the bill layouts: true when the firm
// prints a logo (IsLogo "Yes") from a file whose extension is not ".BMP" in
// any case.
bool LogoRefused(const std::string& isLogo, const std::string& logoFile);
// The extension of a file name as Windows gives it: from the last "." after
// the last folder separator, "" when there is none.
std::string FileExtension(const std::string& fileName);

}  // namespace tarn
