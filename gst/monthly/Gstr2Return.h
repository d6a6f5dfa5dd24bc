#pragma once
// The inward-supply return (GSTR-2) of the open firm for a month or the
// whole financial year: the period, the section tables built from the
// period's purchase-side documents, the figures of the return's tree, and the
// reset of the portal invoices' links. The return screen owns one TGstr2Return
// and hands it to every dialog it opens.
#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "gst/monthly/Gstr2Sections.h"
#include "platform/Connection.h"

namespace tarn {

struct TGstr2Period {
  std::string Mode = "M";  // "M" a month, "Y" the financial year
  int FirmID = 0, FinYearID = 0;
  int PeriodNo = 0;    // the month, 1-12
  int PeriodYear = 0;  // its calendar year
  QDate FromDate, ToDate;
  bool Yearly() const { return Mode == "Y"; }
  // The date lies in the period, both ends included, whatever its time of day.
  bool IsDateInPeriod(const QDateTime& date) const;
};

// A row of the return's tree: ID, Code, Description and the tag of the
// section viewer (empty for the portal's rows, 101 and 102).
struct TGstr2TreeRow {
  int id;
  const char* code;
  const char* description;
  const char* tag;
};
std::span<const TGstr2TreeRow> Gstr2TreeRows();
// The tree's codes in the order their figures are worked out.
std::span<const char* const> Gstr2FigureCodes();

// The figures of a tree row. A tax a section does not keep is empty.
struct TGstr2Figures {
  long long Count = 0;
  double TValue = 0;
  std::optional<double> IGST, CGST, SGST;
  double Cess = 0;
};

// The party details of a document, as the classification sets them.
struct TGstr2Party {
  std::string StateID, RegTypeID, GSTIN;
};

class TGstr2Return {
 public:
  TGstr2Period Period;
  TGstr2Sections Sections;
  // The amount tolerance of the automatic matching, typed there; emptied at every Go.
  std::optional<double> CompAmt;
  // The party of the last document classified.
  TGstr2Party Doc;
  // The states' names by id, as read at Go.
  std::map<std::string, std::string> States;

  // The kind of the first voucher of the period that still waits for its
  // self invoice ("PURC", "OIS", ...); empty when none does.
  std::string PendingReverseCharge(TConnection& data) const;
  // Empties the section tables, resets the links of the period's portal
  // invoices, and builds the tables anew from the period's documents.
  // progress: the source ("Purc", "Pay", "Sale") with the position and count.
  using TProgress = std::function<void(const char* source, int position, int count)>;
  void ClassifyDocuments(TConnection& data, const std::string& firmStateID, const TProgress& progress = {});
  // The figures of the tree row of code; none for an unknown code. Rows 101
  // and 102 read the stored portal invoices and notes of the period.
  std::optional<TGstr2Figures> SectionTotals(TConnection& data, const std::string& code) const;
  // The period's condition on alias's firm, year and date column, with Params().
  static std::string InPeriod(const std::string& alias, const std::string& dateColumn);
  TParams Params() const;
};

// Text the return tells when vouchers still wait for their self invoice.
extern const char* const kReverseChargeNotGenerated;

}  // namespace tarn
