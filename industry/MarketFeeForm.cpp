#include "industry/MarketFeeForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormMarketFee* FormMarketFee = nullptr;

namespace {

constexpr TColumnDef kRates[] = {
    {.field = "AsOn", .caption = "From Date", .format = kDate},
    {.field = "Rate", .caption = "Rate", .format = kPercent},
};

}  // namespace

TFormMarketFee::TFormMarketFee(QWidget* owner, TConnection* rates) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormMarketFee");
  setWindowTitle("Market Fee");
  resize(360, 420);
  qMain.SetConnection(rates ? rates : &MainConnections().Conn);
  qMain.SetSQL("SELECT AsOn, Rate, mainID FROM mst_MarketFee ORDER BY AsOn, mainID");
  qMain.SetUpdateTable("mst_MarketFee");
  if (qMain.Active()) qMain.Requery();
  else qMain.Open();

  auto* body = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpEditGrid(cxGrid1);
  cxGrid1->setSortingEnabled(false);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  body->addWidget(cxGrid1, 1);
  model_ = std::make_unique<TEditableDataSetModel>(qMain);
  cxGrid1->setModel(model_.get());
  SetUpGrid(cxGrid1, kRates);
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qMain.FieldByName("AsOn").Index()), new TDateDelegate(this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qMain.FieldByName("Rate").Index()), new TNumberDelegate(2, this));
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    try {
      FollowGridRow(qMain, at.row());  // the row left is written
    } catch (const std::exception& e) {
      if (!dynamic_cast<const EAbort*>(&e)) MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  cxGrid1->installEventFilter(this);
}

TFormMarketFee::~TFormMarketFee() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

bool TFormMarketFee::eventFilter(QObject* watched, QEvent* event) {
  // An empty list starts its first rate as soon as the grid is entered.
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn && qMain.Active() && qMain.IsEmpty() &&
      qMain.State() == TDataSetState::dsBrowse) {
    qMain.Append();
    cxGrid1->setCurrentIndex(model_->index(0, static_cast<int>(qMain.FieldByName("AsOn").Index())));
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

bool TFormMarketFee::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && focus &&
      (focus == cxGrid1 || cxGrid1->isAncestorOf(focus))) {
    cxGrid1->EndCellEdit(true);
    NextGridCell(cxGrid1, qMain, [this](int column) { return !cxGrid1->isColumnHidden(column); });
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormMarketFee::done(int result) {
  cxGrid1->EndCellEdit(true);
  if (qMain.Active() && qMain.State() == TDataSetState::dsInsert) {
    // A new rate typed is not lost by closing; a row begun and left empty is no rate.
    try {
      if (qMain.Modified()) qMain.Post();
      else qMain.Cancel();
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  }
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
