/*
 * Builds a read-only list and record viewer from a TSectionView, which supplies the queries,
 * columns, captions and tag. ShowSectionViewer picks the class and runs it modally; the
 * constructor sets SQL and parameters, hooks the refusals, lays out the boxes and then sets up the
 * grids and totals. The totals are recomputed whenever the list or line dataset notifies its
 * observers. Edits end in Refuse, which shows a message and aborts by exception. The
 * business-to-business subclass replaces the edit action: it maps the row's ModName to an entry
 * form and launches that on the row's SalesID.
 */
#include "gst/sales/FormGSTR1Section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kNoEditInViewMode = "You Can Not Edit From View Mode";

namespace {

using K = TSectionColumnKind;

// Kinds without a case here, dates among them, are formatted as text, so Describe sets no display
// format for them.
TFormat FormatOf(K kind) {
  switch (kind) {
    case K::Amount: return kMoney;
    case K::Rate: return kTaxRate;
    case K::Quantity: return kQuantity;
    default: return kText;
  }
}

// Display labels and formats of the record's fields, on every open of the dataset.
void Describe(TDataSet& ds, const std::vector<TSectionColumn>& columns) {
  for (const TSectionColumn& c : columns)
    if (FormatOf(c.kind).IsNumber()) ds.SetDisplayFormat(c.field, PictureOf(FormatOf(c.kind)));
  // The columns are captured by value because the handler outlives this call and runs again at
  // each later open. Fields missing from the result are skipped.
  auto label = [columns](TDataSet& d) {
    for (const TSectionColumn& c : columns)
      if (TField* f = d.FindField(c.field)) f->SetDisplayLabel(c.caption);
  };
  // A handler already installed is kept and runs first, so the captions set here have the last
  // word.
  auto before = ds.AfterOpen;
  ds.AfterOpen = [label, before](TDataSet& d) {
    if (before) before(d);
    label(d);
  };
}

// A grid's declaration from the view's columns (the texts stay the view's).
void SetUpSectionGrid(QTableView* grid, const std::vector<TSectionColumn>& columns) {
  std::vector<TColumnDef> declared;
  for (const TSectionColumn& c : columns)
    declared.push_back({.field = c.field.c_str(), .caption = c.caption.c_str(), .format = FormatOf(c.kind)});
  SetUpGrid(grid, declared);
}

// Total boxes under the grid's totalled columns, at the foot of box.
TGridTotals* TotalsUnder(QTableView* grid, QWidget* box, const std::vector<TSectionColumn>& columns) {
  auto* totals = new TGridTotals(grid, "Total", box);
  for (const TSectionColumn& c : columns)
    if (c.totalled) totals->AddTotal(c.field, ("Total" + c.field).c_str());
  // A layout is created only when the box has none; an existing one is reused and the totals are
  // appended to it.
  if (!box->layout()) new QVBoxLayout(box);
  box->layout()->setContentsMargins(0, 0, 0, 0);
  box->layout()->addWidget(totals);
  return totals;
}

// The sums of the totalled columns over the dataset's rows.
void ShowTotals(TGridTotals* totals, TDataSet& ds, const std::vector<TSectionColumn>& columns) {
  for (const TSectionColumn& c : columns) {
    if (!c.totalled) continue;
    // A closed dataset or a field absent from the query gives a total of 0 rather than an error.
    TField* f = ds.Active() ? ds.FindField(c.field) : nullptr;
    double sum = 0;
    // Rows are read by bookmark instead of First and Next, so summing leaves the user's current
    // row alone. Two invoices of 1156.48 and 590.00 give 1746.48.
    if (f)
      for (int i = 0; i < ds.RecordCount(); ++i) sum += ValueToDouble(ds.RowValues(ds.BookmarkAt(i))[f->Index()]);
    totals->ShowTotal(c.field, sum);
  }
}

// Reads the text of the total boxes, so the figures are as displayed, not recomputed. Pairs are
// parted by three spaces, as in "Taxable Value 2000.00   IGST 360.00"; with no totalled column the
// result is empty.
std::string TotalsText(const TGridTotals* totals, const std::vector<TSectionColumn>& columns) {
  std::string out;
  for (const TSectionColumn& c : columns)
    if (c.totalled)
      out += (out.empty() ? "" : "   ") + c.caption + " " + totals->Total(c.field)->text().toStdString();
  return out;
}

}  // namespace

// The view parameter is moved into view_, so the body must read view_ only.
TFormGSTR1Section::TFormGSTR1Section(QWidget* owner, const TGstr1Period& period, TSectionView view,
                                     const std::string& firmStateID)
    : T_FormCustomDetailNew(owner), ViewMode(period.YearRows()), view_(std::move(view)) {
  setObjectName(QString::fromStdString(view_.formName));
  setWindowTitle(QString::fromStdString(view_.caption));

  qMainList.SetSQL(view_.ListQuery());
  for (const auto& [name, value] : period.Key()) qMainList.SetParam(name, value);
  // Tag is bound only when the list SQL names it, since not every view has that parameter.
  if (view_.listSQL.find(":Tag") != std::string::npos) qMainList.SetParam("Tag", TValue{view_.tag});
  qMain.SetSQL(view_.recordSQL);
  qMain.SetParam("mainID", TValue{0LL});
  if (view_.recordNeedsFirmState) qMain.SetParam("FirmStateID", TValue{firmStateID});
  const bool lines = !view_.lineSQL.empty();
  // A view without lines still gets a valid query that yields no rows, so the detail dataset has
  // something to open.
  qDetail.SetSQL(lines ? view_.LineQuery() : "SELECT 0 AS mainID WHERE 0");
  qDetail.SetParam("ParentID", TValue{});
  Describe(qMain, view_.recordFields);

  // Every change is refused where it starts: the row going into edit, a line
  // being added, changed or deleted.
  qMain.BeforeEdit = [this](TDataSet&) { Refuse(); };
  qMain.BeforeInsert = [this](TDataSet&) { Refuse(); };
  qMain.BeforeDelete = [this](TDataSet&) { Refuse(); };

  actEdit->setText(view_.viewer == "TFormGSTR1B2B" ? "&Open" : "&View");
  btnOpen->setText(actEdit->text());
  for (QAction* a : {ActAdd, actDelete, actSave, actCancel}) a->setVisible(false);
  for (QPushButton* b : {btnNew, btnDelete, btnSave, btnCancel}) b->hide();
  _lblInsert->hide();

  // The second page: the row's boxes, then its lines with their footer.
  TFieldColumns page(cxGroupBox3, 2);
  // One box per record field, in view order, which Boxes keeps. Width follows the kind; text
  // fields get 40 characters if they hold longer names and 16 otherwise.
  for (const TSectionColumn& c : view_.recordFields) {
    auto* box = new TDBEdit(qMain, c.field, cxGroupBox3);
    box->setObjectName(QString::fromStdString("_Edit" + c.field));
    page.Add(QString::fromStdString(c.caption), box,
             c.kind == K::Amount ? TBoxChars::Amount
             : c.kind == K::Rate ? TBoxChars::Rate
             : c.kind == K::Date ? TBoxChars::Number
                                 : BoxCharsFor(c.field == "InvType" || c.field == "SupplyType" ||
                                                       c.field == "InvoiceType" || c.field == "ItemName" ||
                                                       c.field == "StateName" || c.field == "PlaceName"
                                                   ? 40
                                                   : 16));
    Boxes.push_back(box);
  }
  page.KeepRowsAtTop();
  cxGroupBox3->setMinimumHeight(0);
  cxGroupBox3->setMaximumHeight(QWIDGETSIZE_MAX);
  FitHeightToContents(cxGroupBox3);
  cxGroupBox6->setVisible(lines);
  cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);  // typing in a cell is refused, as in a box

  FormCreate();
  for (QTableView* list : {cxGridList, _GridList}) SetUpSectionGrid(list, view_.listColumns);
  SetUpSectionGrid(cxGrid1, view_.lineColumns);
  listTotals = TotalsUnder(cxGridList, cxGroupBox2, view_.listColumns);
  lineTotals = TotalsUnder(cxGrid1, cxGroupBox7, view_.lineColumns);
  // The line footer takes its height from the totals just built, so this must follow TotalsUnder;
  // without lines it collapses to 0.
  cxGroupBox7->setFixedHeight(lines ? lineTotals->height() : 0);
  cxGroupBox7->setVisible(lines);
  auto showTotals = [this] {
    ShowTotals(listTotals, qMainList, view_.listColumns);
    ShowTotals(lineTotals, qDetail, view_.lineColumns);
  };
  qMainList.AddObserver(showTotals);
  qDetail.AddObserver(showTotals);
  // Fills the boxes once directly, without waiting for the first notification from either dataset.
  showTotals();
}

std::string TFormGSTR1Section::ListTotalsText() const { return TotalsText(listTotals, view_.listColumns); }
std::string TFormGSTR1Section::LineTotalsText() const { return TotalsText(lineTotals, view_.lineColumns); }

// Never returns normally: the exception is what stops the change, so code after a call to it does
// not run. In a Before handler this leaves the dataset in browse state.
void TFormGSTR1Section::Refuse() {
  MessageDlg(kNoEditInViewMode, TMsgDlgType::mtWarning, mbOK);
  throw EAbort();
}

void TFormGSTR1Section::qDetailBefore_Delete_Edit_Insert() { Refuse(); }

TFormGSTR1B2B::TFormGSTR1B2B(QWidget* owner, const TGstr1Period& period, const std::string& firmStateID)
    : TFormGSTR1Section(owner, period, SectionView("TFormGSTR1B2B"), firmStateID) {}

void TFormGSTR1B2B::showEvent(QShowEvent* event) {
  TFormGSTR1Section::showEvent(event);
  // Queued so that focus is set after the show event has been handled. The page is checked when
  // the call runs, so the list does not take focus from an open second page.
  QMetaObject::invokeMethod(
      this, [this] { if (!ProcessTabShowing()) cxGridList->setFocus(); }, Qt::QueuedConnection);
}

// Anything unrecognised, including an empty name, falls through to the sale form along with
// "SALE".
TSourceForm SourceFormOf(const std::string& modName) {
  if (modName == "JOBW") return {"TFormJobwork", "I", false};
  if (modName == "SERV") return {"TFormService", "", true};
  if (modName == "OOS") return {"TFormOtherOutwardSupply", "", true};
  return {"TFormSale", "S", false};
}

// The empty check comes first because the fields below need a current row. A row without a
// positive SalesID has no document to open and is passed over silently. For example, JOBW with
// SalesID 41 launches TFormJobwork in mode "I" on record 41.
void TFormGSTR1B2B::actEditExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) {
    MessageDlg(kNoMoreRecord, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const long long salesID = qMainList.FieldByName("SalesID").AsInteger();
  if (salesID <= 0) return;
  const TSourceForm form = SourceFormOf(qMainList.FieldByName("ModName").AsString());
  TLaunchArgs args;
  args.Mode = form.mode;
  args.RecordID = static_cast<int>(salesID);
  args.OpenOnRecord = form.openOnRecord;
  // The list is not read again: a correction reaches the return at the next Go.
  // Enter, queued for the entry form's list, opens the document it stands on.
  RunWithQueuedEnter([&] { RunForm(form.formClass, FormMainWidget(), args); });
}

void ShowSectionViewer(QWidget* owner, const TGstr1Period& period, const std::string& viewer, const std::string& tag,
                       const std::string& firmStateID) {
  // The pointer owns the form and destroys it once ShowModal returns, even when a parent widget is
  // given. The tag is used only for the general viewer; the business-to-business one builds its
  // view without it.
  std::unique_ptr<TFormGSTR1Section> form;
  if (viewer == "TFormGSTR1B2B") form = std::make_unique<TFormGSTR1B2B>(owner, period, firmStateID);
  else form = std::make_unique<TFormGSTR1Section>(owner, period, SectionView(viewer, tag), firmStateID);
  form->ShowModal();
}

}  // namespace tarn
