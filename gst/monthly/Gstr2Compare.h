#pragma once
// The reconciliation of a month's B2B purchases with the invoices the
// suppliers reported on the portal: the work set (one row per supplier, per
// invoice of either side, per rate line, and the pairs of one supplier), the
// automatic matching and its write-back, the summary by state, and the
// status report's rows. Plain code without widgets: the compare screens show
// what it holds and call it for every change.
//
// The states: an invoice's LinkID is 0 while it waits for a decision, the
// partner's SrNo once linked (our side holds the portal invoice's mainID, the
// portal side our invoice's PK), -1 when decided alone. The portal status is
// "A" accepted, "R" rejected, "M" modified; ours is "I" (inserted) or empty.
// A portal invoice whose status outlived its link (the return loaded the
// period again) is a candidate for matching and pending in the summary, yet
// its status keeps it from holding its supplier's tick back.
//
// Our side is stored in the return's own table (TGstr2Return::Sections.B2BR:
// PortalLinkID and Status), the portal side in D2_B2B (LinkID, IsStatus).
#include <QDate>

#include <optional>
#include <string>
#include <vector>

#include "gst/monthly/Gstr2Return.h"
#include "framework/ReturnWorkbooks.h"
#include "gst/monthly/Gstr3bOutputs.h"
#include "platform/Connection.h"

namespace tarn {

// An invoice of either side.
struct TCmpInvoice {
  int SrNo = 0;  // our side: the return's invoice PK; the portal's: D2_B2B.mainID
  std::string GSTIN, InvNo;
  QDate InvDt;
  double InvAmt = 0;
  std::string StateName, InvTypeID, IsRCharge;
  double TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;  // the rate lines' sums
  std::string Status;
  long long LinkID = 0;
  int IsSelect = 0;          // chosen for a match by hand
  std::string ChkSum, CFS;  // the portal's only
};

// A rate line of an invoice of either side.
struct TCmpRate {
  int SrNo = 0;  // the invoice's
  double TValue = 0, Rate = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
  std::string ElgTypeID;
  double ITC_IGST = 0, ITC_CGST = 0, ITC_SGST = 0, ITC_Cess = 0;
  bool operator==(const TCmpRate&) const = default;
};

// A supplier: our GSTIN and total, the portal's, and whether every invoice of
// both sides is decided. A side the supplier lacks stays empty.
struct TCmpSupplier {
  std::string A_GSTIN;
  std::optional<double> A_Amount;
  std::string D_GSTIN;
  std::optional<double> D_Amount;
  int IsMatch = 0;
  // The GSTIN the supplier's compare and report go by: the portal's, else ours.
  const std::string& GSTIN() const { return D_GSTIN.empty() ? A_GSTIN : D_GSTIN; }
};

// One side of a pair row; empty (Filled false, SrNo 0) when the pair has none.
struct TCmpSide {
  bool Filled = false;
  std::string InvNo;
  QDate InvDt;
  double InvAmt = 0;
  std::string StateName, Type;
  long long LinkID = 0;
  int SrNo = 0;
  double TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
};

// A decision taken for the supplier: a linked pair, or an invoice decided alone.
struct TCmpPair {
  std::string GSTIN;
  TCmpSide A, D;
  std::string IsStatus;
  int IsMatch = 1;
};

// A row of the summary: a state's count and sums.
struct TCmpSumRow {
  std::string GroupName;
  long long Nos = 0;
  double TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0, InvAmt = 0;
};

inline constexpr const char* kCmpTotalRow = "* TOTAL *";
// The gate of the portal file while a supplier waits.
extern const char* const kAllGstinNotMatched;  // "All GSTIN not match, Please Match First to generate JSON file ?"

// The status report's template in the program folder, and its file in the month's folder.
inline constexpr const char* kCompareTemplate = "TXM/_Compare.xlsx";
std::filesystem::path CompareReportFile(const std::string& periodFolder);
TTemplateSheet CompareTemplateSheet();

// "A" Accepted, "M" Modified, "R" Rejected, "I" Inserted, anything else Mismatch.
std::string CompareStatusText(const std::string& status);

class TGstr2CompareSet {
 public:
  explicit TGstr2CompareSet(TGstr2Return& gstr2) : gstr2_(gstr2) {}

  std::vector<TCmpSupplier> qMain;
  std::vector<TCmpInvoice> qDetail1, qDetail2;     // ours, the portal's, in load order
  std::vector<TCmpRate> qSubDetail1, qSubDetail2;  // their rate lines
  std::vector<TCmpPair> qDetail;                   // the pairs of the supplier last loaded
  std::vector<TCmpSumRow> qSum;
  long long PendingCount = 0;  // pending invoices of the last summary

  TGstr2Return& Return() { return gstr2_; }
  // The tolerance of the automatic matching; an empty one is 0.
  double CompAmt() const { return gstr2_.CompAmt.value_or(0); }

  // The whole set afresh from the return's own invoices and the period's
  // portal invoices, the ticks and the summary with it.
  void LoadCompareData(TConnection& data);
  // Every supplier's tick (only the supplier whose GSTIN of ours is
  // onlyGSTIN, when given), then the summary; with doMatch the suppliers' undecided
  // invoices are first matched and every invoice of theirs stored, in one
  // transaction: a failure leaves the stored states and the set as they were.
  void RefreshMatching(TConnection& data, bool doMatch, const std::string& onlyGSTIN = {});
  // The pair rows of the supplier of gstin (its decisions, in our invoices'
  // order, then the portal invoices decided alone).
  void LoadSupplierPairs(const std::string& gstin);
  void BuildSummary();
  // The supplier's invoices of a side in date-then-value order; only the
  // undecided ones (LinkID 0) when asked.
  std::vector<TCmpInvoice*> OurInvoices(const std::string& gstin, bool undecidedOnly);
  std::vector<TCmpInvoice*> PortalInvoices(const std::string& gstin, bool undecidedOnly);
  TCmpInvoice* OurInvoice(int srNo);
  TCmpInvoice* PortalInvoice(int srNo);
  std::vector<TCmpRate> OurRates(int srNo) const;
  std::vector<TCmpRate> PortalRates(int srNo) const;
  // Every supplier is decided: the portal file may be made.
  bool AllMatched() const;
  // The suppliers whose every invoice is linked or decided: the ticked ones.
  int MatchedSuppliers() const;
  // Stores the states of the supplier's invoices of both sides (ours into the
  // return's table, the portal's into D2_B2B), in one transaction.
  void SaveSupplier(TConnection& data, const std::string& gstin);
  // The status report's records: per supplier its pairs, then its undecided
  // invoices of ours and of the portal ("Pending"). Empty with complete false
  // when a supplier has no GSTIN on either side (the report stops there).
  struct TReport {
    std::vector<TNamedValues> records;
    bool complete = true;
  };
  TReport StatusReport();

 private:
  std::vector<TCmpInvoice*> Of(std::vector<TCmpInvoice>& side, const std::string& gstin, bool undecidedOnly);
  // Links the supplier's undecided invoices: same invoice number first, then by value.
  void MatchSupplier(const std::string& gstin);
  void Store(TConnection& data, const std::vector<TCmpInvoice*>& ours, const std::vector<TCmpInvoice*>& portal);
  TGstr2Return& gstr2_;
};

// The side of a pair row copied from an invoice.
TCmpSide CopyInvoice(const TCmpInvoice& invoice);

// Texts of the invoice compare of one supplier.
extern const char* const kSelectOnlyOne;     // "Please Select Only One Record For Compare"
extern const char* const kRemoveSelection;  // "Please remove selection for accept"
extern const char* const kNotApply;         // "Not Apply"

// The decisions on one supplier's invoices, taken in the work set: links by
// hand, invoices decided alone, and undoing them. Nothing is stored until
// SaveSupplier; the pairs and both lists of undecided invoices are the set's.
class TGstr2SupplierCompare {
 public:
  TGstr2SupplierCompare(TGstr2CompareSet& set, std::string gstin) : SupplierGSTIN(std::move(gstin)), set_(set) {}

  TGstr2CompareSet& Set() { return set_; }
  const std::string SupplierGSTIN;
  int OurSelected = 0, PortalSelected = 0;

  // The supplier's undecided invoices of ours and of the portal, as the lists show them.
  std::vector<TCmpInvoice*> OurList() { return set_.OurInvoices(SupplierGSTIN, true); }
  std::vector<TCmpInvoice*> PortalList() { return set_.PortalInvoices(SupplierGSTIN, true); }
  // Every mark of the supplier's invoices taken off, linked ones too; the
  // counters stay as they are.
  void ClearMarks();
  // Every mark and both counters back to none (the compare opens without any).
  void ClearSelection();
  // Marks the invoice of a list for a match by hand, or takes the mark off; a
  // second mark in a list is refused with its text (nothing changes).
  std::string ToggleSelect(TCmpInvoice& invoice, bool ours);
  bool CanMatch() const { return OurSelected == 1 && PortalSelected == 1; }
  // Links the two marked invoices: a pair accepted.
  void Match();
  // Our invoice inserted alone; the portal's accepted, rejected or modified alone.
  void Insert(TCmpInvoice& ours);
  void Decide(TCmpInvoice& portal, const std::string& status);
  // Whether a key of the pair list ("A", "R", "M", " ") applies to a pair of that status.
  static bool PairKeyApplies(char key, const std::string& status);
  // The pair's status, and its portal invoice's with it.
  void SetPairStatus(TCmpPair& pair, const std::string& status);
  // The decision undone: its invoices back among the undecided, the pair gone.
  void RemovePair(size_t index);
  void SetOurStatus(int srNo, const std::string& status);
  void SetPortalStatus(int srNo, const std::string& status);
  // The portal invoice's type, number, state, date and value as the compare
  // knows them, to tell whether the register changed it; its lines' taxes
  // take no part.
  struct TPortalSnapshot {
    std::string Type, InvNo, StateName;
    QDate InvDt;
    std::string InvAmt;
    bool operator==(const TPortalSnapshot&) const = default;
  };
  TPortalSnapshot Snapshot(int portalSrNo);
  // The work set rebuilt from what is stored, the supplier's pairs with it;
  // the marks are gone.
  void Reload(TConnection& data);
  void Save(TConnection& data) { set_.SaveSupplier(data, SupplierGSTIN); }

 private:
  TGstr2CompareSet& set_;
};

}  // namespace tarn
