/*
 * Shows the takas of one challan line in a grid where only chosen fields can be typed. A
 * TTakaSheetShape drives it: the TFormGreyTaka constructor turns the shape into columns, cell
 * delegates and sums, and keeps the typed fields and the append flag for later key handling.
 * FormKeyDown asks AtLastCell, which asks Typable, whether Enter has reached the end of a sheet
 * that takes no new rows. The two derived forms only supply a shape and an object name.
 */
#include "industry/GreyTakaForm.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

#include "documents/LineDelegates.h"
#include "framework/FormKeys.h"

namespace tarn {

namespace {

// The taka's number: its place among the line's rows, never typed.
class TRowNumberDelegate : public TReadOnlyDelegate {
 public:
  using TReadOnlyDelegate::TReadOnlyDelegate;

 protected:
  // The base call comes first because it fills the option from the model, and the text set before
  // it would be lost. Only the display changes, not the stored TakaNo: with the second of three
  // rows deleted, the third shows 2.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    TReadOnlyDelegate::initStyleOption(option, index);
    option->text = QString::number(index.row() + 1);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }
};

constexpr TFormat kMeters = {TFigure::Quantity, "0.00"};

constexpr TColumnDef kReceivedTakas[] = {
    {.field = "TakaNo", .caption = "Taka No.", .format = kWhole, .width = TWidth::Number},
    {.field = "Meter", .caption = "Meter", .format = kMeters, .width = TWidth::Quantity},
};
constexpr TColumnSum kReceivedSums[] = {{"Meter", "EditTotMeter", &kMeters}};

constexpr TColumnDef kIssueTakas[] = {
    {.field = "TakaNo", .caption = "Taka No.", .format = kWhole, .width = TWidth::Number},
    {.field = "GMeter", .caption = "Grey Meter", .format = kMeters, .width = TWidth::Quantity},
    {.field = "Meter", .caption = "Issue Meter", .format = kMeters, .width = TWidth::Quantity},
};
constexpr TColumnSum kIssueSums[] = {{"GMeter", "EditTotGMeter", &kMeters}, {"Meter", "EditTotMeter", &kMeters}};

// Serves as both the typed and the weights list of the two sheets, so GMeter stays read-only on
// the issue sheet.
constexpr const char* kMeter[] = {"Meter"};

bool Among(std::span<const char* const> names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The typed names are copied into strings, since Typable needs them after the shape passed in is
// gone.
TFormGreyTaka::TFormGreyTaka(QWidget* owner, TDataSet& rows, const TTakaSheetShape& shape)
    : TTakaSheetDialog(owner, rows, shape.keepField),
      typed_(shape.typed.begin(), shape.typed.end()),
      appends_(shape.appends) {
  resize(420, 380);
  SetUpGrid(cxGrid1, shape.columns);
  // One delegate serves all the read-only columns. The grid does not own its delegates, so the
  // form is made their parent.
  auto* shown = new TReadOnlyDelegate(this);
  for (size_t c = 0; c < rows_.FieldCount(); ++c) {
    const std::string& name = rows_.Fields(c).FieldName();
    const int column = static_cast<int>(c);
    // The order of the tests decides: row numbers win over the lists, and a field that is typed
    // but not among the weights keeps the grid's own delegate.
    if (name == "TakaNo" && shape.rowNumbers) cxGrid1->setItemDelegateForColumn(column, new TRowNumberDelegate(this));
    else if (Among(shape.weights, name)) cxGrid1->setItemDelegateForColumn(column, new TTakaWeightDelegate(this));
    else if (!Among(shape.typed, name)) cxGrid1->setItemDelegateForColumn(column, shown);
  }
  totals_ = AddColumnSums(cxGrid1, rows_, cxGroupBox1, shape.sums);
  Body()->addWidget(totals_);
  cxGrid1->setFocus();
}

// A grid column number is also the field's index in rows_. The test for a negative column must
// come first, before the cast to size_t.
bool TFormGreyTaka::Typable(int column) const {
  return column >= 0 && !cxGrid1->isColumnHidden(column) &&
         std::find(typed_.begin(), typed_.end(), rows_.Fields(static_cast<size_t>(column)).FieldName()) != typed_.end();
}

bool TFormGreyTaka::AtLastCell() const {
  const QModelIndex at = cxGrid1->currentIndex();
  if (!at.isValid() || at.row() < cxGrid1->model()->rowCount() - 1) return false;
  const QHeaderView* header = cxGrid1->horizontalHeader();
  // Walks the columns in the order shown, which may differ from the logical one if columns are
  // moved. With the issue columns in their defined order, "Grey Meter" is not the last cell
  // because "Issue Meter" follows; "Issue Meter" is.
  for (int place = header->visualIndex(at.column()) + 1; place < header->count(); ++place)
    if (Typable(header->logicalIndex(place))) return false;
  return true;
}

bool TFormGreyTaka::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  // While a cell is being edited the focus is on its editor, a descendant of the grid, so both
  // cases are tested.
  const bool inGrid = focus && (focus == cxGrid1 || cxGrid1->isAncestorOf(focus));
  if (!appends_ && inGrid && IsEnterKey(key) && key->modifiers() == Qt::NoModifier && AtLastCell()) {
    cxGrid1->EndCellEdit(true);  // the rows are the ones given: none is added past the last
    return true;
  }
  return TTakaSheetDialog::FormKeyDown(key);
}

// The shape's rowNumbers and appends keep their default of true here and in the issue sheet, so
// Enter is left to TTakaSheetDialog.
TFormGreyReceivedTaka::TFormGreyReceivedTaka(QWidget* owner, TDataSet& rows)
    : TFormGreyTaka(owner, rows, {kReceivedTakas, kReceivedSums, kMeter, kMeter, "Meter"}) {
  setObjectName("FormGreyReceivedTaka");
}

TFormGreyIssueTaka::TFormGreyIssueTaka(QWidget* owner, TDataSet& rows)
    : TFormGreyTaka(owner, rows, {kIssueTakas, kIssueSums, kMeter, kMeter, "Meter"}) {
  setObjectName("FormGreyIssueTaka");
}

}  // namespace tarn
