/*
 * Offers four account lists and writes each choice straight into the field of the item's current
 * row, leaving the row in edit state, since nothing here posts it. RequeryLists builds two
 * queries, one for sales and one for purchases, and Fill loads each into two boxes and selects
 * what the item already holds. Insert opens the account master and then reloads the lists.
 */
#include "masters/ItemAcDefineForm.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

namespace {
// The group lists are the program's own digits and commas, never typed text.
std::string Accounts(const std::string& groups, bool withoutGST) {
  // An empty group list becomes IN (0), since standard SQL does not allow empty brackets.
  std::string sql = "SELECT mainID, PartyName FROM mst_Party WHERE FirmID=:FirmID AND PartyGroupID IN (" +
                    (groups.empty() ? std::string("0") : groups) + ")";
  // A missing rate counts as no GST; it needs its own test because NULL = 0 is not true in SQL.
  if (withoutGST) sql += " AND (GSTRate = 0 OR GSTRate IS NULL)";
  return sql + " ORDER BY PartyName";
}
}  // namespace

// The form keeps a reference to the item's dataset, which must outlive it.
TFormItemAcDefine::TFormItemAcDefine(QWidget* owner, TDataSet& item) : T_FormCustomPlainDialogNew(owner), item_(item) {
  setObjectName("FormItemAcDefine");
  setWindowTitle("Define Item A/c.");
  auto* form = new QFormLayout(cxGroupBox1);
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(cxGroupBox1);
    c->setObjectName(name);
    return c;
  };
  cmbSale = combo("cmbSale");
  cmbSRet = combo("cmbSRet");
  cmbPurc = combo("cmbPurc");
  cmbPRet = combo("cmbPRet");
  form->addRow("Sales/Service/Jobwork A/c.", cmbSale);
  form->addRow("Sales Return A/c.", cmbSRet);
  form->addRow("Purchase A/c.", cmbPurc);
  form->addRow("Purchase Return A/c.", cmbPRet);
  auto* hint = new QLabel("Press Insert for Add/Edit/Delete", cxGroupBox1);
  form->addRow(hint);
  RequeryLists();
  for (auto [box, field] : std::initializer_list<std::pair<QComboBox*, const char*>>{
           {cmbSale, "SALEID"}, {cmbSRet, "SRETID"}, {cmbPurc, "PURCID"}, {cmbPRet, "PRETID"}}) {
    QComboBox* const c = box;  // a structured binding is not captured by every compiler
    const std::string f = field;
    // The activated signal comes only from the user's choice, so filling a box or setting its
    // index in code never changes the item.
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c, f](int index) {
      // A row already being edited or inserted is left in that state. The blank entry carries no
      // data and clears the field to null, not to 0.
      if (item_.State() == TDataSetState::dsBrowse) item_.Edit();
      const QVariant d = c->itemData(index);
      if (d.isValid()) item_.FieldByName(f).SetAsInteger(d.toLongLong());
      else item_.FieldByName(f).Clear();
    });
  }
}

void TFormItemAcDefine::Fill(QComboBox* combo, const std::string& sql, const char* field) {
  combo->clear();
  combo->addItem(QString(), QVariant());
  MainConnections().Conn_Data.ForEachRow(sql, {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                                         [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                                           combo->addItem(QString::fromStdString(ValueToString(row[1])),
                                                          QVariant(ValueToInteger(row[0])));
                                         });
  // An account the list does not hold gives -1 from findData, which becomes 0, the blank entry.
  // The item's field keeps its number until the user picks something.
  const long long id = item_.FieldByName(field).AsInteger();
  combo->setCurrentIndex(std::max(0, combo->findData(QVariant(id))));
}

void TFormItemAcDefine::RequeryLists() {
  const std::string sales = Accounts(GroupIDs_7, true);
  std::string purchaseGroups = GroupIDs_6;
  // Empty lists are skipped so that no double comma arises: "6,31" with an empty second list and
  // "40" as the third gives "6,31,20,40".
  for (const std::string& g : {std::string("20"), GroupIDs_29, GroupIDs_1_4_11})
    if (!g.empty()) purchaseGroups += (purchaseGroups.empty() ? "" : ",") + g;
  const std::string purchases = Accounts(purchaseGroups, false);
  Fill(cmbSale, sales, "SALEID");
  Fill(cmbSRet, sales, "SRETID");
  Fill(cmbPurc, purchases, "PURCID");
  Fill(cmbPRet, purchases, "PRETID");
}

bool TFormItemAcDefine::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Insert && qobject_cast<QComboBox*>(focusWidget())) {
    RunFormOnMain("TFormPartyMaster");
    // Selections are read back from the item's fields, so choices not yet posted survive the
    // reload.
    RequeryLists();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
