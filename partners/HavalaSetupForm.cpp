/*
 * Runs a dialog of two tabs: the partners with their latest percentages, and the assets with rates
 * typed in the grid. The partner list is a snapshot held in qCapital, while qPartnerRatio follows
 * the focused row and is lent to the modal ratio dialog, after which the snapshot is taken again.
 * Asset rates go straight through qDepre: a changed cell leaves its row in edit, a queued handler
 * posts it, and closing the dialog posts whatever is still pending.
 */
#include "partners/HavalaSetupForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookGridModel.h"
#include "books/BookScreen.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/_CustomDetailNewForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

// Set only while EditPartnerRatios has the dialog open, null at other times.
TFormPartnerRatio* FormPartnerRatio = nullptr;

namespace {

constexpr TColumnDef kCapitalColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "cRatio", .caption = "Profit (%)", .format = kMoney},
    {.field = "iRatio", .caption = "Interest (%)", .format = kMoney},
    {.field = "rRatio", .caption = "Remuneration (%)", .format = kMoney},
};

constexpr TColumnDef kDepreciationColumns[] = {
    {.field = "PartyName", .caption = "Asset Name", .width = TWidth::Description},
    {.field = "DepRate", .caption = "Depreciation %", .format = kMoney},
};

constexpr TColumnDef kRatioColumns[] = {
    {.field = "WEF", .caption = "Effect From", .format = kDate},
    {.field = "Ratio", .caption = "Ratio (Profit)", .format = kMoney},
    {.field = "IRatio", .caption = "Ratio (Interest)", .format = kMoney},
    {.field = "RRatio", .caption = "Ratio (Remuneration)", .format = kMoney},
};

// Moves a grid made under the tab widget onto a page of its own. Tabs appear in the order of the
// calls.
QWidget* Page(QTabWidget* pages, const char* name, const QString& caption, QWidget* grid) {
  auto* page = new QWidget(pages);
  page->setObjectName(name);
  auto* box = new QVBoxLayout(page);
  box->setContentsMargins(4, 4, 4, 4);
  grid->setParent(page);
  box->addWidget(grid, 1);
  pages->addTab(page, caption);
  return page;
}

}  // namespace

// In qPartnerRatio "WEF IS NULL" is 0 for dated rows and 1 for undated ones, so the undated come
// last; substr drops any time of day, and mainID settles equal dates by order of entry. qDepre
// takes the accounts of group 29 and of the groups directly under it, not of deeper levels.
TFormHavalaSetup::TFormHavalaSetup(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner),
      qPartnerRatio(&MainConnections().Conn_Data, "SELECT * FROM mst_EffCap WHERE ParentID = :ParentID "
                                                  "ORDER BY WEF IS NULL, substr(WEF, 1, 10), mainID"),
      qDepre(&MainConnections().Conn_Data,
             "SELECT p.mainID, p.PartyName, p.PartyGroupID, p.DepRate FROM mst_Party p WHERE p.FirmID = :FirmID "
             "AND p.PartyGroupID IN (SELECT mainID FROM mst_Group WHERE mainID = 29 OR ParentID = 29) "
             "ORDER BY p.PartyName COLLATE NOCASE") {
  setObjectName("FormHavalaSetup");
  setWindowTitle("Havala Setup");
  qPartnerRatio.SetUpdateTable("mst_EffCap");
  // A new row takes the partner the query is filtered on at that moment, so it belongs to the
  // partner being edited and is found again by the next requery.
  qPartnerRatio.OnNewRecord = [this](TDataSet& rows) {
    rows["ParentID"].SetValue(qPartnerRatio.Param("ParentID"));
  };
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QTabWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  cxPageControl1->setTabPosition(QTabWidget::West);
  body->addWidget(cxPageControl1, 1);

  cxGridList = BookGridView(cxPageControl1, nullptr, "cxGridList");
  Page(cxPageControl1, "tsCapital", "&Capital/Interest/Remuneration", cxGridList);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { EditPartnerRatios(); });
  FillCapitalList();

  cxGrid1 = new TLineGrid(cxPageControl1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpEditGrid(cxGrid1);
  Page(cxPageControl1, "tsDepreciation", "&Depreciation", cxGrid1);
  qDepre.SetUpdateTable("mst_Party");
  qDepre.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qDepre.Open();
  // The query writes back to mst_Party, so a name typed here would rename the account itself.
  qDepre.FieldByName("PartyName").SetReadOnly(true);
  depreModel_ = std::make_unique<TEditableDataSetModel>(qDepre);
  cxGrid1->setModel(depreModel_.get());
  // Any rate is stored as typed, a negative one included.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDepre.FieldByName("DepRate").Index()),
                                    new TNumberDelegate(2, this, true));
  SetUpGrid(cxGrid1, kDepreciationColumns);
  // A rate is stored as soon as its cell changes: once the change is in the
  // row (the row's going into edit tells the grid too).
  connect(
      depreModel_.get(), &QAbstractItemModel::dataChanged, this,
      [this] {
        // Modified() passes over the signal sent when a row merely enters edit. The state is
        // checked because the call is queued: the row may have been posted before it runs. Queuing
        // also keeps Post out of the model's own change notification.
        if (qDepre.State() != TDataSetState::dsEdit || !qDepre.Modified()) return;
        qDepre.Post();
      },
      Qt::QueuedConnection);
  // Keeps the dataset on the row the user sees, since edits and Post act on the dataset's current
  // row.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { FollowGridRow(qDepre, at.row()); });
  resize(640, 460);
  cxGridList->setFocus();
}

// The models and queries are members and go before the child views do, so both views are detached
// first.
TFormHavalaSetup::~TFormHavalaSetup() {
  cxGridList->setModel(nullptr);
  cxGrid1->setModel(nullptr);
}

void TFormHavalaSetup::FillCapitalList() {
  qCapital.clear();
  TConnection& data = MainConnections().Conn_Data;
  // The latest row counts whatever its date. One dated after the year's end shows here, while the
  // year's transfer still goes by an earlier one.
  for (const TPartner& p : Partners(data, CurrentFirmID)) qCapital.push_back({p.id, p.name, LatestRatio(data, p.id)});
  auto model = std::make_unique<TRowsGridModel<TCapitalRow>>(kCapitalColumns, qCapital,
                                                             [](const TCapitalRow& r, TDataSet& d) {
                                                               d["PartyName"].SetAsString(r.PartyName);
                                                               d["cRatio"].SetAsFloat(r.latest.Ratio);
                                                               d["iRatio"].SetAsFloat(r.latest.IRatio);
                                                               d["rRatio"].SetAsFloat(r.latest.RRatio);
                                                             });
  // The view changes to the new model before the assignment below destroys the old one; the other
  // order would leave it on a deleted model for a moment.
  cxGridList->setModel(model.get());
  capitalModel_ = std::move(model);
  SetUpGrid(cxGridList, kCapitalColumns);
  // setModel gives the view a new selection model, so this connection has to be made again after
  // each refill.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { FollowPartner(at.row()); });
  if (!qCapital.empty()) cxGridList->setCurrentIndex(capitalModel_->index(0, 0));
  // With no partners no row change is signalled, so the query is set here explicitly.
  FollowPartner(qCapital.empty() ? -1 : 0);
}

// Points qPartnerRatio at the partner of a list row. With three partners, rows 0 to 2 give their
// ids, while -1 or 3 gives ParentID 0. The first call opens the query and later ones run it again
// with the new parameter.
void TFormHavalaSetup::FollowPartner(int row) {
  const long long partner = row >= 0 && row < static_cast<int>(qCapital.size())
                                ? qCapital[static_cast<size_t>(row)].mainID : 0;
  qPartnerRatio.SetParam("ParentID", TValue{partner});
  if (qPartnerRatio.Active())
    qPartnerRatio.Requery();
  else
    qPartnerRatio.Open();
}

void TFormHavalaSetup::EditPartnerRatios() {
  if (qCapital.empty()) return;
  // The row is -1 when nothing is current; the first partner is then taken.
  const int row = std::max(0, cxGridList->currentIndex().row());
  // The dialog works on this same query, so it must stand on the right partner before the dialog
  // is built.
  FollowPartner(row);
  {
    TFormPartnerRatio dialog(this, qPartnerRatio);
    FormPartnerRatio = &dialog;
    // Declared after the dialog and so destroyed before it: the global pointer is cleared while
    // the dialog still exists, also when ShowModal throws.
    struct TClear {
      ~TClear() { FormPartnerRatio = nullptr; }
    } clear;
    dialog.ShowModal();
  }
  FillCapitalList();
  // Refilling put the focus on the first row. The old row is restored, held to the last one if the
  // list got shorter: row 4 of a list now holding 3 becomes row 2.
  cxGridList->setCurrentIndex(capitalModel_->index(std::min<int>(row, capitalModel_->rowCount() - 1), 0));
  activateWindow();
  cxGridList->setFocus();
}

bool TFormHavalaSetup::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (focus && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    if (focus == cxGridList) {
      EditPartnerRatios();
      return true;
    }
    // While a rate is being typed the focus is in the cell's editor, a descendant of the grid,
    // hence the second test.
    if ((focus == cxGrid1 || cxGrid1->isAncestorOf(focus)) && cxGrid1->currentIndex().isValid()) {
      // Enter takes the rate typed and goes on to the next asset's.
      cxGrid1->EndCellEdit(true);
      // On the last asset the focus stays where it is, but the key still counts as handled and
      // does not reach the base form.
      const QModelIndex at = cxGrid1->currentIndex();
      if (at.row() + 1 < depreModel_->rowCount())
        cxGrid1->setCurrentIndex(depreModel_->index(at.row() + 1, at.column()));
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// Accepting and cancelling both pass through here, so leaving either way stores the rate. If the
// database refuses it, the base done is not called and the dialog stays open with the row still
// pending.
void TFormHavalaSetup::done(int result) {
  // A rate still being typed is stored on the way out.
  cxGrid1->EndCellEdit(true);
  // The queued handler may not have run yet for the edit just ended, so the row is posted
  // directly.
  if (qDepre.State() == TDataSetState::dsEdit) {
    try {
      qDepre.Post();
    } catch (const EDatabaseError& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      return;
    }
  }
  T_FormCustomPlainDialogNew::done(result);
}

// The query belongs to the setup form, which outlives this modal dialog.
TFormPartnerRatio::TFormPartnerRatio(TFormHavalaSetup* owner, TQuery& ratios) : TDatedRowsDialog(owner) {
  setObjectName("FormPartnerRatio");
  setWindowTitle("Ratio Setup");
  resize(560, 360);
  ShowRows(ratios, kRatioColumns, {});
}

void RegisterHavalaSetupRunner() {
  // The launch arguments are not used; the form lives on the stack until its modal run ends.
  RegisterFormRunner("TFormHavalaSetup", [](QWidget* owner, const TLaunchArgs&) {
    TFormHavalaSetup form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
