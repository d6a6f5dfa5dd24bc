#include "industry/GreyTakaForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/LineDelegates.h"
#include "documents/SaleTakaForm.h"
#include "framework/FormKeys.h"
#include "platform/Errors.h"

namespace tarn {

namespace {

// The taka's number: its place among the line's rows, never typed.
class TRowNumberDelegate : public TReadOnlyDelegate {
 public:
  using TReadOnlyDelegate::TReadOnlyDelegate;

 protected:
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

}  // namespace

TFormGreyTaka::TFormGreyTaka(QWidget* owner, TDataSet& rows, std::span<const TColumnDef> columns,
                             std::span<const TColumnSum> sums, const char* meterField)
    : T_FormCustomPlainDialogNew(owner), rows_(rows), meterField_(meterField) {
  setWindowTitle("Taka Detail");
  resize(420, 380);
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  cxGrid1->setSortingEnabled(false);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  cxGrid1->setTabKeyNavigation(false);
  body->addWidget(cxGrid1, 1);
  model_ = std::make_unique<TEditableDataSetModel>(rows_);
  cxGrid1->setModel(model_.get());
  SetUpGrid(cxGrid1, columns);
  auto* shown = new TReadOnlyDelegate(this);
  for (size_t c = 0; c < rows_.FieldCount(); ++c) {
    const std::string& name = rows_.Fields(c).FieldName();
    if (name == "TakaNo") cxGrid1->setItemDelegateForColumn(static_cast<int>(c), new TRowNumberDelegate(this));
    else if (name == meterField_) cxGrid1->setItemDelegateForColumn(static_cast<int>(c), new TTakaWeightDelegate(this));
    else cxGrid1->setItemDelegateForColumn(static_cast<int>(c), shown);
  }
  totals_ = AddColumnSums(cxGrid1, rows_, cxGroupBox1, sums);
  body->addWidget(totals_);
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { RowChosen(at.row()); });
  cxGrid1->installEventFilter(this);
  cxGrid1->setFocus();
}

TFormGreyTaka::~TFormGreyTaka() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

bool TFormGreyTaka::Typable(int column) const {
  return column >= 0 && !cxGrid1->isColumnHidden(column) && rows_.Fields(static_cast<size_t>(column)).FieldName() == meterField_;
}

bool TFormGreyTaka::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn) GridEntered();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void TFormGreyTaka::GridEntered() {
  // A line without takas starts its first one at once.
  if (rows_.Active() && rows_.IsEmpty() && rows_.State() == TDataSetState::dsBrowse) {
    try {
      rows_.Append();
    } catch (const EAbort&) {
      return;  // the challan may not change; its form has told why
    }
  }
  if (!cxGrid1->currentIndex().isValid() && model_->rowCount() > 0)
    cxGrid1->setCurrentIndex(model_->index(0, static_cast<int>(rows_.FieldByName(meterField_).Index())));
}

void TFormGreyTaka::RowChosen(int row) {
  if (row < 0 || !rows_.Active()) return;
  if (rows_.State() == TDataSetState::dsInsert && row == rows_.RecordCount()) return;
  const int distance = row - (rows_.RecNo() - 1);
  if (distance == 0 || row >= rows_.RecordCount()) return;
  try {
    rows_.MoveBy(distance);  // posts the row left
  } catch (const EAbort&) {
  }
}

bool TFormGreyTaka::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && focus &&
      (focus == cxGrid1 || cxGrid1->isAncestorOf(focus))) {
    cxGrid1->EndCellEdit(true);
    NextGridCell(cxGrid1, rows_, [this](int column) { return Typable(column); });
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormGreyTaka::done(int result) {
  cxGrid1->EndCellEdit(true);
  if (rows_.Active() && rows_.State() != TDataSetState::dsBrowse) {
    // A taka still being typed is kept only with its meters; a changed one
    // without them takes its meters back, a new one is dropped.
    if (rows_.FieldByName(meterField_).AsFloat() > 0) {
      try {
        rows_.Post();
      } catch (const std::exception&) {
        rows_.Cancel();
      }
    } else {
      rows_.Cancel();
    }
  }
  T_FormCustomPlainDialogNew::done(result);
}

TFormGreyReceivedTaka::TFormGreyReceivedTaka(QWidget* owner, TDataSet& rows)
    : TFormGreyTaka(owner, rows, kReceivedTakas, kReceivedSums, "Meter") {
  setObjectName("FormGreyReceivedTaka");
}

TFormGreyIssueTaka::TFormGreyIssueTaka(QWidget* owner, TDataSet& rows)
    : TFormGreyTaka(owner, rows, kIssueTakas, kIssueSums, "Meter") {
  setObjectName("FormGreyIssueTaka");
}

}  // namespace tarn
