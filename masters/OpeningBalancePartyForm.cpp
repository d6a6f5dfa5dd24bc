#include "masters/OpeningBalancePartyForm.h"

#include <QFormLayout>
#include <QHeaderView>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "masters/FormRunner.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/MasterImportDialogs.h"
#include "masters/OpeningBalanceRules.h"
#include "masters/OpeningFormParts.h"

namespace tarn {

TFormOpeningBalance_Party* FormOpeningBalance_Party = nullptr;

TFormOpeningBalance_Party::TFormOpeningBalance_Party(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormOpeningBalance_Party");
  setWindowTitle("Opening Balance (Account)");
  PrepareOpeningForm(*this, PartyOpeningListSQL(),
                     "SELECT * FROM mst_PartyOp WHERE PartyID = :mainID AND FinYearID = :FinYearID", "mst_PartyOp");
  SetDisplayFormats(qMain, {{"Opening", "0.00"}});
  SetDisplayFormats(qMainList, {{"Debit;Credit", "0.00"}});
  qMain.AfterOpen = [](TDataSet& ds) {
    ds["Opening"].SetDisplayLabel("Opening Balance");
    ds["DrCr"].SetDisplayLabel("Dr/Cr");
    ds["DrCr"].SetRequired(true);
  };
  qMainList.AfterOpen = [](TDataSet& ds) {
    ds["mainID"].SetDisplayLabel("Code");
    ds["PartyName"].SetDisplayLabel("Account Name");
    ds["MainGroup"].SetDisplayLabel("Group");
  };

  ActExport = new QAction("E&xport", this);
  ActImport = new QAction("&Import", this);
  for (QAction* a : {ActExport, ActImport}) addAction(a);
  btnExport = AddListBarButton(cxGroupBox1, ActExport, "btnExport");
  btnImport = AddListBarButton(cxGroupBox1, ActImport, "btnImport");
  connect(ActExport, &QAction::triggered, this, [this] { ExportOpenings(); });
  connect(ActImport, &QAction::triggered, this, [this] { ImportOpenings(); });

  EditTotalDebit = ShownBox(cxGroupBox2, "EditTotalDebit", true);
  EditTotalCredit = ShownBox(cxGroupBox2, "EditTotalCredit", true);
  AddListTotals(*this, {EditTotalDebit, EditTotalCredit});

  auto* form = new QFormLayout(cxGroupBox3);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  EditPartyName = ShownBox(cxGroupBox3, "EditPartyName", false);
  EditOpening = new TDBEdit(qMain, "Opening", cxGroupBox3);
  EditOpening->setObjectName("EditOpening");
  TakeNumbersOnly(EditOpening, 2);
  SetBoxChars(EditOpening, TBoxChars::Amount);
  cmbDrCr = new TBoundComboBox(qMain, "DrCr", cxGroupBox3);
  cmbDrCr->setObjectName("cmbDrCr");
  cmbDrCr->SetChoices({{"Dr", TValue{std::string("Dr")}}, {"Cr", TValue{std::string("Cr")}}});
  form->addRow("Account Name", EditPartyName);
  form->addRow("Opening Balance", EditOpening);
  form->addRow("Dr/Cr", cmbDrCr);

  FormCreate();
  KeepColumnsShown(cxGridList, qMainList, {"PartyName", "CityName", "MainGroup", "Debit", "Credit"}, "PartyName");
  qMainList.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

void TFormOpeningBalance_Party::ShowTotals() {
  const double debit = ListTotal(qMainList, "Debit"), credit = ListTotal(qMainList, "Credit");
  EditTotalDebit->setText(QString::fromStdString(FormatFloat("0.00", debit)));
  EditTotalCredit->setText(QString::fromStdString(FormatFloat("0.00", credit)));
}

void TFormOpeningBalance_Party::actEditExecute() {
  if (qMainList.Active() && !qMainList.IsEmpty()) {
    // The account's opening row is there from its first opening on.
    EnsurePartyOpening(*data_, qMainList["mainID"].AsInteger(), CurrentFinYearID);
    EditPartyName->setText(QString::fromStdString(qMainList["PartyName"].AsString()));
  }
  T_FormCustomMasterNew::actEditExecute();
}

void TFormOpeningBalance_Party::ExportOpenings() {
  // The code goes first (it is the list's first column): the import finds each account by it.
  const int code = static_cast<int>(qMainList["mainID"].Index());
  cxGridList->setColumnHidden(code, false);
  struct THideAgain {
    QTableView* grid;
    int column;
    ~THideAgain() { grid->setColumnHidden(column, true); }
  } hide{cxGridList, code};
  ExportGridToExcel(kOpeningBalanceSheet, *cxGridList);
}

void TFormOpeningBalance_Party::ImportOpenings() {
  TPartyOpeningImport import(*data_, CurrentFirmID, CurrentFinYearID);
  TWorkbookImportSteps steps;
  steps.question = kImportExportedQuestion;
  steps.sheetName = kOpeningBalanceSheet;
  steps.import = [&import](const TSheetRows& sheet) { return import.Import(sheet); };
  if (!RunWorkbookImport(this, steps)) return;
  qMainList.Requery();
  IsSaved = true;
}

void RegisterOpeningBalancePartyRunner() {
  RegisterModalFormRunner("TFormOpeningBalance_Party", FormOpeningBalance_Party);
}

}  // namespace tarn
