#pragma once
// The dataset layer: fields with display labels, rows, a cursor, the
// browse/edit/insert states with their events, sorting by field names, filters,
// locate and bookmarks. TDataSet keeps its rows in memory; datasets over a
// database fill the rows when opened and write them through the hooks below.
#include <QDate>
#include <QDateTime>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Errors.h"
#include "platform/RowStore.h"

namespace tarn {

enum class TFieldType { ftString, ftInteger, ftFloat, ftDate, ftDateTime, ftBoolean, ftMemo, ftAutoInc };

struct TFieldDef {
  std::string name;
  TFieldType type = TFieldType::ftString;
  int size = 0;  // characters, for text fields; 0 = no limit
  bool required = false;
};

class TDataSet;

class TField {
 public:
  TField(TDataSet& owner, size_t index, TFieldDef def);

  const std::string& FieldName() const { return def_.name; }
  const std::string& DisplayLabel() const { return label_.empty() ? def_.name : label_; }
  void SetDisplayLabel(std::string label) { label_ = std::move(label); }
  TFieldType DataType() const { return def_.type; }
  int Size() const { return def_.size; }
  bool Required() const { return def_.required; }
  void SetRequired(bool on) { def_.required = on; }
  size_t Index() const { return index_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }

  const TValue& Value() const;
  bool IsNull() const;
  std::string AsString() const;
  // A stored value as this field shows it (dates dd/MM/yyyy).
  std::string TextOf(const TValue& value) const;

  // The picture a number field is shown with in grids and boxes ("0.00",
  // "0.000", "#,##0.00", "0.00;;''", as FormatFloat takes it); empty: the
  // value's plain text. A picture FormatFloat refuses is refused here.
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(std::string format);
  // The current value as grids and boxes show it when it is not being typed:
  // a number in its display format (nothing for an empty one), anything else
  // as TextOf. AsString stays the value's own text.
  std::string DisplayText() const { return DisplayTextOf(Value()); }
  std::string DisplayTextOf(const TValue& value) const;
  bool IsNumeric() const;
  long long AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  QDate AsDate() const;
  QDateTime AsDateTime() const;

  // An assignment needs the edit or insert state; it converts the value to the
  // field's type and fires OnChange, also for an unchanged value.
  void SetValue(const TValue& value);
  void SetAsString(const std::string& value);
  // Whether the text is kept whole: a text field keeps at most Size() characters of it.
  bool HoldsWhole(const std::string& text) const;
  void SetAsInteger(long long value);
  void SetAsFloat(double value);
  void SetAsBoolean(bool value);
  void SetAsDate(const QDate& value);
  void SetAsDateTime(const QDateTime& value);
  void Clear();

  std::function<void(TField&)> OnChange;

 private:
  friend class TDataSet;
  TValue Convert(const TValue& value) const;
  TDataSet& owner_;
  size_t index_;
  TFieldDef def_;
  std::string label_;
  std::string displayFormat_;
  bool readOnly_ = false;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A position in the rows that survives sorting and filtering.
using TBookmark = long long;

class TDataSet {
 public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // Field definitions, used when the dataset opens.
  std::vector<TFieldDef>& FieldDefs() { return fieldDefs_; }
  void AddFieldDef(const std::string& name, TFieldType type, int size = 0, bool required = false);

  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool on) { on ? Open() : Close(); }
  TDataSetState State() const { return state_; }

  // Display formats by field name ("a;b": each of them), kept for the fields
  // of every later open; a name the dataset does not carry is passed over.
  void SetDisplayFormat(const std::string& fieldNames, const std::string& format);

  // Fields (valid while open).
  size_t FieldCount() const { return fields_.size(); }
  TField& Fields(size_t i) { return *fields_.at(i); }
  TField& FieldByName(const std::string& name);       // "Field 'X' not found" when missing
  TField* FindField(const std::string& name);          // nullptr when missing
  TField& operator[](const std::string& name) { return FieldByName(name); }

  // Navigation over the visible rows (filter and sort applied).
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return view_.empty() && state_ != TDataSetState::dsInsert; }
  int RecordCount() const { return static_cast<int>(view_.size()); }
  int RecNo() const;  // 1-based; 0 when there is no current row
  void MoveBy(int distance);

  TBookmark GetBookmark() const;
  bool BookmarkValid(TBookmark bookmark) const;
  void GotoBookmark(TBookmark bookmark);

  // "a;b;c": the rows in the order of those fields; empty for storage order.
  void SetIndexFieldNames(const std::string& names);
  const std::string& IndexFieldNames() const { return indexFieldNames_; }

  // Rows for which the callback returns false are hidden while Filtered is on.
  std::function<bool(TDataSet&)> OnFilterRecord;
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }
  void Refilter();

  // Finds the first visible row whose fields ("a;b") equal the values, whole
  // value and exact unless caseInsensitive; moves there when found.
  bool Locate(const std::string& fieldNames, const std::vector<TValue>& values, bool caseInsensitive = false);

  void Append();
  void Insert() { Append(); }
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Ends an open edit or insert the way a grid does before moving: Post.
  void CheckBrowseMode();
  // A field was assigned since the row went into edit or insert (defaults
  // set by OnNewRecord do not count).
  bool Modified() const { return modified_; }

  // Suppress observer notifications during bulk work (grids stop repainting).
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // Called after rows, the current row or the state changed.
  int AddObserver(std::function<void()> observer);
  void RemoveObserver(int id);
  // Expires when the dataset is destroyed: an observer that may outlive the
  // dataset checks it before removing itself.
  std::weak_ptr<int> LifeToken() const { return alive_; }

  // Events.
  std::function<void(TDataSet&)> BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  std::function<void(TDataSet&)> BeforeInsert, AfterInsert, OnNewRecord;
  std::function<void(TDataSet&)> BeforeEdit, AfterEdit;
  std::function<void(TDataSet&)> BeforePost, AfterPost;
  std::function<void(TDataSet&)> BeforeCancel, AfterCancel;
  std::function<void(TDataSet&)> BeforeDelete, AfterDelete;
  std::function<void(TDataSet&)> BeforeScroll, AfterScroll;

  // Row values by bookmark, for grids and engines that read without moving.
  TRowValues RowValues(TBookmark bookmark) const;
  // A field's stored values as numbers (ValueToDouble's), by bookmark, for
  // sums over many rows: a column of few values converts each value once.
  class TNumbers {
   public:
    TNumbers(const TRowStore& rows, size_t column);
    double operator()(TBookmark bookmark) const;

   private:
    const TRowStore* rows_;
    size_t column_;
    std::vector<double> byCode_;  // empty where the values are nearly one a row
  };
  TNumbers NumbersOf(const TField& field) const { return TNumbers(rows_, field.Index()); }
  TBookmark BookmarkAt(int visibleIndex) const;

  // Empties the rows (an open in-memory table starts again).
  void EmptyDataSet();

  // Everything the dataset holds in memory (rows, position, state, the row being
  // edited), so that a save that fails part-way can put it back as it was.
  struct TSnapshot;
  std::shared_ptr<TSnapshot> SaveSnapshot() const;
  void RestoreSnapshot(const std::shared_ptr<TSnapshot>& snapshot);

 protected:
  // Hooks for datasets over a database. LoadRows fills the rows on Open (and
  // may set the field definitions); ReadRows does the same straight into the
  // store, for a dataset that reads many rows (by default it stores what
  // LoadRows gives); WriteRow stores a posted row (old is null for an insert)
  // and may set generated values (the new key) in it; RemoveRow deletes a
  // stored row. The in-memory dataset leaves them empty.
  virtual void LoadRows(std::vector<std::vector<TValue>>& /*rows*/) {}
  virtual void ReadRows(TRowStore& rows);
  virtual void WriteRow(TBookmark /*bookmark*/, std::vector<TValue>& /*row*/, const std::vector<TValue>* /*old*/) {}
  virtual void RemoveRow(TBookmark /*bookmark*/, const std::vector<TValue>& /*row*/) {}
  virtual void CreateFieldsFromDefs();
  // What a subclass keeps beside the rows, for snapshots.
  virtual std::shared_ptr<void> SaveExtra() const { return nullptr; }
  virtual void RestoreExtra(const std::shared_ptr<void>& /*extra*/) {}

  // Stored rows by bookmark, deleted ones included, for subclasses that write them.
  size_t StoredRowCount() const { return rows_.RowCount(); }
  bool StoredRowDeleted(TBookmark bookmark) const { return deleted_.at(static_cast<size_t>(bookmark)); }
  std::vector<TValue> StoredRow(TBookmark bookmark) const;
  void SetStoredRow(TBookmark bookmark, const std::vector<TValue>& values);
  // Forgets deleted rows for good (after they were written); bookmarks change.
  void PurgeDeletedRows();

  void Notify();
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<TFieldDef> fieldDefs_;

 private:
  friend class TField;
  const TValue& CurrentValue(size_t field) const;
  void SetCurrentValue(size_t field, TValue value);
  void RebuildView(TBookmark keep);
  void SetCursor(long long visibleIndex);
  void CheckActive() const;
  void Scrolled(TBookmark before);
  bool Visible(size_t row);
  int CompareRows(size_t a, size_t b) const;

  TRowStore rows_;
  std::vector<bool> deleted_;  // by stored row
  std::vector<size_t> view_;   // visible rows, in order
  bool viewOfAll_ = false;     // view_ is every row not deleted, in stored order, as last built
  long long cursor_ = -1;     // index into view_
  long long filterRow_ = -1;  // the row a filter callback is looking at
  bool eof_ = true, bof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<TValue> buffer_;  // the row being edited or inserted
  std::vector<std::pair<std::string, std::string>> displayFormats_;  // field name, picture
  std::string indexFieldNames_;
  std::vector<size_t> indexFields_;
  bool filtered_ = false;
  bool modified_ = false;
  int disableCount_ = 0;
  bool pendingNotify_ = false;
  int nextObserver_ = 1;
  std::vector<std::pair<int, std::function<void()>>> observers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Calls an observer on every change of a dataset while both live: whichever
// goes first, the other is let go of.
class TDataSetObservation {
 public:
  TDataSetObservation() = default;
  ~TDataSetObservation();
  TDataSetObservation(const TDataSetObservation&) = delete;
  TDataSetObservation& operator=(const TDataSetObservation&) = delete;
  void Watch(TDataSet& dataSet, std::function<void()> observer);
  // The dataset watched is still there (a control outliving its form's
  // datasets, while the form is taken down, shows nothing of them).
  bool Watching() const { return dataSet_ && !alive_.expired(); }

 private:
  TDataSet* dataSet_ = nullptr;
  int id_ = 0;
  std::weak_ptr<int> alive_;
};

// The display formats a form gives its dataset, once where it sets the dataset
// up: SetDisplayFormats(qDetail, {{"Quantity", "0.000"}, {"Rate;Amount;Net", "0.00"}}).
void SetDisplayFormats(TDataSet& dataSet, std::initializer_list<std::pair<std::string, std::string>> formats);

// Text helpers the dataset layer shares.
std::string ValueToString(const TValue& value);
// A single stored value as a number: a float cut to a whole number, text read
// as a number (0 when it is none), an empty value 0.
long long ValueToInteger(const TValue& value);
double ValueToDouble(const TValue& value);
std::vector<std::string> SplitFieldNames(const std::string& names);
// Compares text the way Jet did: without case.
int CompareTextNoCase(const std::string& a, const std::string& b);

inline double TDataSet::TNumbers::operator()(TBookmark bookmark) const {
  const uint32_t code = rows_->CodeAt(static_cast<size_t>(bookmark), column_);
  return byCode_.empty() ? ValueToDouble(rows_->ValueOfCode(column_, code)) : byCode_[code];
}

}  // namespace tarn
