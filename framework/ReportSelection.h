#pragma once
// What a report dialog may narrow its report to, without the dialog: a date
// range and, for each of accounts, item groups, items, account groups and
// agents, either all rows or the rows the user ticks. The ticks live only in
// memory (a list starts from each row's stored IsSelect) and reach the report
// as comma lists of mainIDs.
#include <QDate>

#include <set>
#include <string>

#include "platform/Query.h"

namespace tarn {

// The selection groups by code.
extern const char* const kGroupDateRange;  // "01"
extern const char* const kGroupParty;      // "02"
extern const char* const kGroupItemGroup;  // "03"
extern const char* const kGroupItem;       // "04"
extern const char* const kGroupAcGroup;    // "05"
extern const char* const kGroupAgent;      // "06"

// The choice of one list: index 0 "All", index 1 "Selected".
constexpr int kChoiceAll = 0;
constexpr int kChoiceSelected = 1;

enum class TSelectionMode { SelectAll = 1, UnselectAll = 2, Invert = 3 };

class TReportSelection {
 public:
  // groupCodes: a comma list of the groups to offer ("01,02,05").
  explicit TReportSelection(const std::string& groupCodes);

  bool Shows(const std::string& code) const { return codes_.count(code) > 0; }
  const std::set<std::string>& Codes() const { return codes_; }

  // Opens the firm's accounts, item groups and items and the agents on the open
  // data file; the account groups wait until first asked for.
  void OpenLists();

  // The tick list of a group ("02" to "06"); opened when closed. Each row has
  // IsSelect, mainID and mainName.
  TQuery& ListOf(const std::string& code);
  // The heading of the list's name column: "Account Name", "Item Group", ...
  static const char* NameCaptionOf(const std::string& code);

  TQuery qParty, qItemGroup, qItem, qAcGroup, qAgent;

  // The ticked mainIDs of a list as "12,40", empty when choice is "All". The
  // list's filter is set aside while it is read; the cursor ends on the first row.
  static std::string SelectedIDList(TDataSet& list, int choice);
  // Over the rows of the list now shown (its filter applied), back to the row
  // the cursor was on.
  static void SetSelection(TDataSet& list, TSelectionMode mode);
  // Space or Enter on a row: ticks it or takes the tick off, then moves on.
  static void ToggleAndMoveOn(TDataSet& list);
  static bool Ticked(TDataSet& list);

  // The default date range: the year's first day to its last or today, the earlier.
  static QDate DefaultFromDate();
  static QDate DefaultToDate(const QDate& today);

 private:
  std::set<std::string> codes_;
};

}  // namespace tarn
