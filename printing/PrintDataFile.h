#pragma once
// The print-data file: the one way a printout leaves the main program for the
// report printer. INI text, one entry per line, CR LF after every line. The
// writer builds the lines in memory and saves them in one piece; the reader
// reads them by the rules of the Windows profile reader that every writer
// counts on:
//  - section names and keys match without case;
//  - a section or key that occurs twice: the first occurrence is seen;
//  - blanks around a value are dropped, then one pair of enclosing double or
//    single quotation marks;
//  - a value is read up to 2047 characters;
//  - a missing section or key reads empty.
//
// The file is written in the Windows ANSI code page (Windows-1252). A value
// holding a character that code page lacks (a Gujarati party name, the rupee
// sign) would print as "?"; such a file is written in UTF-8 with a byte-order
// mark instead, which the reader recognises. Inside the program all texts are
// UTF-8 either way.
//
// This unit stands alone (no globals, no database), so the report printer
// links only what it reads with.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarn {

// The longest value the reader returns, in characters.
constexpr size_t kPrintDataValueLimit = 2047;

// The last line of every file the writer makes. A file without it was cut
// short (a full disk, a copy broken off) and is refused: it would print as if
// whole, without its last documents or lines. No section or key can look like
// it, and the profile reader passes over it as a comment.
inline constexpr const char* kPrintDataEndMarker = "; end of print data";

// The largest file the reader takes, in bytes: the longest statements come to
// a few megabytes, and a file past this is no print data of ours.
constexpr size_t kPrintDataFileLimit = 64u << 20;

// ---- Writing -------------------------------------------------------------

class TPrintDataWriter {
 public:
  // "[name]". A name is plain text without "]", "=" or control characters.
  void Section(const std::string& name);
  // "key=value" in the current section. The value is kept on its line: every
  // line break (CR LF, CR or LF) and every other control character becomes
  // one blank, so no value can open a section or add a key.
  void Key(const std::string& key, const std::string& value);
  // The same, the value between quotation marks, which the reader takes off:
  // the blanks it starts or ends with are read back with it.
  void KeyWithBlanks(const std::string& key, const std::string& value);
  // An empty line; the reader passes over it.
  void Blank();

  // The file's lines, the end marker last.
  std::vector<std::string> Lines() const;
  // The file's bytes: each line in the file's encoding followed by CR LF.
  std::string Bytes() const;
  // Writes the file in one piece, replacing an older one; the folder must
  // exist. Throws std::runtime_error "Cannot create file "<path>". <reason>".
  void SaveToFile(const std::filesystem::path& path) const;

 private:
  std::vector<std::string> lines_;
  bool inSection_ = false;
};

// A value as the writer puts it on its line.
std::string FoldPrintDataValue(const std::string& value);

// ---- Reading -------------------------------------------------------------

class TPrintDataReader {
 public:
  TPrintDataReader() = default;
  // The bytes of a print-data file (either encoding), read as they stand.
  static TPrintDataReader FromBytes(const std::string& bytes);
  // Reads the file; false with the reason in error when it cannot be read,
  // is larger than kPrintDataFileLimit, holds a NUL byte or does not end with
  // the end marker. A file refused leaves the reader empty.
  bool Load(const std::filesystem::path& path, std::string* error = nullptr);
  // The same checks and reading for a file's bytes already in memory.
  bool LoadBytes(const std::string& bytes, std::string* error = nullptr);

  // The value of the key in the section, by the reading rules; UTF-8.
  std::string Value(const std::string& section, const std::string& key) const;
  // The section's SrNo is blank or missing (a missing section counts): the
  // end of its family.
  bool IsSectionEmpty(const std::string& section) const;
  bool HasSection(const std::string& section) const;
  // Sections in file order, each once, as first spelled.
  const std::vector<std::string>& SectionNames() const { return order_; }
  // Sections that occur again after their first occurrence (those lines are
  // never read), as spelled there.
  const std::vector<std::string>& RepeatedSections() const { return repeated_; }

 private:
  void Parse(const std::string& text);
  std::map<std::string, std::map<std::string, std::string>> sections_;  // lower-cased names
  std::vector<std::string> order_, repeated_;
};

// ---- Section names -------------------------------------------------------

std::string HeaderSection();                                    // "Header"
std::string MasterSection(int m);                               // "MASTER-<m>"
std::string DetailSection(int m, int d);                        // "DETAIL-<m>-<d>"
std::string SummarySection(int m, int s);                       // "SUMMARY-<m>-<s>"
std::string ChallanSummarySection(int s);                       // "SUMMARY-<s>"
std::string AddresseeSection(int n);                            // "DETAIL-<n>" (covers, labels)
std::string MainSection();                                      // "Main"
std::string GroupSection(int g);                                // "Group-<g>"
std::string LeftRowSection(int g, int n);                       // "LDetail-<g>-<n>"
std::string RightRowSection(int g, int n);                      // "RDetail-<g>-<n>"
std::string LeftRowSection(int n);                              // "LDetail-<n>"
std::string RightRowSection(int n);                             // "RDetail-<n>"
std::string ScheduleSection(int s);                             // "SchMain-<s>"
std::string ScheduleRowSection(int s, int n);                   // "SchDetail-<s>-<n>"
std::string TaxMasterSection();                                 // "Master"
std::string TaxSummarySection(int n);                           // "Summary-<n>"

// ---- Walking a family ----------------------------------------------------

// The cursor the report printer keeps per repeated family: starts at 1, steps
// by one and ends at the first section whose SrNo is blank or missing. With a
// last index (the identifiers that print document 1 only) it ends after it.
class TSectionCursor {
 public:
  using TNamer = std::function<std::string(int)>;
  TSectionCursor(const TPrintDataReader& file, TNamer name, int last = 0);
  void First() { index_ = 1; }
  void Next() { ++index_; }
  bool Eof() const;
  int Index() const { return index_; }
  std::string Section() const { return name_(index_); }
  std::string Value(const std::string& key) const { return file_.Value(Section(), key); }
  // Walks the family from 1 and counts its sections.
  int Count();

 private:
  const TPrintDataReader& file_;
  TNamer name_;
  int last_;
  int index_ = 1;
};

// What breaks the numbering rule of the writers: in each family ("DETAIL-1-",
// "MASTER-", …) numbers run from 1 with no gap, every section has a non-blank
// SrNo, and no section occurs twice. Empty when the file keeps the rule.
std::vector<std::string> NumberingFaults(const TPrintDataReader& file);

// ---- File names ----------------------------------------------------------

// The fixed names per kind of printout; the file is <name>.TPQ in DAT.
namespace printdata {
inline constexpr const char* GSTBill = "GSTBill";                    // sale, purchase, reverse-charge bills
inline constexpr const char* JobBill = "JobBill";
inline constexpr const char* ServiceBill = "ServiceBill";
inline constexpr const char* TakaChallan = "TakaChallan";            // taka sheet, taka and jari challans
inline constexpr const char* Challan = "Challan";                    // delivery challans, pro-forma invoices
inline constexpr const char* VATBill = "VATBill";
inline constexpr const char* CnDn = "CnDn";                          // journal debit and credit notes
inline constexpr const char* CnDnGST = "CnDnGST";
inline constexpr const char* OtherOutwardBill = "OtherOutwardBill";
inline constexpr const char* Cover = "Cover";                        // covers and labels
inline constexpr const char* PayVou = "PayVou";
inline constexpr const char* DayBook = "DayBook";
inline constexpr const char* Ledger = "Ledger";
inline constexpr const char* AgentOS = "AgentOS";
inline constexpr const char* Trial = "Trial";
inline constexpr const char* Opening = "Opening";
inline constexpr const char* VATSummary = "VATSummary";
inline constexpr const char* Summary3B = "3B";
inline constexpr const char* FlexReport = "FlexReport";
// Final accounts: the mode letter "T", "S", "P" or "B" is the name.
}  // namespace printdata

// <appFolder>/DAT/<computer>_<name>.TPQ. The computer's name keeps two
// computers that share the program folder from printing each other's data.
std::filesystem::path PrintDataPath(const std::filesystem::path& appFolder, const std::string& computer,
                                    const std::string& name);

}  // namespace tarn
