/*
 * Keeps one tick list per selection group, each a query on its own master table but all giving the
 * same three columns, IsSelect, mainID and mainName, so the ticking and reading code works on any
 * of them by field name alone. The constructor only sets connections and SQL; OpenLists or ListOf
 * must open a list before its rows can be ticked. SetSelection and ToggleAndMoveOn change ticks in
 * the rows in memory, and SelectedIDList later gathers them from there.
 */
#include "framework/ReportSelection.h"

#include <QString>
#include <QStringList>

#include "framework/GeneralFunctionDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

const char* const kGroupDateRange = "01";
const char* const kGroupParty = "02";
const char* const kGroupItemGroup = "03";
const char* const kGroupItem = "04";
const char* const kGroupAcGroup = "05";
const char* const kGroupAgent = "06";

namespace {

void MemoryOnly(TQuery& q, const char* sql) {
  q.SetConnection(&MainConnections().Conn_Data);
  q.SetSQL(sql);
  // The ticks are the user's for this dialog only: never written back.
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
}

// A stored IsSelect of 1 (the column may hold it as a number or as text).
bool IsOne(const TValue& v) { return ValueToInteger(v) == 1; }

}  // namespace

TReportSelection::TReportSelection(const std::string& groupCodes) {
  // Empty parts are dropped and blanks trimmed, so "01, 02,,05" gives the set 01, 02, 05.
  for (const QString& code : QString::fromStdString(groupCodes).split(',', Qt::SkipEmptyParts))
    codes_.insert(code.trimmed().toStdString());
  MemoryOnly(qParty,
             "SELECT IsSelect, mainID, PartyName as mainName FROM mst_Party WHERE FirmID = :FirmID ORDER BY PartyName");
  MemoryOnly(qItemGroup,
             "SELECT IsSelect, mainID, Description as mainName FROM mst_ItemGroup WHERE FirmID = :FirmID "
             "ORDER BY Description");
  MemoryOnly(qItem, "SELECT IsSelect, mainID, ItemName as mainName FROM mst_Item WHERE FirmID = :FirmID ORDER BY ItemName");
  MemoryOnly(qAcGroup, "SELECT IsSelect, mainID, GroupName as mainName FROM mst_Group ORDER BY GroupName");
  MemoryOnly(qAgent, "SELECT IsSelect, mainID, AgentName as mainName FROM mst_Agent ORDER BY AgentName");
}

// Parties, item groups and items carry a :FirmID parameter and go through OpenForFirm. The agents'
// SQL has none, so that list is opened plainly, or requeried when already open.
void TReportSelection::OpenLists() {
  OpenForFirm(qParty);
  OpenForFirm(qItemGroup);
  OpenForFirm(qItem);
  if (qAgent.Active())
    qAgent.Requery();
  else
    qAgent.Open();
}

// A code that matches none of the four compared here gives the agents' list, and NameCaptionOf
// falls back the same way, so list and heading agree.
TQuery& TReportSelection::ListOf(const std::string& code) {
  TQuery& q = code == kGroupParty       ? qParty
              : code == kGroupItemGroup ? qItemGroup
              : code == kGroupItem      ? qItem
              : code == kGroupAcGroup   ? qAcGroup
                                        : qAgent;
  if (!q.Active()) q.Open();
  return q;
}

const char* TReportSelection::NameCaptionOf(const std::string& code) {
  if (code == kGroupParty) return "Account Name";
  if (code == kGroupItemGroup) return "Item Group";
  if (code == kGroupItem) return "Item Description";
  if (code == kGroupAcGroup) return "Group Name";
  return "Agent Name";
}

bool TReportSelection::Ticked(TDataSet& list) { return IsOne(list.FieldByName("IsSelect").Value()); }

std::string TReportSelection::SelectedIDList(TDataSet& list, int choice) {
  std::string ids;
  if (choice != kChoiceSelected || !list.Active()) return ids;
  list.DisableControls();
  const bool filtered = list.Filtered();
  // With the filter off, ticked rows that it hides are collected too. It goes back on before
  // First, so that the cursor lands on the first row the filter lets through.
  list.SetFiltered(false);
  for (list.First(); !list.Eof(); list.Next())
    if (Ticked(list)) ids += (ids.empty() ? "" : ",") + std::to_string(list.FieldByName("mainID").AsInteger());
  list.SetFiltered(filtered);
  list.First();
  list.EnableControls();
  return ids;
}

void TReportSelection::SetSelection(TDataSet& list, TSelectionMode mode) {
  if (!list.Active() || list.IsEmpty()) return;
  list.DisableControls();
  const TBookmark at = list.GetBookmark();
  for (list.First(); !list.Eof(); list.Next()) {
    // Invert reads each row's own tick, so a partly ticked list swaps row by row.
    const bool tick = mode == TSelectionMode::SelectAll     ? true
                      : mode == TSelectionMode::UnselectAll ? false
                                                            : !Ticked(list);
    list.Edit();
    list.FieldByName("IsSelect").SetAsInteger(tick ? 1 : 0);
    list.Post();
  }
  if (list.BookmarkValid(at)) list.GotoBookmark(at);
  list.EnableControls();
}

void TReportSelection::ToggleAndMoveOn(TDataSet& list) {
  if (!list.Active() || list.IsEmpty()) return;
  list.Edit();
  list.FieldByName("IsSelect").SetAsInteger(Ticked(list) ? 0 : 1);
  list.Post();
  list.Next();
}

QDate TReportSelection::DefaultFromDate() { return FinYearStart; }

// For a year ending 31/03/2025, a today of 10/06/2025 gives 31/03/2025, and a today of 05/01/2025
// gives that day itself.
QDate TReportSelection::DefaultToDate(const QDate& today) { return FinYearEnd < today ? FinYearEnd : today; }

}  // namespace tarn
