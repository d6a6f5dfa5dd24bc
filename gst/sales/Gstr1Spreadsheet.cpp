#include "gst/sales/Gstr1Spreadsheet.h"

#include <xlsxwriter.h>

#include <stdexcept>
#include <vector>

#include "platform/WorkbookEditor.h"

namespace tarn {

namespace {

struct TTemplateSheet {
  std::string name, title;
  std::vector<std::string> headings;  // row 4, from column A
};

void WriteTemplate(const std::filesystem::path& file, const std::vector<TTemplateSheet>& sheets) {
  lxw_workbook* book = workbook_new(file.string().c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  lxw_format* title = workbook_add_format(book);
  format_set_bold(title);
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_bg_color(heading, 0xFAD7A0);
  format_set_border(heading, LXW_BORDER_THIN);
  format_set_text_wrap(heading);
  for (const TTemplateSheet& s : sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
    worksheet_write_string(sheet, 0, 0, s.title.c_str(), title);
    for (size_t c = 0; c < s.headings.size(); ++c) {
      worksheet_write_string(sheet, 3, static_cast<lxw_col_t>(c), s.headings[c].c_str(), heading);
      worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 18, nullptr);
    }
    if (!s.headings.empty()) worksheet_freeze_panes(sheet, 4, 0);
  }
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string());
}

TTemplateSheet Help(const std::string& what) {
  return {"Help Instruction", what,
          {}};
}

std::vector<TTemplateSheet> MonthSheets() {
  const std::vector<std::string> b2b = {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date",
                                        "Invoice Value", "Place Of Supply", "Reverse Charge",
                                        "Applicable % of Tax Rate", "Invoice Type", "E-Commerce GSTIN", "Rate",
                                        "Taxable Value", "Cess Amount"};
  const std::vector<std::string> advance = {"Place Of Supply", "Applicable % of Tax Rate", "Rate",
                                            "Gross Advance Received", "Cess Amount"};
  std::vector<std::string> adjusted = advance;
  adjusted[3] = "Gross Advance Adjusted";
  auto notes = [](const std::string& name) {
    return TTemplateSheet{name + " notes", "Notes on " + name, {"Field", "Help"}};
  };
  return {Help("GSTR-1 Excel Workbook Template"),
          {"b2b", "Summary For B2B(4)", b2b},
          notes("b2b"),
          {"b2cl", "Summary For B2CL(5)",
           {"Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply", "Applicable % of Tax Rate", "Rate",
            "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
          notes("b2cl"),
          {"b2cs", "Summary For B2CS(7)",
           {"Type", "Place Of Supply", "Applicable % of Tax Rate", "Rate", "Taxable Value", "Cess Amount",
            "E-Commerce GSTIN"}},
          notes("b2cs"),
          {"cdnr", "Summary For CDNR(9B)",
           {"GSTIN/UIN of Recipient", "Receiver Name", "Note Number", "Note Date", "Note Type", "Place Of Supply",
            "Reverse Charge", "Note Supply Type", "Note Value", "Applicable % of Tax Rate", "Rate", "Taxable Value",
            "Cess Amount"}},
          notes("cdnr"),
          {"cdnur", "Summary For CDNUR(9B)",
           {"UR Type", "Note Number", "Note Date", "Note Type", "Place Of Supply", "Note Value",
            "Applicable % of Tax Rate", "Rate", "Taxable Value", "Cess Amount"}},
          notes("cdnur"),
          {"exp", "Summary For EXP(6)",
           {"Export Type", "Invoice Number", "Invoice date", "Invoice Value", "Port Code", "Shipping Bill Number",
            "Shipping Bill Date", "Rate", "Taxable Value"}},
          notes("exp"),
          {"at", "Summary For Advance Received (11B)", advance},
          notes("at"),
          {"atadj", "Summary For Advance Adjusted (11B)", adjusted},
          notes("atadj"),
          {"exemp", "Summary For Nil rated, exempted and non GST outward supplies (8)",
           {"Description", "Nil Rated Supplies", "Exempted(other than nil rated/non GST supply)",
            "Non-GST Supplies"}},
          {"hsn", "Summary For HSN(12)",
           {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value", "Integrated Tax Amount",
            "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"}},
          {"docs", "Summary of documents issued during the tax period (13)",
           {"Nature of Document", "Sr. No. From", "Sr. No. To", "Total Number", "Cancelled"}}};
}

std::vector<TTemplateSheet> YearSheets() {
  const std::vector<std::string> advance = {"Place Of Supply", "Rate", "Gross Advance Received", "Cess Amount"};
  std::vector<std::string> adjusted = advance;
  adjusted[2] = "Gross Advance Adjusted";
  return {Help("GSTR-1 Excel Workbook Template (Yearly)"),
          {"b2b", "Summary For B2B(4)",
           {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date", "Invoice Value",
            "Place Of Supply", "Reverse Charge", "Invoice Type", "E-Commerce GSTIN", "Rate", "Taxable Value",
            "Cess Amount"}},
          {"b2cl", "Summary For B2CL(5)",
           {"Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply", "Rate", "Taxable Value",
            "Cess Amount", "E-Commerce GSTIN"}},
          {"b2cs", "Summary For B2CS(7)",
           {"Type", "Place Of Supply", "Rate", "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
          {"cdnr", "Summary For CDNR(9B)",
           {"GSTIN/UIN of Recipient", "Invoice/Advance Receipt Number", "Invoice/Advance Receipt date",
            "Refund Voucher Number", "Refund Voucher date", "Document Type", "Reason For Issuing document",
            "Place Of Supply", "Refund Voucher Value", "Rate", "Taxable Value", "Cess Amount"}},
          {"cdnur", "Summary For CDNUR(9B)",
           {"UR Type", "Note/Refund Voucher Number", "Note/Refund Voucher date", "Document Type",
            "Invoice/Advance Receipt Number", "Invoice/Advance Receipt date", "Reason For Issuing document",
            "Place Of Supply", "Note/Refund Voucher Value", "Rate", "Taxable Value", "Cess Amount"}},
          {"exp", "Summary For EXP(6)",
           {"Export Type", "Invoice Number", "Invoice date", "Invoice Value", "Port Code", "Shipping Bill Number",
            "Shipping Bill Date", "Rate", "Taxable Value"}},
          {"at", "Summary For Advance Received (11B)", advance},
          {"atadj", "Summary For Advance Adjusted (11B)", adjusted},
          {"exemp", "Summary For Nil rated, exempted and non GST outward supplies (8)",
           {"Description", "Nil Rated Supplies", "Exempted(other than nil rated/non GST supply)",
            "Non-GST Supplies"}},
          {"hsn", "Summary For HSN(12)",
           {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value", "Integrated Tax Amount",
            "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"}},
          {"docs", "Summary of documents issued during the tax period (13)",
           {"Nature of Document", "Sr. No. From", "Sr. No. To", "Total Number", "Cancelled", "Net Issued"}}};
}

void WriteChallanTemplate(const std::filesystem::path& file) {
  lxw_workbook* book = workbook_new(file.string().c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Challan Summary");
  worksheet_write_string(sheet, 0, 0, "GSTR-3B Challan Summary", bold);
  worksheet_write_string(sheet, 1, 0, "Firm Name", bold);
  worksheet_write_string(sheet, 2, 0, "GSTIN", bold);
  worksheet_write_string(sheet, 3, 0, "Year", bold);
  const char* groups[] = {"Tax", "Interest", "Penalty", "Fees", "Other"};
  const char* heads[] = {"IGST", "CGST", "SGST", "Cess"};
  worksheet_write_string(sheet, 6, 0, "Date", bold);
  worksheet_write_string(sheet, 6, 1, "Total", bold);
  for (int g = 0; g < 5; ++g) {
    worksheet_write_string(sheet, 5, static_cast<lxw_col_t>(2 + g * 4), groups[g], bold);
    for (int h = 0; h < 4; ++h) worksheet_write_string(sheet, 6, static_cast<lxw_col_t>(2 + g * 4 + h), heads[h], bold);
  }
  worksheet_set_column(sheet, 0, 21, 13, nullptr);
  worksheet_freeze_panes(sheet, 7, 1);
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string());
}

// One written column: the cell's column and the export table's field, or a
// fixed text when the field is empty.
struct TColumn {
  int column;
  std::string field;
  std::string fixed = {};
};

struct TSheetLayout {
  int sheet;
  const TExportTable TGstr1ExportTables::*table;
  std::vector<TColumn> columns;
};

const std::vector<TSheetLayout>& MonthLayout() {
  using T = TGstr1ExportTables;
  static const std::vector<TSheetLayout> layout = {
      {2, &T::B2B, {{1, "GSTIN"}, {2, "PartyName"}, {3, "InvNo"}, {4, "InvDate"}, {5, "InvAmt"}, {6, "StateName"},
                    {7, "IsRC"}, {9, "InvType"}, {10, "eGSTIN"}, {11, "GSTRate"}, {12, "TValue"}, {13, "Cess"}}},
      {4, &T::B2CL, {{1, "InvNo"}, {2, "InvDate"}, {3, "InvAmt"}, {4, "StateName"}, {6, "GSTRate"}, {7, "TValue"},
                     {8, "Cess"}, {9, "eGSTIN"}}},
      {6, &T::B2CS, {{1, "Type"}, {2, "StateName"}, {4, "GSTRate"}, {5, "TValue"}, {6, "Cess"}, {7, "eGSTIN"}}},
      {8, &T::CnDnR, {{1, "GSTIN"}, {2, "PartyName"}, {3, "VouNo"}, {4, "VouDate"}, {5, "DocType"}, {6, "StateName"},
                      {7, "", "N"}, {8, "", "Regular"}, {9, "VValue"}, {11, "GSTRate"}, {12, "TValue"}, {13, "Cess"}}},
      {10, &T::CnDnUR, {{1, "Type"}, {2, "VouNo"}, {3, "VouDate"}, {4, "DocType"}, {5, "StateName"}, {6, "VValue"},
                        {8, "GSTRate"}, {9, "TValue"}, {10, "Cess"}}},
      {12, &T::Exp, {{1, "Type"}, {2, "InvNo"}, {3, "InvDate"}, {4, "InvAmt"}, {5, "PortCode"}, {6, "SBillNo"},
                     {7, "SBillDate"}, {8, "GSTRate"}, {9, "TValue"}}},
      {14, &T::Adv, {{1, "StateName"}, {3, "GSTRate"}, {4, "Advance"}, {5, "Cess"}}},
      {16, &T::AdvAdj, {{1, "StateName"}, {3, "GSTRate"}, {4, "Advance"}, {5, "Cess"}}},
      {18, &T::Nil, {{1, "Description"}, {2, "Amt_Nil"}, {3, "Amt_Exe"}, {4, "Amt_Non"}}},
      {19, &T::HSN, {{1, "HSN"}, {2, "Description"}, {3, "Unit"}, {4, "Qty"}, {5, "Amount"}, {6, "TValue"},
                     {7, "IGST"}, {8, "CGST"}, {9, "SGST"}, {10, "Cess"}}},
      {20, &T::Doc, {{1, "Description"}, {2, "InvFrom"}, {3, "InvTo"}, {4, "iTotal"}, {5, "iCancel"}}}};
  return layout;
}

size_t FieldIndex(const TExportTable& table, const std::string& name) {
  for (size_t i = 0; i < table.fields.size(); ++i)
    if (table.fields[i].name == name) return i;
  throw std::logic_error(table.name + " has no field " + name);
}

void WriteValue(TWorkbookEditor& book, int sheet, int row, int column, const TExportField& f, const TValue& v) {
  const bool none = std::holds_alternative<std::monostate>(v);
  switch (f.kind) {
    case TExportFieldKind::Float:
      book.SetNumber(sheet, row, column, ValueToDouble(v));
      return;
    case TExportFieldKind::Whole:
      book.SetInteger(sheet, row, column, ValueToInteger(v));
      return;
    case TExportFieldKind::Date:
      book.SetText(sheet, row, column, CsvDate(none ? std::string() : ValueToString(v)));
      return;
    case TExportFieldKind::Text:
      book.SetText(sheet, row, column, none ? std::string() : ValueToString(v));
      return;
  }
}

}  // namespace

void WriteGstSpreadsheetTemplates(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  WriteTemplate(folder / kGstr1MonthTemplate, MonthSheets());
  WriteTemplate(folder / kGstr1YearTemplate, YearSheets());
  WriteChallanTemplate(folder / kChallanTemplate);
}

void FillGstr1Workbook(const TGstr1ExportTables& tables, const std::filesystem::path& file) {
  TWorkbookEditor book(file);
  for (const TSheetLayout& s : MonthLayout()) {
    const TExportTable& table = tables.*(s.table);
    int row = 5;
    for (const std::vector<TValue>& values : table.rows) {
      for (const TColumn& c : s.columns) {
        if (c.field.empty()) {
          book.SetText(s.sheet, row, c.column, c.fixed);
          continue;
        }
        const size_t i = FieldIndex(table, c.field);
        WriteValue(book, s.sheet, row, c.column, table.fields[i], values[i]);
      }
      ++row;
    }
  }
  book.Save();
}

}  // namespace tarn
