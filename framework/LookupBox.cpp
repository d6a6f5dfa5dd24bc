#include "framework/LookupBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace tarn {

namespace {

constexpr const char* kLookupKeysName = "tarnLookupKeys";

// The keys of one look-up, in its box and in its dropped-down list.
class TLookupKeys : public QObject {
 public:
  explicit TLookupKeys(QComboBox* combo) : QObject(combo), combo_(combo) {
    setObjectName(kLookupKeysName);
    combo->installEventFilter(this);
    WatchList();
    // A row chosen ends the search: the next key starts a new one.
    connect(combo, &QComboBox::activated, this, [this] {
      if (!searching_) typed_.clear();
    });
  }
  // The list of the box (made anew when its columns change) brings its keys here.
  void WatchList() {
    if (QAbstractItemView* list = combo_->view(); list && list != watchedList_) {
      list->installEventFilter(this);
      watchedList_ = list;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == combo_) {
      if (event->type() == QEvent::FocusIn) typed_.clear();  // entered, or back from its list: a new search
      if (event->type() == QEvent::FocusOut) WatchList();    // its list may be dropping down
      // A key the box hears while its list is down is the list's.
      if (event->type() == QEvent::KeyPress)
        return Key(static_cast<QKeyEvent*>(event), combo_->view() && combo_->view()->isVisible());
      return false;
    }
    if (watched == watchedList_ && event->type() == QEvent::KeyPress)
      return Key(static_cast<QKeyEvent*>(event), true);
    return false;
  }

 private:
  bool Key(QKeyEvent* key, bool inList) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (inList && held == Qt::NoModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      TakeAndMoveOn(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
      return true;
    }
    if (held != Qt::NoModifier) return false;
    if (inList && key->key() == Qt::Key_Insert) {
      // Insert opens the master behind the box (a name the list lacks): the
      // list closes and the box's form has the key.
      combo_->hidePopup();
      QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
      if (QApplication::focusWidget() == combo_) QCoreApplication::sendEvent(combo_, &insert);
      return true;
    }
    if (key->key() == Qt::Key_Backspace) {
      if (!typed_.isEmpty()) typed_.chop(1);
      if (!typed_.isEmpty()) Find(typed_, inList);
      return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    const QString wanted = typed_ + text;
    if (Find(wanted, inList)) typed_ = wanted;
    else QApplication::beep();  // no row is named so: the key is not taken
    return true;
  }

  bool Find(const QString& text, bool inList) {
    const int row = LookupRowStarting(combo_->model(), combo_->modelColumn(), text);
    if (row < 0) return false;
    if (inList) {
      QAbstractItemView* list = combo_->view();
      const QModelIndex at = combo_->model()->index(row, combo_->modelColumn());
      list->setCurrentIndex(at);
      list->scrollTo(at);
    } else if (combo_->currentIndex() != row) {
      // The box shows the row found, as the user's own choice (as the box's
      // arrows choose); the search goes on with the next key.
      combo_->setCurrentIndex(row);
      searching_ = true;
      emit combo_->activated(row);
      searching_ = false;
    }
    return true;
  }

  // Tab in the list: the highlighted row is taken as Enter takes it, and the
  // focus moves on as Tab moves it from the box.
  void TakeAndMoveOn(bool back) {
    QAbstractItemView* list = combo_->view();
    const QModelIndex at = list->currentIndex();
    if (at.isValid() && (at.flags() & Qt::ItemIsEnabled)) {
      QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(list, &enter);
    }
    if (combo_->view()->isVisible()) combo_->hidePopup();
    // What taking the row set off may have moved the focus already.
    if (QApplication::focusWidget() != combo_) return;
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(combo_, &tab);
  }

  QComboBox* combo_;
  QAbstractItemView* watchedList_ = nullptr;
  QString typed_;
  bool searching_ = false;
};

TLookupKeys* KeysOf(QComboBox* combo) {
  return combo->findChild<TLookupKeys*>(kLookupKeysName, Qt::FindDirectChildrenOnly);
}

}  // namespace

void MakeLookup(QComboBox* combo) {
  if (!KeysOf(combo)) new TLookupKeys(combo);
}

int LookupRowStarting(const QAbstractItemModel* model, int column, const QString& text) {
  if (!model || text.isEmpty()) return -1;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->index(row, column).data(Qt::DisplayRole).toString().startsWith(text, Qt::CaseInsensitive)) return row;
  return -1;
}

TLookupRows LookupRowsOf(TDataSet& rows, const std::vector<TLookupColumn>& columns, const char* value, bool blank,
                         int shown) {
  TLookupRows out;
  out.shown = shown;
  for (const TLookupColumn& c : columns) {
    out.headings.emplace_back(*c.heading ? c.heading : c.field);
    out.figures.push_back(c.format.IsNumber());
  }
  if (blank) out.Add(std::vector<std::string>(columns.size()), TValue{0LL});
  if (!rows.Active()) return out;
  std::vector<TField*> fields;
  for (const TLookupColumn& c : columns) fields.push_back(&rows.FieldByName(c.field));
  const size_t key = rows.FieldByName(value).Index();
  for (int i = 0; i < rows.RecordCount(); ++i) {
    const TRowValues values = rows.RowValues(rows.BookmarkAt(i));
    std::vector<std::string> cells;
    for (size_t c = 0; c < fields.size(); ++c) {
      const TValue& v = values.at(fields[c]->Index());
      cells.push_back(!columns[c].format.IsNumber()   ? fields[c]->DisplayTextOf(v)
                      : std::holds_alternative<std::monostate>(v) ? std::string()
                                                                  : DisplayFigure(ValueToDouble(v), columns[c].format));
    }
    out.Add(std::move(cells), values.at(key));
  }
  return out;
}

void FillLookup(QComboBox* combo, const TLookupRows& rows) {
  MakeLookup(combo);
  const int columns = std::max<int>(1, static_cast<int>(rows.headings.size()));
  auto* model = new QStandardItemModel(0, columns, combo);
  QStringList headings;
  for (const std::string& h : rows.headings) headings << QString::fromStdString(h);
  model->setHorizontalHeaderLabels(headings);
  for (size_t r = 0; r < rows.texts.size(); ++r) {
    QList<QStandardItem*> cells;
    for (int c = 0; c < columns; ++c) {
      auto* cell = new QStandardItem(
          c < static_cast<int>(rows.texts[r].size()) ? QString::fromStdString(rows.texts[r][c]) : QString());
      if (c < static_cast<int>(rows.figures.size()) && rows.figures[c])
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cells << cell;
    }
    const int shown = std::clamp(rows.shown, 0, columns - 1);
    if (r < rows.values.size() && std::holds_alternative<long long>(rows.values[r]))
      cells.at(shown)->setData(std::get<long long>(rows.values[r]), Qt::UserRole);
    model->appendRow(cells);
  }
  combo->setModel(model);
  combo->setModelColumn(std::clamp(rows.shown, 0, columns - 1));
  if (columns < 2) return;
  // Several columns: the list is a table with its headings, each column as
  // wide as its texts, the whole as wide as its columns.
  auto* table = qobject_cast<QTableView*>(combo->view());
  if (!table) {
    table = new QTableView(combo);
    table->setObjectName("lookupList");
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    combo->setView(table);
    KeysOf(combo)->WatchList();
  }
  table->horizontalHeader()->setVisible(true);
  table->horizontalHeader()->setStretchLastSection(false);
  table->resizeColumnsToContents();
  int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < columns; ++c) width += table->columnWidth(c);
  table->setMinimumWidth(width);
}

}  // namespace tarn
