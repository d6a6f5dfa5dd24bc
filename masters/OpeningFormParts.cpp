/*
 * Sets up the parts common to the opening forms. PrepareOpeningForm only assigns statements and
 * parameters and opens neither query, so that is left to the form.
 */
#include "masters/OpeningFormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/GlobalVarUnit.h"

namespace tarn {

void PrepareOpeningForm(T_FormCustomMasterNew& form, const std::string& listSQL, const std::string& recordSQL,
                        const std::string& table) {
  form.qMainList.SetSQL(listSQL);
  form.qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  form.qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  form.qMain.SetSQL(recordSQL);
  form.qMain.SetUpdateTable(table);
  form.qMain.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  // No row is chosen yet; 0 holds the place until the form sets the key of the one opened.
  form.qMain.SetParam("mainID", TValue{0LL});
  // Nothing is added or deleted here: the rows are the firm's accounts or items.
  for (QWidget* w : std::initializer_list<QWidget*>{form.btnNew, form.btnDelete, form._lblInsert}) w->hide();
  // Hiding the buttons leaves the actions as they are; an invisible QAction cannot be chosen by
  // its shortcut either.
  form.ActAdd->setVisible(false);
  form.actDelete->setVisible(false);
}

QLineEdit* ShownBox(QWidget* parent, const char* name, bool figure) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  // Read-only alone would still let Tab stop here.
  box->setFocusPolicy(Qt::NoFocus);
  if (figure) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(130);
  } else {
    box->setMinimumWidth(320);
  }
  return box;
}

double ListTotal(TDataSet& list, const std::string& field) {
  TField* f = list.Active() ? list.FindField(field) : nullptr;
  if (!f) return 0;
  double total = 0;
  // Adds the plain values without rounding: 5000 and 2500 give 7500.
  for (int i = 0; i < list.RecordCount(); ++i) total += ValueToDouble(list.RowValues(list.BookmarkAt(i))[f->Index()]);
  return total;
}

TGridTotals* AddListTotals(T_FormCustomMasterNew& form) {
  auto* totals = new TGridTotals(form.cxGridList, "Total", form.cxGroupBox2);
  // The cast is unchecked, so the group box must have a QVBoxLayout. The box then owns the totals,
  // and the caller must not delete them.
  static_cast<QVBoxLayout*>(form.cxGroupBox2->layout())->addWidget(totals);
  return totals;
}

}  // namespace tarn
