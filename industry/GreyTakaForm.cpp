#include "industry/GreyTakaForm.h"

#include "documents/LineDelegates.h"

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
    : TTakaSheetDialog(owner, rows, meterField), meterField_(meterField) {
  resize(420, 380);
  SetUpGrid(cxGrid1, columns);
  auto* shown = new TReadOnlyDelegate(this);
  for (size_t c = 0; c < rows_.FieldCount(); ++c) {
    const std::string& name = rows_.Fields(c).FieldName();
    if (name == "TakaNo") cxGrid1->setItemDelegateForColumn(static_cast<int>(c), new TRowNumberDelegate(this));
    else if (name == meterField_) cxGrid1->setItemDelegateForColumn(static_cast<int>(c), new TTakaWeightDelegate(this));
    else cxGrid1->setItemDelegateForColumn(static_cast<int>(c), shown);
  }
  totals_ = AddColumnSums(cxGrid1, rows_, cxGroupBox1, sums);
  Body()->addWidget(totals_);
  cxGrid1->setFocus();
}

bool TFormGreyTaka::Typable(int column) const {
  return column >= 0 && !cxGrid1->isColumnHidden(column) &&
         rows_.Fields(static_cast<size_t>(column)).FieldName() == meterField_;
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
