/*
 * Keeps the layout of a grid (column order, visibility, widths, grouping, sorting), stores it in
 * an ini file and arranges a data set's rows by it. A TGridView is filled through Add, Sum and
 * GroupOn, and RestoreFromIniFile then lays the saved choices over those columns. ArrangeRows
 * reads the view without changing it: it filters, totals, sorts and groups the rows, and returns a
 * flat list in which group headings and footers stand among the data rows. Fields are matched by
 * name throughout, and a name that the data set lacks yields empty text or a zero sum.
 */
#include "books/GridView.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/IniFile.h"

namespace tarn {

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  // An empty text gives no parts at all, where the loop would give one empty part. Inside a text
  // empty parts are kept: "a;;b" gives "a", "" and "b".
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(by, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::string Join(const std::vector<std::string>& parts, char by) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, by) : std::string()) + parts[i];
  return out;
}

// RawValue returns a reference, so a missing field needs a lasting object to refer to. All rows
// then share this one address, and grouping on such a field puts them into a single group.
const TValue kNull;

const TValue& RawValue(TDataSet& data, TBookmark row, const TField* field) {
  return field ? data.RowValues(row)[field->Index()] : kNull;
}

// Order of two values of a field: empty first, numbers by size, the rest as
// stored text without case (dates are stored ISO, so they sort by date).
int CompareValues(const TValue& a, const TValue& b, bool numeric) {
  const bool na = std::holds_alternative<std::monostate>(a), nb = std::holds_alternative<std::monostate>(b);
  // Two empty values compare as equal, which sorting needs for a consistent order. In a descending
  // sort the empty ones come last.
  if (na || nb) return na == nb ? 0 : na ? -1 : 1;
  // Compared as numbers 9 comes before 10; as text "10" would come before "9".
  if (numeric) {
    const double x = ValueToDouble(a), y = ValueToDouble(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return CompareTextNoCase(ValueToString(a), ValueToString(b));
}

}  // namespace

TGridColumn& TGridView::Add(const std::string& field, const std::string& caption, bool visible) {
  TGridColumn c;
  c.Field = field;
  c.Caption = caption.empty() ? field : caption;
  c.Visible = visible;
  Columns.push_back(c);
  // The reference points into the Columns vector, so the next Add may invalidate it. Set the
  // column's further properties before adding another.
  return Columns.back();
}

TGridColumn& TGridView::Add(const TColumnDef& column) {
  TGridColumn& c = Add(column.field, column.caption, !column.hidden);
  c.Caption = column.caption;  // declared without one, a column of marks has no heading
  c.Format = column.format;
  c.Kind = column.width;
  c.Width = column.pixels;
  return c;
}

TGridColumn* TGridView::Column(const std::string& field) {
  for (TGridColumn& c : Columns)
    if (c.Field == field) return &c;
  return nullptr;
}

const TGridColumn* TGridView::Column(const std::string& field) const {
  // Dropping const is allowed here because the other overload only searches and changes nothing.
  return const_cast<TGridView*>(this)->Column(field);
}

std::vector<const TGridColumn*> TGridView::Shown() const {
  std::vector<const TGridColumn*> out;
  // A grouped column is left out because its value already stands in the group headings. The
  // pointers lead into Columns and become invalid when columns are added or reordered.
  for (const TGridColumn& c : Columns)
    if (c.Visible && !IsGrouped(c.Field)) out.push_back(&c);
  return out;
}

void TGridView::MoveColumn(int from, int to) {
  const int n = static_cast<int>(Columns.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // The column is copied before the erase, and the target index counts in the list without it.
  // With A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
  TGridColumn moved = Columns[static_cast<size_t>(from)];
  Columns.erase(Columns.begin() + from);
  Columns.insert(Columns.begin() + to, moved);
}

void TGridView::MoveShown(int from, int to) {
  // Translates places among the shown columns into places in Columns. With A, a hidden B, C and D
  // the list is 0, 2, 3, so moving shown 0 to shown 1 becomes MoveColumn(0, 2) and gives B C A D.
  std::vector<int> at;
  for (int i = 0; i < static_cast<int>(Columns.size()); ++i)
    if (Columns[static_cast<size_t>(i)].Visible && !IsGrouped(Columns[static_cast<size_t>(i)].Field)) at.push_back(i);
  const int n = static_cast<int>(at.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // Into the target's place: after it when moving right, before it when moving left.
  MoveColumn(at[static_cast<size_t>(from)], at[static_cast<size_t>(to)]);
}

void TGridView::Sum(const std::string& fields) {
  // Names that match no column are skipped. Marks set earlier stay, so repeated calls add up.
  for (const std::string& f : Split(fields, ';'))
    if (TGridColumn* c = Column(f)) c->Summed = true;
}

bool TGridView::IsGrouped(const std::string& field) const {
  return std::find(GroupBy.begin(), GroupBy.end(), field) != GroupBy.end();
}

void TGridView::GroupOn(const std::string& field) {
  // The order of GroupBy is the nesting order, outermost first. A field already there is refused,
  // since a second level on it would repeat the same groups.
  if (!field.empty() && !IsGrouped(field)) GroupBy.push_back(field);
}

void TGridView::Ungroup(const std::string& field) {
  GroupBy.erase(std::remove(GroupBy.begin(), GroupBy.end(), field), GroupBy.end());
}

void TGridView::StoreToIniFile(const std::filesystem::path& file) const {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  TIniFile ini(file);
  ini.SetAutoSave(false);
  // Clears the old section first, or column entries of an earlier, longer layout would remain
  // behind the new ones.
  ini.EraseSection(Name);
  ini.WriteInteger(Name, "ColumnCount", static_cast<long long>(Columns.size()));
  for (size_t i = 0; i < Columns.size(); ++i) {
    const TGridColumn& c = Columns[i];
    // Each column becomes a line of field, visibility and width, such as "Type,1,80". Captions,
    // formats and sum marks are not stored, so they come from the program's own column definitions
    // after a restore.
    ini.WriteString(Name, "Column" + std::to_string(i),
                    c.Field + "," + (c.Visible ? "1" : "0") + "," + std::to_string(c.Width));
  }
  ini.WriteString(Name, "GroupBy", Join(GroupBy, ';'));
  ini.WriteString(Name, "SortField", SortField);
  ini.WriteBool(Name, "SortDescending", SortDescending);
  ini.UpdateFile();
}

bool TGridView::RestoreFromIniFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  TIniFile ini(file);
  if (!ini.SectionExists(Name)) return false;
  std::vector<TGridColumn> ordered;
  // Marks the columns already placed, so a field saved twice cannot place one column twice.
  std::vector<bool> taken(Columns.size(), false);
  const long long count = ini.ReadInteger(Name, "ColumnCount", 0);
  for (long long i = 0; i < count; ++i) {
    const std::vector<std::string> parts = Split(ini.ReadString(Name, "Column" + std::to_string(i), ""), ',');
    if (parts.empty()) continue;
    for (size_t k = 0; k < Columns.size(); ++k) {
      if (taken[k] || Columns[k].Field != parts[0]) continue;
      // Starts from the present column and overrides only what the line holds; a missing part
      // keeps the present setting. A width that is negative or not a number becomes 0.
      TGridColumn c = Columns[k];
      if (parts.size() > 1) c.Visible = parts[1] == "1";
      if (parts.size() > 2) c.Width = std::max(0, std::atoi(parts[2].c_str()));
      ordered.push_back(c);
      taken[k] = true;
      break;
    }
  }
  // Columns that the saved layout does not know go to the end. With A, B, C now and C, X, A saved,
  // the result is C, A, B, and X is dropped.
  for (size_t k = 0; k < Columns.size(); ++k)
    if (!taken[k]) ordered.push_back(Columns[k]);
  Columns = ordered;
  GroupBy.clear();
  for (const std::string& g : Split(ini.ReadString(Name, "GroupBy", ""), ';'))
    if (Column(g)) GroupOn(g);
  const std::string sort = ini.ReadString(Name, "SortField", "");
  // A sort field that is no longer a column is cleared, so the rows then keep the data set's
  // order.
  SortField = Column(sort) ? sort : std::string();
  SortDescending = ini.ReadBool(Name, "SortDescending", false);
  return true;
}

std::string CellText(TDataSet& data, TBookmark row, const std::string& field) {
  if (!data.Active() || row < 0) return {};
  TField* f = data.FindField(field);
  return f ? f->DisplayTextOf(RawValue(data, row, f)) : std::string();
}

std::string CellText(TDataSet& data, TBookmark row, const TGridColumn& column) {
  if (!data.Active() || row < 0) return {};
  TField* f = data.FindField(column.Field);
  if (!f) return {};
  const TValue& v = RawValue(data, row, f);
  // A number of a declared format through the display formatter; the rest as the field shows it.
  if (!column.Format.IsNumber() || !f->IsNumeric() || std::holds_alternative<std::monostate>(v))
    return f->DisplayTextOf(v);
  return DisplayFigure(ValueToDouble(v), column.Format);
}

namespace {

// A group's value as its heading and its footer name it; a group of rows without one is "(none)".
std::string GroupValueText(const std::string& value) { return value.empty() ? std::string("(none)") : value; }

}  // namespace

std::string GroupText(const std::string& caption, const std::string& value) {
  return caption + " : " + GroupValueText(value);
}

TGridRow TGridRows::operator[](size_t at) const {
  if (const TGridRow* kept = GroupRowAt(at)) return *kept;
  TGridRow r;
  // Data rows are kept in short form as a level and a bookmark, and a full TGridRow is built for
  // them on request. Headings and footers are kept whole and returned as copies.
  r.Level = rows_[at].level;
  r.Bookmark = rows_[at].bookmark;
  return r;
}

void TGridRows::AddGroupRow(TGridRow row) {
  // The index stored is the size of groups_ before the push, which is the place the row gets on
  // the next line. Bookmark and Level must be read before the row is moved from.
  rows_.push_back({row.Bookmark, row.Level, static_cast<int>(groups_.size())});
  groups_.push_back(std::move(row));
}

TGridArrangement ArrangeRows(TDataSet& data, const TGridView& view, const std::vector<std::string>& collapsed) {
  TGridArrangement out;
  if (!data.Active()) return out;
  // The filtered rows.
  std::vector<std::pair<TGridColumn, QString>> filters;
  // A row must match every filter that has text. The match is made on the cell as displayed, in
  // either case. A field without a column in the view gets a bare one, and a field missing from
  // the data set has empty cells and so hides all rows.
  for (const auto& [field, text] : view.Filters)
    if (!text.empty()) {
      TGridColumn column;
      column.Field = field;
      if (const TGridColumn* c = view.Column(field)) column = *c;
      filters.emplace_back(column, QString::fromStdString(text));
    }
  std::vector<TBookmark> rows;
  rows.reserve(static_cast<size_t>(data.RecordCount()));
  for (int i = 0; i < data.RecordCount(); ++i) {
    const TBookmark b = data.BookmarkAt(i);
    bool shown = true;
    for (const auto& [column, text] : filters) {
      const QString cell = QString::fromStdString(CellText(data, b, column));
      if (!cell.contains(text, Qt::CaseInsensitive)) {
        shown = false;
        break;
      }
    }
    if (shown) rows.push_back(b);
  }
  out.DataRows = static_cast<int>(rows.size());

  // Sums of the summed fields.
  std::vector<const TField*> summed;
  for (const TGridColumn& c : view.Columns)
    if (c.Summed) {
      summed.push_back(data.FindField(c.Field));
      // Gives each summed column an entry even when its field is missing and no sum can be made.
      out.Totals[c.Field] = 0;
    }
  // Each summed field's values as numbers, read straight from the rows.
  std::vector<std::optional<TDataSet::TNumbers>> numbers(summed.size());
  // The slot of a missing field stays empty, so numbers and summed keep the same indexes.
  for (size_t k = 0; k < summed.size(); ++k)
    if (summed[k]) numbers[k].emplace(data.NumbersOf(*summed[k]));
  auto sums = [&](const std::vector<TBookmark>& of) {
    std::map<std::string, double> s;
    for (size_t k = 0; k < summed.size(); ++k) {
      double total = 0;
      if (summed[k])
        for (TBookmark b : of) total += (*numbers[k])(b);
      s[summed[k] ? summed[k]->FieldName() : std::string()] = total;
    }
    return s;
  };
  // Missing fields were summed under an empty name, which is passed over here. The totals cover
  // all filtered rows, whichever groups are collapsed.
  for (const auto& [field, total] : sums(rows))
    if (!field.empty()) out.Totals[field] = total;

  if (const TField* sort = view.SortField.empty() ? nullptr : data.FindField(view.SortField)) {
    const bool numeric = sort->IsNumeric();
    // The stable sort keeps rows with equal values in the data set's order. Descending turns the
    // comparison round instead of reversing the list, so ties keep that order there too.
    std::stable_sort(rows.begin(), rows.end(), [&](TBookmark a, TBookmark b) {
      const int c = CompareValues(RawValue(data, a, sort), RawValue(data, b, sort), numeric);
      return view.SortDescending ? c > 0 : c < 0;
    });
  }

  // Groups in the order of their values, rows kept in order inside them.
  std::function<void(const std::vector<TBookmark>&, size_t, const std::string&)> place =
      [&](const std::vector<TBookmark>& of, size_t level, const std::string& parentKey) {
        // Past the last grouping field the rows themselves are added, with the number of groupings
        // as their level. Without any grouping this happens at once, at level 0.
        if (level >= view.GroupBy.size()) {
          for (TBookmark b : of) out.Rows.AddData(static_cast<int>(level), b);
          return;
        }
        const std::string& field = view.GroupBy[level];
        const TField* f = data.FindField(field);
        const bool numeric = f && f->IsNumeric();
        // The rows of each value, in the order of the values; rows keep their order.
        auto before = [&](const TValue& a, const TValue& b) { return CompareValues(a, b, numeric) < 0; };
        // Groups always ascend by value; SortDescending affects only the rows inside them. Text is
        // compared without case, so "Cash" and "CASH" share a group, headed by the text of its
        // first row.
        std::map<TValue, std::vector<TBookmark>, decltype(before)> groups(before);
        // Equal values of a column are one stored value, so a row whose value is
        // the very one of the row before joins its group without a search.
        const TValue* last = nullptr;
        // A pointer into the map stays valid while other groups are inserted, so it can be kept
        // from row to row.
        std::vector<TBookmark>* lastGroup = nullptr;
        for (TBookmark b : of) {
          const TValue& v = RawValue(data, b, f);
          if (&v != last) {
            lastGroup = &groups[v];
            last = &v;
          }
          lastGroup->push_back(b);
        }
        const TGridColumn* column = view.Column(field);
        const std::string caption = column ? column->Caption : field;
        for (const auto& [raw, members] : groups) {
          // The value as the column shows it.
          std::string value;
          if (f) value = column && !members.empty() ? CellText(data, members.front(), *column) : f->DisplayTextOf(raw);
          TGridRow g;
          g.Kind = TGridRow::Group;
          g.Level = static_cast<int>(level);
          g.Text = GroupText(caption, value);
          // The key holds the whole path of values from the outermost group, so collapsing a value
          // under one parent leaves the same value under another parent open.
          g.GroupKey = parentKey + "\x1f" + value;
          const std::string key = g.GroupKey;
          out.Rows.AddGroupRow(std::move(g));
          // A collapsed group skips its inner rows but keeps its heading. Its footer follows too
          // when footers are on, with sums over all its members, since those are taken from the
          // rows and not from what is shown.
          if (std::find(collapsed.begin(), collapsed.end(), key) == collapsed.end()) place(members, level + 1, key);
          if (view.GroupFooters) {
            TGridRow footer;
            footer.Kind = TGridRow::GroupFooter;
            footer.Level = static_cast<int>(level);
            footer.GroupKey = key;
            if (!view.GroupFooterCaption.empty()) footer.Text = view.GroupFooterCaption + " " + GroupValueText(value);
            footer.Sums = sums(members);
            out.Rows.AddGroupRow(std::move(footer));
          }
        }
      };
  out.Rows.Reserve(rows.size());
  place(rows, 0, {});
  return out;
}

}  // namespace tarn
