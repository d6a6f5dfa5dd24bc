/*
 * Reads a period's job-work challans into two lists of lines, issues and receipts, and turns them
 * into a list of errors, the portal's JSON or a filled workbook. LoadItc04Challans settles each
 * issue's tax rates while loading, so both outputs carry the same ones. Neither output runs
 * ValidateItc04; that is a separate call. The period functions share one numbering, in which a
 * number means a quarter, or a half or the full year, depending on fromYear.
 */
#include "gst/annual/Itc04.h"

#include <QString>

#include <algorithm>
#include <string_view>

#include "framework/GeneralFunctionTax.h"

namespace tarn {

namespace {

std::string Text(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v); }
double Number(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? 0.0 : ValueToDouble(v); }
// Cuts a stored day and time to the day. Null or unreadable text gives an invalid QDate, which
// DashedDay turns into an empty string.
QDate Day(const TValue& v) { return QDate::fromString(QString::fromStdString(Text(v).substr(0, 10)), "yyyy-MM-dd"); }
std::string DashedDay(const QDate& d) { return d.toString("dd-MM-yyyy").toStdString(); }
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
// The challan's serial, stored as a number, as its text.
std::string SerialText(const TValue& v) {
  if (const double* d = std::get_if<double>(&v)) return std::to_string(static_cast<long long>(*d));
  return Text(v);
}

// The unit quantity codes the portal takes in "uqc" and "lwuqc": its code
// list as published with the ITC-04 and GSTR-1 files (resilient-tech/
// india-compliance, india_compliance/gst_india/constants/__init__.py, UOM_MAP,
// which its ITC-04 export, utils/itc_04/itc_04_json_map.py, writes by code
// alone). The same 44 codes as the unit list of the data files, and LTR.
constexpr std::string_view kPortalUnitCodes[] = {
    "BAG", "BAL", "BDL", "BKL", "BOU", "BOX", "BTL", "BUN", "CAN", "CBM", "CCM", "CMS", "CTN", "DOZ", "DRM",
    "GGK", "GMS", "GRS", "GYD", "KGS", "KLR", "KME", "LTR", "MLT", "MTR", "MTS", "NOS", "OTH", "PAC", "PCS",
    "PRS", "QTL", "ROL", "SET", "SQF", "SQM", "SQY", "TBS", "TGM", "THD", "TON", "TUB", "UGS", "UNT", "YDS"};

// Every line of the period's challans of one tag, challan by challan.
const char* const kChallanLines =
    "SELECT p.GSTIN, p.StateID, c.JobType, c.BillNo1, c.BillDate, i.ItemName, u.UnitName, d.Quantity, d.Gross, "
    "d.IGSTRt, d.CGSTRt, d.SGSTRt, d.CessAmt, c.oBillNo, c.oBillDt, c.BillNo, c.Remark, d.wQty, i.SUnitID "
    "FROM trn_DC c JOIN trn_DCDtl d ON d.ParentID = c.mainID LEFT JOIN mst_Party p ON p.mainID = c.PartyID "
    "LEFT JOIN mst_Item i ON i.mainID = d.ItemID LEFT JOIN mst_Unit u ON u.mainID = i.SUnitID "
    "WHERE c.FirmID = :FirmID AND c.FinYearID = :FinYearID AND c.Type = 'JOBW' AND c.Tag = :Tag "
    "AND substr(c.BillDate, 1, 10) >= :FromDay AND substr(c.BillDate, 1, 10) <= :ToDay ORDER BY c.mainID, d.mainID";


QDate LastDay(int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); }

// The JSON names a worker by GSTIN and state code, each only when known.
void AddWorker(TJsonBuilder& json, const std::string& gstin, const std::string& stateID) {
  if (!gstin.empty()) json.AddString("ctin", gstin);
  // StateID is a place in the program's state list, not the GST code: "11" is Gujarat, whose code
  // is 24.
  if (!stateID.empty()) json.AddString("jw_stcd", StateCodeOfListIndex(stateID));
}

}  // namespace

bool Itc04ByHalfYears(int fromYear) { return fromYear >= 2021; }

std::vector<std::string> Itc04PeriodNames(int fromYear) {
  // A period's number is its place in this list plus one, so the order must agree with
  // Itc04PeriodDays, Itc04ReturnPeriod and Itc04PeriodTag.
  if (Itc04ByHalfYears(fromYear)) return {"Apr-Sep", "Oct-Mar", "Apr-Mar"};
  return {QuarterMonthsText(1), QuarterMonthsText(2), QuarterMonthsText(3), QuarterMonthsText(4)};
}

TReturnPeriod Itc04PeriodDays(int no, int fromYear, int toYear) {
  if (!Itc04ByHalfYears(fromYear)) return QuarterPeriod(no, fromYear, toYear);
  TReturnPeriod p;
  // Numbers outside 1 to 3 go to the nearest end. The year (3) begins like the first half and ends
  // like the second. Number 2 of 2022-23 runs from 1 October 2022 to 31 March 2023, with
  // PeriodYear 2023.
  p.PeriodNo = std::clamp(no, 1, 3);
  p.FromDate = QDate(fromYear, p.PeriodNo == 2 ? 10 : 4, 1);
  p.ToDate = p.PeriodNo == 1 ? LastDay(fromYear, 9) : LastDay(toYear, 3);
  p.PeriodYear = p.ToDate.year();
  return p;
}

std::string Itc04ReturnPeriod(int no, int fromYear) {
  // The offsets keep the codes apart: quarter 4 is 12 + 4 = 16, the first half 16 + 1 = 17.
  // January to March 2020 is "162019", as the year's first year is appended.
  const int code = Itc04ByHalfYears(fromYear) ? 16 + std::clamp(no, 1, 3) : 12 + std::clamp(no, 1, 4);
  return std::to_string(code) + std::to_string(fromYear);
}

std::string Itc04PeriodTag(int no, int fromYear) {
  if (!Itc04ByHalfYears(fromYear)) return "Q" + std::to_string(std::clamp(no, 1, 4));
  return no == 1 ? "H1" : no == 2 ? "H2" : "FY";
}

int Itc04DefaultPeriod(const QDate& today, int fromYear) {
  if (!Itc04ByHalfYears(fromYear)) return DefaultReturnQuarter(today);
  // Goes by the month alone, so the number belongs to the year holding the earlier half: 20 April
  // 2023 gives 2, the second half of 2022-23. The full year is never proposed.
  return today.month() >= 4 && today.month() <= 9 ? 2 : 1;
}

std::string WorkerStateCode(const std::string& gstin, const std::string& stateID) {
  return gstin.size() >= 2 ? gstin.substr(0, 2) : (stateID.empty() ? std::string() : StateCodeOfListIndex(stateID));
}

TItc04Rates Itc04WorkerRates(const TItc04Issue& line, const std::string& firmStateCode) {
  // The test for an empty firm code matters: with both states unknown, two empty codes would be
  // equal and the worker would count as local.
  const bool within = !firmStateCode.empty() && WorkerStateCode(line.GSTIN, line.StateID) == firmStateCode;
  if (within) {
    // Central and state rates kept on the line win; otherwise the integrated rate is halved, 5
    // giving 2.5 and 2.5.
    if (line.CRate + line.SRate > 0) return {0, line.CRate, line.SRate};
    return {0, line.IRate / 2, line.IRate / 2};
  }
  // Takes one or the other, not the sum of all three: 5, 2.5 and 2.5 give 5, while 0, 6 and 6 give
  // 12.
  return {line.IRate > 0 ? line.IRate : line.CRate + line.SRate, 0, 0};
}

TItc04 LoadItc04Challans(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to,
                         const std::string& firmStateCode) {
  TItc04 rows;
  for (const char* tag : {"I", "R"}) {
    // The query compares the first ten characters of BillDate as text, so the limits must be
    // yyyy-MM-dd, whose text order is date order.
    const TParams params = {{":FirmID", TValue{static_cast<long long>(firmID)}},
                            {":FinYearID", TValue{static_cast<long long>(finYearID)}},
                            {":Tag", TValue{std::string(tag)}},
                            {":FromDay", TValue{from.toString("yyyy-MM-dd").toStdString()}},
                            {":ToDay", TValue{to.toString("yyyy-MM-dd").toStdString()}}};
    data.ForEachRow(kChallanLines, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
      // Values are taken by their position in kChallanLines and fields by their order in the
      // structs, so a change to one must be carried to the others. An issue's number is BillNo1
      // (v[3]); a receipt's is the serial BillNo (v[15]), with oBillNo (v[13]) naming the issue it
      // answers.
      if (tag[0] == 'I')
        rows.t4.push_back({Text(v[0]), Text(v[1]), Text(v[2]), Text(v[3]), Day(v[4]), Text(v[5]), Text(v[6]),
                           Number(v[7]), Number(v[8]), Number(v[9]), Number(v[10]), Number(v[11]), Number(v[12]),
                           Text(v[18])});
      else
        rows.t5a.push_back({Text(v[0]), Text(v[1]), Text(v[13]), Day(v[14]), SerialText(v[15]), Day(v[4]), Text(v[5]),
                            Text(v[16]), Number(v[17]), Text(v[6]), Number(v[7]), Text(v[18])});
    });
  }
  // Replaces the stored rates in the rows themselves, so later steps need no rule of their own.
  // Applying it to rows already converted changes nothing.
  for (TItc04Issue& r : rows.t4) {
    const TItc04Rates rates = Itc04WorkerRates(r, firmStateCode);
    r.IRate = rates.IGST, r.CRate = rates.CGST, r.SRate = rates.SGST;
  }
  return rows;
}

std::string Itc04UnitCode(const std::string& unitCode) {
  const std::string code = Upper(unitCode);
  // The match is exact after upper-casing: "nos" gives "NOS", while "BND" is not in the list and
  // gives an empty string.
  return std::ranges::find(kPortalUnitCodes, code) != std::end(kPortalUnitCodes) ? code : std::string();
}

TGstErrorList ValidateItc04(const TItc04& rows) {
  TGstErrorList errors;
  auto check = [&](const char* group, const std::string& gstin, const std::string& state, const std::string& cno,
                   const std::string& unit, const std::string& code, const std::string& item) {
    // The check runs for each line, not each challan, and one line can fail both tests. The
    // worker's error names the challan, the unit's error the item.
    if (gstin.empty() && state.empty()) errors.Add(group, "GSTIN or State Require | " + cno);
    // A unit the portal has no code for is as good as none there.
    if (unit.empty() || Itc04UnitCode(code).empty()) errors.Add(group, "Item Unit Require | " + item);
  };
  for (const TItc04Issue& r : rows.t4) check("Issue", r.GSTIN, r.StateID, r.CNo, r.UnitName, r.UnitCode, r.ItemName);
  for (const TItc04Receipt& r : rows.t5a)
    check("Receive", r.GSTIN, r.StateID, r.CNo, r.UnitName, r.UnitCode, r.ItemName);
  return errors;
}

TJsonBuilder Itc04Json(const TItc04& rows, const std::string& firmGSTIN, int no, int fromYear) {
  TJsonBuilder json;
  json.BeginObject();
  json.AddString("gstin", Upper(firmGSTIN));
  json.AddString("fp", Itc04ReturnPeriod(no, fromYear));
  // One object per run of lines of one challan number.
  json.BeginNamedArray("m2jw");
  // The inner loop moves i on, by at least one since the first line matches itself. Worker and
  // date come from that first line, so a challan's lines must lie next to each other, as the
  // query's ORDER BY leaves them.
  for (size_t i = 0; i < rows.t4.size();) {
    const TItc04Issue& first = rows.t4[i];
    json.BeginObject();
    AddWorker(json, first.GSTIN, first.StateID);
    json.AddString("chnum", first.CNo);
    json.AddString("chdt", DashedDay(first.CDate));
    json.AddString("flag", "N");
    json.BeginNamedArray("itms");
    for (; i < rows.t4.size() && rows.t4[i].CNo == first.CNo; ++i) {
      const TItc04Issue& r = rows.t4[i];
      json.BeginObject();
      json.AddString("goods_ty", "8b");
      json.AddString("desc", r.ItemName);
      json.AddString("uqc", Itc04UnitCode(r.UnitCode));
      AddJsonAmount(json, "qty", r.Qty);
      AddJsonAmount(json, "txval", r.TValue);
      json.AddFloat("tx_i", "0.000", r.IRate);
      json.AddFloat("tx_c", "0.000", r.CRate);
      json.AddFloat("tx_s", "0.000", r.SRate);
      AddJsonAmount(json, "tx_cs", r.Cess);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  // Receipts in a row against one issue challan share an object.
  json.BeginNamedArray("table5A");
  // Grouped by the issue challan's number: receipts 7 and 8 against JW/1 give one object with two
  // items. A receipt against another challan in between would start a new object.
  for (size_t i = 0; i < rows.t5a.size();) {
    const TItc04Receipt& first = rows.t5a[i];
    json.BeginObject();
    AddWorker(json, first.GSTIN, first.StateID);
    json.AddString("flag", "N");
    json.BeginNamedArray("items");
    for (; i < rows.t5a.size() && rows.t5a[i].oCNo == first.oCNo; ++i) {
      const TItc04Receipt& r = rows.t5a[i];
      json.BeginObject();
      json.AddString("o_chnum", r.oCNo);
      json.AddString("o_chdt", DashedDay(r.oCDate));
      if (!r.CNo.empty()) {
        json.AddString("jw2_chnum", r.CNo);
        json.AddString("jw2_chdt", DashedDay(r.CDate));
      }
      json.AddString("nat_jw", r.ItemDesc);
      json.AddString("desc", r.ItemName);
      json.AddString("uqc", Itc04UnitCode(r.UnitCode));
      AddJsonAmount(json, "qty", r.Qty);
      // Losses are counted in the item's own unit; with none, both unit and quantity are left out.
      if (r.wQty > 0) {
        json.AddString("lwuqc", Itc04UnitCode(r.UnitCode));
        AddJsonAmount(json, "lwqty", r.wQty);
      }
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return json;
}

std::filesystem::path Itc04JsonFile(const std::filesystem::path& reportFolder, const std::string& tag, int periodYear) {
  // periodYear is the year of the period's last month, so January to March of 2019-20 is named
  // 2020 though its "fp" ends in 2019.
  return reportFolder / tag / ("ITC04_" + tag + "_" + std::to_string(periodYear) + ".json");
}

std::vector<TTemplateSheet> Itc04TemplateSheets() {
  // FillItc04Workbook finds sheets and columns by number, so the order here is binding: Header is
  // sheet 2, the two tables sheets 3 and 4. The empty first heading keeps column A blank.
  return {
      {"Instructions", "ITC-04 Excel Workbook Template", {}},
      {"Header", "ITC-04: Details of goods sent to or received from a job worker",
       {"", "GSTIN", "", "Amendment?", "", "Financial Year", "", "Return Period"}},
      {"4. ITC-04 (M2JW)", "Details of inputs / capital goods sent for job work",
       {"", "GSTIN of Job Worker", "State", "Job Worker's Type", "Challan Number", "Challan Date", "Types of Goods",
        "Description of Goods", "Unique Quantity Code", "Quantity", "Taxable Value", "Integrated Tax Rate (%)",
        "Central Tax Rate (%)", "State/UT Tax Rate (%)", "Cess Amount"},
       6},
      {"5A. ITC-04 (JW2M)", "Details of inputs / capital goods received back from job worker",
       {"", "GSTIN of Job Worker", "State", "Original Challan Number", "Original Challan Date",
        "Challan Number issued by Job Worker", "Challan Date issued by Job Worker", "Nature of Job Work done",
        "Description of Goods", "Unique Quantity Code", "Quantity", "Losses & Wastes UQC", "Losses & Wastes Quantity"},
       6},
  };
}

void FillItc04Workbook(TWorkbookEditor& book, const TItc04& rows, const std::string& firmGSTIN, int no,
                       int fromYear, int toYear) {
  // The template's list of quarters reads "July-Sep"; the halves and the year
  // read as the form names them.
  static const char* const kQuarters[] = {"Apr-Jun", "July-Sep", "Oct-Dec", "Jan-Mar"};
  const std::vector<std::string> names = Itc04PeriodNames(fromYear);
  book.SetText(2, 5, 2, firmGSTIN);
  book.SetText(2, 5, 4, "No");
  book.SetText(2, 5, 6, std::to_string(fromYear) + "-" + std::to_string(toYear));
  book.SetText(2, 5, 8, Itc04ByHalfYears(fromYear) ? names[static_cast<size_t>(std::clamp(no, 1, 3) - 1)]
                                                   : std::string(kQuarters[std::clamp(no, 1, 4) - 1]));
  int row = 7;
  for (const TItc04Issue& r : rows.t4) {
    book.SetText(3, row, 2, Upper(r.GSTIN));
    book.SetText(3, row, 3, StateLabelOfListIndex(r.StateID));
    book.SetText(3, row, 4, r.JType);
    book.SetText(3, row, 5, r.CNo);
    book.SetText(3, row, 6, DashedDay(r.CDate));
    book.SetText(3, row, 7, "Inputs");
    book.SetText(3, row, 8, r.ItemName);
    // The unit's name goes in, not the portal's code, so a unit without a code still shows here.
    book.SetText(3, row, 9, r.UnitName);
    int column = 10;
    // Fills columns 10 to 15 in the order of the headings, quantity to cess; a value added in the
    // middle would push the rest under the wrong headings.
    for (double v : {r.Qty, r.TValue, r.IRate, r.CRate, r.SRate, r.Cess}) book.SetNumber(3, row, column++, v);
    ++row;
  }
  row = 7;
  for (const TItc04Receipt& r : rows.t5a) {
    book.SetText(4, row, 2, Upper(r.GSTIN));
    book.SetText(4, row, 3, StateLabelOfListIndex(r.StateID));
    book.SetText(4, row, 4, r.oCNo);
    book.SetText(4, row, 5, DashedDay(r.oCDate));
    book.SetText(4, row, 6, r.CNo);
    // Without a valid receipt date the cell is left as the template has it.
    if (r.CDate.isValid()) book.SetText(4, row, 7, DashedDay(r.CDate));
    book.SetText(4, row, 8, r.ItemDesc);
    book.SetText(4, row, 9, r.ItemName);
    book.SetText(4, row, 10, r.UnitName);
    book.SetNumber(4, row, 11, r.Qty);
    if (r.wQty > 0) {
      book.SetText(4, row, 12, r.UnitName);
      book.SetNumber(4, row, 13, r.wQty);
    }
    ++row;
  }
}

}  // namespace tarn
