// The month's CSV files and workbook sheets as the GST offline tool imports
// them, row by row against the tool's own import rules, and the figures of
// one month of August 2024 worked by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "data/FirmYearData.h"
#include "gst/sales/Gstr1Csv.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1MonthFixture.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "gst/sales/Gstr1Validation.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::T;

// One imported row: its values by the header's names.
using TToolRow = std::map<std::string, std::string>;

// A CSV file as the offline tool's reader takes it (angular-csv-import.js,
// csvToJSON): the line breaks made "\n" and the text split at each one outside
// quotes; the header's fields split at every comma, a trailing comma naming a
// field ""; a line is a row only when it splits, at the commas outside quotes,
// into exactly as many fields as the header, and every value loses its commas,
// its blanks at both ends and its enclosing quotes ("" inside becomes ").
// The tool drops any other line without a word: here each one fails the test.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == at && !quoted)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}
std::string ToolValue(std::string v) {
  std::erase(v, ',');
  const size_t a = v.find_first_not_of(" \t\r\n"), b = v.find_last_not_of(" \t\r\n");
  v = a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
  if (!v.empty() && v.front() == '"') v.erase(0, 1);
  if (!v.empty() && v.back() == '"') v.pop_back();
  for (size_t q = v.find("\"\""); q != std::string::npos; q = v.find("\"\"", q + 1)) v.erase(q, 1);
  return v;
}
std::vector<TToolRow> CsvRows(const std::string& text, std::vector<std::string>* header = nullptr) {
  std::string csv;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      csv += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      csv += text[i];
    }
  }
  const std::vector<std::string> lines = SplitOutsideQuotes(csv, '\n');
  std::vector<std::string> names(1);
  for (char c : lines[0]) {
    if (c == ',')
      names.emplace_back();
    else
      names.back() += c;
  }
  if (header) {
    *header = names;
    if (!header->empty() && header->back().empty()) header->pop_back();
  }
  std::vector<TToolRow> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> values = SplitOutsideQuotes(lines[i], ',');
    if (values.size() != names.size()) {
      if (!lines[i].empty())
        ADD_FAILURE() << "the tool's reader drops line " << i + 1 << " (" << values.size() << " fields, the header "
                      << names.size() << "): " << lines[i];
      continue;
    }
    TToolRow row;
    for (size_t c = 0; c < names.size(); ++c)
      if (!names[c].empty()) row[names[c]] = ToolValue(values[c]);
    rows.push_back(row);
  }
  return rows;
}

// A sheet of the workbook as the tool reads it: the headings of row 4 name
// the columns, each row from row 5 a row.
std::vector<TToolRow> SheetRows(const TWorkbookReader& book, int sheet) {
  const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
  std::vector<std::string> names;
  std::vector<TToolRow> out;
  for (int r = 0; r < rows.RowCount(); ++r) {
    if (rows.SheetRow(r) == 4)
      for (int c = 0; c < 14; ++c) names.push_back(rows.Cell(r, c));
    if (rows.SheetRow(r) < 5) continue;
    TToolRow row;
    for (size_t c = 0; c < names.size(); ++c)
      if (!names[c].empty()) row[names[c]] = rows.Cell(r, static_cast<int>(c));
    out.push_back(row);
  }
  return out;
}

// The offline tool's import rules of the columns of the five sections, as
// its public/uiassets/js/returns/returns.fct.js (validateExcelMandatoryFields,
// validateNoteSupplyType, getNoteSupplyType, validatePattern with its place
// of supply test) and utility/returnStructure.js (regExObj, the columns its
// 'cdnr' and 'cdnur' rows must have) give them. A row is taken only when it
// passes them all; the refusals name the row and column.
const std::string kAmount2 = R"(^(\d{0,11})(\.\d{0,2})?$)";
const std::string kValue2 = R"(^(\d{0,13})(\.\d{0,2})?$)";
const std::string kSigned2 = R"(^(\-?(\d{0,13})(\.\d{0,2})?)$)";
const std::string kRates = R"(^(0|0.25|0.1|0.10|1|1.5|1.50|3|5|6|7.5|7.50|12|18|28|40)$)";
const std::string kHsnRates = R"(^(0|0.1|0.25|1|1.5|3|5|6|7.5|12|18|28|40)$)";
const std::string kNumber = R"(^[a-zA-Z0-9-\/]{1,16}$)";
const std::string kGstin = "[0-9]{2}[a-zA-Z]{5}[0-9]{4}[a-zA-Z]{1}[1-9A-Za-z]{1}[Zz1-9A-Ja-j]{1}[0-9a-zA-Z]{1}";
const std::string kOperatorGstin = "[0-9]{2}[a-zA-Z]{5}[0-9]{4}[a-zA-Z]{1}[1-9A-Za-z]{1}[cC]{1}[0-9a-zA-Z]{1}";
// isValidDateFormat: moment's strict "DD-MMM-YY" (or YYYY, or one-digit days).
const std::string kDate = R"(^\d{1,2}-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-(\d{2}|\d{4})$)";
// getNoteSupplyType of 'b2b' and 'cdnr' in GSTR1; any other text is "Warning", a refused row.
const std::set<std::string> kSupplyTypes = {"Regular B2B", "Deemed Exp", "SEZ supplies with payment",
                                            "SEZ supplies without payment", "Intra-State supplies attracting IGST"};

std::vector<std::string> ToolRefusals(const std::string& section, const std::vector<TToolRow>& rows) {
  std::vector<std::string> refusals;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TToolRow& row = rows[i];
    auto refuse = [&](const std::string& column) {
      refusals.push_back(section + " row " + std::to_string(i + 1) + ": " + column);
    };
    auto value = [&](const std::string& column) {
      const auto at = row.find(column);
      return at == row.end() ? std::string() : at->second;
    };
    // validatePattern: a mandatory value present and matching; an optional one empty or matching.
    auto pattern = [&](const std::string& column, bool mandatory, const std::string& re) {
      if (!row.contains(column) && mandatory) return refuse(column + " missing");
      const std::string v = value(column);
      if (v.empty()) {
        if (mandatory) refuse(column);
        return;
      }
      if (!re.empty() && !std::regex_search(v, std::regex(re))) refuse(column + " '" + v + "'");
    };
    // The place of supply: a number 1 to 38, 96 or 97 before its name.
    auto place = [&](const std::string& column) {
      const int code = std::atoi(value(column).c_str());
      if (!((code >= 1 && code <= 38) || code == 96 || code == 97)) refuse(column + " '" + value(column) + "'");
    };
    auto empty = [&](const std::string& column) {
      if (!value(column).empty()) refuse(column + " not empty");
    };
    if (section == "b2b") {
      pattern("Invoice date", true, kDate);
      pattern("Invoice Value", true, kValue2);
      place("Place Of Supply");
      pattern("Taxable Value", true, kAmount2);
      pattern("Reverse Charge", true, "^(Y|N)$");
      pattern("GSTIN/UIN of Recipient", true, kGstin);
      pattern("Invoice Number", true, kNumber);
      empty("E-Commerce GSTIN");
      pattern("Rate", true, kRates);
      pattern("Cess Amount", false, kAmount2);
      if (!kSupplyTypes.contains(value("Invoice Type"))) refuse("Invoice Type '" + value("Invoice Type") + "'");
      if (value("Invoice Type") == "Deemed Exp" && value("Reverse Charge") == "Y") refuse("Deemed Exp under Y");
    } else if (section == "b2cl") {
      pattern("Invoice Number", true, kNumber);
      place("Place Of Supply");
      pattern("Invoice date", true, kDate);
      pattern("Invoice Value", true, kValue2);
      pattern("Taxable Value", true, kAmount2);
      empty("E-Commerce GSTIN");
      pattern("Rate", true, kRates);
      pattern("Cess Amount", false, kAmount2);
    } else if (section == "b2cs") {
      place("Place Of Supply");
      pattern("Taxable Value", true, R"(^(\-?(\d{0,11})(\.\d{0,2})?)$)");
      // Of the type OE only, and so without an operator.
      pattern("Type", true, "^(OE)$");
      empty("E-Commerce GSTIN");
      pattern("Rate", true, kRates);
      pattern("Cess Amount", false, R"(^(\-?(\d{0,11})(\.\d{0,2})?)$)");
    } else if (section == "cdnr") {
      for (const char* column : {"GSTIN/UIN of Recipient", "Note Number", "Note Date", "Note Type", "Place Of Supply",
                                 "Note Value", "Note Supply Type", "Taxable Value"})
        if (!row.contains(column)) refuse(std::string(column) + " missing");
      pattern("Note Date", true, kDate);
      pattern("Taxable Value", true, kAmount2);
      if (std::atof(value("Taxable Value").c_str()) <= 0) refuse("Taxable Value not above 0");
      pattern("Note Type", true, "^(C|D)$");
      pattern("GSTIN/UIN of Recipient", true, kGstin);
      pattern("Note Number", true, kNumber);
      place("Place Of Supply");
      pattern("Note Value", true, kValue2);
      pattern("Rate", true, kRates);
      pattern("Cess Amount", false, kAmount2);
      pattern("Reverse Charge", true, "^(Y|N)$");
      if (!kSupplyTypes.contains(value("Note Supply Type")))
        refuse("Note Supply Type '" + value("Note Supply Type") + "'");
    } else if (section == "cdnur") {
      for (const char* column : {"Note Number", "Note Date", "Note Type", "Note Value", "UR Type", "Taxable Value"})
        if (!row.contains(column)) refuse(std::string(column) + " missing");
      pattern("Note Date", true, kDate);
      pattern("Taxable Value", true, kAmount2);
      pattern("Note Type", true, "^(C|D)$");
      pattern("Note Number", true, kNumber);
      pattern("Note Value", true, kValue2);
      pattern("UR Type", true, "^(B2CL|EXPWP|EXPWOP|)$");
      pattern("Rate", true, kRates);
      pattern("Cess Amount", false, kAmount2);
      // An export's note names no place; a large supply's one not the firm's (Gujarat, 24).
      if (value("UR Type") == "EXPWP" || value("UR Type") == "EXPWOP")
        empty("Place Of Supply");
      else if (value("Place Of Supply").substr(0, 2) == "24")
        refuse("Place Of Supply of the firm's state");
    } else if (section == "exp") {
      pattern("Invoice date", true, kDate);
      pattern("Invoice Value", true, kValue2);
      pattern("Taxable Value", true, kAmount2);
      pattern("Export Type", true, "^(WPAY|WOPAY)$");
      pattern("Shipping Bill Number", true, "^[0-9]{3,7}$");
      pattern("Shipping Bill Date", true, kDate);
      pattern("Port Code", false, "^[a-zA-Z0-9]{1,6}$");
      pattern("Invoice Number", true, kNumber);
      pattern("Rate", true, kRates);
      // returnStructure.js getItm 'exp': csamt from "Cess Amount".
      if (!row.contains("Cess Amount")) refuse("Cess Amount missing");
    } else if (section == "hsn") {
      // From 052021, the firm's turnover not above 5 crore.
      pattern("HSN", true, "^[0-9]{4,8}$");
      pattern("Description", true, "");
      pattern("UQC", true, "^[a-zA-Z -]*$");
      pattern("Total Quantity", true, kSigned2);
      pattern("Taxable Value", true, kSigned2);
      pattern("Rate", true, kHsnRates);
      for (const char* column : {"Integrated Tax Amount", "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"})
        pattern(column, false, kSigned2);
      // A unit other than "NA" is read up to its hyphen; a code of services has "NA" and no quantity.
      if (value("UQC") != "NA" && value("UQC").find('-') == std::string::npos) refuse("UQC without its code");
      if (value("HSN").starts_with("99") && (value("UQC") != "NA" || value("Total Quantity") != "0"))
        refuse("service without NA");
    } else if (section == "nil") {
      for (const char* column : {"Nil Rated Supplies", "Exempted(other than nil rated/non GST supply)", "Non-GST Supplies"}) {
        if (!row.contains(column)) refuse(std::string(column) + " missing");
        pattern(column, false, R"(^(\-?(\d{0,11})(\.\d{0,2})?)$)");
      }
      static const std::set<std::string> descriptions = {
          "Inter-State supplies to registered persons", "Intra-State supplies to registered persons",
          "Inter-State supplies to unregistered persons", "Intra-State supplies to unregistered persons"};
      if (!descriptions.contains(value("Description"))) refuse("Description '" + value("Description") + "'");
    } else if (section == "doc_issue") {
      const std::string number = R"(^(?=.{1,16}$)([/\-0]*[a-zA-Z0-9/\-]*[a-zA-Z1-9]+[a-zA-Z0-9/\-]*)$)";
      pattern("Sr. No. From", true, number);
      pattern("Sr. No. To", true, number);
      pattern("Total Number", true, R"(^(\d*)$)");
      pattern("Cancelled", true, R"(^(\d*)$)");
      if (std::atoi(value("Total Number").c_str()) < std::atoi(value("Cancelled").c_str())) refuse("Cancelled");
      pattern("Nature of Document", true,
              R"(^(Delivery Challan in case other than by way of supply \(excluding at S no. 9 to 11\)|Invoices for )"
              R"(outward supply|Invoices for inward supply from unregistered person|Revised Invoice|Debit Note|Credit )"
              R"(Note|Receipt Voucher|Payment Voucher|Refund Voucher|Delivery Challan for job work|Delivery Challan )"
              R"(for supply on approval|Delivery Challan in case of liquid gas)$)");
    } else if (section == "supeco") {
      if (value("Nature of Supply") != "Liable to collect tax u/s 52(TCS)") refuse("Nature of Supply");
      pattern("GSTIN of E-Commerce Operator", true, kOperatorGstin);
      for (const char* column : {"Net value of supplies", "Integrated tax", "Central tax", "State/UT tax", "Cess"})
        pattern(column, true, R"(^(\-?(\d{0,11})(\.\d{0,2})?)$)");
    }
  }
  return refusals;
}

class Gstr1ToolFiles : public test::Gstr1Month {
 protected:
  // August of the year (2024 unless given), as the return names it.
  static TGstr1Period August(int year = 2024) {
    TGstr1Period p = NamedMonth(8);
    p.FromYear = year;
    p.ToYear = year + 1;
    p.PeriodYear = year;
    p.FromDate = QDate(year, 8, 1);
    p.ToDate = QDate(year, 8, 31);
    return p;
  }
  // August 2024, all of yarn (52051100) at 18 %, but the export of steel rod
  // (72142090): a regular sale, a deemed export and an SEZ supply (all
  // three in Gujarat), a sale to a Delhi buyer through the operator ShopKart,
  // an export with payment of integrated tax and cess, a return of a tenth
  // of it, and the return of last year's SEZ bill. Of another year, the same
  // documents in its August.
  void BuildAugust(int year = 2024) {
    auto day = [year](int d) { return QDate(year, 8, d); };
    const std::string y = std::to_string(year);
    if (!rod) {
      Data().Execute("UPDATE mst_Item SET HSNCode = '52051100', SUnitID = 'KGS' WHERE mainID = :id",
                     {{":id", I(item)}});
      rod = Insert("mst_Item", {{"ItemName", T("Steel Rod 10 mm Thermo Mechanically Treated Bars")}, {"FirmID", I(1)},
                                {"HSNCode", T("72142090")}, {"SUnitID", T("KGS")}});
      // 24AAACZ6666Z1Z weighs 2 8 10 20 10 24 35 12 6 12 6 35 1 35 (each 70 as 1 + 34): 216, 0 mod 36, so 0.
      sez = Party("Dahej SEZ Unit", "11", "RR", "24AAACZ6666Z1Z0");
      foreign = Party("Dubai Imports LLC", "97", "UE", "");
    }
    regular = Sale(regLocal, day(2), "GST", {{1000, 9, 9, 0}});
    deemed = Sale(regLocal, day(5), "EXP", {{2000, 9, 9, 0}});
    sezBill = Sale(sez, day(8), "SEZ", {{3000, 0, 0, 18}});
    operatorBill = Sale(regDelhi, day(10), "IGST", {{500, 0, 0, 18}},
                        {{"IseComm", T("Yes")}, {"eCommID", I(shopKart)}});
    lineItem = rod;
    exported = Sale(foreign, day(20), "WEXP", {{10000, 0, 0, 18}},
                    {{"ShipBillNo", T("7801")}, {"ShipBillDate", T(y + "-08-22")}, {"PortCode", T("INMUN1")}});
    lineItem = 0;
    // The regular bill's 2.345 kg; the export's 3 kg and its cess of 1 %: 100.
    Data().Execute("UPDATE trn_SaleDetail SET Quantity = 2.345 WHERE ParentID = :id", {{":id", I(regular.first)}});
    Data().Execute("UPDATE trn_SaleDetail SET Quantity = 3, CessAmt = 100, Net = Net + 100 WHERE ParentID = :id",
                   {{":id", I(exported.first)}});
    Data().Execute("UPDATE trn_Sale SET Cess = 100, Net = Net + 100 WHERE mainID = :id", {{":id", I(exported.first)}});
    // A tenth of the export back, with its cess: 1000 + 180 + 10.
    const long long r1 = Return(foreign, "SR/2", 2, day(26), exported.second, y + "-08-20",
                                {{1000, 0, 0, 18}}, 0);
    Data().Execute("UPDATE trn_Sale SET InvTypeID = 'WEXP', Cess = 10, Net = Net + 10 WHERE mainID = :id",
                   {{":id", I(r1)}});
    Data().Execute("UPDATE trn_SaleDetail SET ItemID = :rod, CessAmt = 10, Net = Net + 10 WHERE ParentID = :id",
                   {{":rod", I(rod)}, {":id", I(r1)}});
    // The SEZ unit returns goods of last year's bill S/45 of 15 March: 1000 + 180.
    const long long r2 = Return(sez, "SR/1", 1, day(25), "S/45", y + "-03-15", {{1000, 0, 0, 18}}, 0);
    Data().Execute("UPDATE trn_Sale SET InvTypeID = 'SEZ' WHERE mainID = :id", {{":id", I(r2)}});
    Go(August(year));
  }

  long long rod = 0, sez = 0, foreign = 0;
  std::pair<long long, std::string> regular, deemed, sezBill, operatorBill, exported;
};

// The month's five sections in CSV, each header the tool's and each row
// worked by hand, every row one the tool takes:
// - b2b: the four invoices to registered buyers, in the tool's texts of the
//   invoice types (returns.fct.js getNoteSupplyType), none naming the
//   operator, whose sale stands in supeco.csv (500 and its IGST of 90);
// - cdnr: the note on last year's SEZ bill, of that bill's kind ("SEZ
//   supplies with payment", not under reverse charge), in today's headers;
// - cdnur: the returned tenth of the export, an EXPWP note without a place:
//   1000 + 180 + 10 = 1190;
// - exp: the export and its cess of 100: 10000 + 1800 + 100 = 11900;
// - hsn: yarn 2.345 kg, the sum kept to two decimals after its line (2.345
//   is just above 234.5 hundredths in binary: 2.35), + 1 + 1 + 1 less the SEZ
//   return's 1 = 4.35 kg; taxable 1000 + 2000 + 3000 + 500 - 1000 =
//   5500, value 1180 + 2360 + 3540 + 590 - 1180 = 6490, IGST 540 + 90 - 180 =
//   450, CGST and SGST 90 + 180 = 270 each; rod 3 - 1 = 2 kg, taxable 9000,
//   IGST 1800 - 180 = 1620, cess 100 - 10 = 90, value 11900 - 1190 = 10710.
TEST_F(Gstr1ToolFiles, TheMonthsCsvFilesAreRowsTheOfflineToolTakes) {
  BuildAugust();
  const std::filesystem::path folder = dir / "Report" / "August";
  const auto written = WriteGstr1Csv(FillExportTables(Data(), August(), FirmGSTIN), folder);
  EXPECT_EQ(written.size(), 12u);  // the eleven and supeco.csv
  const std::string R = regular.second, D = deemed.second, S = sezBill.second, O = operatorBill.second,
                    E = exported.second;
  const std::map<std::string, std::string> expected = {
      {"b2b",
       "GSTIN/UIN of Recipient,Receiver Name,Invoice Number,Invoice date,Invoice Value,Place Of Supply,Reverse Charge,"
       "Invoice Type,E-Commerce GSTIN,Rate,Taxable Value,Cess Amount,\r\n"
       "24AAACA1111A1ZY,Amar Textiles," + R + ",02-Aug-24,1180,24-Gujarat,N,Regular B2B,,18,1000,0,\r\n"
       "24AAACA1111A1ZY,Amar Textiles," + D + ",05-Aug-24,2360,24-Gujarat,N,Deemed Exp,,18,2000,0,\r\n"
       "24AAACZ6666Z1Z0,Dahej SEZ Unit," + S + ",08-Aug-24,3540,24-Gujarat,N,SEZ supplies with payment,,18,3000,0,\r\n"
       "07AAACD2222D1ZF,Delhi Mart," + O + ",10-Aug-24,590,07-Delhi,N,Regular B2B,,18,500,0,\r\n"},
      {"cdnr",
       "GSTIN/UIN of Recipient,Receiver Name,Note Number,Note Date,Note Type,Place Of Supply,Reverse Charge,"
       "Note Supply Type,Note Value,Rate,Taxable Value,Cess Amount,\r\n"
       "24AAACZ6666Z1Z0,,SR/1,25-Aug-24,C,24-Gujarat,N,SEZ supplies with payment,1180,18,1000,0,\r\n"},
      {"cdnur",
       "UR Type,Note Number,Note Date,Note Type,Place Of Supply,Note Value,Rate,Taxable Value,Cess Amount,\r\n"
       "EXPWP,SR/2,26-Aug-24,C,,1190,18,1000,10,\r\n"},
      {"exp",
       "Export Type,Invoice Number,Invoice date,Invoice Value,Port Code,Shipping Bill Number,Shipping Bill Date,Rate,"
       "Taxable Value,Cess Amount,\r\n"
       "WPAY," + E + ",20-Aug-24,11900,INMUN1,7801,22-Aug-24,18,10000,100,\r\n"},
      {"hsn",
       "HSN,Description,UQC,Total Quantity,Total Value,Rate,Taxable Value,Integrated Tax Amount,Central Tax Amount,"
       "State/UT Tax Amount,Cess Amount,\r\n"
       "52051100,Cotton Yarn,KGS-KILOGRAMS,4.35,6490,18,5500,450,270,270,0,\r\n"
       "72142090,Steel Rod 10 mm Thermo Mechani,KGS-KILOGRAMS,2,10710,18,9000,1620,0,0,90,\r\n"},
      {"supeco",
       "Nature of Supply,GSTIN of E-Commerce Operator,E-Commerce Operator Name,Net value of supplies,Integrated tax,"
       "Central tax,State/UT tax,Cess,\r\n"
       "Liable to collect tax u/s 52(TCS),24AAACS4444S1C8,ShopKart,500,90,0,0,0,\r\n"}};
  for (const auto& [section, text] : expected) {
    SCOPED_TRACE(section);
    const std::string file = test::ReadFile(folder / (section + ".csv"));
    EXPECT_EQ(file, text);
    const std::vector<TToolRow> rows = CsvRows(file);
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(ToolRefusals(section, rows), std::vector<std::string>{});
  }
}

// The tool's reader keeps every line of every CSV file of the month, in
// today's layouts and in those of a month of 2019: each line has as many
// fields as its header, the documents issued and the notes that name their
// invoice among them.
TEST_F(Gstr1ToolFiles, TheToolsReaderKeepsEveryLineOfTheMonthsFiles) {
  for (int year : {2024, 2019}) {
    SCOPED_TRACE(year);
    BuildAugust(year);
    const std::filesystem::path folder = dir / "Report" / ("August" + std::to_string(year));
    std::map<std::string, size_t> rows;
    for (const std::filesystem::path& file : WriteGstr1Csv(FillExportTables(Data(), August(year), FirmGSTIN), folder)) {
      SCOPED_TRACE(file.filename().string());
      const std::string text = test::ReadFile(file);
      const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
      rows[file.filename().string()] = CsvRows(text).size();
      EXPECT_EQ(rows[file.filename().string()], lines - 1);
    }
    for (const char* file : {"b2b.csv", "cdnr.csv", "cdnur.csv", "exp.csv", "hsn.csv", "docs.csv"})
      EXPECT_GT(rows[file], 0u) << file;
  }
}

// The month's sheets carry the same rows under the template's headings, and
// the tool takes each: the registered note's reverse charge and note supply
// type are its invoice's, the export's cess in its own column, the yarn's
// quantity to two decimals, the operator's supplies on their own sheet.
TEST_F(Gstr1ToolFiles, TheMonthsSheetsAreRowsTheOfflineToolTakes) {
  BuildAugust();
  WriteGstSpreadsheetTemplates(dir / "Template");
  const std::filesystem::path workbook = dir / "August.xlsx";
  std::filesystem::copy_file(dir / "Template" / kGstr1MonthTemplate, workbook);
  FillGstr1Workbook(FillExportTables(Data(), August(), FirmGSTIN), workbook);
  const TWorkbookReader book(workbook);
  ASSERT_EQ(book.SheetNames().size(), 23u);
  const struct {
    int sheet;
    const char* section;
    std::vector<std::vector<std::string>> rows;  // name=value of the columns written
  } sheets[] = {
      {2, "b2b",
       {{"Invoice Number=" + regular.second, "Invoice Type=Regular B2B", "E-Commerce GSTIN=", "Taxable Value=1000"},
        {"Invoice Number=" + deemed.second, "Invoice Type=Deemed Exp", "Reverse Charge=N"},
        {"Invoice Number=" + sezBill.second, "Invoice Type=SEZ supplies with payment", "Invoice Value=3540"},
        {"Invoice Number=" + operatorBill.second, "Invoice Type=Regular B2B", "E-Commerce GSTIN=",
         "Place Of Supply=07-Delhi"}}},
      {8, "cdnr",
       {{"GSTIN/UIN of Recipient=24AAACZ6666Z1Z0", "Note Number=SR/1", "Note Date=25-Aug-24", "Note Type=C",
         "Place Of Supply=24-Gujarat", "Reverse Charge=N", "Note Supply Type=SEZ supplies with payment",
         "Note Value=1180", "Rate=18", "Taxable Value=1000", "Cess Amount=0"}}},
      {10, "cdnur",
       {{"UR Type=EXPWP", "Note Number=SR/2", "Place Of Supply=", "Note Value=1190", "Taxable Value=1000",
         "Cess Amount=10"}}},
      {12, "exp",
       {{"Export Type=WPAY", "Invoice Value=11900", "Shipping Bill Number=7801", "Shipping Bill Date=22-Aug-24",
         "Taxable Value=10000", "Cess Amount=100"}}},
      {19, "hsn",
       {{"HSN=52051100", "UQC=KGS-KILOGRAMS", "Total Quantity=4.35", "Total Value=6490", "Rate=18",
         "Taxable Value=5500", "Integrated Tax Amount=450", "Central Tax Amount=270", "State/UT Tax Amount=270"},
        {"HSN=72142090", "Total Quantity=2", "Taxable Value=9000", "Integrated Tax Amount=1620", "Cess Amount=90"}}},
      {23, "supeco",
       {{"Nature of Supply=Liable to collect tax u/s 52(TCS)", "GSTIN of E-Commerce Operator=24AAACS4444S1C8",
         "E-Commerce Operator Name=ShopKart", "Net value of supplies=500", "Integrated tax=90", "Central tax=0"}}},
  };
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.section);
    const std::vector<TToolRow> rows = SheetRows(book, s.sheet);
    ASSERT_EQ(rows.size(), s.rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
      for (const std::string& cell : s.rows[r]) {
        const std::string name = cell.substr(0, cell.find('='));
        EXPECT_EQ(name + "=" + (rows[r].contains(name) ? rows[r].at(name) : "<none>"), cell) << "row " << r + 1;
      }
    EXPECT_EQ(ToolRefusals(s.section, rows), std::vector<std::string>{});
  }
}

// The month's JSON carries the same figures: the export's cess, the note on
// last year's SEZ bill of that bill's kind with integrated tax, the yarn's
// quantity to two decimals, the operator's sale in table 14 with the taxes of
// supeco.csv (500 and its integrated tax of 90).
TEST_F(Gstr1ToolFiles, TheMonthsJsonCarriesTheSameFigures) {
  BuildAugust();
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), August(), FirmGSTIN).Text);
  WriteGstr1Csv(FillExportTables(Data(), August(), FirmGSTIN), dir / "August");
  const std::vector<TToolRow> supeco = CsvRows(test::ReadFile(dir / "August" / "supeco.csv"));
  ASSERT_EQ(supeco.size(), 1u);
  ASSERT_TRUE(j.contains("supeco"));
  ASSERT_EQ(j.at("supeco").at("clttx").size(), 1u);
  const auto& clttx = j.at("supeco").at("clttx")[0];
  EXPECT_EQ(clttx.at("etin"), supeco[0].at("GSTIN of E-Commerce Operator"));
  EXPECT_EQ(clttx.at("suppval"), 500);
  for (const auto& [key, column] : {std::pair<const char*, const char*>{"suppval", "Net value of supplies"},
                                    {"igst", "Integrated tax"}, {"cgst", "Central tax"}, {"sgst", "State/UT tax"},
                                    {"cess", "Cess"}})
    EXPECT_EQ(FormatFloat("0.##", clttx.at(key).get<double>()), supeco[0].at(column)) << key;
  EXPECT_EQ(clttx.at("igst"), 90);
  const auto& exp = j.at("exp")[0];
  EXPECT_EQ(exp.at("exp_typ"), "WPAY");
  EXPECT_EQ(exp.at("inv")[0].at("itms")[0], nlohmann::json::parse(R"({"txval": 10000, "rt": 18, "iamt": 1800, "csamt": 100})"));
  const auto& note = j.at("cdnr")[0].at("nt")[0];
  EXPECT_EQ(note.at("inv_typ"), "SEWP");
  EXPECT_EQ(note.at("rchrg"), "N");
  EXPECT_EQ(note.at("itms")[0].at("itm_det"),
            nlohmann::json::parse(R"({"txval": 1000, "rt": 18, "iamt": 180, "csamt": 0})"));
  const auto& hsn = j.at("hsn").at("data");
  ASSERT_EQ(hsn.size(), 2u);
  EXPECT_EQ(hsn[0].at("qty"), 4.35);
  EXPECT_EQ(hsn[1].at("qty"), 2);
  EXPECT_EQ(hsn[1].at("csamt"), 90);
  // The invoices' types in the portal's codes.
  std::vector<std::string> types;
  for (const auto& party : j.at("b2b"))
    for (const auto& inv : party.at("inv")) types.push_back(inv.at("inv_typ"));
  EXPECT_EQ(types, (std::vector<std::string>{"R", "DE", "SEWP", "R"}));
  // The summary's export row keeps its cess.
  const TGstr1Json built = BuildGstr1Json(Data(), August(), FirmGSTIN);
  bool exportRow = false;
  for (const TGstr1SummaryRow& r : built.Summary)
    if (r.GroupName == "06-Export") {
      exportRow = true;
      EXPECT_EQ(r.Cess, 100);
      EXPECT_EQ(r.IGST, 1800);
    }
  EXPECT_TRUE(exportRow);
}


// A GST credit note to the SEZ unit on its bill of last year, S/45 of 15
// March 2024 with integrated tax, is of that bill's kind, read from last
// year's data file: a supply to an SEZ with payment, not under reverse
// charge, its tax integrated in the JSON and its kind in cdnr.csv. A note on
// an earlier bill that file does not hold is named by the checks, not filed
// as a regular supply.
TEST_F(Gstr1ToolFiles, ANoteOnLastYearsBillIsOfThatBillsKind) {
  BuildAugust();
  const std::filesystem::path previous = FirmYearDataPath(AppFolder, 2023, 1);
  std::filesystem::create_directories(previous.parent_path());
  Data().ExecSQL("VACUUM INTO '" + previous.string() + "'");
  {
    TConnection lastYear(previous);
    InsertRow(lastYear, "trn_Sale", {{"FirmID", I(1)}, {"FinYearID", I(2023)}, {"Flag", T("S")}, {"BillNo1", T("S/45")},
                                     {"BillDate", T("2024-03-15")}, {"InvTypeID", T("SEZ")},
                                     {"IsRevCharge", T("No")}, {"PartyID", I(sez)}});
  }
  Voucher("C", sez, "CN/9", "2024-08-28", "S/45", "2024-03-15", "Others", {{"18", 1000, 0, 0, 180}});
  Go(August());
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), August(), FirmGSTIN).Text);
  std::map<std::string, nlohmann::json> notes;
  for (const auto& party : j.at("cdnr"))
    for (const auto& nt : party.at("nt")) notes[nt.at("nt_num")] = nt;
  ASSERT_TRUE(notes.contains("CN/9"));
  EXPECT_EQ(notes["CN/9"].at("inv_typ"), "SEWP");
  EXPECT_EQ(notes["CN/9"].at("rchrg"), "N");
  EXPECT_EQ(notes["CN/9"].at("itms")[0].at("itm_det"),
            nlohmann::json::parse(R"({"txval": 1000, "rt": 18, "iamt": 180, "csamt": 0})"));
  WriteGstr1Csv(FillExportTables(Data(), August(), FirmGSTIN), dir / "August");
  bool found = false;
  for (const TToolRow& row : CsvRows(test::ReadFile(dir / "August" / "cdnr.csv")))
    if (row.at("Note Number") == "CN/9") {
      found = true;
      EXPECT_EQ(row.at("Note Supply Type"), "SEZ supplies with payment");
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(ValidateGstr1(Data(), August(), {FirmGSTIN, ""}).Errors.Text(), "");

  Voucher("D", sez, "DN/3", "2024-08-29", "S/44", "2024-03-10", "Others", {{"18", 100, 0, 0, 18}});
  Go(August());
  EXPECT_EQ(ValidateGstr1(Data(), August(), {FirmGSTIN, ""}).Errors.Text(),
            "Credit/Debit(R): Invoice S/44 Not Found in Previous Year | DN/3\n");
}

TGstr1Period PeriodOf(int year, int month) {
  TGstr1Period p;
  p.FirmID = 1;
  p.FinYearID = 2024;
  p.FromYear = month <= 3 ? year - 1 : year;
  p.ToYear = p.FromYear + 1;
  p.FilingMode = "M";
  p.PeriodNo = month;
  p.PeriodYear = year;
  p.FromDate = QDate(year, month, 1);
  p.ToDate = p.FromDate.addMonths(1).addDays(-1);
  return p;
}

// A month's CSV files and sheets keep the layout of its return period, as its
// JSON does: the notes name their invoice before 2020-21 and their own place,
// reverse charge and supply type from it; the HSN summary names no rate
// before May 2021 (in the sheet too); from January 2024 the operators'
// supplies stand in their own table. No invoice or small-supply row names its
// operator in any period, as today's tool takes them, a late return of 2019
// or 2023 too: the operator's and the firm's own small supplies of one place
// and rate are one row.
TEST_F(Gstr1ToolFiles, AMonthKeepsTheLayoutOfItsReturnPeriod) {
  const struct {
    int year, month;
    const char* cdnrHeader;
    const char* cdnrLine;
    bool operatorTable;
    const char* hsnHeader;
    const char* hsnLine;
    const char* sheetColumn6;
  } cases[] = {
      {2019, 6,
       "GSTIN/UIN of Recipient,Invoice/Advance Receipt Number,Invoice/Advance Receipt date,Note/Refund Voucher Number,"
       "Note/Refund Voucher date,Document Type,Reason For Issuing document,Place Of Supply,Note/Refund Voucher Value,"
       "Rate,Taxable Value,Cess Amount,Pre GST,",
       "24AAACA1111A1ZY,7,01-Jun-19,CN/1,20-Jun-19,C,01-Sales Return,24-Gujarat,118,18,100,0,N,", false,
       "HSN,Description,UQC,Total Quantity,Total Value,Taxable Value,Integrated Tax Amount,Central Tax Amount,"
       "State/UT Tax Amount,Cess Amount,",
       "52051100,Cotton Yarn,KGS-KILOGRAMS,1.23,118,100,0,9,9,0,", "Taxable Value"},
      {2023, 12,
       "GSTIN/UIN of Recipient,Receiver Name,Note Number,Note Date,Note Type,Place Of Supply,Reverse Charge,"
       "Note Supply Type,Note Value,Rate,Taxable Value,Cess Amount,",
       "24AAACA1111A1ZY,,CN/1,20-Dec-23,C,24-Gujarat,N,Regular B2B,118,18,100,0,", false,
       "HSN,Description,UQC,Total Quantity,Total Value,Rate,Taxable Value,Integrated Tax Amount,Central Tax Amount,"
       "State/UT Tax Amount,Cess Amount,",
       "52051100,Cotton Yarn,KGS-KILOGRAMS,1.23,118,18,100,0,9,9,0,", "Rate"},
      {2024, 1,
       "GSTIN/UIN of Recipient,Receiver Name,Note Number,Note Date,Note Type,Place Of Supply,Reverse Charge,"
       "Note Supply Type,Note Value,Rate,Taxable Value,Cess Amount,",
       "24AAACA1111A1ZY,,CN/1,20-Jan-24,C,24-Gujarat,N,Regular B2B,118,18,100,0,", true,
       "HSN,Description,UQC,Total Quantity,Total Value,Rate,Taxable Value,Integrated Tax Amount,Central Tax Amount,"
       "State/UT Tax Amount,Cess Amount,",
       "52051100,Cotton Yarn,KGS-KILOGRAMS,1.23,118,18,100,0,9,9,0,", "Rate"},
  };
  WriteGstSpreadsheetTemplates(dir / "Template");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year * 100 + c.month));
    const TGstr1Period p = PeriodOf(c.year, c.month);
    const std::string day = QDate(c.year, c.month, 1).toString("yyyy-MM-").toStdString();
    ClearGstr1Period(Data(), p);
    const long long b = AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1ZY")}, {"PartyName", T("Amar Textiles")},
                                             {"InvNo", T("7")}, {"InvDt", T(day + "01")}, {"InvAmt", N(118)},
                                             {"StateID", T("11")}, {"InvTypeID", T("01")}, {"IsRCharge", T("No")},
                                             {"eGSTIN", T("24AAACS4444S1C8")}, {"ModName", T("SALE")}});
    Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(100)}, {"CGST", N(9)}, {"SGST", N(9)}});
    const long long l = AddRow("G1_B2CL", p, {{"InvNo", T("L/1")}, {"InvDt", T(day + "02")}, {"InvAmt", N(354000)},
                                              {"StateID", T("09")}, {"eGSTIN", T("24AAACS4444S1C8")}});
    Insert("G1_B2CLDtl", {{"ParentID", I(l)}, {"Rate", N(18)}, {"TValue", N(300000)}, {"IGST", N(54000)}});
    for (const auto& [type, etin, value] : {std::tuple{"01", "24AAACS4444S1C8", 200.0}, {"02", "", 300.0}})
      AddRow("G1_B2CS", p, {{"SuppTypeID", T("INTRA")}, {"InvTypeID", T(type)}, {"eGSTIN", T(etin)},
                            {"StateID", T("11")}, {"Rate", N(18)}, {"TValue", N(value)}, {"CGST", N(value * 0.09)},
                            {"SGST", N(value * 0.09)}});
    const long long n = AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("24AAACA1111A1ZY")}, {"NoteTypeID", T("01")},
                                              {"VouNo", T("CN/1")}, {"VouDt", T(day + "20")}, {"InvNo", T("7")},
                                              {"InvDt", T(day + "01")}, {"InvAmt", N(118)}, {"StateID", T("11")},
                                              {"RetReason", T("01-Sales Return")}});
    Insert("G1_CnDnDtl", {{"ParentID", I(n)}, {"Rate", N(18)}, {"TValue", N(100)}, {"CGST", N(9)}, {"SGST", N(9)}});
    AddRow("G1_HSN", p, {{"HSNCode", T("52051100")}, {"ItemName", T("Cotton Yarn")}, {"UnitID", T("KGS")},
                         {"UnitName", T("KILOGRAMS")}, {"Qty", N(1.225)}, {"Amount", N(118)}, {"TValue", N(100)},
                         {"CGST", N(9)}, {"SGST", N(9)}, {"Rate", N(18)}});
    const std::filesystem::path folder = dir / ("P" + std::to_string(c.year * 100 + c.month));
    const TGstr1ExportTables tables = FillExportTables(Data(), p, FirmGSTIN);
    WriteGstr1Csv(tables, folder);
    const std::string cdnr = test::ReadFile(folder / "cdnr.csv");
    EXPECT_EQ(cdnr, std::string(c.cdnrHeader) + "\r\n" + c.cdnrLine + "\r\n");
    const std::vector<TToolRow> b2b = CsvRows(test::ReadFile(folder / "b2b.csv"));
    ASSERT_EQ(b2b.size(), 1u);
    EXPECT_EQ(b2b[0].at("E-Commerce GSTIN"), "");
    const std::vector<TToolRow> b2cl = CsvRows(test::ReadFile(folder / "b2cl.csv"));
    ASSERT_EQ(b2cl.size(), 1u);
    EXPECT_EQ(b2cl[0].at("E-Commerce GSTIN"), "");
    const std::string b2cs = test::ReadFile(folder / "b2cs.csv");
    EXPECT_EQ(b2cs.substr(b2cs.find("\r\n") + 2), "OE,24-Gujarat,18,500,0,,\r\n");
    // Today's tool takes the invoice and small-supply rows of every period.
    for (const auto& [section, rows] :
         {std::pair<const char*, std::vector<TToolRow>>{"b2b", b2b}, {"b2cl", b2cl}, {"b2cs", CsvRows(b2cs)}})
      EXPECT_EQ(ToolRefusals(section, rows), std::vector<std::string>{}) << section;
    EXPECT_EQ(std::filesystem::exists(folder / "supeco.csv"), c.operatorTable);
    EXPECT_EQ(test::ReadFile(folder / "hsn.csv"), std::string(c.hsnHeader) + "\r\n" + c.hsnLine + "\r\n");
    // And the rows of the layouts it reads today; the operator's invoices
    // and small supplies in its table: 100 + 300000 + 200, central and state
    // tax 9 + 18 each, integrated tax 54000.
    if (c.operatorTable) {
      EXPECT_EQ(ToolRefusals("cdnr", CsvRows(cdnr)), std::vector<std::string>{});
      EXPECT_EQ(ToolRefusals("hsn", CsvRows(test::ReadFile(folder / "hsn.csv"))), std::vector<std::string>{});
      EXPECT_EQ(test::ReadFile(folder / "supeco.csv").substr(test::ReadFile(folder / "supeco.csv").find("\r\n") + 2),
                "Liable to collect tax u/s 52(TCS),24AAACS4444S1C8,ShopKart,300300,54000,27,27,0,\r\n");
    }
    const std::filesystem::path workbook = folder / "GSTR1_eFiling.xlsx";
    std::filesystem::copy_file(dir / "Template" / kGstr1MonthTemplate, workbook);
    FillGstr1Workbook(tables, workbook);
    const std::vector<TToolRow> smallRows = SheetRows(TWorkbookReader(workbook), 6);
    ASSERT_EQ(smallRows.size(), 1u);
    EXPECT_EQ(ToolRefusals("b2cs", smallRows), std::vector<std::string>{});
    const std::vector<TToolRow> sheet = SheetRows(TWorkbookReader(workbook), 19);
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_TRUE(sheet[0].contains(c.sheetColumn6));
    EXPECT_EQ(sheet[0].contains("Rate"), std::string(c.sheetColumn6) == "Rate");
    EXPECT_EQ(sheet[0].at("Total Quantity"), "1.23");
    EXPECT_EQ(sheet[0].at("Taxable Value"), "100");
  }
}

// A code of services (SAC, "99...") names the unit "NA" and no quantity in
// every file from the summary by rate, as the offline tool turns such a row;
// its items of two units share the row. Before May 2021 each item keeps its
// own row with its unit and quantity.
TEST_F(Gstr1ToolFiles, AServiceCodeNamesNoUnitAndNoQuantity) {
  const long long design = Insert("mst_Item", {{"ItemName", T("Design Work")}, {"FirmID", I(1)},
                                               {"HSNCode", T("998391")}, {"SUnitID", T("NOS")}});
  const long long hours = Insert("mst_Item", {{"ItemName", T("Design Hours")}, {"FirmID", I(1)},
                                              {"HSNCode", T("998391")}, {"SUnitID", T("OTH")}});
  const struct {
    int year, month;
    const char* hsnRows;
    const char* uqc;
    double qty;
  } cases[] = {
      {2021, 4,
       "998391,Design Work,NOS-NUMBERS,2,1180,1000,0,90,90,0,\r\n998391,Design Hours,OTH-OTHERS,2,590,500,0,45,45,0,\r\n",
       "NOS", 2},
      {2024, 8, "998391,Design Work,NA,0,1770,18,1500,0,135,135,0,\r\n", "NA", 0},
  };
  WriteGstSpreadsheetTemplates(dir / "Template");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Data().Execute("DELETE FROM trn_Job");
    const TGstr1Period p = PeriodOf(c.year, c.month);
    lineItem = design;
    Bill("trn_Job", regLocal, "J/1", QDate(c.year, c.month, 5), "GST", {{1000, 9, 9, 0}}, 0, 1);
    lineItem = hours;
    Bill("trn_Job", regLocal, "J/2", QDate(c.year, c.month, 6), "GST", {{500, 9, 9, 0}}, 0, 2);
    lineItem = 0;
    Go(p);
    const std::filesystem::path folder = dir / ("S" + std::to_string(c.year));
    const TGstr1ExportTables tables = FillExportTables(Data(), p, FirmGSTIN);
    WriteGstr1Csv(tables, folder);
    const std::string hsn = test::ReadFile(folder / "hsn.csv");
    EXPECT_EQ(hsn.substr(hsn.find("\r\n") + 2), c.hsnRows);
    if (c.year > 2021) {
      EXPECT_EQ(ToolRefusals("hsn", CsvRows(hsn)), std::vector<std::string>{});
    }
    const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), p, FirmGSTIN).Text);
    const auto& row = j.at("hsn").at("data")[0];
    EXPECT_EQ(row.at("uqc"), c.uqc);
    EXPECT_EQ(row.at("qty").get<double>(), c.qty);
    std::filesystem::copy_file(dir / "Template" / kGstr1MonthTemplate, folder / "book.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
    FillGstr1Workbook(tables, folder / "book.xlsx");
    const std::vector<TToolRow> sheet = SheetRows(TWorkbookReader(folder / "book.xlsx"), 19);
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet[0].at("UQC"), c.year > 2021 ? "NA" : "NOS-NUMBERS");
    EXPECT_EQ(sheet[0].at("Total Quantity"), c.year > 2021 ? "0" : "2");
  }
}


// The nil-rated supplies and the documents issued under the headers and in
// the texts the tool reads: its four descriptions of supply, its twelve kinds
// of document (a receipt, a refund voucher, a challan for other movements
// among them), every value under its column.
TEST_F(Gstr1ToolFiles, TheNilRatedAndDocumentsFilesAreRowsTheToolTakes) {
  const TGstr1Period p = August();
  AddRow("G1_Nil", p, {{"SuppTypeID", T("02")}, {"NilAmt", N(50)}, {"ExeAmt", N(700)}, {"NGSTAmt", N(500.5)}});
  AddRow("G1_Nil", p, {{"SuppTypeID", T("03")}, {"NilAmt", N(0)}, {"ExeAmt", N(0)}, {"NGSTAmt", N(20)}});
  for (const auto& [kind, from, to] : {std::tuple{6, "RV/1", "RV/4"}, {8, "RF/1", "RF/2"}, {12, "DC/10", "DC/12"}}) {
    const long long d = AddRow("G1_Doc", p, {{"InvoiceID", I(kind)}});
    Insert("G1_DocDtl", {{"ParentID", I(d)}, {"InvFrom", T(from)}, {"InvTo", T(to)}, {"iTotal", I(3)},
                         {"iCancel", I(1)}, {"iNet", I(2)}});
  }
  const std::filesystem::path folder = dir / "Report" / "August";
  WriteGstr1Csv(FillExportTables(Data(), p, FirmGSTIN), folder);
  const std::string nil = test::ReadFile(folder / "exemp.csv");
  EXPECT_EQ(nil,
            "Description,Nil Rated Supplies,Exempted(other than nil rated/non GST supply),Non-GST Supplies,\r\n"
            "Intra-State supplies to registered persons,50,700,500.5,\r\n"
            "Inter-State supplies to unregistered persons,0,0,20,\r\n");
  EXPECT_EQ(ToolRefusals("nil", CsvRows(nil)), std::vector<std::string>{});
  const std::string docs = test::ReadFile(folder / "docs.csv");
  EXPECT_EQ(docs,
            "Nature of Document,Sr. No. From,Sr. No. To,Total Number,Cancelled\r\n"
            "Receipt Voucher,RV/1,RV/4,3,1\r\n"
            "Refund Voucher,RF/1,RF/2,3,1\r\n"
            "Delivery Challan in case other than by way of supply (excluding at S no. 9 to 11),DC/10,DC/12,3,1\r\n");
  EXPECT_EQ(ToolRefusals("doc_issue", CsvRows(docs)), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarn
