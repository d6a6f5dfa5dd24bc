/*
 * Runs the common part of a grey challan screen from the tables and captions in a TGreyKind. It is
 * built in two halves: the constructor sets up the queries, header and handlers, then a derived
 * form gives its line and taka SQL, calls FormCreate and goes on to SetUpLines, which needs the
 * fields of qDetail. SrNo ties a taka row to its line within the challan, and LastSrNo hands out
 * those numbers. A line posted or deleted leads to RecalcTotals; a taka row posted or deleted
 * leads to TakasChanged, unless WithTakasUnfollowed holds it back. Refusals travel as EAbort.
 */
#include "industry/GreyChallanForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/ChallanRules.h"
#include "documents/LineDelegates.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleTakaRules.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "industry/GreyRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// Fixed-width text with the year first, so comparing two of these as strings compares the dates.
std::string Yyyymmdd(const QDate& d) { return d.toString("yyyyMMdd").toStdString(); }

// The list of the challans and their lines, alike on both sides.
constexpr TColumnDef kList[] = {
    {.field = "CNo", .caption = "C.No.", .width = TWidth::Number},
    {.field = "CDate", .caption = "C.Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Taka", .caption = "Taka", .format = kWhole},
    {.field = "Meter", .caption = "Meter", .format = kQuantityFooter},
    {.field = "Remark1", .caption = "Remark 1", .width = TWidth::Name},
    {.field = "Remark2", .caption = "Remark 2", .width = TWidth::Name},
    {.field = "Remark3", .caption = "Remark 3", .width = TWidth::Name},
};

// The columns used when a kind leaves lineColumns empty. SetUpLines hides three of them and
// renames Taka for an embroidery firm.
constexpr TColumnDef kLines[] = {
    {.field = "ItemID", .caption = "Quality Name", .width = TWidth::Description},
    {.field = "LotNo", .caption = "Lot.No.", .width = TWidth::Code},
    {.field = "Marka", .caption = "Marka", .width = TWidth::Code},
    {.field = "Taka", .caption = "Taka", .format = kWhole, .width = TWidth::Number},
    {.field = "Meter", .caption = "Meter", .format = kQuantityFooter, .width = TWidth::Quantity},
    {.field = "IsDetail", .caption = "Taka Detail ?", .width = TWidth::Short},
};

constexpr TColumnSum kLineSums[] = {
    {"Taka", "EditTotTaka", &kWhole},
    {"Meter", "EditTotMeter", &kQuantityFooter},
};

}  // namespace

// Both ends of the year count. With a year from 1 April 2024 to 31 March 2025, "20250331" passes
// and "20250401" does not; an invalid date fails before it is turned into text.
bool GreyDateInYear(const QDate& date) {
  return date.isValid() && Yyyymmdd(date) >= Yyyymmdd(FinYearStart) && Yyyymmdd(date) <= Yyyymmdd(FinYearEnd);
}

TFormGreyChallan::TFormGreyChallan(QWidget* owner, const TGreyKind& kind, int recordID, bool allowEdit)
    : T_FormCustomDetailNew(owner),
      RecordID(recordID),
      AllowEdit(allowEdit),
      Embroidery(kind.embroideryCaption && FirmBusCategory == "Embroidery"),
      kind_(kind) {
  setObjectName(kind.objectName);
  setWindowTitle(Embroidery ? kind.embroideryCaption : kind.caption);
  OnCellLeft(this, cxGrid1, qDetail, [this](const std::string& field) { LineCellLeft(field); });
  const std::string header = kind.header;
  // The dates are compared as yyyymmdd text, with both ends of the range included. The LEFT JOIN
  // keeps a challan in the list even when its party is not found, and mainID as the last sort key
  // gives challans of equal date and number a fixed order.
  qMainList.SetSQL("SELECT s.*, p.PartyName FROM " + header +
                   " s LEFT JOIN mst_Party p ON p.mainID = s.PartyID"
                   " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID"
                   " AND strftime('%Y%m%d', s.CDate) >= :FromDate AND strftime('%Y%m%d', s.CDate) <= :ToDate" +
                   kind.listWhere + " ORDER BY s.CDate, " + kind.listOrder + ", s.mainID");
  qMain.SetSQL("SELECT * FROM " + header + " WHERE mainID = :mainID");
  qMain.SetUpdateTable(header);
  qDetail.SetUpdateTable(kind.lines);
  qTaka.SetConnection(data_);
  qTaka.SetUpdateTable(kind.takas);
  // The filter and the new row's number both read takaSrNo_, so a row added in a line's taka
  // dialog belongs to that line and stays in sight. Code that adds takas for another line must set
  // SrNo itself after Append.
  qTaka.OnFilterRecord = [this](TDataSet& ds) { return ds.FieldByName("SrNo").AsInteger() == takaSrNo_; };
  qTaka.OnNewRecord = [this](TDataSet& ds) { ds.FieldByName("SrNo").SetAsInteger(takaSrNo_); };
  qTaka.AfterPost = [this](TDataSet&) {
    if (!takasUnfollowed_) TakasChanged();
  };
  qTaka.AfterDelete = [this](TDataSet&) {
    if (!takasUnfollowed_) TakasChanged();
  };
  for (TQuery* q : {&qParty, &qItem}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  SetSalePartySQL(qParty, OutstandingGroupIDs, "");
  qParty.Open();
  qItem.SetSQL("SELECT mainID, ItemName FROM mst_Item WHERE FirmID = :FirmID ORDER BY ItemName, mainID");
  qItem.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qItem.Open();

  AddBillListDates(this, cxGroupBox1, qMainList, "", EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActExport = AddFormAction(this, "&Export", "ActExport",
                            [this, name = std::string(kind.exportName)] { ExportBillList(name, _GridList, cxGridList); });
  btnExport = AddActionButton(ActExport, cxGroupBox1, "btnExport");
  InsertListButtons(cxGroupBox1, btnClose, {btnExport});

  qMain.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
    ds.FieldByName("CDate").SetAsDate(NewChallanDate());
    ds.FieldByName("Taka").SetAsInteger(0);
    ds.FieldByName("Meter").SetAsFloat(0);
  };
  // A challan opened from elsewhere without leave to change it is stopped here, at the dataset, so
  // the refusal does not depend on which key or button began the edit.
  qMain.BeforeEdit = [this](TDataSet&) {
    if (RecordID > 0 && !AllowEdit) StopOn(kCanNotEditFromHere);
  };
  // Posting or deleting a line brings the header's totals up to date; typing in a line that is not
  // yet posted does not.
  qDetail.AfterPost = [this](TDataSet&) { RecalcTotals(); };
  qDetail.AfterDelete = [this](TDataSet&) { RecalcTotals(); };

  TBillHeaderShape shape;
  shape.type = shape.balance = shape.invType = shape.book = false;
  shape.partyCaption = "Party Name";
  shape.numberCaption = "Challan No.";
  shape.numberField = kind.numberField;
  shape.dateField = "CDate";
  shape.afterDate = kind.afterDate;
  header_ = LayOutFields(cxGroupBox3, qMain, BillHeaderFields(shape), 3);
  cmbParty = header_.Box<TBoundComboBox>("cmbParty");
  DropDownOnEnter(cmbParty);  // entering the party drops its list down
  EditCNo = header_.Box<TDBEdit>("EditBillNo1");
  EditCDate = header_.Box<TDBDateEdit>("EditBillDate");
  lblDay = header_.Box<QLabel>("lblDay");
  lblDay->setStyleSheet("color: red;");
  lblInsert = header_.Box<QLabel>("lblInsert");
  lblInsert->setText("     Press Insert for Add/Edit/Delete");
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  ShowBillDay(lblDay, qMain, "CDate");
  qMain.AddObserver([this] {
    ShowBillPartyDetails(qMain, qParty, header_.Box<QLabel>("lblGSTIN"), header_.Box<QLabel>("lblRegType"),
                         header_.Box<QLabel>("lblCity"), header_.Box<QLabel>("lblState"));
  });
  connect(EditCDate, &QDateEdit::editingFinished, this, [this] { DateLeft(); });
  setTabOrder(header_.Box<QWidget>("EditRemark3"), cxGrid1);
  lineSums_ = AddLineSums(*this, kLineSums);
  InsertLookups = {cmbParty};
  // This signal comes for focus moves in the whole application, so FocusChanged has to sort out
  // the ones that concern this form.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

// The grid is released here because the queries are members and are destroyed as soon as this body
// ends, while the grid, a child widget, lives on until the base class goes.
TFormGreyChallan::~TFormGreyChallan() { ReleaseLineGrid(this, cxGrid1, DetailModel()); }

void TFormGreyChallan::SetUpLines(std::initializer_list<const char*> typable) {
  listColumns_.assign(std::begin(kList), std::end(kList));
  // A copy of kList, since the field of the number column differs by kind. The number must stay
  // the first entry of kList, as front() is what gets replaced.
  listColumns_.front().field = kind_.listNumberField;
  listSums_ = SetUpBillList(*this, listColumns_, kind_.listSums);
  SetUpGrid(cxGrid1, kind_.lineColumns.empty() ? std::span<const TColumnDef>(kLines) : kind_.lineColumns);
  typable_.assign(typable.begin(), typable.end());
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail.FieldByName("ItemID").Index()),
                                    new TSaleItemDelegate(qItem, this));
  // One display-only delegate serves the columns the user may not type in. ItemID is left out
  // because it has its own delegate, set just above.
  auto* shown = new TReadOnlyDelegate(this);
  for (size_t c = 0; c < qDetail.FieldCount(); ++c) {
    const std::string& name = qDetail.Fields(c).FieldName();
    // Columns a process shows later are typable too: the list decides, not what shows now.
    if (name != "ItemID" && std::find(typable_.begin(), typable_.end(), name) == typable_.end())
      cxGrid1->setItemDelegateForColumn(static_cast<int>(c), shown);
  }
  if (Embroidery) {
    // Pieces are counted, never their lots, marks or takas.
    for (const char* f : {"LotNo", "Marka", "IsDetail"}) ShowGridColumn(cxGrid1, f, false);
    SetColumnCaption(cxGrid1, "Taka", "Pcs.");
    SetColumnCaption(cxGridList, "Taka", "Pcs.");
    SetColumnCaption(_GridList, "Taka", "Pcs.");
  }
  // A line for which RowIssued is true stands on pale yellow, the others on white. The base
  // RowIssued returns false, so a form that does not override it shows white throughout.
  DetailModel()->RowBackground = [this](int row) -> QVariant {
    return RowIssued(row) ? QVariant(QColor(255, 255, 160)) : QVariant(QColor(Qt::white));
  };
  // The derived form must have given qTaka its SQL by now, since the constructor of this class
  // sets only its connection, table and handlers.
  RegisterExtraDetailDataSet(qTaka);
  ReopenDetail(qTaka);
  StandOnOpenedBill(qMainList, RecordID, ActBack, btnBack);
}

bool TFormGreyChallan::LineTypable(int column) const {
  // The cast is there only to call the query's non-const members; nothing is changed. The grid's
  // column number is used directly as the field number in qDetail, and a hidden column is refused,
  // so the move to the next cell passes over it.
  auto& lines = const_cast<TQuery&>(qDetail);
  if (column < 0 || cxGrid1->isColumnHidden(column) || !lines.Active()) return false;
  const std::string& name = lines.Fields(static_cast<size_t>(column)).FieldName();
  return std::find(typable_.begin(), typable_.end(), name) != typable_.end();
}

// Works only while the header is in edit or insert, so looking through stored challans writes
// nothing. A figure is set only when it differs, but a null Taka is written even if the count is
// 0, which leaves a number in the field instead of null.
void TFormGreyChallan::RecalcTotals() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const TTakaCount t = LineTotals(qDetail);
  TField& taka = qMain.FieldByName("Taka");
  if (taka.IsNull() || taka.AsInteger() != t.takas) taka.SetAsInteger(t.takas);
  SetIfDifferent(qMain.FieldByName("Meter"), t.meters);
}

void TFormGreyChallan::ShowLineTakas(const std::function<void(TDataSet& rows)>& show) {
  if (!qDetail.Active() || qDetail.IsEmpty() || !qTaka.Active()) return;
  // The number has to be set before the filter goes on, because the filter compares with it. It
  // keeps its value after show ends, so it may name another line than the current one later.
  takaSrNo_ = qDetail.FieldByName("SrNo").AsInteger();
  WithRowsFiltered(qTaka, [&] { show(qTaka); });
}

void TFormGreyChallan::WithTakasUnfollowed(const std::function<void()>& work) {
  takasUnfollowed_ = true;
  // The destructor puts the flag back even when work ends in a refusal; otherwise later taka
  // changes would no longer reach the lines. Calls must not be nested, since the inner one would
  // switch following on again for the rest of the outer.
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{takasUnfollowed_};
  work();
}

void TFormGreyChallan::AppendPickedLines(TDataSet& selection, const char* mark, std::span<const char* const> texts,
                                         std::span<const char* const> zeroes,
                                         const std::function<void(const TPickedLine& picked, long long srNo)>& takas) {
  if (!selection.Active()) return;
  // Read first: appending lines moves the selection's rows.
  std::vector<TPickedLine> picked;
  for (int i = 0; i < selection.RecordCount(); ++i) {
    selection.GotoBookmark(selection.BookmarkAt(i));
    // Only the mark decides, so rows that were picked and then unpicked are passed over like those
    // never touched.
    if (selection.FieldByName(mark).AsInteger() != 1) continue;
    TPickedLine line{selection.FieldByName("mainID").AsInteger(), selection.FieldByName("DetailID").AsInteger(),
                     selection.FieldByName("SrNo").AsInteger(),   selection.FieldByName("ItemID").AsInteger(),
                     selection.FieldByName("Taka").AsInteger(),   selection.FieldByName("Meter").AsFloat(),
                     {}};
    for (const char* field : texts) line.texts.push_back(selection.FieldByName(field).AsString());
    picked.push_back(std::move(line));
  }
  try {
    for (const TPickedLine& line : picked) {
      qDetail.Append();
      // Numbers go on from the last one used: with LastSrNo at 3, two picked lines become 4 and 5.
      // The line's number in its old challan stays in picked.srNo, for finding its takas there.
      const long long srNo = ++LastSrNo;
      qDetail.FieldByName("SrNo").SetAsInteger(srNo);
      qDetail.FieldByName("LinkID").SetAsInteger(line.line);
      qDetail.FieldByName("ItemID").SetAsInteger(line.item);
      for (size_t i = 0; i < texts.size(); ++i) qDetail.FieldByName(texts[i]).SetAsString(line.texts[i]);
      for (const char* f : {"GTaka", "Taka"}) qDetail.FieldByName(f).SetAsInteger(line.takas);
      for (const char* f : {"GMeter", "Meter"}) qDetail.FieldByName(f).SetAsFloat(line.meters);
      for (const char* f : zeroes) qDetail.FieldByName(f).SetAsFloat(0);
      // The line is posted before its takas are added, so a refused line leaves no taka rows
      // behind. Lines posted earlier in the loop stay.
      qDetail.Post();
      // Followed, each added taka would call TakasChanged, which works with takaSrNo_; that still
      // names the line whose takas were last shown, not the one just appended, and the copied
      // figures would be overwritten.
      WithTakasUnfollowed([&] { takas(line, srNo); });
    }
  } catch (const EAbort&) {
    if (qDetail.State() != TDataSetState::dsBrowse) qDetail.Cancel();  // refused, and told why
  }
}

// frozen is held by value in the handlers, which run long after this call has returned. It is
// asked anew at each change or deletion, so its answer may differ from line to line.
void TFormGreyChallan::KeepTypedLines(std::function<bool()> frozen, const char* noEdit, const char* noDelete) {
  RunAfterBase(qDetail.BeforeEdit, [frozen, noEdit] {
    if (frozen()) StopOn(noEdit);
  });
  RunAfterBase(qDetail.BeforeDelete, [this, frozen, noDelete] {
    if (frozen()) StopOn(noDelete);
    // The takas go only after the frozen test has passed, so a refused deletion leaves them in
    // place. The number is read while the line is still the current one.
    const long long srNo = qDetail.FieldByName("SrNo").AsInteger();
    WithTakasUnfollowed([&] { DeleteTakaRows(qTaka, [srNo](long long sr, bool) { return sr == srNo; }); });
  });
  // A line takes its number as it is begun; one begun and dropped keeps its
  // number used, so that no number comes back while the challan is open.
  RunAfterBase(qDetail.OnNewRecord, [this] { qDetail.FieldByName("SrNo").SetAsInteger(++LastSrNo); });
}

// Gives the current line a number only if it has none: with LastSrNo at 4 a line without one
// becomes 5, and a second call returns 5 again without using up another.
long long TFormGreyChallan::LineSrNo() {
  TField& srNo = qDetail.FieldByName("SrNo");
  if (srNo.IsNull() || srNo.AsInteger() <= 0) srNo.SetAsInteger(++LastSrNo);
  return srNo.AsInteger();
}

// The state test keeps a line that is already begun but not yet posted from being followed by a
// second one.
void TFormGreyChallan::StartFirstLine() {
  if (qDetail.Active() && qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse) qDetail.Append();
}

void TFormGreyChallan::DeleteLineWithTakas() {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // Read before anything is deleted, since after qDetail.Delete the current row is another line or
  // none.
  const long long srNo = qDetail.FieldByName("SrNo").AsInteger();
  try {
    WithTakasUnfollowed([&] { DeleteTakaRows(qTaka, [srNo](long long sr, bool) { return sr == srNo; }); });
    qDetail.Delete();
  } catch (const EAbort&) {
  }
}

void TFormGreyChallan::PostLineFigures(const std::function<void(TDataSet& line)>& set) {
  try {
    // A line already being edited is carried on with, not begun again. If the post is then
    // refused, Cancel also drops whatever else had been typed in that line.
    if (qDetail.State() == TDataSetState::dsBrowse) qDetail.Edit();
    set(qDetail);
    qDetail.Post();
  } catch (const EAbort&) {
    if (qDetail.State() != TDataSetState::dsBrowse) qDetail.Cancel();
  }
}

void TFormGreyChallan::PickPendingLines(TQuery& help, const std::function<void()>& show,
                                        const std::function<void()>& copy) {
  // The caller must have set the SQL with these three parameters and closed the query. No result
  // is taken from show: copy runs however the dialog was left, and the marks in the rows alone
  // tell what was picked.
  help.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  help.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  help.SetParam("PartyID", TValue{qMain.FieldByName("PartyID").AsInteger()});
  help.Open();
  show();
  copy();
  activateWindow();
  cxGrid1->setFocus();
}

void TFormGreyChallan::LockParty(bool locked) { cmbParty->setEnabled(!locked); }

void TFormGreyChallan::RefreshList() { RefreshListInYear(qMainList, EditFromDate, EditToDate); }

bool TFormGreyChallan::DateAllowed(const QDate& date) const { return GreyDateInYear(date); }

// Once the year is over, a new challan gets its last day: opened on 10 May in a year that ended on
// 31 March, it starts with 31 March, which DateAllowed accepts.
QDate TFormGreyChallan::NewChallanDate() const { return std::min(QDate::currentDate(), FinYearEnd); }

namespace {

QPushButton* LineButton(const char* text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Qt makes push buttons inside a dialog auto-default, and Enter could then press one of them
  // while the user is moving through the fields.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

void TFormGreyChallan::TakeLinesFromSelection(const std::function<void()>& add, const std::function<void()>& edit,
                                              const std::function<void()>& remove) {
  auto* buttons = new QHBoxLayout;
  // From here on a non-null btnLineAdd also tells ShowLineButtons and eventFilter that the lines
  // come from a selection.
  btnLineAdd = LineButton("&Add", "btnLineAdd", cxGroupBox6);
  btnLineEdit = LineButton("&Edit", "btnLineEdit", cxGroupBox6);
  btnLineDelete = LineButton("&Delete", "btnLineDelete", cxGroupBox6);
  for (QPushButton* b : {btnLineAdd, btnLineEdit, btnLineDelete}) buttons->addWidget(b);
  buttons->addStretch(1);
  if (auto* lines = qobject_cast<QBoxLayout*>(cxGroupBox6->layout())) lines->insertLayout(0, buttons);
  connect(btnLineAdd, &QPushButton::clicked, this, add);
  connect(btnLineEdit, &QPushButton::clicked, this, edit);
  connect(btnLineDelete, &QPushButton::clicked, this, remove);
  qDetail.AddObserver([this] { ShowLineButtons(); });
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ShowLineButtons();
}

void TFormGreyChallan::ShowLineButtons() {
  if (!btnLineAdd) return;
  const bool lines = qDetail.Active() && qDetail.RecordCount() > 0;
  btnLineEdit->setEnabled(lines);
  btnLineDelete->setEnabled(lines);
  // With the first line the party box closes and with the last one deleted it opens again. Outside
  // the process tab the box is left as it is.
  if (ProcessTabShowing()) LockParty(lines);
}

void TFormGreyChallan::DateLeft() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  if (DateAllowed(qMain.FieldByName("CDate").AsDate())) return;
  ShowMessage(kChallanInvalidDate);
  // The focus is still on its way to the next widget when editingFinished comes, so setting it
  // back at once could be undone by that move. Queued, the call runs afterwards, and Qt drops it
  // if the box has been destroyed by then.
  QMetaObject::invokeMethod(EditCDate, [box = EditCDate] { box->setFocus(); }, Qt::QueuedConnection);
}

void TFormGreyChallan::ActAddExecute() {
  T_FormCustomDetailNew::ActAddExecute();
  // The first line of a new challan then gets number 1, and the party can be chosen even if the
  // challan handled before had it locked.
  LastSrNo = 0;
  LockParty(false);
}

void TFormGreyChallan::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // Numbering goes on from the lines already stored, so a line added now does not share its SrNo,
  // and with it its takas, with an old one.
  LastSrNo = LastSrNoOf(qDetail);
}

void TFormGreyChallan::BeforeSaveTransaction() {
  // Set before the first check that can refuse, so that actSaveExecute can tell a refused save
  // from one the user declined. The date is tested again here because DateLeft only warns.
  checksRan_ = true;
  T_FormCustomDetailNew::BeforeSaveTransaction();
  if (!DateAllowed(qMain.FieldByName("CDate").AsDate()))
    StopWithMessage(kChallanInvalidDate, TMsgDlgType::mtCustom, EditCDate);
  if (qDetail.RecordCount() == 0) StopOn(kItemDetailMissing);
  RecalcTotals();  // the line just taken counts
}

void TFormGreyChallan::actSaveExecute() {
  // Noted before the base runs, because a successful save puts the header back to browse and the
  // difference would be lost.
  const bool typing = qMain.Active() && qMain.State() != TDataSetState::dsBrowse;
  checksRan_ = false;
  T_FormCustomDetailNew::actSaveExecute();
  // Opened on one challan: the form is done once it was saved or the save was
  // declined; a refused save stays for the user to put right.
  if (RecordID > 0 && typing && (!checksRan_ || qMain.State() == TDataSetState::dsBrowse)) close();
}

void TFormGreyChallan::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    QWidget* focus = focusWidget();
    if (focus == cmbParty) {
      RunFormOnMain("TFormPartyMaster");
      // The party box gets its rows anew after the query, as it was given a list made from them.
      // The line grid's item delegate was given qItem itself, so for items the query alone is
      // enough.
      qParty.Requery();
      cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
      return;
    }
    if (InLines(focus) && !typable_.empty()) {  // lines typed in take their qualities from the item master
      RunFormOnMain("TFormItemMaster");
      qItem.Requery();
      return;
    }
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TFormGreyChallan::InLines(const QWidget* w) const { return InGrid(cxGrid1, w); }

void TFormGreyChallan::FocusChanged(QWidget* old, QWidget* now) {
  // The message and the setFocus below move the focus themselves; entering_ keeps those moves from
  // coming back in here and asking for the party again.
  if (!isVisible() || entering_) return;
  ShowInsertHint(lblInsert, now, InsertLookups, cxGrid1);
  const bool inLines = InLines(now), wasInLines = InLines(old);
  if (inLines && !wasInLines && ProcessTabShowing() && qMain.Active() && qMain.State() != TDataSetState::dsBrowse) {
    if (kind_.linesAskParty && qMain.FieldByName("PartyID").AsInteger() <= 0) {
      WhileEntering(entering_, [this] {
        ShowMessage(kSelectPartyFirst);
        cmbParty->setFocus();
      });
      return;
    }
    // A typed line is taken only when the focus goes to another widget of this window. When the
    // application loses the focus, or a separate dialog opens, the line stays open as it is.
    LinesEntered();
  } else if (wasInLines && now && !inLines && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

bool TFormGreyChallan::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, RecordID, ProcessTabShowing(), EditFromDate)) return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

bool TFormGreyChallan::eventFilter(QObject* watched, QEvent* event) {
  if (btnLineAdd && watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    // Lines come only from the selection: no key starts, types or removes one.
    auto* key = static_cast<QKeyEvent*>(event);
    // With 3 rows the last is row 2, and 2 >= 2 holds. In an empty grid the row is -1 and so is
    // the limit, so Down is held back there too.
    const bool lastRow = cxGrid1->currentIndex().row() >= cxGrid1->model()->rowCount() - 1;
    return IsEnterKey(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Delete ||
           (key->key() == Qt::Key_Down && lastRow);
  }
  // The refusal must end here, because Qt does not support exceptions passing through its event
  // delivery.
  try {
    if (LineGridKey(cxGrid1, watched, event, true, [this] { NextGridCell(cxGrid1, qDetail, [this](int c) { return LineTypable(c); }); }))
      return true;
  } catch (const EAbort&) {
    return true;  // the line's refusal was told; it stays as typed
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

}  // namespace tarn
