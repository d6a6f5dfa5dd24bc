#pragma once
// The firm's own side of the inward-supply return (GSTR-2) of a month or a
// year: the section tables in memory, and the builder that turns one
// classified document into their rows. Section amounts are plain sums of the
// documents' amounts; only the HSN summary rounds, after every addition.
#include <QDate>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tarn {

// A rate row of an invoice or note (FK: the master's PK).
struct TGstr2Rate {
  int PK = 0, FK = 0;
  double Rate = 0, Value = 0, Cess = 0, IGST = 0, CGST = 0, SGST = 0;
};

// A master row of the invoice, note and import sections. Each section keeps
// the fields its table has; the rest stay empty.
struct TGstr2Invoice {
  int PK = 0;
  std::string InvNo;  // imports: the bill of entry's (goods) or the invoice's (services) number
  QDate InvDate;
  double InvAmt = 0;
  std::string StateID, StateName, InvType;
  long long LinkID = 0;  // the source document (zLinkID of the registered suppliers' invoices)
  std::string LinkName;  // its kind: "PURC", "OIS", "OISM", "PAY", "PRET", "DBNT", "CRNT", "SALE"
  std::string SupplyType, Reason, RefNo;
  QDate RefDate;
  std::string GSTIN, ITCType, Name, NoteType;  // Name: the supplier's
  std::string IsSEZ, PortCode, ElgTypeID;
  // Written by the matching with the portal's invoices (registered suppliers only).
  std::string Status;
  long long PortalLinkID = 0;
};

struct TGstr2Exempt {
  std::string Type;  // "INTRA" or "INTER"
  double Compo = 0, Exempt = 0, NilRated = 0, NonGST = 0;
};

struct TGstr2Hsn {
  std::string ItemName, HSN, UnitID, UnitName;
  double Quantity = 0, Amount = 0, TAmount = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
};

struct TGstr2Advance {
  std::string StateID;
  double Rate = 0, Amount = 0, Cess = 0;
};

// A master table with its rate rows.
struct TGstr2Section {
  std::vector<TGstr2Invoice> rows;
  std::vector<TGstr2Rate> rates;
  TGstr2Invoice& Add(TGstr2Invoice row);
  TGstr2Rate& AddRate(int fk, double rate);
  void Clear() { rows.clear(), rates.clear(); }
};

// The advances' tables stay empty: the firm's advances are outward supplies.
struct TGstr2Sections {
  TGstr2Section B2BR, B2BU, DBNR, DBNU, IOG, IOS;
  std::vector<TGstr2Exempt> Exempt;
  std::vector<TGstr2Hsn> Com;
  std::vector<TGstr2Advance> AT, ATAdj;
  void Clear();
};

// A line of a document with lines, as the builder reads it.
struct TGstr2Line {
  long long ItemID = 0;
  double Quantity = 0, Gross = 0, Net = 0, GSTRate = 0;
  double CGSTRt = 0, SGSTRt = 0, IGSTRt = 0, CGSTAmt = 0, SGSTAmt = 0, IGSTAmt = 0, CessAmt = 0, ACessAmt = 0;
};

// The documents the return reads: purchases and their returns, one-line and
// line-form other inward supplies, GST payments, GST notes, sales returns.
enum class TGstr2Source { Purchase, OneLineSupply, LineSupply, Payment, Note, SaleReturn };

// Rate columns of a GST note: 0, 0.25, 3, 5, 12, 18, 28 %.
inline constexpr int kNoteRateCount = 7;
inline constexpr double kNoteRates[kNoteRateCount] = {0, 0.25, 3, 5, 12, 18, 28};
inline constexpr const char* kNoteRateSuffixes[kNoteRateCount] = {"0", "025", "3", "5", "12", "18", "28"};

// One document with what classifying and building read of it.
struct TGstr2Document {
  TGstr2Source source = TGstr2Source::Purchase;
  long long mainID = 0;
  std::string Flag, InvTypeID, EntryMode, BillNo, BillNo1, PartyName;
  QDate BillDate;  // the payment's or the note's date too
  double Net = 0, Gross = 0, ROff = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0, GSTRate = 0;
  bool Locked = false, Exempt = false;  // its self invoice made; an exempt party's
  std::string CategoryID;               // one-line supplies: "C" capital goods, "S" services
  std::string oBillNo;                  // returns: the bill returned
  QDate oBillDate;
  std::string ShipBillNo, PortCode;  // imports: the bill of entry
  QDate ShipBillDate;
  // Payments.
  std::string SrNo1, R_U;
  double Amount = 0, CGSTRt = 0, SGSTRt = 0, IGSTRt = 0, CGSTAmt = 0, SGSTAmt = 0, IGSTAmt = 0;
  // Notes: the type ("C", "D"), the side ("Inward", "Outward"), the reason,
  // the invoice referred to, and the amounts of each rate column.
  std::string Type, IsReturn, RetReason, RefNo;
  QDate RefDate;
  double RateAmt[kNoteRateCount]{}, RateIGST[kNoteRateCount]{}, RateCGST[kNoteRateCount]{}, RateSGST[kNoteRateCount]{};
  // The party: state, registration type code ("RR", "RC", "UE", "TR") and
  // GSTIN; for notes those of the opposite account, the state the party's.
  std::string StateID, RegTypeID, GSTIN;
  std::vector<TGstr2Line> lines;
};

// The section tags of a document, in the order the builder takes them; none
// for a document outside the return (an unlocked unregistered purchase gets
// only the HSN summary's).
std::vector<std::string> Gstr2Tags(const TGstr2Document& doc);

// The portal's code of a credit's eligibility: "Inputs" "ip", "Capital
// goods" "cp", "Input Services" "is", "Ineligible" "no"; empty for any other.
std::string EligibilityCode(const std::string& itcType);

// An item as the HSN summary groups it.
struct TGstr2Item {
  std::string ItemName, HSNCode, PUnitID, UnitName;
};

class TGstr2Builder {
 public:
  TGstr2Builder(TGstr2Sections& sections, std::string firmStateID, std::map<std::string, std::string> stateNames,
                std::unordered_map<long long, TGstr2Item> items);
  // Adds the document's rows of the section tag; an unknown tag adds nothing.
  void AddSectionRows(const std::string& tag, const TGstr2Document& doc);
  // Empties the tables and the summaries' look-ups.
  void Clear();

 private:
  void Invoice(TGstr2Section& section, const TGstr2Document& doc, bool registered);
  void Note(const std::string& tag, const TGstr2Document& doc);
  void Import(const std::string& tag, const TGstr2Document& doc);
  void ExemptRow(const std::string& tag, const TGstr2Document& doc);
  void Commodity(const TGstr2Document& doc);
  // The lines merged by rate into rows of master pk, the round-off on the first line's row.
  void MergedLines(TGstr2Section& section, int pk, const TGstr2Document& doc, bool withSplitTaxes);
  std::string StateName(const std::string& stateID) const;

  TGstr2Sections& s_;
  std::string firmStateID_;
  std::map<std::string, std::string> stateNames_;
  std::unordered_map<long long, TGstr2Item> items_;
  std::map<std::tuple<std::string, std::string>, size_t> hsnRows_;
};

}  // namespace tarn
