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

// The firm's bank lines Bank1 to Bank3 (when it names a bank) from its
// Bank1 to Bank4; firm reads a column of the firm's row.
void WriteBankLines(TPrintDataWriter& w, const std::function<std::string(const std::string&)>& firm);
// SignPrint and SignFile: the signature prints when the firm has one and its file is there.
void WriteSignature(TPrintDataWriter& w);

// ---- Keys of a bill's MASTER section that every bill writes alike ----------

using TRowText = std::function<std::string(const std::string& field)>;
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

// AddAmt<k>, AddPer<k> for the line's additions 1 to additions above zero,
// then LessAmt<k>, LessPer<k> for its two deductions, amounts and percentages plain.
void AddLineAdjustmentKeys(std::vector<std::pair<std::string, std::string>>& keys, TDataSet& line, int additions);

// The item's custom field definitions as a line query joins them (mst_Item as
// "i"): its list switches and ids aliased "iExMas..." beside the line's own ExMasID.
extern const char* const kItemExtraSettingColumns;
// The custom fields of the current line of such a query, by its item's definitions.
TExtraFields ItemExtraFields(TDataSet& lines, TConnection& data);

}  // namespace tarn::billrows
