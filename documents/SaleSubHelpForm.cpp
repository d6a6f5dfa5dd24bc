#include "documents/SaleSubHelpForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/ScreenLayout.h"

namespace tarn {

TFormSaleSubHelp::TFormSaleSubHelp(QWidget* owner, TDMSubStock& subStock, TDataSet& line, std::string subStockName,
                                   std::string subStockName2)
    : T_FormCustomPlainDialogNew(owner),
      subStock_(subStock),
      line_(line),
      subStockName_(std::move(subStockName)),
      subStockName2_(std::move(subStockName2)) {
  setObjectName("FormSaleSubHelp");
  setWindowTitle("Sales Sub-Stock");
  resize(560, 320);
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QStackedWidget(cxGroupBox1);  // no tabs: the buttons switch the pages
  body->addWidget(cxPageControl1);

  cxTabSheet1 = new QWidget;
  auto* first = new QFormLayout(cxTabSheet1);
  lblLevel2 = new QLabel("Level-2", cxTabSheet1);
  lblLevel3 = new QLabel("Level-3", cxTabSheet1);
  EditSubStock1 = new TDBEdit(line_, "SubStock1", cxTabSheet1);
  EditSubStock1->setObjectName("EditSubStock1");
  EditSubStock2 = new TDBEdit(line_, "SubStock2", cxTabSheet1);
  EditSubStock2->setObjectName("EditSubStock2");
  for (TDBEdit* e : {EditSubStock1, EditSubStock2}) e->setReadOnly(true);
  EditQuantity = new TDBEdit(line_, "Quantity", cxTabSheet1);
  EditQuantity->setObjectName("EditQuantity");
  btnPendingHelp = new QPushButton("Pending Help", cxTabSheet1);
  btnPendingHelp->setObjectName("btnPendingHelp");
  first->addRow(lblLevel2, EditSubStock1);
  first->addRow(lblLevel3, EditSubStock2);
  first->addRow("Quantity", EditQuantity);
  first->addRow(btnPendingHelp);
  cxPageControl1->addWidget(cxTabSheet1);

  cxTabSheet2 = new QWidget;
  auto* second = new QVBoxLayout(cxTabSheet2);
  cxGrid1 = new QTableView(cxTabSheet2);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSortingEnabled(false);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  cxGrid1->horizontalHeader()->setSectionsClickable(false);
  cxGrid1->setTabKeyNavigation(false);  // Enter walks the cells; Tab goes on to the buttons
  second->addWidget(cxGrid1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnSelect = new QPushButton("Select", cxTabSheet2);
  btnSelect->setObjectName("btnSelect");
  btnCancel = new QPushButton("Cancel", cxTabSheet2);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(btnSelect);
  buttons->addWidget(btnCancel);
  second->addLayout(buttons);
  cxPageControl1->addWidget(cxTabSheet2);

  for (QPushButton* b : {btnPendingHelp, btnSelect, btnCancel}) b->setAutoDefault(false);
  connect(btnPendingHelp, &QPushButton::clicked, this, [this] { btnPendingHelpClick(); });
  connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  FormCreate();
}

TFormSaleSubHelp::~TFormSaleSubHelp() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

void TFormSaleSubHelp::FormCreate() {
  cxPageControl1->setCurrentWidget(cxTabSheet1);
  TDataSet& rows = subStock_._SubStock;
  // A line being typed may carry an item not asked for yet.
  if (line_.State() != TDataSetState::dsBrowse) {
    const long long item = line_.FieldByName("ItemID").AsInteger();
    if (item > 0) subStock_.CalcSubStock(item);
  }
  rows.FieldByName("SubStock1").SetDisplayLabel(subStockName_);
  rows.FieldByName("SubStock2").SetDisplayLabel(subStockName2_);
  model_ = std::make_unique<TDataSetModel>(rows);
  cxGrid1->setModel(model_.get());
  for (size_t i = 0; i < rows.FieldCount(); ++i) {
    const std::string& name = rows.Fields(i).FieldName();
    const bool shown = name == "SubStock1"   ? !subStockName_.empty()
                       : name == "SubStock2" ? !subStockName2_.empty()
                                             : name != "mainID" && name != "ItemID";
    cxGrid1->setColumnHidden(static_cast<int>(i), !shown);
  }
  FitColumnsToContents(cxGrid1, static_cast<int>(rows.FieldByName("SubStock1").Index()));
  // The chosen row is the module's current row.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    TDataSet& ds = subStock_._SubStock;
    if (at.row() < 0 || at.row() >= ds.RecordCount()) return;
    const int distance = at.row() - (ds.RecNo() - 1);
    if (distance != 0) ds.MoveBy(distance);
  });
  lblLevel2->setText(QString::fromStdString(subStockName_));
  lblLevel3->setText(QString::fromStdString(subStockName2_));
  for (QWidget* w : {static_cast<QWidget*>(lblLevel2), static_cast<QWidget*>(EditSubStock1)})
    w->setVisible(!subStockName_.empty());
  for (QWidget* w : {static_cast<QWidget*>(lblLevel3), static_cast<QWidget*>(EditSubStock2)})
    w->setVisible(!subStockName2_.empty());
  btnPendingHelp->setEnabled(rows.RecordCount() > 0);
}

void TFormSaleSubHelp::ShowFirstPage() {
  cxPageControl1->setCurrentWidget(cxTabSheet1);
  cxGroupBox2->show();
  EditQuantity->setFocus();
}

void TFormSaleSubHelp::btnPendingHelpClick() {
  TDataSet& rows = subStock_._SubStock;
  if (rows.RecordCount() == 0) return;
  cxPageControl1->setCurrentWidget(cxTabSheet2);
  cxGroupBox2->hide();
  int column = 0;
  while (column < model_->columnCount() && cxGrid1->isColumnHidden(column)) ++column;
  rows.First();
  cxGrid1->setCurrentIndex(model_->index(0, column));
  cxGrid1->setFocus();
}

void TFormSaleSubHelp::btnSelectClick() {
  TDataSet& rows = subStock_._SubStock;
  if (rows.RecNo() > 0) {
    const std::string subStock1 = rows.FieldByName("SubStock1").AsString();
    const std::string subStock2 = rows.FieldByName("SubStock2").AsString();
    const double balance = rows.FieldByName("bQty").AsFloat();
    if (line_.State() == TDataSetState::dsBrowse) line_.Edit();
    if (!subStockName_.empty()) line_.FieldByName("SubStock1").SetAsString(subStock1);
    if (!subStockName2_.empty()) line_.FieldByName("SubStock2").SetAsString(subStock2);
    line_.FieldByName("Quantity").SetAsFloat(balance);
  }
  ShowFirstPage();
}

void TFormSaleSubHelp::btnCancelClick() { ShowFirstPage(); }

void TFormSaleSubHelp::NextCell() {
  const QModelIndex at = cxGrid1->currentIndex();
  if (!at.isValid()) return;
  for (int row = at.row(), column = at.column() + 1; row < model_->rowCount(); ++row, column = 0)
    for (; column < model_->columnCount(); ++column)
      if (!cxGrid1->isColumnHidden(column)) {
        cxGrid1->setCurrentIndex(model_->index(row, column));
        return;
      }
}

bool TFormSaleSubHelp::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key) && focusWidget() == cxGrid1) {
    NextCell();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
