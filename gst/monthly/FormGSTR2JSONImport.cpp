/*
 * Takes a portal download from choice to storage in one dialog. Choosing a file fills the path box
 * and runs straight on into the load, which puts the file's items in qB2B and rebuilds the grid
 * from them; the import then hands those same items, not the path, to ImportGstr2Portal. ActImport
 * is the gate between the two halves: it is off at the start and during a load, and comes on only
 * when a load yields at least one item.
 */
#include "gst/monthly/FormGSTR2JSONImport.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "books/BookGridModel.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "masters/MasterImportDialogs.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// Shared by the model and SetUpGrid, so the order here is the order of the grid's columns:
// StateName, the sixth entry, is model column 5. The field names are the keys ShowItems fills, so
// a column renamed or added here needs the same change there.
constexpr TColumnDef kItemColumns[] = {
    {.field = "SrNo", .caption = "Sr.", .format = kWhole},
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "InvNo", .caption = "Inv.No.", .width = TWidth::Short},
    {.field = "InvDate", .caption = "Inv.Date", .format = kDate},
    {.field = "InvAmt", .caption = "Invoice Value", .format = kMoney},
    {.field = "StateName", .caption = "State", .width = TWidth::Name},
    {.field = "IsRC", .caption = "Reverse Charge ?", .width = TWidth::Code},
    {.field = "InvType", .caption = "Invoice Type", .width = TWidth::Name},
    {.field = "GSTRate", .caption = "GST Rate", .format = kTaxRate},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "Eli", .caption = "Eligibility", .width = TWidth::Code},
    {.field = "ITC_IGST", .caption = "ITC IGST", .format = kMoney},
    {.field = "ITC_CGST", .caption = "ITC CGST", .format = kMoney},
    {.field = "ITC_SGST", .caption = "ITC SGST", .format = kMoney},
    {.field = "ITC_Cess", .caption = "ITC Cess", .format = kMoney},
    {.field = "ChkSum", .caption = "Check Sum", .width = TWidth::Description},
};

}  // namespace

// The return is kept by reference, for its state names and for the import, so it must outlive the
// dialog.
TFormGSTR2_JSONImport::TFormGSTR2_JSONImport(QWidget* owner, TGstr2Return& gstr2)
    : T_FormCustomPlainDialogNew(owner), gstr2_(gstr2) {
  setObjectName("FormGSTR2_JSONImport");
  setWindowTitle("Import From JSON");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* top = new QGridLayout;
  auto* caption = new QLabel("JSON/ZIP File", cxGroupBox1);
  EditJSONFile = new QLineEdit(cxGroupBox1);
  EditJSONFile->setObjectName("EditJSONFile");
  EditJSONFile->setReadOnly(true);
  caption->setBuddy(EditJSONFile);
  btnB2B = new QPushButton("...", cxGroupBox1);
  btnB2B->setObjectName("btnB2B");
  btnB2B->setAccessibleName("Choose the file");
  btnB2B->setMaximumWidth(fontMetrics().horizontalAdvance("...") + 24);
  btnLoad = new QPushButton("Load Value", cxGroupBox1);
  btnLoad->setObjectName("btnLoad");
  auto* hint = new QLabel("Select GSTR-2/2A JSON", cxGroupBox1);
  top->addWidget(caption, 0, 0);
  top->addWidget(EditJSONFile, 0, 1);
  top->addWidget(btnB2B, 0, 2);
  top->addWidget(btnLoad, 0, 3);
  top->addWidget(hint, 1, 1);
  top->setColumnStretch(1, 1);
  layout->addLayout(top);
  cxPageControl1 = new QTabWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  cxGrid = new QTableView(cxPageControl1);
  cxGrid->setObjectName("cxGrid");
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxPageControl1->addTab(cxGrid, "B2B");
  layout->addWidget(cxPageControl1, 1);
  ActImport = AddBarAction("&Import", "btnImport", btnImport);
  connect(ActImport, &QAction::triggered, this, [this] { ActImportExecute(); });
  // The button follows its action through this connection, so code elsewhere switches only
  // ActImport. It has to be made before the action is first disabled below, or the button would
  // miss that change.
  connect(ActImport, &QAction::changed, btnImport, [this] { btnImport->setEnabled(ActImport->isEnabled()); });
  connect(btnB2B, &QPushButton::clicked, this, [this] { btnB2BClick(); });
  connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
  ActImport->setEnabled(false);
  // With qB2B still empty this gives the grid its columns and no rows.
  ShowItems();
  resize(1100, 520);
}

// Builds a new model from qB2B, so it has to run after every change to that list.
void TFormGSTR2_JSONImport::ShowItems() {
  const std::map<std::string, std::string>& states = gstr2_.States;
  // The lambda's reference binds to the map inside gstr2_, not to the local name, so it stays good
  // after this method returns. Assigning model_ destroys the previous model; the Qt view lets go
  // of a destroyed model by itself and gets the new one below.
  model_ = std::make_unique<TRowsGridModel<TGstr2PortalItem>>(
      kItemColumns, qB2B, [&states](const TGstr2PortalItem& r, TDataSet& d) {
        d["SrNo"].SetAsInteger(r.SrNo);
        d["GSTIN"].SetAsString(r.GSTIN);
        d["InvNo"].SetAsString(r.InvNo);
        d["InvDate"].SetAsDate(r.InvDate);
        d["InvAmt"].SetAsFloat(r.InvAmt);
        const auto state = states.find(r.StateID);
        // A state code missing from the map shows as a blank name.
        d["StateName"].SetAsString(state == states.end() ? std::string() : state->second);
        d["IsRC"].SetAsString(r.IsRC);
        d["InvType"].SetAsString(r.InvType);
        d["GSTRate"].SetAsFloat(r.GSTRate);
        d["TValue"].SetAsFloat(r.TValue);
        d["IGST"].SetAsFloat(r.IGST);
        d["CGST"].SetAsFloat(r.CGST);
        d["SGST"].SetAsFloat(r.SGST);
        d["Cess"].SetAsFloat(r.Cess);
        d["Eli"].SetAsString(r.Eli);
        d["ITC_IGST"].SetAsFloat(r.ITC_IGST);
        d["ITC_CGST"].SetAsFloat(r.ITC_CGST);
        d["ITC_SGST"].SetAsFloat(r.ITC_SGST);
        d["ITC_Cess"].SetAsFloat(r.ITC_Cess);
        d["ChkSum"].SetAsString(r.ChkSum);
      });
  cxGrid->setModel(model_.get());
  SetUpGrid(cxGrid, kItemColumns);
}

// The path is cleared before the choice, so cancelling leaves the box empty, while items loaded
// earlier stay listed and importable.
void TFormGSTR2_JSONImport::btnB2BClick() {
  EditJSONFile->clear();
  const std::filesystem::path file =
      ChooseImportWorkbook(this, "Select GSTR-2/2A JSON", "JSON Files (*.JSON *.json *.Zip *.zip *.ZIP)");
  if (file.empty()) return;
  EditJSONFile->setText(QString::fromStdString(file.string()));
  btnLoadClick();
}

void TFormGSTR2_JSONImport::btnLoadClick() {
  const std::string path = EditJSONFile->text().toStdString();
  // The test is case-sensitive: GSTR2A_052019.json passes. An empty box fails it too, so Load
  // Value without a file ends here.
  if (path.find("R2") == std::string::npos) {
    ShowMessage(kNotGstr2PortalFile);
    return;
  }
  // Any answer but OK keeps the items of the previous load.
  if (MessageDlg("Sure To Load data", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  btnLoad->setEnabled(false);
  ActImport->setEnabled(false);
  // The old items go before the new file is read, so after a refusal the list is empty and the
  // import stays off.
  qB2B.clear();
  TGstr2PortalLoad load = LoadGstr2PortalFile(path, FirmGSTIN);
  if (!load.refusal.empty()) {
    MessageDlg(load.refusal, TMsgDlgType::mtWarning, mbOK);
  } else {
    qB2B = std::move(load.items);
    ShowMessage(qB2B.empty() ? "No Data Load" : "Successfully Data Load");
    // Asks qB2B, since load.items has been moved from.
    ActImport->setEnabled(!qB2B.empty());
  }
  ShowItems();
  btnLoad->setEnabled(true);
  activateWindow();  // the keyboard comes back from the boxes
}

// An error is shown and the dialog stays open with its items, so the import can be tried again;
// only success closes it as accepted. The catch also keeps exceptions from passing through Qt's
// event loop, which does not support them.
void TFormGSTR2_JSONImport::ActImportExecute() {
  try {
    ImportGstr2Portal(MainConnections().Conn_Data, gstr2_, qB2B);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage("Successfully Import");
  accept();
}

}  // namespace tarn
