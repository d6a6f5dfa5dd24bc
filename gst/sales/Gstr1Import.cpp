#include "gst/sales/Gstr1Import.h"

#include <algorithm>

#include "framework/GlobalVarUnit.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/DataSet.h"
#include "platform/JetFunctions.h"

namespace tarn {

namespace {

const TValue kEmpty{};

TValue Text(const std::string& s) { return TValue{s}; }
TValue Number(double d) { return TValue{d}; }
TValue Whole(long long i) { return TValue{i}; }

bool IsOneOf(const std::string& code, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}
// Invoice types of a sale bill that are taxable supplies.
bool TaxableSaleType(const std::string& t) { return IsOneOf(t, {"GST", "IGST", "GSTE", "IGSTE", "EXP", "SEZ", "WSEZ"}); }
// Invoice types of a job-work or service bill that reach the invoice sections.
bool TaxableBillType(const std::string& t) { return IsOneOf(t, {"GST", "IGST", "GSTE", "IGSTE"}); }

std::string B2BInvoiceType(const std::string& module, const std::string& saleType) {
  if (module != "S") return "01";
  if (saleType == "EXP") return "02";
  if (saleType == "SEZ") return "03";
  if (saleType == "WSEZ") return "04";
  return "01";
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

TGstr1Firm OpenGstr1Firm() {
  TGstr1Firm f;
  f.StateID = FirmStateID;
  f.IsCashGroup = [](int groupID) { return IsCashGroup(groupID); };
  f.IsCashAccount = [](int accountID) { return IsCashAccount(accountID); };
  return f;
}

std::string DuplicateBillMessage(const std::vector<std::string>& billNos) {
  std::string list;
  for (const std::string& b : billNos) list += b + ",";
  return "Duplicate Bill Found:\n\r" + list + "\n\rPlease Give Bill Series from Master -> Bill Book Master";
}

std::string UnmatchedDocumentsMessage(const std::vector<std::string>& documents) {
  std::string text = "Party not found, not imported in GSTR-1:";
  for (const std::string& d : documents) text += "\n" + d;
  return text;
}

std::string NoteReasonText(const std::string& reason) {
  static const std::pair<const char*, const char*> codes[] = {
      {"Post Sale Discount", "02-Post Sale Discount"},
      {"Dificiency in service", "03-Dificiency in service"},
      {"Correction in invoice", "04-Correction in invoice"},
      {"Change in POS", "05-Change in POS"},
      {"Finalization of Provisional Assessment", "06-Finalization of Provisional Assessment"},
      {"Others", "07-Others"}};
  for (const auto& [text, coded] : codes)
    if (reason == text) return coded;
  return reason;
}

// ---- source rows -------------------------------------------------------------

const TValue& TGstr1Import::TRow::Get(const std::string& name) const {
  auto found = values.find(Lower(name));
  return found == values.end() ? kEmpty : found->second;
}
std::string TGstr1Import::TRow::S(const std::string& name) const {
  const TValue& v = Get(name);
  return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v);
}
double TGstr1Import::TRow::N(const std::string& name) const { return ValueToDouble(Get(name)); }
long long TGstr1Import::TRow::I(const std::string& name) const { return ValueToInteger(Get(name)); }

std::vector<TGstr1Import::TRow> TGstr1Import::Rows(const std::string& sql, const TParams& params) {
  std::vector<TRow> rows;
  data_.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    TRow r;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) r.values.emplace(Lower(names[i]), values[i]);
    rows.push_back(std::move(r));
  });
  return rows;
}

// The firm's documents of the year dated within the period, both days
// included; read in the order they were entered.
std::vector<TGstr1Import::TRow> TGstr1Import::Documents(const std::string& table, const std::string& dateColumn,
                                                        const std::string& extra) {
  return Rows("SELECT * FROM " + table + " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND DateKey(" +
                  dateColumn + ") BETWEEN :From AND :To" + extra + " ORDER BY mainID",
              {{":FirmID", Whole(period_.FirmID)},
               {":FinYearID", Whole(period_.FinYearID)},
               {":From", Text(DateKey(period_.FromDate))},
               {":To", Text(DateKey(period_.ToDate))}});
}

TGstr1Import::TGstr1Import(TConnection& data, TGstr1Period period, TGstr1Firm firm)
    : data_(data), period_(std::move(period)), firm_(std::move(firm)) {}

void TGstr1Import::Clear() { ClearGstr1Period(data_, period_); }

void TGstr1Import::ReadMasters() {
  const TParams firm = {{":FirmID", Whole(period_.FirmID)}};
  parties_.clear();
  otherParties_.clear();
  operators_.clear();
  for (auto& r : Rows("SELECT * FROM mst_Party WHERE FirmID = :FirmID", firm)) parties_.emplace(r.I("mainID"), r);
  for (auto& r : Rows("SELECT * FROM mst_ExParty WHERE FirmID = :FirmID", firm)) otherParties_.emplace(r.I("mainID"), r);
  for (auto& r : Rows("SELECT * FROM mst_eComm WHERE FirmID = :FirmID", firm)) operators_.emplace(r.I("mainID"), r);
}

// ---- party context -----------------------------------------------------------

bool TGstr1Import::AccountContext(long long accountID) {
  auto found = parties_.find(accountID);
  if (found == parties_.end()) return false;
  const TRow& p = found->second;
  CurRegTypeID = p.S("RegTypeID");
  CurStateID = p.S("StateID");
  CurGSTIN = p.S("GSTIN");
  CurPartyName = p.S("PartyName");
  IsInterState = p.S("TaxType") == "IGST" || CurStateID != firm_.StateID;
  return true;
}

bool TGstr1Import::BillContext(const TRow& bill) {
  auto found = parties_.find(bill.I("PartyID"));
  if (found == parties_.end()) return false;
  if (firm_.IsCashGroup && firm_.IsCashGroup(static_cast<int>(found->second.I("PartyGroupID")))) {
    // A bill to a cash account names its customer on the bill itself.
    CurRegTypeID = bill.S("cRegTypeID");
    CurStateID = bill.S("cStateID");
    CurGSTIN = bill.S("cGSTIN");
    CurPartyName = bill.S("cParty");
    IsInterState = CurStateID != firm_.StateID;
    return true;
  }
  return AccountContext(bill.I("PartyID"));
}

bool TGstr1Import::OtherSupplyContext(const TRow& supply) {
  const long long debit = supply.I("DebitID");
  if (firm_.IsCashAccount && firm_.IsCashAccount(static_cast<int>(debit))) {
    auto found = otherParties_.find(supply.I("ExPartyID"));
    if (found == otherParties_.end()) return false;
    const TRow& p = found->second;
    CurRegTypeID = p.S("RegTypeID");
    CurStateID = p.S("StateID");
    CurGSTIN = p.S("GSTIN");
    CurPartyName = p.S("PartyName");
    IsInterState = CurStateID != firm_.StateID;
    return true;
  }
  return AccountContext(debit);
}

// ---- the run -----------------------------------------------------------------

TGstr1ImportResult TGstr1Import::Run() {
  result_ = {};
  tally_.clear();
  small_.clear();
  data_.InTransaction([this] {
    Clear();
    ReadMasters();
    const TModule sale{"S", "trn_SaleDetail", "SALE"}, job{"J", "trn_JobDtl", "JOBW"}, service{"SRV", "trn_SrvDtl", "SERV"},
        other{"O", "", "OOS"};
    auto unmatched = [this](const char* kind, const TRow& d, const char* number) {
      result_.Unmatched.push_back(std::string(kind) + " " + d.S(number) + " of " + ValueToString(d.Get("BillDate")).substr(0, 10));
    };
    // Each kind in turn, the bills of sale first: a small-supply row takes its
    // supply type from the first document that meets it.
    const struct {
      const TModule& module;
      const char* table;
      const char* kind;
      const char* number;
      const char* extra;
      bool (*invoices)(const TRow&);  // the document reaches the invoice sections
      bool tallied;                   // its display number counts among the bills'
    } kinds[] = {
        // Returns make notes, not invoices; every bill counts for its number.
        {sale, "trn_Sale", "Sale", "BillNo1", " AND EntryMode = 'G' AND Flag = 'S'",
         [](const TRow& d) { return TaxableSaleType(d.S("InvTypeID")); }, true},
        {job, "trn_Job", "Job-work bill", "BillNo1", "", [](const TRow& d) { return TaxableBillType(d.S("InvTypeID")); },
         true},
        {service, "trn_Srv", "Service bill", "BillNo1", "",
         [](const TRow& d) { return TaxableBillType(d.S("InvTypeID")); }, true},
        // One at 0 % or less is nil-rated, exempted or non-GST.
        {other, "trn_OOS", "Other outward supply", "BillNo", "", [](const TRow& d) { return d.N("GSTRate") > 0; },
         false},
    };
    for (const auto& k : kinds) {
      const bool bill = *k.module.lineTable != 0;
      for (const TRow& d : Documents(k.table, "BillDate", k.extra)) {
        // A job-work or service bill of another type reaches no section that counts its number.
        if (!k.invoices(d) && std::string(k.module.code) != "S") continue;
        if (!(bill ? BillContext(d) : OtherSupplyContext(d))) {
          unmatched(k.kind, d, k.number);
          continue;
        }
        if (k.invoices(d)) Registered() ? ImportB2B(k.module, d) : ImportB2C(k.module, d);
        if (k.tallied) TallyBillNo(d.S(k.number));
      }
    }
    WriteSmallSupplies();
    for (const auto& [billNo, total] : tally_)
      if (total > 1) result_.DuplicateBillNos.push_back(billNo);
  });
  return result_;
}

void TGstr1Import::TallyBillNo(const std::string& billNo) {
  for (auto& [number, total] : tally_)
    if (number == billNo) {
      ++total;
      return;
    }
  tally_.emplace_back(billNo, 1);
}

TValue TGstr1Import::PeriodMonth() const { return Whole(period_.PeriodNo); }

long long TGstr1Import::Insert(const std::string& table, const std::vector<std::pair<std::string, TValue>>& columns) {
  return InsertRow(data_, table, columns);
}

std::string TGstr1Import::ECommGSTIN(const TModule& module, const TRow& document, bool* throughOperator) const {
  const bool through = std::string(module.code) == "S" && document.S("IseComm") == "Yes" && document.I("eCommID") > 0;
  if (throughOperator) *throughOperator = through;
  if (!through) return {};
  auto found = operators_.find(document.I("eCommID"));
  return found == operators_.end() ? std::string() : found->second.S("GSTIN");
}

std::vector<TGstr1Import::TRateRow> TGstr1Import::RateRows(const TModule& module, const TRow& document) {
  std::vector<TRateRow> rows;
  if (!*module.lineTable) {
    // An other outward supply is one line at its own rate, without round-off.
    rows.push_back({document.N("GSTRate"), document.N("Gross"), document.N("IGST"), document.N("CGST"),
                    document.N("SGST"), document.N("Cess")});
    return rows;
  }
  const bool sale = std::string(module.code) == "S";
  double carry = document.N("ROff");
  for (const TRow& line : Rows(std::string("SELECT * FROM ") + module.lineTable +
                                   " WHERE ParentID = :ParentID AND Gross > 0 ORDER BY mainID",
                               {{":ParentID", Whole(document.I("mainID"))}})) {
    const double rate = line.N("CGSTRt") + line.N("SGSTRt") + line.N("IGSTRt");
    auto row = std::find_if(rows.begin(), rows.end(), [rate](const TRateRow& r) { return r.rate == rate; });
    if (row == rows.end()) {
      rows.push_back({rate});
      row = rows.end() - 1;
    }
    row->tvalue += line.N("Gross") + carry;
    row->cgst += line.N("CGSTAmt");
    row->sgst += line.N("SGSTAmt");
    row->igst += line.N("IGSTAmt");
    row->cess += line.N("CessAmt") + (sale ? line.N("ACessAmt") : 0.0);
    carry = 0;
  }
  return rows;
}

// ---- business to business ----------------------------------------------------

void TGstr1Import::ImportB2B(const TModule& module, const TRow& document) {
  const std::string code = module.code;
  const bool other = code == "O";
  // A sale billed under reverse charge says so: the recipient pays its tax.
  const bool reverseCharge = code == "S" && document.S("IsRevCharge") == "Yes";
  std::vector<std::pair<std::string, TValue>> columns = {
      {"FinYearID", Whole(period_.FinYearID)},
      {"FirmID", Whole(period_.FirmID)},
      {"iMonth", PeriodMonth()},
      {"iYear", Whole(period_.PeriodYear)},
      {"InvTypeID", Text(B2BInvoiceType(code, document.S("InvTypeID")))},
      {"GSTIN", Text(CurGSTIN)},
      {"PartyName", Text(CurPartyName)},
      {"InvNo", Text(document.S(other ? "BillNo" : "BillNo1"))},
      {"InvDt", document.Get("BillDate")},
      {"InvAmt", Number(document.N("Net"))},
      {"StateID", Text(CurStateID)},
      {"IsRCharge", Text(reverseCharge ? "Yes" : "No")},
      {"eGSTIN", Text(ECommGSTIN(module, document, nullptr))},
      {"SalesID", Whole(document.I("mainID"))},
      {"ModName", Text(module.modName)},
  };
  // The yearly rows carry no header IGST.
  if (!period_.YearRows()) columns.push_back({"IGST", Number(document.N("IGST"))});
  const long long parent = Insert("G1_B2B", columns);
  for (const TRateRow& r : RateRows(module, document))
    Insert("G1_B2BDtl", {{"ParentID", Whole(parent)},
                         {"Rate", Number(r.rate)},
                         {"TValue", Number(r.tvalue)},
                         {"IGST", Number(r.igst)},
                         {"CGST", Number(r.cgst)},
                         {"SGST", Number(r.sgst)},
                         {"Cess", Number(r.cess)}});
}

// ---- business to consumer ----------------------------------------------------

void TGstr1Import::ImportB2C(const TModule& module, const TRow& document) {
  const std::string code = module.code;
  bool throughOperator = false;
  const std::string eGSTIN = ECommGSTIN(module, document, &throughOperator);
  if (IsInterState && document.N("Net") > kB2CLargeLimit) {
    const long long parent = Insert("G1_B2CL", {{"FinYearID", Whole(period_.FinYearID)},
                                                {"FirmID", Whole(period_.FirmID)},
                                                {"iMonth", PeriodMonth()},
                                                {"iYear", Whole(period_.PeriodYear)},
                                                {"GSTIN", Text(CurGSTIN)},
                                                {"InvNo", Text(document.S(code == "O" ? "BillNo" : "BillNo1"))},
                                                {"InvDt", document.Get("BillDate")},
                                                {"InvAmt", Number(document.N("Net"))},
                                                {"StateID", Text(CurStateID)},
                                                {"eGSTIN", Text(eGSTIN)}});
    for (const TRateRow& r : RateRows(module, document))
      Insert("G1_B2CLDtl", {{"ParentID", Whole(parent)},
                            {"Rate", Number(r.rate)},
                            {"TValue", Number(r.tvalue)},
                            {"IGST", Number(r.igst)},
                            {"Cess", Number(r.cess)}});
    return;
  }
  if (code == "S" && document.N("Gross") <= 0) return;
  const std::string type = throughOperator ? "01" : "02";
  const std::string supply = IsInterState ? "INTER" : "INTRA";
  for (const TRateRow& r : RateRows(module, document)) {
    // One row per place, type and rate; the supply type and the operator are
    // part of the key too, so that an inter-state supply never hides in an
    // intra-state row and one operator's sales never stand under another's GSTIN.
    auto row = std::find_if(small_.begin(), small_.end(), [&](const TSmallRow& s) {
      return s.stateID == CurStateID && s.invTypeID == type && s.rate == r.rate && s.suppTypeID == supply &&
             s.eGSTIN == eGSTIN;
    });
    if (row == small_.end()) {
      small_.push_back({CurStateID, type, supply, eGSTIN, r.rate, {}});
      row = small_.end() - 1;
    }
    row->amounts.tvalue += r.tvalue;
    row->amounts.igst += r.igst;
    row->amounts.cgst += r.cgst;
    row->amounts.sgst += r.sgst;
    row->amounts.cess += r.cess;
  }
}

void TGstr1Import::WriteSmallSupplies() {
  for (const TSmallRow& s : small_)
    Insert("G1_B2CS", {{"FinYearID", Whole(period_.FinYearID)},
                       {"FirmID", Whole(period_.FirmID)},
                       {"iMonth", PeriodMonth()},
                       {"iYear", Whole(period_.PeriodYear)},
                       {"SuppTypeID", Text(s.suppTypeID)},
                       {"InvTypeID", Text(s.invTypeID)},
                       {"eGSTIN", Text(s.eGSTIN)},
                       {"StateID", Text(s.stateID)},
                       {"Rate", Number(s.rate)},
                       {"TValue", Number(s.amounts.tvalue)},
                       {"IGST", Number(s.amounts.igst)},
                       {"CGST", Number(s.amounts.cgst)},
                       {"SGST", Number(s.amounts.sgst)},
                       {"Cess", Number(s.amounts.cess)}});
}

}  // namespace tarn
