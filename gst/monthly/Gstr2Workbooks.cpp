/*
 * Lays out the return's Excel templates, fills the return workbook from the section tables and
 * prepares the printed GSTR-2A list. The templates fix headings and column order;
 * FillGstr2Workbook finds sheets by name and writes cells by column number, so a heading moved in
 * one place must be moved in the other. For the list, Gstr2AList reads the invoices from the
 * database, and Gstr2AListValues and Gstr2AListBand turn them into named texts that match the
 * placeholders of the list template. The path functions only compose file names and touch no disk.
 */
#include "gst/monthly/Gstr2Workbooks.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <map>

#include "framework/GeneralFunctionTax.h"
#include "gst/monthly/Gstr2Compare.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// These headings stand right after "Eligibility For ITC" and are filled by TLine's Credit, in this
// order.
const std::vector<std::string> kAvailed = {"Availed ITC Integrated Tax", "Availed ITC Central Tax",
                                           "Availed ITC State/UT Tax", "Availed ITC Cess"};

// The first list is taken by value, so appending to it leaves the caller's list as it was; shared
// lists such as kAvailed can be joined again and again.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// One line of a sheet.
class TLine {
 public:
  // Holds only a reference to the workbook and a fixed sheet and row, so it must not outlive the
  // book. The setters return the line itself, which lets a row be written as one chain.
  TLine(TWorkbookEditor& book, int sheet, int row) : book_(book), sheet_(sheet), row_(row) {}
  TLine& Text(int column, const std::string& text) {
    book_.SetText(sheet_, row_, column, text);
    return *this;
  }
  TLine& Number(int column, double value) {
    book_.SetNumber(sheet_, row_, column, value);
    return *this;
  }
  TLine& Date(int column, const QDate& date) { return Text(column, Gstr2DateText(date)); }
  TLine& Place(int column, const std::string& stateID) { return Text(column, StateLabelOfListIndex(stateID)); }
  // Rate, value and the taxes a sheet takes of a rate row, from column.
  TLine& Rate(int column, const TGstr2Rate& r, bool splitTaxes) {
    // With split taxes the row takes six columns, without them four: from column 8 the cess lands
    // in 13, from column 7 without the split in 10. The credit block begins in the next column.
    Number(column, r.Rate).Number(column + 1, r.Value).Number(column + 2, r.IGST);
    if (splitTaxes) Number(column + 3, r.CGST).Number(column + 4, r.SGST);
    return Number(column + (splitTaxes ? 5 : 3), r.Cess);
  }
  // The credit taken: the credit type, then the taxes again.
  TLine& Credit(int column, const std::string& type, const TGstr2Rate& r, bool splitTaxes) {
    // An empty type leaves the template's cell untouched, but the amounts are still written.
    if (!type.empty()) Text(column, type);
    Number(column + 1, r.IGST);
    if (splitTaxes) Number(column + 2, r.CGST).Number(column + 3, r.SGST);
    return Number(column + (splitTaxes ? 4 : 2), r.Cess);
  }

 private:
  TWorkbookEditor& book_;
  int sheet_, row_;
};

// The last sheet whose name is that, without case; 0 when none is.
int SheetNamed(const TWorkbookEditor& book, const std::string& name) {
  // Sheet numbers count from 1, which leaves 0 free to mean "none". Only the sheet's name is put
  // in capitals, so the name asked for must already be in capitals.
  int found = 0;
  const std::vector<std::string>& names = book.SheetNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (Upper(names[i]) == name) found = static_cast<int>(i) + 1;
  return found;
}

using TWriteLine = std::function<void(TLine&, const TGstr2Invoice&, const TGstr2Rate&)>;

// One line per rate row from row 5, each repeating its master's values; a
// master without rate rows writes none.
void FillSection(TWorkbookEditor& book, const std::string& name, const TGstr2Section& section,
                 const TWriteLine& write) {
  const int sheet = SheetNamed(book, name);
  // A workbook without this sheet is left alone, and the other sections are still written.
  if (!sheet) return;
  // Equal keys keep the order they were inserted in, so an invoice's rates appear in the order the
  // builder added them. The pointers stay good because the section is not changed here.
  std::multimap<int, const TGstr2Rate*> ratesOf;
  for (const TGstr2Rate& r : section.rates) ratesOf.emplace(r.FK, &r);
  int row = 5;
  for (const TGstr2Invoice& m : section.rows) {
    const auto [from, to] = ratesOf.equal_range(m.PK);
    for (auto it = from; it != to; ++it) {
      // The row moves on with each rate, not each master: an invoice with rates 5 and 18 fills
      // rows 5 and 6 and shows its full value in both, so adding up the value column counts it
      // twice.
      TLine line(book, sheet, row++);
      write(line, m, *it->second);
    }
  }
}

}  // namespace

// The order of headings is what the column numbers in FillGstr2Workbook rely on. In B2B seven
// invoice headings come first, so the rate is column 8, the eligibility 14 and the availed cess
// 18.
std::vector<TTemplateSheet> Gstr2TemplateSheets() {
  const std::vector<std::string> paid = {"Rate", "Taxable Value", "Integrated Tax Paid", "Central Tax Paid",
                                         "State/UT Tax Paid", "Cess Paid", "Eligibility For ITC"};
  // Imports have no central or state tax, so their paid and availed headings form a shorter list
  // of seven, matching Rate and Credit called without split taxes.
  const std::vector<std::string> importPaid = {"Rate", "Taxable Value", "Integrated Tax Paid", "Cess Paid",
                                               "Eligibility For ITC", "Availed ITC Integrated Tax",
                                               "Availed ITC Cess"};
  return {
      {"B2B", "Summary For B2B(3,4A)",
       Join(Join({"GSTIN of Supplier", "Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply",
                  "Reverse Charge", "Invoice Type"},
                 paid),
            kAvailed)},
      {"IMPG", "Summary For IMPG(5)",
       Join({"Port Code", "Bill Of Entry Number", "Bill Of Entry Date", "Bill Of Entry Value", "Document type",
             "GSTIN Of SEZ Supplier"},
            importPaid)},
      {"IMPS", "Summary For IMPS(4C)",
       Join({"Invoice Number of Reg Recipient", "Invoice Date", "Invoice Value", "Place Of Supply"}, importPaid)},
      // The note's own number and date first, then the invoice it refers to.
      {"CDNR", "Summary For CDNR(6C)",
       Join(Join({"GSTIN of Supplier", "Note/Refund Voucher Number", "Note/Refund Voucher date",
                  "Invoice/Advance Payment Voucher Number", "Invoice/Advance Payment Voucher date", "Pre GST",
                  "Document Type", "Reason For Issuing document", "Supply Type", "Note/Refund Voucher Value"},
                 paid),
            kAvailed)},
      {"EXEMP", "Summary For Composition, Nil rated, exempted and non GST inward supplies (7)",
       {"Description", "Composition taxable person", "Nil Rated Supplies",
        "Exempted (other than nil rated/non GST supply )", "Non-GST supplies"},
       4,
       {},
       {{"Inter-State supplies"}, {"Intra-State supplies"}}},
      {"HSNSUM", "Summary For HSN(13)",
       {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value", "Integrated Tax Amount",
        "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"}},
      {"B2BUR", "Summary For B2BUR(4B)",
       Join(Join({"Supplier Name", "Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply",
                  "Supply Type"},
                 paid),
            kAvailed)},
      {"CDNUR", "Summary For CDNUR(6C)",
       Join(Join({"Note/Voucher Number", "Note/Voucher date", "Invoice/Advance Payment Voucher number",
                  "Invoice/Advance Payment Voucher date", "Pre GST", "Document Type", "Reason For Issuing document",
                  "Supply Type", "Note/Voucher Value"},
                 paid),
            kAvailed)},
      {"AT", "Summary For Tax Liability on Advance Paid under reverse charge(10 A)",
       {"Place Of Supply", "Rate", "Gross Advance Paid", "Cess Amount"}},
      {"ATADJ", "Summary For Adjustment of advance tax paid earlier for reverse charge supplies (10 B)",
       {"Place Of Supply", "Rate", "Gross Advance Paid to be Adjusted", "Cess Amount"}},
  };
}

// Each name in angle brackets has to equal a key given by Gstr2AListValues or, after "inv.", by
// Gstr2AListBand; rename both sides together.
std::vector<TTemplateSheet> Gstr2AListTemplateSheets() {
  return {{"GSTR-2A",
           "<#Name>",
           {"GSTIN of Supplier", "Invoice Number", "Invoice Date", "Invoice Value", "Taxable Value", "IGST", "CGST",
            "SGST", "Cess", "State", "Status"},
           4,
           {{"GSTIN", "<#GSTIN>"}, {"Period", "<#Period>"}},
           {{"<#inv.GSTIN>", "<#inv.D_InvNo>", "<#inv.D_InvDate>", "<#inv.D_InvAmt>", "<#inv.D_TValue>",
             "<#inv.D_IGST>", "<#inv.D_CGST>", "<#inv.D_SGST>", "<#inv.D_Cess>", "<#inv.D_StateName>",
             "<#inv.Status>"}}}};
}

void WriteGstr2Templates(const std::filesystem::path& programFolder) {
  const std::filesystem::path book = programFolder / kGstr2Template, list = programFolder / kGstr2AListTemplate;
  std::error_code ec;
  // A folder that already exists is no error, so the templates can be written again over the same
  // place.
  std::filesystem::create_directories(book.parent_path(), ec);
  WriteTemplate(book, Gstr2TemplateSheets());
  WriteTemplate(list, Gstr2AListTemplateSheets());
  WriteTemplate(programFolder / kCompareTemplate, {CompareTemplateSheet()});
}

// The month is spelled in English whatever the system's language, and an invalid date gives empty
// text.
std::string Gstr2DateText(const QDate& date) {
  return date.isValid() ? QLocale(QLocale::English).toString(date, "dd-MMM-yy").toStdString() : std::string();
}

// Writes each section into its sheet of an open workbook. Sections with rate rows go through
// FillSection; the exempt, HSN and advance tables have none and are written row by row. Saving is
// left to the caller.
void FillGstr2Workbook(TWorkbookEditor& book, const TGstr2Sections& s, const std::string& firmGSTIN) {
  FillSection(book, "B2B", s.B2BR, [](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    l.Text(1, Upper(m.GSTIN)).Text(2, m.InvNo).Date(3, m.InvDate).Number(4, m.InvAmt).Place(5, m.StateID);
    l.Text(6, "N");
    // The builder marks each of its invoices "R"; with any other type the cell keeps what the
    // template has.
    if (m.InvType == "R") l.Text(7, "Regular");
    l.Rate(8, r, true).Credit(14, m.ITCType, r, true);
  });
  FillSection(book, "IMPG", s.IOG, [](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    // Column 6, the SEZ supplier's GSTIN, is passed over, so the rate block starts at 7.
    l.Text(1, m.PortCode).Text(2, m.InvNo).Date(3, m.InvDate).Number(4, m.InvAmt).Text(5, "Imports");
    l.Rate(7, r, false).Credit(11, "Inputs", r, false);
  });
  FillSection(book, "IMPS", s.IOS, [](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    l.Text(1, m.InvNo).Date(2, m.InvDate).Number(3, m.InvAmt).Place(4, m.StateID);
    // The section keeps the portal's code, while the sheet wants the words; another code leaves
    // the eligibility cell alone.
    l.Rate(5, r, false).Credit(9, m.ElgTypeID == "is" ? "Input Services" : "", r, false);
  });
  // The first two characters of a GSTIN are its state code. An empty GSTIN gives an empty code
  // here, not an exception.
  const std::string firmState = firmGSTIN.substr(0, 2);
  FillSection(book, "CDNR", s.DBNR, [&firmState](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    l.Text(1, m.GSTIN).Text(2, m.InvNo).Date(3, m.InvDate).Text(4, m.RefNo).Date(5, m.RefDate).Text(6, "N");
    l.Text(7, m.NoteType).Text(8, m.Reason);
    // Registered notes hold no StateID, so the side comes from comparing the state codes of the
    // two GSTINs.
    l.Text(9, m.GSTIN.substr(0, 2) == firmState ? "Intra State" : "Inter State").Number(10, m.InvAmt);
    l.Rate(11, r, true).Credit(17, "Inputs", r, true);
  });
  if (const int sheet = SheetNamed(book, "EXEMP"))
    for (const TGstr2Exempt& e : s.Exempt) {
      // The rows are fixed by the template's descriptions, inter-state in 5 and intra-state in 6,
      // so the order in which the builder met the two sides doesn't matter.
      TLine l(book, sheet, e.Type == "INTER" ? 5 : 6);
      l.Number(2, e.Compo).Number(3, e.NilRated).Number(4, e.Exempt).Number(5, e.NonGST);
    }
  if (const int sheet = SheetNamed(book, "HSNSUM")) {
    int row = 5;
    for (const TGstr2Hsn& h : s.Com) {
      // Each summary row is already a finished total, so it takes exactly one line.
      TLine l(book, sheet, row++);
      l.Text(1, h.HSN).Text(2, h.ItemName).Text(3, h.UnitName).Number(4, h.Quantity).Number(5, h.Amount);
      l.Number(6, h.TAmount).Number(7, h.IGST).Number(8, h.CGST).Number(9, h.SGST).Number(10, h.Cess);
    }
  }
  FillSection(book, "B2BUR", s.B2BU, [](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    l.Text(1, m.Name).Text(2, m.InvNo).Date(3, m.InvDate).Number(4, m.InvAmt).Place(5, m.StateID);
    // Decided for each rate row from its own IGST, not from the master's SupplyType; a row without
    // integrated tax therefore reads as intra-state.
    l.Text(6, r.IGST > 0 ? "Inter-State supplies" : "Intra-State supplies");
    l.Rate(7, r, true).Credit(13, m.ITCType, r, true);
  });
  FillSection(book, "CDNUR", s.DBNU, [](TLine& l, const TGstr2Invoice& m, const TGstr2Rate& r) {
    l.Text(1, m.InvNo).Date(2, m.InvDate).Text(3, m.RefNo).Date(4, m.RefDate).Text(5, "N").Text(6, m.NoteType);
    // Unregistered notes have no GSTIN to compare, so the integrated tax of the rate row decides
    // the side here.
    l.Text(7, m.Reason).Text(8, r.IGST > 0 ? "Inter State" : "Intra State").Number(9, m.InvAmt);
    l.Rate(10, r, true).Credit(16, m.ITCType, r, true);
  });
  // The two advance sheets share one layout and differ only in name and source table.
  for (const auto& [name, rows] : {std::pair<const char*, const std::vector<TGstr2Advance>*>{"AT", &s.AT},
                                   {"ATADJ", &s.ATAdj}})
    if (const int sheet = SheetNamed(book, name)) {
      int row = 5;
      for (const TGstr2Advance& a : *rows) {
        TLine l(book, sheet, row++);
        l.Place(1, a.StateID).Number(2, a.Rate).Number(3, a.Amount).Number(4, a.Cess);
      }
    }
}

std::filesystem::path Gstr2WorkbookFile(const std::string& periodFolder, bool yearly) {
  return std::filesystem::path(periodFolder) / (yearly ? "GSTR2_Yearly.xlsx" : "GSTR2.xlsx");
}

// Reads the whole year's portal invoices with their taxes summed over the rate rows, then orders
// them by date or by supplier.
std::vector<TGstr2AInvoice> Gstr2AList(TConnection& data, int firmID, int finYearID, bool byDate) {
  std::map<std::string, std::string> states;
  // The state names are loaded once up front, so each invoice needs only a map lookup by the text
  // of its state ID.
  data.ForEachRow("SELECT mainID, StateName FROM mst_State", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    states[ValueToString(v[0])] = ValueToString(v[1]);
                  });
  std::vector<TGstr2AInvoice> list;
  // Every month of the year; an invoice without rate rows sums to nothing.
  data.ForEachRow(
      "SELECT m.GSTIN, m.InvNo, m.InvDt, m.InvAmt, m.StateID, Sum(d.TValue), Sum(d.IGST), Sum(d.CGST), Sum(d.SGST), "
      "Sum(d.Cess) FROM D2_B2B m LEFT JOIN D2_B2BDtl d ON d.ParentID = m.mainID "
      "WHERE m.FirmID = :firm AND m.FinYearID = :fy GROUP BY m.mainID ORDER BY m.mainID",
      {{":firm", TValue{static_cast<long long>(firmID)}}, {":fy", TValue{static_cast<long long>(finYearID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // A NULL becomes empty text here, so the cutting and parsing below can work on a plain
        // string.
        auto text = [&](size_t i) { return std::holds_alternative<std::monostate>(v[i]) ? "" : ValueToString(v[i]); };
        TGstr2AInvoice inv;
        inv.GSTIN = text(0);
        inv.InvNo = text(1);
        const std::string date = text(2);
        // Only the first ten characters are parsed, which drops a time of day after the date. Text
        // that is no ISO date gives an invalid date, which the list shows as blank.
        inv.InvDate = QDate::fromString(QString::fromStdString(date.substr(0, 10)), Qt::ISODate);
        inv.InvAmt = ValueToDouble(v[3]);
        const auto state = states.find(text(4));
        // An ID missing from the state table leaves the name empty and keeps the invoice in the
        // list.
        if (state != states.end()) inv.StateName = state->second;
        inv.TValue = ValueToDouble(v[5]);
        inv.IGST = ValueToDouble(v[6]);
        inv.CGST = ValueToDouble(v[7]);
        inv.SGST = ValueToDouble(v[8]);
        inv.Cess = ValueToDouble(v[9]);
        list.push_back(std::move(inv));
      });
  // The query delivers invoices by mainID and a stable sort keeps that order among equals, so one
  // supplier's invoices, or those of one day, stay in the order of their IDs. Invalid dates come
  // before valid ones.
  std::stable_sort(list.begin(), list.end(), [byDate](const TGstr2AInvoice& a, const TGstr2AInvoice& b) {
    return byDate ? a.InvDate < b.InvDate : a.GSTIN < b.GSTIN;
  });
  return list;
}

// These keys fill the single placeholders outside the repeated row: the GSTIN, the title and the
// period.
TNamedValues Gstr2AListValues(const std::string& gstin, const std::string& firmName, int fromYear, int toYear) {
  return {{"GSTIN", gstin}, {"Name", firmName}, {"Period", std::to_string(fromYear) + "-" + std::to_string(toYear)}};
}

// Gives one record for each invoice in the order received, with dates and amounts already made
// into text; a zero amount reads 0.00. Without invoices the band has no records.
TRowBand Gstr2AListBand(const std::vector<TGstr2AInvoice>& invoices) {
  TRowBand band{"inv", {}};
  const auto amount = [](double v) { return FormatFloat("0.00", v); };
  for (const TGstr2AInvoice& i : invoices)
    band.records.push_back({{"Status", ""},
                            {"GSTIN", i.GSTIN},
                            {"D_InvNo", i.InvNo},
                            {"D_InvDate", Gstr2DateText(i.InvDate)},
                            {"D_InvAmt", amount(i.InvAmt)},
                            {"D_TValue", amount(i.TValue)},
                            {"D_IGST", amount(i.IGST)},
                            {"D_CGST", amount(i.CGST)},
                            {"D_SGST", amount(i.SGST)},
                            {"D_Cess", amount(i.Cess)},
                            {"D_StateName", i.StateName}});
  return band;
}

std::filesystem::path Gstr2AListFile(const std::string& periodFolder) {
  return std::filesystem::path(periodFolder) / "GSTR_2A.xlsx";
}

}  // namespace tarn
