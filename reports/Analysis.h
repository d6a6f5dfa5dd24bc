#pragma once
// The analyses of the documents of a period: what came in and went out by
// item (purchases less returns and production issues; sales less returns,
// service and job-work bills and production receipts), and what was sold to
// or bought from each party, each with its share of the total amount. The
// bills are read as the registers read them (line or bill Net); productions
// from their own lines. No widget here.
#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// One row of an analysis: an item under its group, or a party with its city.
struct TAnalysisRow {
  long long ID = 0;
  std::string Name;
  std::string GroupName;
  double Qty = 0, Amount = 0;
  double Ratio = 0;  // percent of the total amount, 3 decimals; 0 when the total is 0
};

// One document line behind a row.
struct TAnalysisLine {
  std::string BillNo;
  QDate BillDate;
  std::string PartyName;  // the party, or "Production | " / "Stock Journal | " and the process
  double Qty = 0, Amount = 0;
  long long LinkID = 0;  // the document's mainID
  std::string LinkTag;   // SALE, SRET, PRCH, PRET, SERV, JOBW, PROD, JRNL
};

class TAnalysis {
 public:
  virtual ~TAnalysis() = default;
  // The two formats: "Inward"/"Outward", or "Sales"/"Purchase".
  virtual std::vector<std::string> Formats() const = 0;

  std::vector<TAnalysisRow> Rows;
  double Total = 0;

  // The rows of the period for the format; false (rows as they were) for an invalid period.
  bool Refresh(const std::string& format, const QDate& from, const QDate& to);
  // The lines of one item or party; false (lines as they were) for an invalid period.
  bool RefreshDetail(long long id, const std::string& format, const QDate& from, const QDate& to);
  std::vector<TAnalysisLine> Lines;
  // The rows whose text holds the search text, without case; all for an empty one.
  std::vector<const TAnalysisRow*> Matching(const std::string& search) const;

 protected:
  // A line of the period for the format, signed, with the item or party it
  // counts for; only listed ones make the summary's rows.
  struct TCounted {
    long long id = 0;
    std::string name, group;
    bool listed = true;
    TAnalysisLine line;
  };
  virtual std::vector<TCounted> Read(const std::string& format, const QDate& from, const QDate& to) = 0;
  virtual bool SortsByGroup() const = 0;
};

class TInwardOutward : public TAnalysis {
 public:
  std::vector<std::string> Formats() const override { return {"Inward", "Outward"}; }

 protected:
  std::vector<TCounted> Read(const std::string& format, const QDate& from, const QDate& to) override;
  bool SortsByGroup() const override { return true; }
};

class TPartyAnalysis : public TAnalysis {
 public:
  std::vector<std::string> Formats() const override { return {"Sales", "Purchase"}; }

 protected:
  std::vector<TCounted> Read(const std::string& format, const QDate& from, const QDate& to) override;
  bool SortsByGroup() const override { return false; }
};

}  // namespace tarn
