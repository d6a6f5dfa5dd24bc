/*
 * Sets up the formula screen on top of the item lines form: a name in trn_FM and its lines in
 * trn_FMDtl. The constructor gives the queries their SQL before FormCreate runs, and sets up the
 * grids and the quantity sum after it. Saving and deleting go through overrides that first apply
 * the formula's own refusals and then hand over to the base class.
 */
#include "documents/FormulaForm.h"

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/ProductionRules.h"
#include "documents/SaleBillChecks.h"
#include "framework/FormRegistry.h"
#include "framework/HeaderFields.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormFormula* FormFormula = nullptr;

namespace {

constexpr THeaderField kHeader[] = {
    {.name = "EditFormulaName", .caption = "Formula Name", .field = "FormulaName", .width = TWidth::Description,
     .maxLength = 50, .upperCase = true},
    {.name = "lblInsert", .box = TBox::Text, .at = TAt::Beside},
};
constexpr TColumnDef kList[] = {{.field = "FormulaName", .caption = "Formula Name", .width = TWidth::Description}};
constexpr TColumnDef kLines[] = {
    {.field = "ItemID", .caption = "Item Name", .width = TWidth::Description},
    {.field = "TypeID", .caption = "Type", .width = TWidth::Choice},
    {.field = "IR", .caption = "I/R", .width = TWidth::Code},
    {.field = "Qty", .caption = "Qty", .format = kQuantity},
};
// One sum of every line's quantity, in whole units.
constexpr TFormat kWholeQuantity{TFigure::Quantity, "0"};
constexpr TColumnSum kQtySum[] = {{.field = "Qty", .name = "EditTotQty", .format = &kWholeQuantity}};

}  // namespace

TFormFormula::TFormFormula(QWidget* owner) : TItemLinesForm(owner) {
  setObjectName("FormFormula");
  setWindowTitle("Formula Master");
  qMainList.SetSQL("SELECT mainID, FormulaName FROM trn_FM ORDER BY FormulaName, mainID");
  qMain.SetSQL("SELECT * FROM trn_FM WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_FM");
  qDetail.SetSQL("SELECT ItemID, TypeID, IR, Qty, mainID, ParentID FROM trn_FMDtl WHERE ParentID = :ParentID"
                 " ORDER BY mainID");
  qDetail.SetUpdateTable("trn_FMDtl");
  // Each line is checked when it is posted, by the code of its type together with its side.
  qDetail.BeforePost = [this](TDataSet& ds) {
    const std::string m =
        FormulaLineRefusal(TypeCode(ds.FieldByName("TypeID").AsInteger()), ds.FieldByName("IR").AsString());
    StopOn(m);
  };
  const THeaderBoxes header = LayOutFields(cxGroupBox3, qMain, kHeader, 1);
  EditFormulaName = header.Box<TDBEdit>("EditFormulaName");
  lblInsert = header.Box<QLabel>("lblInsert");
  lblInsert->setText("Press Insert for Add/Edit/Delete");
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();
  setTabOrder(EditFormulaName, cxGrid1);
  FormCreate();
  SetUpGrid(cxGridList, kList);
  SetUpGrid(_GridList, kList);
  // SetUpLines finds columns by their field names in qDetail, so it has to follow the query's
  // setup. The empty list means no column is computed.
  SetUpLines(kLines, {});
  EditTotQty = AddLineSums(*this, kQtySum)->Total("Qty");
  cxGroupBox7->hide();  // a formula has no totals of its own
}

bool TFormFormula::InsertOnLookup(QWidget*) {
  // Insert anywhere on the formula opens the goods: a formula has no other master.
  RunFormOnMain("TFormItemMaster");
  qItem.Requery();
  // True tells the caller that Insert has been dealt with, so its other insert actions are
  // skipped.
  return true;
}

void TFormFormula::qMainBeforePost() {
  // The open cell is closed first, so that its value is in the line before lines are counted.
  cxGrid1->EndCellEdit(true);
  // A first line still being entered counts if something was typed into it; one merely started by
  // entering the grid does not.
  const bool typed = qDetail.State() == TDataSetState::dsInsert && qDetail.Modified();
  if (qDetail.RecordCount() == 0 && !typed) StopOn(kItemDetailMissing);
  TItemLinesForm::qMainBeforePost();
}

void TFormFormula::AskBeforeDelete() {
  // The use check comes before the base class's step, so a formula in use is refused there.
  if (FormulaInUse(*data_, qMain.FieldByName("mainID").AsInteger())) StopOn(kFormulaInUse);
  TItemLinesForm::AskBeforeDelete();
}

}  // namespace tarn
