/*
 * Common ground for documents made of goods lines, each with an item, a type and an issue or
 * receive side. The constructor opens the item and type lookups and hooks handlers to the line's
 * fields; SetUpLines, called by the derived form, then puts the matching editors into the grid.
 * After that the form follows focus and keys: entering an empty grid starts a line, leaving it
 * takes over the typed one, and Insert opens the item master. Derived forms share qDetail and
 * cxGrid1 with this code.
 */
#include "documents/ItemLinesForm.h"

#include <QApplication>
#include <QKeyEvent>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/LineDelegates.h"
#include "documents/ProductionRules.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TItemLinesForm::TItemLinesForm(QWidget* owner) : T_FormCustomDetailNew(owner) {
  for (TQuery* q : {&qItem, &qType}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  qItem.SetSQL(
      "SELECT mainID, ItemName, PurcRate, SaleRate FROM mst_Item WHERE FirmID = :FirmID AND ItemTypeID = 'Goods'"
      " ORDER BY ItemName, mainID");
  qItem.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qItem.Open();
  qType.SetSQL("SELECT mainID, Description, Code FROM mst_General WHERE Type = 7 ORDER BY mainID");
  qType.Open();
  // The handlers sit on the fields of the opened query, so they are attached after opening and not
  // here in the constructor.
  RunAfterBase(qDetail.AfterOpen, [this] {
    qDetail.FieldByName("TypeID").OnChange = [this](TField&) { LineTypeChanged(); };
    qDetail.FieldByName("IR").OnChange = [this](TField&) { LineSideChanged(); };
    qDetail.FieldByName("ItemID").OnChange = [this](TField&) { LineItemChanged(); };
    for (const char* f : {"Qty", "Rate"})
      if (TField* field = qDetail.FindField(f)) field->OnChange = [this](TField&) { LineFigureChanged(); };
  });
  // The signal reports focus changes of the whole application, which is why FocusChanged first
  // checks that this form is visible. With this as context, Qt drops the connection when the form
  // is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

TItemLinesForm::~TItemLinesForm() { ReleaseLineGrid(this, cxGrid1, DetailModel()); }

std::string TItemLinesForm::TypeCode(long long typeID) {
  if (typeID <= 0 || !qType.Active()) return {};
  for (int i = 0; i < qType.RecordCount(); ++i) {
    // The positions follow the SELECT of qType: 0 is mainID, 1 Description, 2 Code. Reordering
    // that list would break this lookup and the type choices in SetUpLines.
    const auto& row = qType.RowValues(qType.BookmarkAt(i));
    if (ValueToInteger(row[0]) == typeID) return ValueToString(row[2]);
  }
  return {};
}

void TItemLinesForm::SetUpLines(std::span<const TColumnDef> columns, std::initializer_list<const char*> readOnly) {
  SetUpGrid(cxGrid1, columns);
  readOnly_.assign(readOnly.begin(), readOnly.end());
  std::vector<std::pair<std::string, std::string>> types;
  for (int i = 0; i < qType.RecordCount(); ++i) {
    const auto& row = qType.RowValues(qType.BookmarkAt(i));
    types.emplace_back(ValueToString(row[0]), ValueToString(row[1]));
  }
  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  typeDelegate_ = new TLookupDelegate(std::move(types), this);
  sideDelegate_ = new TLookupDelegate({{kIssue, kIssue}, {kReceive, kReceive}}, this);
  // A field's index in qDetail serves as its grid column, an equation LineTypable relies on as
  // well.
  auto column = [this](const char* f) { return static_cast<int>(qDetail.FieldByName(f).Index()); };
  cxGrid1->setItemDelegateForColumn(column("ItemID"), itemDelegate_);
  cxGrid1->setItemDelegateForColumn(column("TypeID"), typeDelegate_);
  cxGrid1->setItemDelegateForColumn(column("IR"), sideDelegate_);
  // Figures the lines compute are shown, never typed.
  auto* computed = new TReadOnlyDelegate(this);
  // This runs last because a column keeps one delegate, and the read-only one has to win.
  for (const char* f : readOnly) cxGrid1->setItemDelegateForColumn(column(f), computed);
}

void TItemLinesForm::LineTypeChanged() {
  TField& side = qDetail.FieldByName("IR");
  const std::string set = SideOfType(TypeCode(qDetail.FieldByName("TypeID").AsInteger()), side.AsString());
  // Writing only a different side keeps the IR field's change handler from running for nothing.
  if (set != side.AsString()) side.SetAsString(set);
}

bool TItemLinesForm::InLines(const QWidget* w) const { return InGrid(cxGrid1, w); }

// The keyboard skips hidden columns and those passed to SetUpLines as read-only, whose names are
// compared without regard to case.
bool TItemLinesForm::LineTypable(int column) {
  if (cxGrid1->isColumnHidden(column) || !qDetail.Active()) return false;
  const std::string& name = qDetail.Fields(static_cast<size_t>(column)).FieldName();
  for (const std::string& r : readOnly_)
    if (CompareTextNoCase(r, name) == 0) return false;
  return true;
}

void TItemLinesForm::NextLineCell() {
  NextGridCell(cxGrid1, qDetail, [this](int column) { return LineTypable(column); });
}

void TItemLinesForm::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || !lblInsert) return;
  ShowInsertHint(lblInsert, now, std::span<const QWidget* const>(hintLookups_), cxGrid1);
  const bool inLines = InLines(now), wasInLines = InLines(old);
  if (inLines && !wasInLines) {
    // A voucher without lines starts its first one at once.
    if (ProcessTabShowing() && qMain.Active() && qMain.State() != TDataSetState::dsBrowse && qDetail.Active() &&
        qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse)
      qDetail.Append();
  } else if (wasInLines && now && !inLines && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

void TItemLinesForm::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    QWidget* focus = focusWidget();
    // The derived form is asked first, then the lines get the item master, and only what is left
    // reaches the base class's insert.
    if (InsertOnLookup(focus)) return;
    if (InLines(focus)) {
      RunFormOnMain("TFormItemMaster");
      // The lookup is read again so that items added or renamed in the master can be chosen at
      // once.
      qItem.Requery();
      return;
    }
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TItemLinesForm::eventFilter(QObject* watched, QEvent* event) {
  // Qt does not support exceptions passing through its event delivery, so the abort has to end
  // here. Returning true also stops the key from being handled further.
  try {
    if (LineGridKey(cxGrid1, watched, event, true, [this] { NextLineCell(); }))
      return true;
  } catch (const EAbort&) {
    return true;  // the line's refusal was told; it stays as typed
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

}  // namespace tarn
