#pragma once
// The quarter's tax deducted at source on the firm's expenses (purchases, other
// inward supplies, expense journals of suppliers marked for TDS) and the tax
// collected at source on its sales (sale lines of buyers marked for TCS), in the
// rows of the TDS work table kept in memory; and the TDS journals posted for the
// rows the user marks. Nothing here has a window.
#include <QDate>

#include <functional>
#include <map>
#include <string>

#include "books/GridView.h"
#include "platform/Query.h"

namespace tarn {

enum class TTaxAtSource { Deducted, Collected };

// The quarter picker's choices: "1" April-June ... "4" January-March of the
// year's calendar years, "0" the financial year from its first day to its last
// (a rice mill's runs from October or November).
struct TTaxQuarter {
  QDate from, to;
};
TTaxQuarter TaxQuarterPeriod(const std::string& quarter, int fromYear, const QDate& yearStart, const QDate& yearEnd);
// The quarter a return is usually prepared for today: the one before today's.
std::string DefaultTaxQuarter(const QDate& today);

extern const char* const kTDSAlreadyGenerated;   // marking a row whose journal exists
extern const char* const kTDSGenerateQuestion;   // "Sure to Generate Journal ?"
extern const char* const kTDSGenerated;          // after the journals are written

class TTaxAtSourceReport {
 public:
  TTaxAtSourceReport(TConnection& data, TConnection& lib, TTaxAtSource kind);

  // The rows, in the shape of the work table, kept in memory only.
  TQuery qMain;
  TGridView View;
  QDate FromDate, ToDate;
  int SelectedCount = 0;

  // Opens the rows empty, as a new screen shows them.
  void OpenEmpty();
  // Empties the rows and reads the quarter's documents again; the marks go.
  void Refresh(const std::string& quarter);

  // The search over every column of a row (case-insensitive); empty shows all.
  void Search(const std::string& text);

  // "*" on the current row: marks or unmarks it; the refusal's text when the
  // row's journal exists (the row stays as it was), empty otherwise.
  std::string ToggleMark();
  // The row editor's figures: the TDS amount and the surcharge, the deductible following.
  void SetAmounts(double gross, double surcharge);

  // One journal per marked row, hidden by the search or not, all in one
  // transaction with the sources' journal links; the count written. A failure
  // writes nothing, keeps the marks and throws.
  int GenerateJournals();

 private:
  TParams PeriodParams() const;
  std::string GroupName(const std::string& name, const std::string& pan, const std::string& section) const;
  void AddRow(const std::map<std::string, TValue>& r);
  void ShowMark();
  void ReadDeducted();
  void ReadCollected();

  TConnection& data_;
  TConnection& lib_;
  TTaxAtSource kind_;
  std::map<std::string, std::string> sectionCodes_;
};

}  // namespace tarn
