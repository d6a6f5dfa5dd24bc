/*
 * Edits a report's two ordered lists directly in its flx_Detail rows, holding nothing between
 * calls, so each call reads the table afresh. ListFields is the common reader: ChooserLabels
 * returns what it leaves out, AddToList continues from its highest place, and MoveInList uses it
 * to turn positions into rows. AddToList takes labels as ChooserLabels returns them, while
 * RemoveFromList needs the id that ListFields gives. TopUpFromCatalogue is the one function that
 * also reads the catalogue's connection.
 */
#include "flexreports/ReportDesign.h"

#include <set>

#include "platform/DataSet.h"

namespace tarn {
namespace {

// The list's columns: fixed names, never the user's.
const char* InColumn(TDesignList list) { return list == TDesignList::Group ? "InGroup" : "InColumn"; }
const char* SeqColumn(TDesignList list) { return list == TDesignList::Group ? "SeqGroup" : "SeqColumn"; }

}  // namespace

int TopUpFromCatalogue(TConnection& sys, TConnection& flex, long long reportID) {
  const TValue link = sys.Scalar("SELECT LinkID FROM flx_Main WHERE mainID = :id", {{":id", reportID}});
  if (std::holds_alternative<std::monostate>(link)) return 0;
  const long long fields =
      ValueToInteger(sys.Scalar("SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :id", {{":id", reportID}}));
  const long long catalogue =
      ValueToInteger(flex.Scalar("SELECT COUNT(*) FROM _Detail WHERE ParentID = :link", {{":link", link}}));
  // Equal counts are taken as the same fields, unread.
  if (fields == catalogue) return 0;
  // The names decide what is missing, the counts only whether to look. With 20 catalogue rows and
  // 19 in the report, one of them renamed, two names are missing; both are added, the report then
  // has 21 rows, and the next call compares the names again and adds none.
  std::set<std::string> present;
  sys.ForEachRow("SELECT FldName FROM flx_Detail WHERE ParentID = :id", {{":id", reportID}},
                 [&](const auto&, const std::vector<TValue>& v) { present.insert(ValueToString(v[0])); });
  int added = 0;
  sys.InTransaction([&] {
    flex.ForEachRow(
        "SELECT FldName, FldType, Width, DisplayLabel, DisplayFormat, Caption1, Caption2 FROM _Detail WHERE ParentID "
        "= :link ORDER BY mainID",
        {{":link", link}}, [&](const auto&, const std::vector<TValue>& v) {
          if (present.count(ValueToString(v[0]))) return;
          // The list columns are left out of the insert, so a new row gets the table's defaults
          // for them.
          sys.Execute(
              "INSERT INTO flx_Detail (ParentID, FldName, FldType, Width, DisplayLabel, DisplayFormat, Caption1, "
              "Caption2) VALUES (:p, :n, :t, :w, :l, :f, :c1, :c2)",
              {{":p", reportID}, {":n", v[0]}, {":t", v[1]}, {":w", v[2]}, {":l", v[3]}, {":f", v[4]}, {":c1", v[5]},
               {":c2", v[6]}});
          ++added;
        });
  });
  return added;
}

std::vector<TListField> ListFields(TConnection& sys, long long reportID, TDesignList list) {
  const std::string seq = SeqColumn(list);
  std::vector<TListField> fields;
  // A NULL place is left out just like 0, since NULL <> 0 is not true in SQL. The mainID tie-break
  // keeps positions the same from one read to the next, which MoveInList relies on.
  sys.ForEachRow("SELECT mainID, " + seq + ", FldName, DisplayLabel FROM flx_Detail WHERE ParentID = :id AND " + seq +
                     " <> 0 ORDER BY " + seq + ", mainID",
                 {{":id", reportID}}, [&](const auto&, const std::vector<TValue>& v) {
                   fields.push_back({ValueToInteger(v[0]), static_cast<int>(ValueToInteger(v[1])),
                                     ValueToString(v[2]), ValueToString(v[3])});
                 });
  return fields;
}

std::vector<std::string> ChooserLabels(TConnection& sys, long long reportID, TDesignList list) {
  std::set<std::string> members;
  // Membership goes by field name, not by row id.
  for (const TListField& f : ListFields(sys, reportID, list)) members.insert(f.name);
  std::vector<std::string> labels;
  sys.ForEachRow("SELECT FldName, DisplayLabel FROM flx_Detail WHERE ParentID = :id ORDER BY mainID",
                 {{":id", reportID}}, [&](const auto&, const std::vector<TValue>& v) {
                   if (!members.count(ValueToString(v[0]))) labels.push_back(ValueToString(v[1]));
                 });
  return labels;
}

void AddToList(TConnection& sys, long long reportID, TDesignList list, const std::vector<std::string>& labels) {
  int highest = 0;
  // Places may have gaps after a removal, so the count of members will not do: with places 1 and 3
  // the next field gets 4.
  for (const TListField& f : ListFields(sys, reportID, list)) highest = std::max(highest, f.place);
  // IsGroupTotal is one column shared by both lists, so adding a group field to the column list
  // also clears its group total.
  const std::string set = std::string("UPDATE flx_Detail SET ") + InColumn(list) + " = 1, " + SeqColumn(list) +
                          " = :place, IsGroupTotal = " + (list == TDesignList::Group ? "'Yes'" : "NULL") +
                          " WHERE mainID = :id";
  sys.InTransaction([&] {
    for (const std::string& label : labels) {
      const TValue id = sys.Scalar(
          "SELECT mainID FROM flx_Detail WHERE ParentID = :p AND DisplayLabel = :l ORDER BY mainID LIMIT 1",
          {{":p", reportID}, {":l", label}});
      if (std::holds_alternative<std::monostate>(id)) continue;
      // The place is raised only for a label that was found, so a label passed over leaves no gap.
      sys.Execute(set, {{":place", static_cast<long long>(++highest)}, {":id", id}});
    }
  });
}

void RemoveFromList(TConnection& sys, TDesignList list, long long fieldID) {
  sys.InTransaction([&] {
    sys.Execute(std::string("UPDATE flx_Detail SET ") + InColumn(list) + " = 0, " + SeqColumn(list) +
                    " = 0 WHERE mainID = :id",
                {{":id", fieldID}});
  });
}

int MoveInList(TConnection& sys, long long reportID, TDesignList list, int row, int by) {
  const std::vector<TListField> fields = ListFields(sys, reportID, list);
  const int to = row + by;
  // Positions are checked against the list as just read; an empty list returns row unchanged.
  if (row < 0 || row >= static_cast<int>(fields.size()) || to < 0 || to >= static_cast<int>(fields.size())) return row;
  const TListField& moved = fields[static_cast<size_t>(row)];
  const TListField& neighbour = fields[static_cast<size_t>(to)];
  const std::string set = std::string("UPDATE flx_Detail SET ") + SeqColumn(list) + " = :place WHERE mainID = :id";
  // The places are swapped, not renumbered: places 1 and 3 stay 1 and 3 with their fields
  // exchanged. One transaction holds both updates, because between them the two rows share a
  // place.
  sys.InTransaction([&] {
    sys.Execute(set, {{":place", static_cast<long long>(neighbour.place)}, {":id", moved.id}});
    sys.Execute(set, {{":place", static_cast<long long>(moved.place)}, {":id", neighbour.id}});
  });
  return to;
}

}  // namespace tarn
