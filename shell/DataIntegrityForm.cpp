#include "shell/DataIntegrityForm.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "data/DataIntegrity.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormDataIntegrity::TFormDataIntegrity(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormDataIntegrity");
  setWindowTitle("Data Integrity");
  resize(640, 360);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  qList = new QStandardItemModel(0, 2, this);
  qList->setHorizontalHeaderLabels({"Code", "Description"});
  Grid = new QTableView(cxGroupBox1);
  Grid->setObjectName("Grid");
  Grid->setModel(qList);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setColumnWidth(0, 80);
  layout->addWidget(Grid);
  connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { qListAfterScroll(); });

  ActCheck = AddBarAction("Chec&k", "btnCheck", btnCheck);
  ActRepair = AddBarAction("&Repair (All)", "btnRepair", btnRepair);
  ActRepailSingle = AddBarAction("Repair (Selected)", "btnRepairSingle", btnRepairSingle);
  connect(ActCheck, &QAction::triggered, this, [this] { ActCheckExecute(); });
  connect(ActRepair, &QAction::triggered, this, [this] { ActRepairExecute(); });
  connect(ActRepailSingle, &QAction::triggered, this, [this] { ActRepailSingleExecute(); });
  ActRepair->setEnabled(false);
  btnCheck->setFocus();
}

std::string TFormDataIntegrity::CodeAt(int row) const {
  if (row < 0 || row >= qList->rowCount()) return "";
  return qList->item(row, 0)->text().toStdString();
}

void TFormDataIntegrity::AddFinding(const std::string& code, const std::string& name) {
  qList->appendRow({new QStandardItem(QString::fromStdString(code)), new QStandardItem(QString::fromStdString(name))});
  Grid->setCurrentIndex(qList->index(qList->rowCount() - 1, 0));
}

void TFormDataIntegrity::ActCheckExecute() {
  qList->removeRows(0, qList->rowCount());
  try {
    for (const auto& f : CheckDataIntegrity(MainConnections().Conn_Data, CurrentFinYearID)) AddFinding(f.code, f.name);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ActRepair->setEnabled(qList->rowCount() > 0);
  if (qList->rowCount() == 0) ShowMessage("Mismatch data not exists");
}

bool TFormDataIntegrity::RepairFinding(int row) {
  return RepairIntegrityFinding(MainConnections().Conn_Data, CodeAt(row));
}

void TFormDataIntegrity::ActRepairExecute() {
  try {
    for (int row = 0; row < qList->rowCount();) {
      if (RepairFinding(row))
        qList->removeRow(row);
      else
        ++row;
    }
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage("Successfully Repaired...");
  ActCheckExecute();
  if (qList->rowCount() > 0) ShowMessage("Please below data repair manually");
}

void TFormDataIntegrity::ActRepailSingleExecute() {
  const int row = Grid->currentIndex().row();
  if (CodeAt(row).empty()) return;
  try {
    if (RepairFinding(row)) qList->removeRow(row);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TFormDataIntegrity::qListAfterScroll() { ActRepair->setEnabled(!CodeAt(Grid->currentIndex().row()).empty()); }

}  // namespace tarn
