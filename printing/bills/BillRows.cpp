/*
 * Turns stored bill, party, firm and item rows into the keys of a bill's print data. A run opens
 * the firm's rows first, then the bills; ForEachBill steps through qMain_ and has NoteBill open
 * the party and set cash_ before the caller's write() runs, and OpenLines then reads the lines of
 * whichever bill qMain_ stands on. The free Write functions keep no state of their own: they take
 * the writer and a row, or a function that reads a column as text, and add keys to the section
 * already opened. Firm name, firm id, signature path, tax mode and the union territory switch come
 * from globals, so these must be set before a run starts.
 */
#include "printing/bills/BillRows.h"

#include <QDate>
#include <QString>

#include <filesystem>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn::billrows {

std::string S(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsString(); }
double F(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsFloat(); }
// Unlike F, which gives 0 for an empty field, this keeps "no value" apart from a stored zero: null
// prints as nothing, 0 still goes through PrintPlain.
std::string PlainText(TDataSet& q, const std::string& field) {
  TField& f = q.FieldByName(field);
  return f.IsNull() ? std::string() : PrintPlain(f.AsFloat());
}
long long I(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsInteger(); }

// The text itself is returned, not a reformatted date, so it has to be stored as day/month/year
// already. "05/03/2024" comes back unchanged; "31/02/2024" or "2024-03-05" fails the parse and
// gives an empty string, which callers take as "no date".
std::string DateText(TDataSet& q, const std::string& field) {
  TField& f = q.FieldByName(field);
  if (f.IsNull()) return {};
  const std::string text = f.AsString();
  return QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy").isValid() ? text : std::string();
}

// The code must be exactly one of the four strings, and its digit becomes the number of decimals:
// "2" gives '2' - '0' = 2. An empty code, "4" or "02" falls through to the plain form.
std::string QuantityText(double quantity, const std::string& decimals) {
  if (decimals == "0" || decimals == "1" || decimals == "2" || decimals == "3")
    return PrintQuantity(quantity, decimals[0] - '0');
  return PrintPlain(quantity);
}

// SQL and parameters are set before the query is read, so one TQuery can serve bill after bill:
// the first call opens it, later calls requery it with the new values.
void Open(TQuery& q, TConnection& conn, const std::string& sql, const std::map<std::string, TValue>& params) {
  q.SetConnection(&conn);
  q.SetSQL(sql);
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  for (const auto& [k, v] : params) q.SetParam(k, v);
  if (q.Active()) q.Requery();
  else q.Open();
}

// Names count from 1, so ids {7, 9} give ":b1, :b2" with :b1 = 7 and :b2 = 9. Values already in
// params stay, except that a name of the same form would be overwritten.
std::string BoundIdList(const std::vector<long long>& ids, std::map<std::string, TValue>& params) {
  std::string list;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string name = ":b" + std::to_string(i + 1);
    list += (list.empty() ? "" : ", ") + name;
    params[name] = Id(ids[i]);
  }
  // IN () is not valid SQL, while IN (NULL) is accepted and matches no row, so an empty id list
  // opens an empty result instead of failing.
  return list.empty() ? "NULL" : list;
}

// The left join keeps the account when its state is missing; StateName is then null.
void OpenParty(TQuery& q, TConnection& data, long long partyID) {
  Open(q, data,
       "SELECT p.*, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID"
       " WHERE p.mainID = :id",
       {{":id", Id(partyID)}});
}

void OpenOtherParty(TQuery& q, TConnection& data, long long exPartyID) {
  Open(q, data,
       "SELECT p.*, s.StateName, rt.Name AS RegType FROM (mst_ExParty p LEFT JOIN mst_State s ON s.mainID = p.StateID)"
       " LEFT JOIN mst_RegType rt ON rt.Code = p.RegTypeID WHERE p.mainID = :mainID",
       {{":mainID", Id(exPartyID)}});
}

// Bank1 decides for the whole block: when it is empty no key is written, not even the "Bank
// Details :-" caption.
void WriteBankLines(TPrintDataWriter& w, const std::function<std::string(const std::string&)>& firm) {
  if (firm("Bank1").empty()) return;
  w.Key(key::master::Bank(1), "Bank Details :-");
  w.Key(key::master::Bank(2), "Bank Name : " + Bold(firm("Bank1") + ", " + firm("Bank2")));
  w.Key(key::master::Bank(3), "A/c.No.: " + Bold(firm("Bank3")) + ", IFSC : " + Bold(firm("Bank4")));
}

void WriteSignature(TPrintDataWriter& w) {
  std::error_code ec;
  // The error_code overload reports a bad path as "not a file" instead of throwing, so an
  // unreachable signature only switches the print flag off. SignFile is written either way.
  w.Key(key::master::SignPrint,
        PrintFlag(!FirmSignPath.empty() && std::filesystem::is_regular_file(FirmSignPath, ec) && FirmHasSign));
  w.Key(key::master::SignFile, FirmSignPath);
}

namespace mk = key::master;

void WriteSummaryHeads(TPrintDataWriter& w, int taxLayout) {
  if (taxLayout == 1) {
    w.Key(mk::SumHead1, "Central Tax");
    w.Key(mk::SumHead2, IsUTState ? "UT Tax" : "State Tax");
  } else if (taxLayout == 2) {
    // With a single tax only the second head is used; SumHead1 gets no key. Any layout other than
    // 1 or 2 writes neither head.
    w.Key(mk::SumHead2, "Inter State Tax");
  }
}

void WriteFirmLines(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels) {
  w.Key(mk::FirmName, CurrentFirmName);
  w.Key(mk::fAdd(1), firm("Address1") + " " + firm("Address2"));
  w.Key(mk::fAdd(2), firm("Address3") + " " + firm("Address4"));
  w.Key(mk::fAdd(3), firm("CityName") + " : " + firm("PinCode"));
  w.Key(mk::fAdd(4), JoinPresent({Labelled(labels.phone, firm("PhoneNo")), Labelled(labels.mobile, firm("MobileNo"))}));
  if (labels.panLine)
    w.Key(mk::fAdd(5), JoinPresent({Labelled(labels.pan, firm("PAN")), Labelled(labels.email, firm("EmailID"))}));
}

// The order is title, address lines, GSTIN; whether fAdd5 appears depends on labels.panLine.
void WriteFirmBlock(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels) {
  w.Key(mk::Title, firm("BillTitle"));
  WriteFirmLines(w, firm, labels);
  w.Key(mk::fGSTIN, firm("GSTIN"));
}

// Must come before the other keys of a master, since it opens the section they go into.
void OpenMaster(TPrintDataWriter& w, int m, int srNo, int format) {
  w.Section(MasterSection(m));
  w.Key(mk::SrNo, N(srNo));
  w.Key(mk::Format, N(format));
}

void OpenSummaryMaster(TPrintDataWriter& w, int m, int taxLayout) {
  OpenMaster(w, m, m, taxLayout);
  WriteSummaryHeads(w, taxLayout);
}

void OpenGeneralMaster(TPrintDataWriter& w, int m, int sections, int taxLayout, int reportID, const TRowText& firm) {
  OpenMaster(w, m, sections, taxLayout);
  w.Key(mk::ReportID, N(reportID));
  // Only the first two labels are given, so the defaults of TFirmLabels apply to the rest: the PAN
  // line is on, with "PAN : " and "EmailID : ".
  WriteFirmBlock(w, firm, {"Phone No.: ", "Mobile No.: "});
}

std::string PanAndEmail(const TRowText& party) {
  return JoinPresent({Labelled("PAN : ", party("PAN")), Labelled("EmailID : ", party("EmailID"))});
}

// Leaves the GSTIN to the caller, whereas WriteOtherPartyLines writes it itself; a layout that
// uses this one has to add the key.
void WriteAccountLines(TPrintDataWriter& w, const TRowText& party, const std::string& add5) {
  w.Key(mk::Party, party("PartyName"));
  w.Key(mk::Add(1), party("Address1") + " " + party("Address2"));
  w.Key(mk::Add(2), party("Address3") + " " + party("Address4"));
  w.Key(mk::Add(3), party("CityName") + " : " + party("PinCode"));
  w.Key(mk::Add(4), JoinPresent({Labelled("Phone: ", party("PhoneNo")), Labelled("Mobile: ", party("MobileNo"))}));
  w.Key(mk::Add(5), add5);
  w.Key(mk::State, StateCodeOfListIndex(party("StateID")) + "-" + party("StateName"));
}

void WriteOtherPartyLines(TPrintDataWriter& w, const TRowText& party) {
  w.Key(mk::Party, party("PartyName"));
  for (int k = 1; k <= 4; ++k) w.Key(mk::Add(k), party(Nth("Address", k)));
  w.Key(mk::Add(5), party("CityName") + " : " + party("PinCode"));
  w.Key(mk::State, StateCodeOfListIndex(party("StateID")) + "-" + party("StateName"));
  w.Key(mk::GSTIN, party("GSTIN"));
}

// Add4 and Add5 are written empty so that a cash bill carries the same address keys as an account
// bill. The values come from the bill's own typed columns, not from the party row.
void WriteWalkInLines(TPrintDataWriter& w, TDataSet& bill, const std::string& add2, const std::string& add3) {
  w.Key(mk::Party, S(bill, "cParty"));
  w.Key(mk::Add(1), S(bill, "cCity"));
  w.Key(mk::Add(2), add2);
  w.Key(mk::Add(3), add3);
  w.Key(mk::Add(4), "");
  w.Key(mk::Add(5), "");
  w.Key(mk::State, StateCodeOfListIndex(S(bill, "cStateID")) + "-" + S(bill, "cStateName"));
}

// For a cash bill the party row is the cash account, so name, city, state and GSTIN are all taken
// from the bill instead; mixing the two sources would print the account's details beside the
// customer's.
void WritePartyAndGSTIN(TPrintDataWriter& w, TDataSet& bill, const TRowText& party, bool cash) {
  w.Key(mk::IsRevCharge, "No");
  if (cash) {
    WriteWalkInLines(w, bill, "", "");
    w.Key(mk::GSTIN, S(bill, "cGSTIN"));
  } else {
    WriteAccountLines(w, party, PanAndEmail(party));
    w.Key(mk::GSTIN, party("GSTIN"));
  }
}

void WriteTermsAndBank(TPrintDataWriter& w, const TRowText& firm) {
  for (int t = 1; t <= 5; ++t) w.Key(mk::Terms(t), firm(Nth("Terms", t)));
  WriteBankLines(w, firm);
}

// Writes all four keys even when they are empty, unlike WriteBankLines, which writes nothing
// without a bank name.
void WriteBankKeys(TPrintDataWriter& w, const TRowText& firm) {
  w.Key(mk::BankName, firm("Bank1"));
  w.Key(mk::BankBranch, firm("Bank2"));
  w.Key(mk::BankAc, firm("Bank3"));
  w.Key(mk::BankIFSC, firm("Bank4"));
}

// Only Remark1 is tested: with it empty, Remark2 and Remark3 are not printed here. ReadBillClosing
// tests each remark by itself.
void WriteRemarkKeys(TPrintDataWriter& w, TDataSet& b) {
  if (S(b, "Remark1").empty()) return;
  w.Key(mk::Remark(1), "Remarks :-");
  w.Key(mk::Remark(2), S(b, "Remark1") + " " + S(b, "Remark2") + " " + S(b, "Remark3"));
}

void WriteCompositionNote(TPrintDataWriter& w, const TRowText& firm) {
  if (firm("IsCompo") == "Yes") w.Key(mk::Header, "Composition taxable person, not eligible to collect tax on supplies");
}

// The totals are those stored on the bill; nothing is summed or checked against the lines here.
void WriteAdjustedTotals(TPrintDataWriter& w, TDataSet& b) {
  w.Key(mk::TotAmt1, PrintAmount(F(b, "Amount")));
  w.Key(mk::TotAdj, PrintAmount(F(b, "TotalAdjust")));
  w.Key(mk::TotAmt2, PrintAmount(F(b, "Gross")));
  w.Key(mk::TotCGST, PrintAmount(F(b, "CGST")));
  w.Key(mk::TotSGST, PrintAmount(F(b, "SGST")));
  w.Key(mk::TotIGST, PrintAmount(F(b, "IGST")));
}

// A copy number outside 1 to 4 writes no key at all.
void WriteCopyName(TPrintDataWriter& w, const TRowText& firm, int copy) {
  if (copy >= 1 && copy <= 4) w.Key(mk::Original, firm(Nth("Copy", copy)));
}

void WriteCopyNames(TPrintDataWriter& w, const TRowText& firm, int copies) {
  for (int k = 1; k <= 4; ++k) w.Key(mk::Copy(k), firm(Nth("Copy", k)));
  w.Key(mk::Copies, N(copies));
}

// Remarks, additions and deductions are appended while the amounts are assigned, so closing should
// start empty for each bill. Zero, null and negative adjustments are dropped: with additions = 3
// and Add1 = 50, Add2 = 0, Add3 = 20, two entries result, captioned for Add1 and Add3.
void ReadBillClosing(TBillClosing& closing, TDataSet& b, int additions, const TRowText& caption) {
  for (int r = 1; r <= 3; ++r)
    if (!S(b, Nth("Remark", r)).empty()) closing.remarks.push_back(S(b, Nth("Remark", r)));
  closing.amount = F(b, "Amount");
  for (int k = 1; k <= additions; ++k)
    if (F(b, Nth("Add", k)) > 0) closing.additions.emplace_back(caption(Nth("Add", k)), F(b, Nth("Add", k)));
  for (int k = 1; k <= 2; ++k)
    if (F(b, Nth("Less", k)) > 0) closing.deductions.emplace_back(caption(Nth("Less", k)), F(b, Nth("Less", k)));
  closing.cgst = F(b, "CGST");
  closing.sgst = F(b, "SGST");
  closing.igst = F(b, "IGST");
  closing.roundOff = F(b, "ROff");
}

// InvDate is written even when empty, but LRDate only when it holds a valid date.
void WriteBillReferences(TPrintDataWriter& w, TDataSet& b, TVehicleKey vehicle) {
  w.Key(mk::InvNo, S(b, "BillNo1"));
  w.Key(mk::InvDate, DateText(b, "BillDate"));
  w.Key(mk::Transporter, S(b, "TransportName"));
  w.Key(mk::LRNo, S(b, "LRNo"));
  if (!DateText(b, "LRDate").empty()) w.Key(mk::LRDate, DateText(b, "LRDate"));
  if (vehicle == TVehicleKey::Always || (vehicle == TVehicleKey::WhenSet && !S(b, "VehicleNo").empty()))
    w.Key(mk::VehicleNo, S(b, "VehicleNo"));
  // Only sale bills have shipping bills and e-commerce operators.
  if (b.FindField("ShipBillNo") && !S(b, "ShipBillNo").empty()) {
    w.Key(mk::ShipBillNo, S(b, "ShipBillNo"));
    w.Key(mk::ShipBillDate, DateText(b, "ShipBillDate"));
  }
  if (b.FindField("IseComm") && S(b, "IseComm") == "Yes") {
    w.Key(mk::eCommParty, S(b, "eCommName"));
    w.Key(mk::eCommGSTN, S(b, "eGSTIN"));
  }
}

// The index is raised just before each line is written, so the numbering has no gaps. From j = 2
// with a transporter and a vehicle the lines are Ex3 and Ex4 and 4 is returned; without the
// transporter the vehicle line moves up to Ex3. An LR number alone does not produce the second
// line.
int WriteTransportLines(TPrintDataWriter& w, TDataSet& b, int j) {
  if (!S(b, "TransportName").empty()) w.Key(mk::Ex(++j), "Transporter : " + Bold(S(b, "TransportName")));
  if (!DateText(b, "LRDate").empty() || !S(b, "VehicleNo").empty())
    w.Key(mk::Ex(++j), JoinPresent({Labelled("LR/RR No.: ", S(b, "LRNo").empty() ? "" : Bold(S(b, "LRNo"))),
                                    Labelled("Date: ", DateText(b, "LRDate").empty() ? "" : Bold(DateText(b, "LRDate"))),
                                    Labelled("Vehicle No.: ", S(b, "VehicleNo").empty() ? "" : Bold(S(b, "VehicleNo")))}));
  return j;
}

const char* RunOutput(int output, bool digitalSign) {
  static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel, kOutputPDF1};
  // Signing wins over the chosen output. The range test guards the array index: 3 gives Excel,
  // while 0 or 7 gives nullptr, on which WriteBillRunHeader leaves the Output key out.
  return digitalSign ? kOutputPDF1 : output >= 1 && output <= 4 ? outputs[output] : nullptr;
}

void WriteBillRunHeader(TPrintDataWriter& w, int output, bool digitalSign, const std::string& topMargin,
                        const TFormatRow& format) {
  w.Section(HeaderSection());
  if (const char* chosen = RunOutput(output, digitalSign)) w.Key(key::header::Output, chosen);
  w.Key(key::header::Top, IsPrePrinted(format) ? topMargin : std::string());
  if (format.ID > 100) w.Key(key::header::CustomFile, format.file.string());
}

// Four cases from two switches: a cash bill in mode "NONE" takes BOS_C with BillTitle_BOSC, a
// credit bill in any other mode TAX_D with BillTitle_Tax. Each type code must stay paired with its
// own title column.
std::string TaxModeTitle(bool cash, const TRowText& firm4) {
  const bool noTax = TaxMode == "NONE";
  if (cash) return noTax ? InvoiceTypeTitle("BOS_C", firm4("BillTitle_BOSC")) : InvoiceTypeTitle("TAX_C", firm4("BillTitle_TaxC"));
  return noTax ? InvoiceTypeTitle("BOS_D", firm4("BillTitle_BOS")) : InvoiceTypeTitle("TAX_D", firm4("BillTitle_Tax"));
}

void WriteLogoAndSign(TPrintDataWriter& w, const TRowText& firm, bool heading, bool fileAlways) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (heading) {
    const fs::path logo = ProgramPath(AppFolder, "Image/" + firm("LogoFile"));
    // The name is tested first because an empty LogoFile would leave just the image folder as the
    // path.
    const bool there = !firm("LogoFile").empty() && fs::is_regular_file(logo, ec);
    w.Key(mk::LogoPrint, PrintFlag(there && firm("IsLogo") == "Yes"));
    if (there || fileAlways) w.Key(mk::LogoFile, logo.string());
  } else {
    // With the heading off no LogoFile key is written, even with fileAlways.
    w.Key(mk::LogoPrint, PrintFlag(false));
  }
  w.Key(mk::Heading, PrintFlag(heading));
  WriteSignature(w);
}

// A table name cannot be a bound parameter, so optionsTable becomes part of the SQL text; the firm
// id is bound in all three queries.
void TBillWriterBase::OpenFirm(const char* optionsTable) {
  const std::map<std::string, TValue> firm{{":FirmID", Id(CurrentFirmID)}};
  Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", firm);
  Open(qOptions_, system_, std::string("SELECT * FROM ") + optionsTable + " WHERE FirmID = :FirmID", firm);
  Open(qInOut_, system_, "SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID", firm);
}

// columns follows cStateName directly and must start with a comma; joins must start with a space.
// The bills come by date and number whatever the order of ids, and an id given twice still yields
// one row.
void TBillWriterBase::OpenBills(const std::vector<long long>& ids, const char* table, const std::string& columns,
                                const std::string& joins) {
  std::map<std::string, TValue> params;
  const std::string list = BoundIdList(ids, params);
  Open(qMain_, data_,
       "SELECT s.*, t.TransportName, cs.StateName AS cStateName" + columns + " FROM " + table +
           " s LEFT JOIN mst_Transport t ON t.mainID = s.TransportID LEFT JOIN mst_State cs ON cs.mainID = s.cStateID" +
           joins + " WHERE s.mainID IN (" + list + ") ORDER BY s.BillDate, s.BillNo",
       params);
}

// ParentID is read from the current row of qMain_, so this has to be called again for every bill.
// itemColumns needs its own leading comma, but no trailing one.
void TBillWriterBase::OpenLines(const char* table, const std::string& itemColumns) {
  Open(qDetail_, data_,
       "SELECT d.*, i.ItemName, i.HSNCode" + itemColumns + "," + kItemExtraSettingColumns + " FROM " + table +
           " d LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE d.ParentID = :ParentID ORDER BY d.mainID",
       {{":ParentID", Id(I(qMain_, "mainID"))}});
}

void TBillWriterBase::NoteBill() {
  // Has to come first: Party() and the cash test below read the row this opens.
  OpenParty(qParty_, data_, I(qMain_, "PartyID"));
  if (qMain_.RecNo() == 1) {
    firstNo_ = S(qMain_, "BillNo1");
    firstCash_ = S(qMain_, "cParty");
  }
  // Overwritten on every bill, so after the loop it holds the last one, while the first bill's
  // values are kept from record 1.
  lastNo_ = S(qMain_, "BillNo1");
  lastParty_ = Party("PartyName");
  cash_ = !qParty_.IsEmpty() && IsCashGroup(static_cast<int>(I(qParty_, "PartyGroupID")));
}

// Meant for after ForEachBill, as cash_ is then that of the last bill. For bills 11, 12 and 13 the
// name uses 13 and its party, or 11 and its typed customer when bill 13 is a cash one.
std::string TBillWriterBase::RunDocumentName() const {
  return cash_ ? DocumentName(firstNo_, firstCash_) : DocumentName(lastNo_, lastParty_);
}

// The amount alone decides; a percentage goes with it even when it is zero. Numbers are kept, not
// closed up: with only Add2 above zero the keys are AddAmt(2) and AddPer(2).
void AddLineAdjustmentKeys(std::vector<std::pair<std::string, std::string>>& keys, TDataSet& d, int additions) {
  namespace dk = key::detail;
  for (int k = 1; k <= additions; ++k)
    if (F(d, Nth("Add", k)) > 0) {
      keys.emplace_back(dk::AddAmt(k), PrintPlain(F(d, Nth("Add", k))));
      keys.emplace_back(dk::AddPer(k), PrintPlain(F(d, Nth("AddPer", k))));
    }
  for (int k = 1; k <= 2; ++k)
    if (F(d, Nth("Less", k)) > 0) {
      keys.emplace_back(dk::LessAmt(k), PrintPlain(F(d, Nth("Less", k))));
      keys.emplace_back(dk::LessPer(k), PrintPlain(F(d, Nth("LessPer", k))));
    }
}

// The list columns are aliased because d.* already brings the line's own ExMasID columns. The
// ranges here have to match the default counts of TCustomFieldKinds (4 lists, 2 dates, 4 texts),
// since AddCustomFields asks for each of them by name.
const char* const kItemExtraSettingColumns =
    " i.ExMasYN1 AS iExMasYN1, i.ExMasYN2 AS iExMasYN2, i.ExMasYN3 AS iExMasYN3, i.ExMasYN4 AS iExMasYN4,"
    " i.ExMasID1 AS iExMasID1, i.ExMasID2 AS iExMasID2, i.ExMasID3 AS iExMasID3, i.ExMasID4 AS iExMasID4,"
    " i.SeqM1, i.SeqM2, i.SeqM3, i.SeqM4, i.ExDateYN1, i.ExDateYN2, i.ExDateHd1, i.ExDateHd2, i.SeqD1, i.SeqD2,"
    " i.ExOthYN1, i.ExOthYN2, i.ExOthYN3, i.ExOthYN4, i.ExOthHd1, i.ExOthHd2, i.ExOthHd3, i.ExOthHd4,"
    " i.SeqO1, i.SeqO2, i.SeqO3, i.SeqO4";

TExtraFields ItemExtraFields(TDataSet& lines, TConnection& data) {
  TExtraFields fields;
  AddCustomFields(fields, lines, {[&lines](const std::string& name) {
                                    // rfind with position 0 is a "starts with" test: "ExMasID1"
                                    // becomes "iExMasID1", the item's list, while "SeqM1" is read
                                    // as it stands.
                                    return S(lines, name.rfind("ExMas", 0) == 0 ? "i" + name : name);
                                  }},
                  data);
  return fields;
}

void AddCustomFields(TExtraFields& fields, TDataSet& values, const TCustomFieldKinds& kinds, TConnection& data) {
  auto setting = [&](const char* name, int k) { return kinds.setting(Nth(name, k)); };
  auto number = [&](const char* name, int k) {
    // Text that is empty or not a number converts to 0, so a missing list id is caught by the list
    // <= 0 test and a missing sequence number counts as 0.
    return static_cast<long long>(QString::fromStdString(setting(name, k)).toDouble());
  };
  for (int k = 1; k <= kinds.lists; ++k) {
    const long long list = number("ExMasID", k);
    if (setting("ExMasYN", k) != "Yes" || list <= 0) continue;
    TQuery caption, value;
    Open(caption, data, "SELECT Description FROM mst_FlexMas WHERE mainID = :id", {{":id", Id(list)}});
    // Two different ids meet here: the definition's ExMasID names the list and gives the caption,
    // the row's ExMasID names the entry chosen from it. A row with no entry finds nothing and the
    // field is skipped.
    Open(value, data, "SELECT Description FROM trn_FlexMas WHERE mainID = :id", {{":id", Id(I(values, Nth("ExMasID", k)))}});
    if (caption.IsEmpty() || value.IsEmpty()) continue;
    fields.Add(static_cast<int>(number("SeqM", k)), S(caption, "Description"), S(value, "Description"));
  }
  for (int k = 1; k <= kinds.dates; ++k)
    if (setting("ExDateYN", k) == "Yes" && !DateText(values, Nth("ExDate", k)).empty())
      fields.Add(static_cast<int>(number("SeqD", k)), setting("ExDateHd", k), DateText(values, Nth("ExDate", k)));
  for (int k = 1; k <= kinds.texts; ++k)
    if (setting("ExOthYN", k) == "Yes" && !S(values, Nth("ExOth", k)).empty())
      fields.Add(static_cast<int>(number("SeqO", k)), setting("ExOthHd", k), S(values, Nth("ExOth", k)));
}

}  // namespace tarn::billrows
