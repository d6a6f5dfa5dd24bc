/*
 * Edits the opening balance of one account at a time, as an amount with its Dr or Cr side, from a
 * list that shows debits and credits in separate columns with their totals. Choosing an account
 * first makes sure its row for the year exists, then the base form opens it in qMain. All openings
 * can also go out to a worksheet and come back from it, matched by the account code. The import
 * bypasses qMain, so it reloads the list and marks the form as saved itself.
 */
#include "masters/OpeningBalancePartyForm.h"

#include <QHeaderView>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/HeaderFields.h"
#include "masters/FormRunner.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/MasterImportDialogs.h"
#include "masters/OpeningBalanceRules.h"
#include "masters/OpeningFormParts.h"

namespace tarn {

TFormOpeningBalance_Party* FormOpeningBalance_Party = nullptr;

namespace {

// The list: the code goes out with the export only.
const TColumnDef kListColumns[] = {
    {.field = "mainID", .caption = "Code", .hidden = true},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "CityName", .caption = "City Name"},
    {.field = "MainGroup", .caption = "Group"},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
};
// The amount and its side are two fields of one row. The account's name is not in that row, so its
// box is made by the constructor and filled by actEditExecute.
const THeaderField kOpeningFields[] = {
    {.name = "EditPartyName", .caption = "Account Name", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditOpening", .caption = "Opening Balance", .field = "Opening", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "cmbDrCr", .caption = "Dr/Cr", .field = "DrCr", .box = TBox::Combo, .width = TWidth::Code},
};

}  // namespace

TFormOpeningBalance_Party::TFormOpeningBalance_Party(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormOpeningBalance_Party");
  setWindowTitle("Opening Balance (Account)");
  PrepareOpeningForm(*this, PartyOpeningListSQL(),
                     "SELECT * FROM mst_PartyOp WHERE PartyID = :mainID AND FinYearID = :FinYearID", "mst_PartyOp");
  // Set on each opening of the query, when its fields are there to be labelled. An opening without
  // its side could not be told as debit or credit, so DrCr is required.
  qMain.AfterOpen = [](TDataSet& ds) {
    ds["Opening"].SetDisplayLabel("Opening Balance");
    ds["DrCr"].SetDisplayLabel("Dr/Cr");
    ds["DrCr"].SetRequired(true);
  };

  ActExport = new QAction("E&xport", this);
  ActImport = new QAction("&Import", this);
  for (QAction* a : {ActExport, ActImport}) addAction(a);
  btnExport = AddListBarButton(cxGroupBox1, ActExport, "btnExport");
  btnImport = AddListBarButton(cxGroupBox1, ActImport, "btnImport");
  connect(ActExport, &QAction::triggered, this, [this] { ExportOpenings(); });
  connect(ActImport, &QAction::triggered, this, [this] { ImportOpenings(); });

  totals_ = AddListTotals(*this);
  EditTotalDebit = totals_->AddTotal("Debit", "EditTotalDebit");
  EditTotalCredit = totals_->AddTotal("Credit", "EditTotalCredit");

  QWidget* fields = FieldsPanelAtTop(cxGroupBox3);
  EditPartyName = ShownBox(nullptr, "EditPartyName", false);
  const THeaderBoxes boxes = LayOutFields(fields, qMain, kOpeningFields, 1, TFill::Across,
                                          {{"EditPartyName", EditPartyName}});
  EditOpening = boxes.Box<TDBEdit>("EditOpening");
  TakeNumbersOnly(EditOpening, 2);
  cmbDrCr = boxes.Box<TBoundComboBox>("cmbDrCr");
  cmbDrCr->SetChoices({{"Dr", TValue{std::string("Dr")}}, {"Cr", TValue{std::string("Cr")}}});

  FormCreate();
  SetUpGrid(cxGridList, kListColumns);
  // Later changes of the list refresh the totals through the observer; the direct call gives the
  // first figures.
  qMainList.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

void TFormOpeningBalance_Party::ShowTotals() {
  totals_->ShowTotal("Debit", ListTotal(qMainList, "Debit"));
  totals_->ShowTotal("Credit", ListTotal(qMainList, "Credit"));
}

// The opening row is made before the base runs, because qMain selects by account and year and
// would otherwise come up empty for an account without an opening. On an empty list only the base
// acts.
void TFormOpeningBalance_Party::actEditExecute() {
  if (qMainList.Active() && !qMainList.IsEmpty()) {
    // The account's opening row is there from its first opening on.
    EnsurePartyOpening(*data_, qMainList["mainID"].AsInteger(), CurrentFinYearID);
    EditPartyName->setText(QString::fromStdString(qMainList["PartyName"].AsString()));
  }
  T_FormCustomMasterNew::actEditExecute();
}

// Opens an account by its code, going through the edit action as if the user had chosen it from
// the list. Nothing happens if the code is not in the list. The code is widened to long long for
// the lookup value.
void TFormOpeningBalance_Party::OpenOnRecord(int partyID) {
  if (qMainList.Active() && qMainList.Locate("mainID", {TValue{static_cast<long long>(partyID)}})) actEdit->trigger();
}

void TFormOpeningBalance_Party::ExportOpenings() {
  // The code goes first (it is the list's first column): the import finds each account by it.
  ShowGridColumn(cxGridList, "mainID", true);
  // The destructor hides the code column again however the export ends, by return or by exception.
  struct THideAgain {
    QTableView* grid;
    ~THideAgain() { ShowGridColumn(grid, "mainID", false); }
  } hide{cxGridList};
  ExportGridToExcel(kOpeningBalanceSheet, *cxGridList);
}

void TFormOpeningBalance_Party::ImportOpenings() {
  // The step below holds this object by reference, so it has to live until the run is over.
  TPartyOpeningImport import(*data_, CurrentFirmID, CurrentFinYearID);
  TWorkbookImportSteps steps;
  steps.question = kImportExportedQuestion;
  // The same sheet name as the export writes, so an exported workbook can be read straight back.
  steps.sheetName = kOpeningBalanceSheet;
  steps.import = [&import](const TSheetRows& sheet) { return import.Import(sheet); };
  steps.wait = true;
  // When the run reports false, the list and the saved mark are left as they were.
  if (!RunWorkbookImport(this, steps)) return;
  qMainList.Requery();
  IsSaved = true;
}

void RegisterOpeningBalancePartyRunner() {
  RegisterModalFormRunner("TFormOpeningBalance_Party", FormOpeningBalance_Party);
}

}  // namespace tarn
