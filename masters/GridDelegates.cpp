#include "masters/GridDelegates.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "framework/GeneralFunction.h"
#include "framework/_CustomDetailNewForm.h"
#include "platform/Errors.h"

namespace tarn {

namespace {

// A refusal of the form (its message told) leaves the cell as it was.
void Put(QAbstractItemModel* model, const QModelIndex& index, const QVariant& value) {
  try {
    model->setData(index, value);
  } catch (const EAbort&) {
  }
}

}  // namespace

TNumberDelegate::TNumberDelegate(std::string pattern, int decimals, QObject* parent)
    : QStyledItemDelegate(parent), pattern_(std::move(pattern)), decimals_(decimals) {}

QString TNumberDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (value.isNull() || value.toString().isEmpty()) return QString();
  bool number = false;
  const double d = value.toString().toDouble(&number);
  if (!number) return QStyledItemDelegate::displayText(value, locale);
  return QString::fromStdString(FormatFloat(pattern_, d));
}

void TNumberDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* TNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QString fraction = decimals_ > 0 ? QString(R"((\.\d{0,%1})?)").arg(decimals_) : QString();
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,13})" + fraction), edit));
  return edit;
}

void TNumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
  bool number = false;
  const double typed = text.toDouble(&number);
  if (!text.isEmpty() && !number) return;
  const QString stored = index.data(Qt::EditRole).toString();
  bool storedNumber = false;
  const double was = stored.toDouble(&storedNumber);
  if (text.isEmpty() ? stored.isEmpty() : (storedNumber && was == typed)) return;
  Put(model, index, text);
}

void TTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  if (edit->text() == index.data(Qt::EditRole).toString()) return;
  Put(model, index, edit->text());
}

QWidget* TDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setPlaceholderText("dd/mm/yyyy");
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,2}(/\d{0,2}(/\d{0,4})?)?)"), edit));
  return edit;
}

void TDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void TDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
  const QDate date = QDate::fromString(text, "d/M/yyyy");
  if (!text.isEmpty() && !date.isValid()) return;
  const QString value = text.isEmpty() ? QString() : date.toString("dd/MM/yyyy");
  if (value == index.data(Qt::DisplayRole).toString()) return;
  Put(model, index, value);
}

TLookupDelegate::TLookupDelegate(std::vector<std::pair<std::string, std::string>> choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QString TLookupDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const std::string code = value.toString().toStdString();
  for (const auto& [c, text] : choices_)
    if (c == code) return QString::fromStdString(text);
  return QStyledItemDelegate::displayText(value, locale);
}

QWidget* TLookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  for (const auto& [code, text] : choices_) combo->addItem(QString::fromStdString(text), QString::fromStdString(code));
  return combo;
}

void TLookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
}

void TLookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  if (combo->currentIndex() < 0 || combo->currentData().toString() == index.data(Qt::EditRole).toString()) return;
  Put(model, index, combo->currentData());
}

void SetUpListGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setTabKeyNavigation(false);
}

void SetUpEditGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setTabKeyNavigation(false);
}

void FollowGridRow(TDataSet& rows, int row) {
  if (row < 0 || !rows.Active()) return;
  if (rows.State() == TDataSetState::dsInsert && row == rows.RecordCount()) return;
  const int distance = row - (rows.RecNo() - 1);
  if (distance == 0 || row >= rows.RecordCount()) return;
  rows.MoveBy(distance);
}

void TakeGridEditor(QAbstractItemView* grid) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && grid->viewport()->isAncestorOf(focus)) {
    QWidget* editor = focus;
    while (editor->parentWidget() && editor->parentWidget() != grid->viewport()) editor = editor->parentWidget();
    if (qobject_cast<QComboBox*>(editor)) QMetaObject::invokeMethod(grid, "commitData", Q_ARG(QWidget*, editor));
  }
  CloseGridEditor(grid, true);
}

void KeepColumnsShown(QTableView* grid, TDataSet& rows, std::vector<std::string> shown, std::string stretch) {
  auto apply = [grid, &rows, shown, stretch] {
    if (!rows.Active()) return;
    QHeaderView* header = grid->horizontalHeader();
    for (size_t i = 0; i < rows.FieldCount(); ++i) {
      const std::string& name = rows.Fields(i).FieldName();
      grid->setColumnHidden(static_cast<int>(i), std::find(shown.begin(), shown.end(), name) == shown.end());
    }
    // In the order given, each as wide as its content, the description taking the spare width.
    for (size_t k = 0; k < shown.size(); ++k) {
      TField* field = rows.FindField(shown[k]);
      if (!field) continue;
      const int column = static_cast<int>(field->Index());
      header->setSectionResizeMode(column, shown[k] == stretch ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
      header->moveSection(header->visualIndex(column), static_cast<int>(k));
    }
  };
  apply();
  if (grid->model()) QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, apply);
}

}  // namespace tarn
