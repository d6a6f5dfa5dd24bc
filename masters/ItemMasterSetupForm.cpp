/*
 * Edits the custom bill fields of one item straight in the caller's record. The constructor lays
 * out ten rows, each with a Yes/No choice, a detail and an order number, and keeps the names of
 * the three record fields behind each row. What the user enters goes through Write into the
 * record, which is changed but not posted there. A changed Yes/No also runs the rules over the
 * record, reloads the drop-downs and sets which boxes can be used.
 */
#include "masters/ItemMasterSetupForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "masters/ItemMasterRules.h"

namespace tarn {

// The record is held by reference, so it has to outlive the dialog.
TFormItemMasterSetup::TFormItemMasterSetup(QWidget* owner, TDataSet& item) : T_FormCustomPlainDialogNew(owner), item_(item) {
  setObjectName("FormItemMasterSetup");
  setWindowTitle("Item Master Setup");
  auto* outer = new QVBoxLayout(cxGroupBox1);
  auto* box = new QGroupBox("Customized Details Require in SALE/PURCHASE ?", cxGroupBox1);
  auto* grid = new QGridLayout(box);
  outer->addWidget(box);
  outer->addWidget(new QLabel("* Above fields are added in sales and purchase (itemwise)", cxGroupBox1));
  int line = 0;
  auto section = [&](const char* title) { grid->addWidget(new QLabel(title, box), line++, 0, 1, 3); };
  // The field names also name the widgets: ExMasYN1 gives cmbExMasYN1 and SeqM1 gives edtSeqM1.
  // The grid line advances only with the third widget, which keeps a row's widgets side by side.
  auto addRow = [&](const std::string& yn, const std::string& detail, const std::string& seq, bool master) {
    TRow r{new QComboBox(box), nullptr, new QLineEdit(box), yn, detail, seq};
    r.require->addItems({"Yes", "No"});
    r.require->setObjectName(QString::fromStdString("cmb" + yn));
    if (master) r.detail = new QComboBox(box);
    else r.detail = new QLineEdit(box);
    r.detail->setObjectName(QString::fromStdString("edt" + detail));
    r.seq->setObjectName(QString::fromStdString("edt" + seq));
    grid->addWidget(r.require, line, 0);
    grid->addWidget(r.detail, line, 1);
    grid->addWidget(r.seq, line++, 2);
    Rows.push_back(r);
  };
  section("Master Type Fields");
  for (int n = 1; n <= 4; ++n) addRow("ExMasYN" + std::to_string(n), "ExMasID" + std::to_string(n), "SeqM" + std::to_string(n), true);
  section("Date Type Fields");
  for (int n = 1; n <= 2; ++n) addRow("ExDateYN" + std::to_string(n), "ExDateHd" + std::to_string(n), "SeqD" + std::to_string(n), false);
  section("Other Fields");
  for (int n = 1; n <= 4; ++n) addRow("ExOthYN" + std::to_string(n), "ExOthHd" + std::to_string(n), "SeqO" + std::to_string(n), false);
  RequeryMasters();
  for (TRow& r : Rows) {
    // Any stored text other than exactly "Yes" shows as No.
    r.require->setCurrentText(item_.FieldByName(r.ynField) .AsString() == "Yes" ? "Yes" : "No");
    r.seq->setText(QString::fromStdString(item_.FieldByName(r.seqField).AsString()));
    if (auto* e = qobject_cast<QLineEdit*>(r.detail)) {
      e->setMaxLength(25);
      e->setText(QString::fromStdString(item_.FieldByName(r.detailField).AsString()));
      // textEdited and activated answer to the user only, so filling or clearing a box from code
      // writes nothing back. The handlers capture the row by value, with its widget pointers and
      // field names.
      connect(e, &QLineEdit::textEdited, this, [this, r](const QString& t) { Write(r.detailField, TValue{t.toStdString()}); });
    } else {
      auto* c = qobject_cast<QComboBox*>(r.detail);
      connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, r, c](int i) {
        const QVariant d = c->itemData(i);
        Write(r.detailField, d.isValid() ? TValue{d.toLongLong()} : TValue{});
      });
    }
    connect(r.require, QOverload<int>::of(&QComboBox::activated), this, [this, r] {
      Write(r.ynField, TValue{r.require->currentText().toStdString()});
      // The rules change the record, not the widgets, so the drop-downs are read again from it;
      // ShowAccess clears text boxes only.
      ClearUnusedCustomFields(item_);
      RequeryMasters();
      ShowAccess();
    });
    connect(r.seq, &QLineEdit::textEdited, this, [this, r](const QString& t) {
      bool ok = false;
      // " 2 " stores 2, while an empty box or "2a" stores an empty value.
      const long long v = t.trimmed().toLongLong(&ok);
      Write(r.seqField, ok ? TValue{v} : TValue{});
    });
  }
  ShowAccess();
}

// A record being browsed is put into edit first; one already in edit or insert keeps its state.
void TFormItemMasterSetup::Write(const std::string& field, const TValue& value) {
  if (item_.State() == TDataSetState::dsBrowse) item_.Edit();
  item_.FieldByName(field).SetValue(value);
}

void TFormItemMasterSetup::ShowAccess() {
  for (TRow& r : Rows) {
    const bool on = r.require->currentText() == "Yes";
    r.detail->setEnabled(on);
    r.seq->setEnabled(on);
    if (!on) {
      if (auto* e = qobject_cast<QLineEdit*>(r.detail)) e->clear();
      r.seq->clear();
    }
  }
}

void TFormItemMasterSetup::RequeryMasters() {
  for (TRow& r : Rows) {
    auto* c = qobject_cast<QComboBox*>(r.detail);
    if (!c) continue;
    c->clear();
    c->addItem(QString(), QVariant());
    MainConnections().Conn_Data.ForEachRow("SELECT mainID, Description FROM mst_FlexMas ORDER BY Description", {},
                                           [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                                             c->addItem(QString::fromStdString(ValueToString(row[1])),
                                                        QVariant(ValueToInteger(row[0])));
                                           });
    // findData gives -1 for a key no longer in the list, which max turns into 0, the blank first
    // entry.
    c->setCurrentIndex(std::max(0, c->findData(QVariant(item_.FieldByName(r.detailField).AsInteger()))));
  }
}

bool TFormItemMasterSetup::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Insert) {
    for (TRow& r : Rows)
      if (focusWidget() == r.detail && qobject_cast<QComboBox*>(r.detail)) {
        RunFormOnMain("TFormFlexMaster");
        // The drop-downs take in masters just added, and each selection comes back from the
        // record.
        RequeryMasters();
        return true;
      }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
