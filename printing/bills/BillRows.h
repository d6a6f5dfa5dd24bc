#pragma once
// Reading the rows of a bill for its print data, shared by the bill writers:
// texts as stored, dates as printed, numbers with 0 for nothing, queries
// opened on bound parameters, and the custom fields of a line or a bill
// gathered from the definitions that switch them on.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn::billrows {

inline std::string N(int n) { return std::to_string(n); }
inline TValue Id(long long id) { return TValue{id}; }
inline std::string Nth(const char* name, int k) { return name + std::to_string(k); }

std::string S(TDataSet& q, const std::string& field);
double F(TDataSet& q, const std::string& field);
// A number in its general form, or nothing for a field that holds none.
std::string PlainText(TDataSet& q, const std::string& field);
long long I(TDataSet& q, const std::string& field);
// A date is set when it holds a date; the text it prints as, else empty.
std::string DateText(TDataSet& q, const std::string& field);
// The quantity in the form the item's decimals code ("0" to "3") gives; plain otherwise.
std::string QuantityText(double quantity, const std::string& decimals);
// One query opened (or read again) on its parameters, held in memory.
void Open(TQuery& q, TConnection& conn, const std::string& sql, const std::map<std::string, TValue>& params = {});

// The bill ids bound as the parameters of an IN list: the list's text
// (":b1, :b2", "NULL" for none) with the values added to params.
std::string BoundIdList(const std::vector<long long>& ids, std::map<std::string, TValue>& params);
// The account of a bill with its state's name.
void OpenParty(TQuery& q, TConnection& data, long long partyID);
// The other party (mst_ExParty) a document names, with its state's name and
// its registration type's.
void OpenOtherParty(TQuery& q, TConnection& data, long long exPartyID);

// The firm's bank lines Bank1 to Bank3 (when it names a bank) from its
// Bank1 to Bank4; firm reads a column of the firm's row.
void WriteBankLines(TPrintDataWriter& w, const std::function<std::string(const std::string&)>& firm);
// SignPrint and SignFile: the signature prints when the firm has one and its file is there.
void WriteSignature(TPrintDataWriter& w);

using TRowText = std::function<std::string(const std::string& field)>;

// ---- The frame of a bill writer ---------------------------------------------

// What every bill writer reads, and how: the firm's rows (mst_Firm, the
// options of its kind of bill, mst_Firm4; a missing row reads empty, as every
// value of it would), the run's bills in order, each bill's party and lines,
// and the name of the run's output.
class TBillWriterBase {
 protected:
  TBillWriterBase(TConnection& system, TConnection& data) : system_(system), data_(data) {}

  // optionsTable: the firm's options of the bill's kind ("mst_Firm1").
  void OpenFirm(const char* optionsTable);
  // The bills of the ids from table, by date and number, with the
  // transporter's name and the typed customer's state; columns and joins add
  // what a kind of bill needs more.
  void OpenBills(const std::vector<long long>& ids, const char* table, const std::string& columns = {},
                 const std::string& joins = {});
  // The current bill's lines from table with their items' names and HSN
  // codes, the itemColumns (", i.SaleUnit, ...") and the items' custom field definitions.
  void OpenLines(const char* table, const std::string& itemColumns);
  // Every bill in turn, its party open and cash_ set, then write().
  template <class TWrite>
  void ForEachBill(TWrite write) {
    for (qMain_.First(); !qMain_.Eof(); qMain_.Next()) {
      NoteBill();
      write();
    }
  }
  // After a run that ends on a bill of a cash account the first bill's number
  // and typed customer; else the last bill's number and party.
  std::string RunDocumentName() const;

  std::string Firm(const std::string& f) { return RowText(qFirm_, f); }
  TRowText FirmText() {
    return [this](const std::string& f) { return Firm(f); };
  }
  std::string FirmOptions(const std::string& f) { return RowText(qOptions_, f); }
  std::string Firm4(const std::string& f) { return RowText(qInOut_, f); }
  std::string Party(const std::string& f) { return RowText(qParty_, f); }
  TRowText PartyText() {
    return [this](const std::string& f) { return Party(f); };
  }

  TConnection& system_;
  TConnection& data_;
  TQuery qMain_, qDetail_, qParty_, qFirm_, qOptions_, qInOut_;
  bool cash_ = false;  // the current bill is of a cash account

 private:
  static std::string RowText(TQuery& q, const std::string& f) { return q.IsEmpty() ? std::string() : S(q, f); }
  void NoteBill();
  std::string firstNo_, firstCash_, lastNo_, lastParty_;
};

// ---- Keys of a bill's MASTER section that every bill writes alike ----------

// SumHead1 and SumHead2 of the tax layout (1 central and state, 2 integrated).
void WriteSummaryHeads(TPrintDataWriter& w, int taxLayout);
// The labels of the firm's phone, mobile, PAN and e-mail, which differ between the layouts.
struct TFirmLabels {
  const char* phone;
  const char* mobile;
  bool panLine = true;  // fAdd5 with the PAN and e-mail
  const char* pan = "PAN : ";
  const char* email = "EmailID : ";
};
// FirmName, fAdd1 to fAdd4, and fAdd5 with the panLine.
void WriteFirmLines(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels);
// Title, the firm lines, fGSTIN.
void WriteFirmBlock(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels);
// [MASTER-<m>] of a general layout: SrNo (the document's line sections),
// Format (the tax layout), ReportID, then the firm block with the labels
// "Phone No.: " and "Mobile No.: ".
void OpenGeneralMaster(TPrintDataWriter& w, int m, int sections, int taxLayout, int reportID, const TRowText& firm);
// "PAN : ..., EmailID : ..." of an account, the parts it has.
std::string PanAndEmail(const TRowText& party);
// Party, Add1 to Add4 of an account, then add5 and State; the layouts place
// the GSTIN themselves.
void WriteAccountLines(TPrintDataWriter& w, const TRowText& party, const std::string& add5);
// An other party's Party, Add1 to Add4 its address lines, Add5 its city and
// PIN, State and GSTIN.
void WriteOtherPartyLines(TPrintDataWriter& w, const TRowText& party);
// The walk-in customer typed on a cash bill: Party, Add1 the city, Add2 to
// Add5 as given, State.
void WriteWalkInLines(TPrintDataWriter& w, TDataSet& bill, const std::string& add2, const std::string& add3);
// InvNo, InvDate, Transporter, LRNo, LRDate (when set), VehicleNo as the
// layout takes it, the shipping bill (when there is one) and the e-commerce
// operator (on bills through one).
enum class TVehicleKey { None, WhenSet, Always };
void WriteBillReferences(TPrintDataWriter& w, TDataSet& bill, TVehicleKey vehicle);
// The heading lines Ex<j> of the transport from j + 1 on: the transporter, and
// the LR number, date and vehicle when a date or a vehicle is there. Returns
// the last j written.
int WriteTransportLines(TPrintDataWriter& w, TDataSet& bill, int j);
// The Output key of a run on the dialog's output (0 Screen, 1 PDF, 2 Word,
// 3 Excel, 4 Email), nullptr for the screen. A PDF to mail or to sign is
// exported without being shown.
const char* RunOutput(int output, bool digitalSign);
// Output, Top (the margin text on pre-printed stationery, else empty) and,
// for a user layout, its CustomFile: the [Header] of a bill run. A signed
// PDF is exported without being shown, whatever the output.
void WriteBillRunHeader(TPrintDataWriter& w, int output, bool digitalSign, const std::string& topMargin,
                        const TFormatRow& format);
// The document title by the installation's tax mode ("NONE" prints bills of
// supply) and the bill's kind (cash or credit), the firm's own title first.
std::string TaxModeTitle(bool cash, const TRowText& firm4);
// LogoPrint and LogoFile, Heading, then the signature. With heading off no
// logo prints; with it the logo prints when the firm has one, its file is
// there and IsLogo is on. LogoFile is written always with fileAlways, else
// only when the file is there.
void WriteLogoAndSign(TPrintDataWriter& w, const TRowText& firm, bool heading, bool fileAlways);

// Where the switches of custom fields stand and how many of each kind there
// are: setting("ExMasYN1") and the like give a definition's text (its
// "Yes", list id, sequence number, heading).
struct TCustomFieldKinds {
  std::function<std::string(const std::string&)> setting;
  int lists = 4, dates = 2, texts = 4;
};
// The custom fields of the row values (ExMasID<k>, ExDate<k>, ExOth<k>): a
// list field whose list or value is gone is left out, like an empty date or text.
void AddCustomFields(TExtraFields& fields, TDataSet& values, const TCustomFieldKinds& kinds, TConnection& data);

// [MASTER-<m>] with SrNo and Format (the tax layout, or the bill's kind).
void OpenMaster(TPrintDataWriter& w, int m, int srNo, int format);
// [MASTER-<m>] of a tax-summary layout: SrNo m, Format, the summary heads.
void OpenSummaryMaster(TPrintDataWriter& w, int m, int taxLayout);
// IsRevCharge "No", then the party: on a bill of a cash account the customer
// typed on the bill, else the account with its PAN and e-mail; its GSTIN.
void WritePartyAndGSTIN(TPrintDataWriter& w, TDataSet& bill, const TRowText& party, bool cash);
// Terms1 to Terms5, then the bank lines.
void WriteTermsAndBank(TPrintDataWriter& w, const TRowText& firm);
// BankName, BankBranch, BankAc and BankIFSC of the firm.
void WriteBankKeys(TPrintDataWriter& w, const TRowText& firm);
// Remark1 "Remarks :-" and Remark2 the bill's three remarks, when it has a first one.
void WriteRemarkKeys(TPrintDataWriter& w, TDataSet& bill);
// Header: the composition dealer's note, when the firm is one.
void WriteCompositionNote(TPrintDataWriter& w, const TRowText& firm);
// TotAmt1 (the lines' amounts), TotAdj, TotAmt2 (gross) and the three tax totals.
void WriteAdjustedTotals(TPrintDataWriter& w, TDataSet& bill);
// Original, the name of the copy (1 to 4) the document is.
void WriteCopyName(TPrintDataWriter& w, const TRowText& firm, int copy);
// Copy1 to Copy4, the names of the copies, and Copies, how many print.
void WriteCopyNames(TPrintDataWriter& w, const TRowText& firm, int copies);
// The bill's remarks, amount, additions 1 to additions and deductions 1 and 2
// (above zero, captioned by caption("Add1") and the like), taxes and round-off.
void ReadBillClosing(TBillClosing& closing, TDataSet& bill, int additions, const TRowText& caption);

// AddAmt<k>, AddPer<k> for the line's additions 1 to additions above zero,
// then LessAmt<k>, LessPer<k> for its two deductions, amounts and percentages plain.
void AddLineAdjustmentKeys(std::vector<std::pair<std::string, std::string>>& keys, TDataSet& line, int additions);

// The item's custom field definitions as a line query joins them (mst_Item as
// "i"): its list switches and ids aliased "iExMas..." beside the line's own ExMasID.
extern const char* const kItemExtraSettingColumns;
// The custom fields of the current line of such a query, by its item's definitions.
TExtraFields ItemExtraFields(TDataSet& lines, TConnection& data);

}  // namespace tarn::billrows
