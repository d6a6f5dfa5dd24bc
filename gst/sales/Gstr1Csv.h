#pragma once
// The period's GSTR-1 in the tables the offline tool's CSV import and the
// government's spreadsheet take: eleven export tables filled from the
// period's rows with the codes turned into the tool's texts, and the eleven
// CSV files written from them. Plain code without widgets.
#include <filesystem>
#include <string>
#include <vector>

#include "gst/sales/Gstr1Period.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

enum class TExportFieldKind { Text, Date, Float, Whole };

struct TExportField {
  std::string name;
  TExportFieldKind kind = TExportFieldKind::Text;
  int length = 0;  // texts: longer values are cut to it
};

struct TExportTable {
  std::string name;  // "tbl_B2B"
  std::vector<TExportField> fields;
  std::vector<std::vector<TValue>> rows;  // in field order; a date as "yyyy-MM-dd", empty when none

  // Appends a row of the named values; a text is cut to its field's length,
  // a field not named stays empty (a number 0).
  void Append(const std::vector<std::pair<std::string, TValue>>& values);
};

struct TGstr1ExportTables {
  TExportTable B2B, B2CL, B2CS, Exp, CnDnR, CnDnUR, Adv, AdvAdj, HSN, Nil, Doc;
  // From May 2025 the HSN summary stands in two lists, as in the JSON: the
  // rows of supplies to registered buyers and those to unregistered ones;
  // HSN is then empty.
  TExportTable HSNRegistered, HSNUnregistered;
  // From January 2024 the supplies made through each e-commerce operator
  // that collects tax at source, one row per operator (the offline tool's
  // table 14). The invoice and small-supply rows name no operator in any
  // period, as the tool takes them.
  TExportTable Operators;
  bool hsnByRate = false;   // the period's HSN rows are by rate: the CSV file names it
  bool hsnByBuyer = false;  // and split by the buyers' registration
  bool notesOfTheirOwn = false;  // the notes' files name the note's own place, reverse charge and supply type
  bool operatorTable = false;    // the operators' table is written
};

// firmGSTIN as the firm keeps it: the state of a supply's place is judged against its state.
TGstr1ExportTables FillExportTables(TConnection& data, const TGstr1Period& period, const std::string& firmGSTIN);

// A date of an export table as the CSV files write it: "05-Jul-17"; empty when none.
std::string CsvDate(const std::string& stored);
// A number in its shortest form of at most 15 significant digits, point as decimal mark.
std::string CsvNumber(double value);

// The eleven files in the folder (made when missing), each replacing one
// there, the HSN summary's two (hsn(b2b).csv, hsn(b2c).csv) in place of
// hsn.csv from May 2025, and the operators' supeco.csv from January 2024;
// the files written, in order. A file that cannot be written throws
// with its name.
std::vector<std::filesystem::path> WriteGstr1Csv(const TGstr1ExportTables& tables, const std::filesystem::path& folder);

}  // namespace tarn
