/*
 * Builds the two forms that show the GSTR-2 rows downloaded from the portal, one for invoices and
 * one for credit and debit notes. A shared base takes the table names, header boxes and list
 * columns from ShapeOf, opens the lookups, lays out the controls and hooks the datasets; each form
 * then adds its own choices, checks and totals. Edits are guarded in the datasets' Before hooks,
 * where Refuse shows a message and throws EAbort. Entering the line grid leads through the event
 * filter to LinesEntered, which asks the form for a missing header value before it starts a line.
 * On invoices a changed rate or value flows on into the taxes and then the credits.
 */
#include "gst/monthly/FormGSTR2Dept.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "gst/monthly/FormGSTR2.h"
#include "masters/FormRunner.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

// The runners registered at the end of the file are handed these two pointers.
TFormGSTR2_DeptB2B* FormGSTR2_DeptB2B = nullptr;
TFormGSTR2_DeptCnDn* FormGSTR2_DeptCnDn = nullptr;

namespace {

// The boxes are looked up later by these name strings, case included (CmbState but cmbType), so a
// rename here must be made in the constructors too. The order of the entries is also the tab
// order.
const THeaderField kInvoiceHeader[] = {
    {.name = "cmbType", .caption = "Bill Type", .field = "InvTypeID", .box = TBox::Combo, .width = TWidth::Name},
    {.name = "EditGSTIN", .caption = "GSTIN", .field = "GSTIN", .width = TWidth::Gstin, .upperCase = true},
    {.name = "EditInvNo", .caption = "Inv.No.", .field = "InvNo", .width = TWidth::Number, .maxLength = 16,
     .upperCase = true},
    {.name = "EditInvDt", .caption = "Inv.Date", .field = "InvDt", .box = TBox::Date},
    {.name = "EditInvAmt", .caption = "Inv.Amount", .field = "InvAmt", .width = TWidth::Amount, .format = kMoney},
    {.name = "CmbState", .caption = "State", .field = "StateID", .box = TBox::Combo, .width = TWidth::Name},
    {.name = "cmbRCharge", .caption = "Reverse Charge ?", .field = "IsRCharge", .box = TBox::Combo,
     .width = TWidth::Short},
};
// EditGSTIN and cmbType must stay in this table: the base constructor looks up cmbType for both
// registers, and the notes form keeps a pointer to EditGSTIN.
const THeaderField kNoteHeader[] = {
    {.name = "EditGSTIN", .caption = "GSTIN", .field = "GSTIN", .width = TWidth::Gstin, .upperCase = true},
    {.name = "cmbType", .caption = "Note Type", .field = "NoteTypeID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditVouNo", .caption = "Voucher No.", .field = "VouNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "EditVouDt", .caption = "Voucher Date", .field = "VouDt", .box = TBox::BlankDate},
    {.name = "EditInvNo", .caption = "Inv.No.", .field = "InvNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "EditInvDt", .caption = "Inv.Date", .field = "InvDt", .box = TBox::BlankDate},
    {.name = "EditInvAmt", .caption = "Note Value", .field = "InvAmt", .width = TWidth::Amount, .format = kMoney},
    {.name = "cmbReason", .caption = "Reason for Issuing Note", .field = "RetReason", .box = TBox::Combo,
     .width = TWidth::Name},
    {.name = "cmbPreGST", .caption = "Pre-GST Regime ?", .field = "IsPreGST", .box = TBox::Combo,
     .width = TWidth::Short},
};

// Both list tables need InvAmt, because the list total is summed and shown under that field name.
const TColumnDef kInvoiceList[] = {
    {.field = "InvTypeID", .caption = "Type", .width = TWidth::Code},
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "InvNo", .caption = "Inv.No.", .width = TWidth::Number},
    {.field = "InvDt", .caption = "Inv.Date", .format = kDate},
    {.field = "InvAmt", .caption = "Amount", .format = kMoney},
};
const TColumnDef kNoteList[] = {
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "IsPreGST", .caption = "Pre-GST", .width = TWidth::Short},
    {.field = "VouNo", .caption = "Voucher No.", .width = TWidth::Number},
    {.field = "VouDt", .caption = "Voucher Date", .format = kDate},
    {.field = "InvNo", .caption = "Inv.No.", .width = TWidth::Number},
    {.field = "InvDt", .caption = "Inv.Date", .format = kDate},
    {.field = "InvAmt", .caption = "Amount", .format = kMoney},
};
// The same rate lines on both registers.
const TColumnDef kLines[] = {
    {.field = "Rate", .caption = "Rate", .format = kTaxRate},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "ElgTypeID", .caption = "Eligibility", .width = TWidth::Choice},
    {.field = "ITC_IGST", .caption = "IGST (ITC)", .format = kMoney},
    {.field = "ITC_CGST", .caption = "CGST (ITC)", .format = kMoney},
    {.field = "ITC_SGST", .caption = "SGST (ITC)", .format = kMoney},
    {.field = "ITC_Cess", .caption = "Cess (ITC)", .format = kMoney},
};
// The same five names are given to TotalsIn in the notes constructor; a field added here needs its
// box made there.
constexpr const char* kNoteLineTotals[] = {"TValue", "IGST", "CGST", "SGST", "Cess"};

// What differs between the two registers. The spans and name pointers refer to static data, so a
// shape can be returned and copied without owning anything.
struct TRegisterShape {
  const char* header;
  const char* lines;
  int generalType;  // the mst_General codes of the document's type
  std::span<const THeaderField> headerFields;
  std::span<const TColumnDef> listColumns;
};

// Any kind other than Invoices gets the shape of the notes, so a further register would need its
// own branch here.
TRegisterShape ShapeOf(TPortalRegister kind) {
  if (kind == TPortalRegister::Invoices) return {"D2_B2B", "D2_B2BDtl", 1, kInvoiceHeader, kInvoiceList};
  return {"D2_CDN", "D2_CDNDtl", 5, kNoteHeader, kNoteList};
}

// Copies a lookup into text and value pairs for a combo box. It moves the query's cursor and
// leaves it at the end, and an empty lookup gives an empty list.
std::vector<std::pair<std::string, TValue>> Choices(TQuery& q, const char* text, const char* value) {
  std::vector<std::pair<std::string, TValue>> out;
  for (q.First(); !q.Eof(); q.Next()) out.emplace_back(q[text].AsString(), q[value].Value());
  return out;
}

// The text shown is also the value stored: picking "Yes" writes the string "Yes", not a number or
// a boolean.
std::vector<std::pair<std::string, TValue>> Fixed(std::initializer_list<const char*> texts) {
  std::vector<std::pair<std::string, TValue>> out;
  for (const char* t : texts) out.emplace_back(t, TValue{std::string(t)});
  return out;
}

// The parameters are set after the SQL that names them and before Open, which runs the query with
// them.
void OpenLookup(TQuery& q, TConnection* data, const std::string& sql, const TParams& params = {}) {
  q.SetConnection(data);
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  q.SetSQL(sql);
  for (const auto& [name, value] : params) q.SetParam(name, value);
  q.Open();
}

// The sum of a field over the dataset's rows.
double SumOf(TDataSet& ds, const std::string& field) {
  // A closed dataset or an unknown field sums to 0, so the totals can be asked for before anything
  // is open.
  TField* f = ds.Active() ? ds.FindField(field) : nullptr;
  double sum = 0;
  // Rows are read through their bookmarks instead of with First and Next. The cursor stays where
  // the user has it, which matters because the sums are run from dataset observers.
  if (f)
    for (int i = 0; i < ds.RecordCount(); ++i) sum += ValueToDouble(ds.RowValues(ds.BookmarkAt(i))[f->Index()]);
  return sum;
}

// Total boxes under grid in box.
TGridTotals* TotalsIn(QTableView* grid, QWidget* box, std::initializer_list<const char*> fields) {
  auto* totals = new TGridTotals(grid, "Total", box);
  // Each box is named after its field, so InvAmt gets the name TotalInvAmt.
  for (const char* f : fields) totals->AddTotal(f, (std::string("Total") + f).c_str());
  // A widget can hold only one layout in Qt, so a new one is made only if the box has none yet.
  if (!box->layout()) new QVBoxLayout(box);
  box->layout()->setContentsMargins(0, 0, 0, 0);
  box->layout()->addWidget(totals);
  return totals;
}

// The period of the return that owns the register; the open year when none does.
TGstr2Period PeriodOfOwner(QWidget* owner) {
  // The return's period is copied, so the form does not depend on the owner's period afterwards.
  if (const TGstr2Return* gstr2 = Gstr2ReturnOf(owner)) return gstr2->Period;
  TGstr2Period p;
  p.Mode = "Y";
  p.FirmID = CurrentFirmID;
  p.FinYearID = CurrentFinYearID;
  return p;
}

}  // namespace

TPortalRegisterForm::TPortalRegisterForm(QWidget* owner, TPortalRegister kind, const TGstr2Period& period,
                                         long long invoiceID)
    : T_FormCustomDetailNew(owner), Kind(kind) {
  // The derived form is not built yet while this constructor runs, so a virtual call made from
  // here cannot reach its overrides. What belongs to one register only is therefore set up in that
  // form's own constructor.
  const TRegisterShape shape = ShapeOf(kind);
  const TPortalList list = PortalRegisterList(kind, period, invoiceID);
  qMainList.SetSQL(list.sql);
  for (const auto& [name, value] : list.params) qMainList.SetParam(name, value);
  // A table name cannot be a bound parameter, so it is joined into the text; only the constants
  // from ShapeOf go in this way. The keys are bound.
  qMain.SetSQL(std::string("SELECT * FROM ") + shape.header + " WHERE mainID = :mainID");
  qMain.SetUpdateTable(shape.header);
  qMain.SetParam("mainID", TValue{0LL});
  qDetail.SetSQL(std::string("SELECT * FROM ") + shape.lines + " WHERE ParentID = :ParentID");
  qDetail.SetUpdateTable(shape.lines);
  qDetail.SetParam("ParentID", TValue{0LL});
  // Runs at each opening of the lines. The invoices form wraps this handler and calls it first, so
  // code that assigns AfterOpen afresh would lose the required marks and captions.
  qDetail.AfterOpen = [](TDataSet& ds) {
    for (const char* f : {"Rate", "TValue", "ElgTypeID"}) ds[f].SetRequired(true);
    ds["TValue"].SetDisplayLabel("Taxable Value");
    ds["ElgTypeID"].SetDisplayLabel("Eligibility");
  };
  // Where editing is refused it stops where it starts: the header going into
  // edit, which a line added, changed or deleted asks for too.
  qMain.BeforeEdit = [this](TDataSet&) {
    // The EAbort thrown by Refuse leaves the handler, and that is what stops the edit.
    if (!Editable()) Refuse();
  };
  // Inserting or deleting a header row is refused whatever Editable says; only editing depends on
  // it.
  qMain.BeforeInsert = [this](TDataSet&) { Refuse(); };
  qMain.BeforeDelete = [this](TDataSet&) { Refuse(); };

  // The code type comes from the shape: 1 for invoices, 5 for notes.
  OpenLookup(qType, data_, "SELECT Code, Description FROM mst_General WHERE Type = :Type ORDER BY Description",
             {{"Type", TValue{static_cast<long long>(shape.generalType)}}});
  OpenLookup(qEli, data_, "SELECT Code, Description FROM mst_General WHERE Type = 8 ORDER BY Description");
  // Only the invoices have a state box, and their constructor relies on this lookup being open
  // already.
  if (kind == TPortalRegister::Invoices) OpenLookup(qState, data_, "SELECT mainID, StateName FROM mst_State ORDER BY StateName");

  Header = LayOutFields(cxGroupBox3, qMain, shape.headerFields, 3);
  Header.Box<TBoundComboBox>("cmbType")->SetChoices(Choices(qType, "Description", "Code"));
  // The header's boxes in their order, then the lines.
  QWidget* previous = nullptr;
  // Qt sets the tab order one pair at a time, so the pairs are chained: type to GSTIN, GSTIN to
  // number, and so on. After the loop the last box is linked to the grid.
  for (const THeaderField& f : shape.headerFields) {
    QWidget* box = Header.Box(f.name);
    if (previous) setTabOrder(previous, box);
    previous = box;
  }
  setTabOrder(previous, cxGrid1);

  FormCreate();
  for (QTableView* grid : {cxGridList, _GridList}) SetUpGrid(grid, shape.listColumns);
  SetUpGrid(cxGrid1, kLines);
  std::vector<std::pair<std::string, std::string>> eligibility;
  for (qEli.First(); !qEli.Eof(); qEli.Next())
    eligibility.emplace_back(qEli["Code"].AsString(), qEli["Description"].AsString());
  // A Qt view does not take ownership of its column delegates, so the form is made their parent
  // and deletes them.
  cxGrid1->setItemDelegateForColumn(GridColumnOf(cxGrid1, "ElgTypeID"), new TLookupDelegate(eligibility, this));
  // Rate is left out of the two-decimal editor; the invoices form gives that column a pick list
  // instead.
  for (const TColumnDef& c : kLines)
    if (c.format.IsNumber() && std::string(c.field) != "Rate")
      cxGrid1->setItemDelegateForColumn(GridColumnOf(cxGrid1, c.field), new TNumberDelegate(2, this));

  // Nothing is added or taken out here: the portal's download writes the rows.
  _ActInsert->setEnabled(false);
  for (QAction* a : {ActAdd, actDelete}) a->setVisible(false);
  for (QPushButton* b : {btnNew, btnDelete}) b->hide();
  _lblInsert->hide();
  actEdit->setText("&Open");
  btnOpen->setText(actEdit->text());

  listTotals = TotalsIn(cxGridList, cxGroupBox2, {"InvAmt"});
  // The observer keeps the total up to date from here on; the direct call below fills it for the
  // present state of the list. listTotals has to exist before either of them runs.
  qMainList.AddObserver([this] { ShowListTotals(); });
  ShowListTotals();
  resize(1180, height());
}

void TPortalRegisterForm::ShowListTotals() { listTotals->ShowTotal("InvAmt", SumOf(qMainList, "InvAmt")); }

// Never returns normally. The user has been told by the time EAbort is thrown, so whoever catches
// it has nothing more to show.
void TPortalRegisterForm::Refuse() {
  MessageDlg(kNoEditRecordFromHere, TMsgDlgType::mtWarning, mbOK);
  throw EAbort();
}

void TPortalRegisterForm::showEvent(QShowEvent* event) {
  // The base handles the event first, and the focus call is queued so that it runs once the
  // showing has been dealt with.
  T_FormCustomDetailNew::showEvent(event);
  // Opened on the document before it showed: the focus goes to its first box.
  if (ProcessTabShowing()) QMetaObject::invokeMethod(this, [this] { FocusFirstControl(); }, Qt::QueuedConnection);
}

void TPortalRegisterForm::LinesEntered() {
  // This runs from the event queue, after the focus event itself, so the state of the form is
  // checked afresh.
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty()) return;
  const char* message = nullptr;
  if (QWidget* box = MissingBeforeLines(message)) {
    MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
    box->setFocus();
    return;
  }
  // A first line is started only for a document with no lines and none being typed; otherwise
  // entering the grid changes nothing.
  if (!qDetail.Active() || !qDetail.IsEmpty() || qDetail.State() != TDataSetState::dsBrowse) return;
  try {
    // BeforeEdit may refuse with EAbort here. It has to be caught, because an exception must not
    // escape into Qt's event loop.
    qDetail.Append();  // a document without lines starts its first one
  } catch (const EAbort&) {
    // refused, its message told
  }
}

bool TPortalRegisterForm::eventFilter(QObject* watched, QEvent* event) {
  // Entering the lines from another control; the window coming back after a
  // message is no entering.
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool result = T_FormCustomDetailNew::eventFilter(watched, event);
    // A plain setFocus() carries OtherFocusReason, so focus set from code is not taken as entering
    // either, while Tab and the mouse are. The call is queued because LinesEntered may show a
    // message and move the focus, which should not happen inside the focus event.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
      QMetaObject::invokeMethod(this, [this] { LinesEntered(); }, Qt::QueuedConnection);
    return result;
  }
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Delete is swallowed here only when editing is refused; otherwise it goes on to the base
    // class.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier && !Editable()) {
      // Nothing to ask about a line that may not go.
      cxGrid1->EndCellEdit(false);
      try {
        Refuse();
      } catch (const EAbort&) {
      }
      return true;
    }
    if ((IsEnterKey(key) || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
      // On to the next cell the place of supply shows, then the next line.
      cxGrid1->EndCellEdit(true);
      // The grid's column number is used directly as the dataset's field index, so the two must
      // keep the same order. Columns hidden by ApplyPlaceOfSupply and read-only fields are
      // skipped.
      NextGridCell(cxGrid1, qDetail, [this](int column) {
        return !cxGrid1->isColumnHidden(column) && qDetail.Active() &&
               !qDetail.Fields(static_cast<size_t>(column)).ReadOnly();
      });
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

// ---- The invoices -----------------------------------------------------------

TFormGSTR2_DeptB2B::TFormGSTR2_DeptB2B(QWidget* owner, const TGstr2Period& period, long long invoiceID)
    : TPortalRegisterForm(owner, TPortalRegister::Invoices, period, invoiceID), InvoiceID(invoiceID) {
  setObjectName("FormGSTR2_DeptB2B");
  setWindowTitle("Business to Business Invoices (Department)");
  CmbState = Header.Box<TBoundComboBox>("CmbState");
  // Shows the state's name and stores its mainID, the value later compared with FirmStateID.
  CmbState->SetChoices(Choices(qState, "StateName", "mainID"));
  Header.Box<TBoundComboBox>("cmbRCharge")->SetChoices(Fixed({"Yes", "No"}));
  Header.Box("EditGSTIN")->setEnabled(false);
  std::vector<std::pair<std::string, std::string>> rates;
  for (const char* r : PortalInvoiceRates()) rates.emplace_back(r, r);
  cxGrid1->setItemDelegateForColumn(GridColumnOf(cxGrid1, "Rate"), new TLookupDelegate(rates, this));
  cxGroupBox7->hide();  // the lines have no footer
  // A nonzero InvoiceID means the form was opened for one invoice: there is no list to go back to,
  // and saving or cancelling closes the form.
  if (InvoiceID != 0) {
    ActBack->setVisible(false);
    btnBack->hide();
  }

  qMain.AfterOpen = [this](TDataSet& ds) {
    const std::pair<const char*, const char*> labels[] = {
        {"InvNo", "Inv.No."}, {"InvDt", "Inv.Date"}, {"InvAmt", "Inv.Amount"}, {"StateID", "State"}};
    for (const auto& [field, label] : labels) {
      ds[field].SetRequired(true);
      ds[field].SetDisplayLabel(label);
    }
    // Choosing another state swaps the tax columns at once.
    ds["StateID"].OnChange = [this](TField&) { ApplyPlaceOfSupply(); };
    // A number typed away is no number: the save asks for one.
    ds["InvNo"].OnChange = [](TField& f) {
      // An emptied box leaves an empty string, which is not null; clearing it lets the required
      // check see the field as missing. The null test also ends the matter should Clear fire this
      // handler again.
      if (!f.IsNull() && f.AsString().empty()) f.Clear();
    };
  };
  // The base handler is copied before it is replaced, so that the new one can run it first.
  auto lineFields = qDetail.AfterOpen;
  qDetail.AfterOpen = [this, lineFields](TDataSet& ds) {
    lineFields(ds);
    // A change of either field recalculates the taxes in LineChanged. Writing those taxes fires
    // the handlers set below, which fill the credits.
    for (const char* f : {"Rate", "TValue"}) ds[f].OnChange = [this](TField& field) { LineChanged(field.FieldName()); };
    // A credit is the tax until it is typed otherwise, and follows each change of the tax.
    for (const TTaxCredit& tc : PortalTaxCredits())
      ds[tc.tax].OnChange = [this, credit = std::string(tc.credit)](TField& tax) {
        qDetail[credit].SetValue(tax.Value());
      };
  };
  // Posting and deleting are both hooked because either can change whether the invoice has lines.
  qDetail.AfterPost = [this](TDataSet&) { LockStateWhileLines(); };
  qDetail.AfterDelete = [this](TDataSet&) { LockStateWhileLines(); };
}

std::unique_ptr<TFormGSTR2_DeptB2B> TFormGSTR2_DeptB2B::CreateForInvoice(QWidget* owner, long long invoiceID) {
  // An invoiceID of 0 leaves the form in its list mode, with Back shown and no closing after a
  // save.
  return std::make_unique<TFormGSTR2_DeptB2B>(owner, PeriodOfOwner(owner), invoiceID);
}

void TFormGSTR2_DeptB2B::ApplyPlaceOfSupply() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  // If the invoice's state is the firm's own, the CGST and SGST columns and their credits show and
  // IGST is hidden; otherwise the reverse. Only the display changes here, not the stored amounts,
  // and Cess is left alone.
  const bool intra = IsIntraState(qMain["StateID"].AsString(), FirmStateID);
  for (const char* f : {"IGST", "ITC_IGST"}) ShowGridColumn(cxGrid1, f, !intra);
  for (const char* f : {"CGST", "SGST", "ITC_CGST", "ITC_SGST"}) ShowGridColumn(cxGrid1, f, intra);
}

void TFormGSTR2_DeptB2B::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // If the document did not open, there is nothing to lock or lay out.
  if (!ProcessTabShowing()) return;
  // The state starts locked on opening; LockStateWhileLines sets it anew after a line is posted or
  // deleted.
  CmbState->setEnabled(false);
  // Sets the columns for the invoice just opened; the OnChange handler covers later changes of its
  // state.
  ApplyPlaceOfSupply();
}

void TFormGSTR2_DeptB2B::LineChanged(const std::string&) {
  const TPortalLineTaxes t = PortalLineTaxes(qDetail["TValue"].AsFloat(), qDetail["Rate"].AsFloat(),
                                             IsIntraState(qMain["StateID"].AsString(), FirmStateID));
  // The branch goes by the result: if the call gives IGST 0 and CGST 90, the line gets 90, 90 and
  // 0; if it gives IGST 180, the line gets 180 and both halves are zeroed. A line without any tax
  // takes the first branch. Clearing the other side keeps amounts from an earlier state or rate
  // from staying behind in hidden columns.
  if (t.IGST == 0) {
    qDetail["CGST"].SetAsFloat(t.CGST);
    // SGST is read back from the stored CGST, so the two halves stay equal even if the field
    // altered the figure.
    qDetail["SGST"].SetAsFloat(qDetail["CGST"].AsFloat());
    qDetail["IGST"].SetAsFloat(0);
  } else {
    qDetail["IGST"].SetAsFloat(t.IGST);
    qDetail["CGST"].SetAsFloat(0);
    qDetail["SGST"].SetAsFloat(0);
  }
}

void TFormGSTR2_DeptB2B::LockStateWhileLines() {
  // The place of supply changes only while the invoice has no rate lines.
  CmbState->setEnabled(qDetail.Active() && qDetail.IsEmpty());
}

// Null means the lines may be entered. The message is set only together with a returned box, which
// LinesEntered then shows and focuses.
QWidget* TFormGSTR2_DeptB2B::MissingBeforeLines(const char*& message) {
  if (!StateMissing(qMain["StateID"].AsString())) return nullptr;
  message = kSelectStateFirst;
  return CmbState;
}

void TFormGSTR2_DeptB2B::qMainAfterPost() {
  // The close below is queued because this runs as part of the dataset's post; the form has to
  // stay alive until that has finished.
  TPortalRegisterForm::qMainAfterPost();
  // Saved or dropped, the one invoice is done with: back to the compare.
  if (InvoiceID != 0) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TFormGSTR2_DeptB2B::qMainAfterCancel() {
  // The base finishes its own work after the cancel before the close is queued.
  TPortalRegisterForm::qMainAfterCancel();
  if (InvoiceID != 0) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// ---- The notes --------------------------------------------------------------

TFormGSTR2_DeptCnDn::TFormGSTR2_DeptCnDn(QWidget* owner, const TGstr2Period& period)
    : TPortalRegisterForm(owner, TPortalRegister::Notes, period, 0) {
  setObjectName("FormGSTR2_DeptCnDn");
  setWindowTitle("Credit/Debit Note (Department Record)");
  EditGSTIN = Header.Box<TDBEdit>("EditGSTIN");
  // The reasons come from a function rather than a fixed list, so they are paired here; as with
  // Fixed, the text is also the stored value.
  std::vector<std::pair<std::string, TValue>> reasons;
  for (const char* r : PortalNoteReasons()) reasons.emplace_back(r, TValue{std::string(r)});
  Header.Box<TBoundComboBox>("cmbReason")->SetChoices(reasons);
  Header.Box<TBoundComboBox>("cmbPreGST")->SetChoices(Fixed({"Yes", "No"}));
  lineTotals = TotalsIn(cxGrid1, cxGroupBox7, {"TValue", "IGST", "CGST", "SGST", "Cess"});
  // Takes the larger of the present and the preferred height, plus 4 pixels: 20 and 26 give 30.
  // The box then keeps that height when the form is resized.
  cxGroupBox7->setFixedHeight(std::max(lineTotals->height(), lineTotals->sizeHint().height()) + 4);
  // The same pattern as for the list total: the observer for later changes, one direct call for
  // the state now.
  qDetail.AddObserver([this] { ShowLineTotals(); });
  ShowLineTotals();
}

TFormGSTR2_DeptCnDn::TFormGSTR2_DeptCnDn(QWidget* owner) : TFormGSTR2_DeptCnDn(owner, PeriodOfOwner(owner)) {}

void TFormGSTR2_DeptCnDn::ShowLineTotals() {
  // While the lines are closed SumOf gives 0, so every box shows a zero total and not an old one.
  for (const char* f : kNoteLineTotals) lineTotals->ShowTotal(f, SumOf(qDetail, f));
}

void TFormGSTR2_DeptCnDn::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // The GSTIN is locked only once the document is really open.
  if (ProcessTabShowing()) EditGSTIN->setEnabled(false);
}

// The notes need a GSTIN before their lines, where the invoices need a state.
QWidget* TFormGSTR2_DeptCnDn::MissingBeforeLines(const char*& message) {
  if (!qMain["GSTIN"].AsString().empty()) return nullptr;
  message = kSelectGSTINFirst;
  return EditGSTIN;
}

void RegisterGstr2DeptFormRunners() {
  RegisterModalFormRunner<TFormGSTR2_DeptB2B>(
      "TFormGSTR2_DeptB2B", FormGSTR2_DeptB2B, [](QWidget* owner, const TLaunchArgs& args) {
        auto form = TFormGSTR2_DeptB2B::CreateForInvoice(owner, args.RecordID);
        // Opens the record before the form is shown; showEvent then finds the document already
        // open and puts the focus in its first box.
        if (args.OpenOnRecord) form->actEdit->trigger();
        return form;
      });
  RegisterModalFormRunner("TFormGSTR2_DeptCnDn", FormGSTR2_DeptCnDn);
}

}  // namespace tarn
