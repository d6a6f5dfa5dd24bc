#include "shell/PartyEmailListForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"

namespace tarn {

namespace {

constexpr TColumnDef kPartyColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "EmailID", .caption = "Email ID", .width = TWidth::Name},
    {.field = "RegType", .caption = "Reg.Type", .width = TWidth::Short},
    {.field = "CityName", .caption = "City", .width = TWidth::Short},
    {.field = "PinCode", .caption = "Pin Code", .width = TWidth::Code},
    {.field = "PAN", .caption = "PAN", .width = TWidth::Short},
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "PhoneNo", .caption = "Phone No.", .width = TWidth::Phone},
    {.field = "MobileNo", .caption = "Mobile No.", .width = TWidth::Phone},
    {.field = "GSTRate", .caption = "GST %", .format = kTaxRate},
    {.field = "HSNCode", .caption = "HSN Code", .width = TWidth::Code},
    {.field = "SACCode", .caption = "SAC Code", .width = TWidth::Code},
    {.field = "StateName", .caption = "State Name", .width = TWidth::Short},
    {.field = "Address1", .caption = "Address 1", .width = TWidth::Name},
    {.field = "Address2", .caption = "Address 2", .width = TWidth::Name},
    {.field = "Address3", .caption = "Address 3", .width = TWidth::Name},
    {.field = "Address4", .caption = "Address 4", .width = TWidth::Name},
};

}  // namespace

TFormPartyEmailList::TFormPartyEmailList(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner),
      qMainList(&MainConnections().Conn_Data,
                // The groups are the program's own list, bound as one text.
                "SELECT p.*, g.GroupName, r.Name AS RegType, s.StateName, a.AreaName FROM mst_Party p "
                "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID LEFT JOIN mst_RegType r ON r.Code = p.RegTypeID "
                "LEFT JOIN mst_State s ON s.mainID = p.StateID LEFT JOIN mst_Area a ON a.mainID = p.AreaID "
                "WHERE instr(',' || :Groups || ',', ',' || p.PartyGroupID || ',') > 0 AND ifnull(p.EmailID, '') <> '' "
                "ORDER BY p.PartyName"),
      model_(qMainList) {
  setObjectName("FormPartyEmailList");
  setWindowTitle("Party Email List");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* bar = new QHBoxLayout();
  auto* caption = new QLabel("&Search", cxGroupBox1);
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  caption->setBuddy(_EditSearch);
  bar->addWidget(caption);
  bar->addWidget(_EditSearch, 1);
  layout->addLayout(bar);
  qMainList.SetParam("Groups", TValue{OutstandingGroupIDs});
  qMainList.Open();
  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setModel(&model_);
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  SetUpGrid(cxGridList, kPartyColumns);
  layout->addWidget(cxGridList, 1);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { accept(); });
  connect(_EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString wanted = text.trimmed();
    qMainList.OnFilterRecord = [wanted](TDataSet& d) {
      if (wanted.isEmpty()) return true;
      for (size_t i = 0; i < d.FieldCount(); ++i)
        if (QString::fromStdString(d.Fields(i).DisplayText()).contains(wanted, Qt::CaseInsensitive)) return true;
      return false;
    };
    qMainList.SetFiltered(false);
    qMainList.SetFiltered(true);
    qMainList.First();
    if (model_.rowCount() > 0) cxGridList->setCurrentIndex(model_.index(0, 0));
  });
  _EditSearch->installEventFilter(this);
  if (model_.rowCount() > 0) cxGridList->setCurrentIndex(model_.index(0, 0));
  resize(900, 450);
}

std::string TFormPartyEmailList::ChosenEmail() {
  const int row = cxGridList->currentIndex().row();
  if (row < 0 || row >= model_.rowCount()) return {};
  qMainList.GotoBookmark(qMainList.BookmarkAt(row));
  return qMainList["EmailID"].AsString();
}

bool TFormPartyEmailList::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key)) {
    accept();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormPartyEmailList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _EditSearch && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
      const int at = cxGridList->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
      if (at >= 0 && at < model_.rowCount()) cxGridList->setCurrentIndex(model_.index(at, 0));
      return true;
    }
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_PageUp ||
        key->key() == Qt::Key_PageDown)
      cxGridList->setFocus();
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

}  // namespace tarn
