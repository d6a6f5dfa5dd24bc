/*
 * Builds the summary and detail screens of both analyses from one pair of classes, told apart by a
 * TAnalysisScreens record. The summary reads the period through its analysis, filters the rows by
 * the search text and shows them grouped or flat with totals. Opening a row starts a modal detail
 * screen with an analysis of its own, from which the documents themselves open. If one was saved
 * there, IsSaved makes the summary clear its search and read the period again. The grids are given
 * pointers into the analysis, so each refresh must be followed by a Show.
 */
#include "reports/AnalysisScreens.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

namespace {

constexpr TFormat kAnalysisQuantity = QuantityOf(2);
constexpr TFormat kRatio{TFigure::Percent, "0.000"};

// The field names are the keys by which the model fills cells and the screens hide columns, set
// captions and place totals; a renamed field must change in all of them. GroupName is captioned
// City Name because only the party summary shows it.
constexpr TColumnDef kSummaryColumns[] = {
    {.field = "ItemName", .caption = "Goods/Service Name", .width = TWidth::Description},
    {.field = "GroupName", .caption = "City Name"},
    {.field = "cQty", .caption = "Quantity", .format = kAnalysisQuantity},
    {.field = "cAmt", .caption = "Amount", .format = kMoney},
    {.field = "cPer", .caption = "Ratio", .format = kRatio},
    {.field = "pQty", .caption = "Previous Year Quantity", .format = kAnalysisQuantity},
    {.field = "pAmt", .caption = "Previous Year Amount", .format = kMoney},
    {.field = "pPer", .caption = "Previous Year Ratio", .format = kRatio},
};

constexpr TColumnDef kLineColumns[] = {
    {.field = "BillNo", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Qty", .caption = "Quantity", .format = kAnalysisQuantity},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};

// Each name must match a key in the widget list handed to LayOutFields.
constexpr THeaderField kSummaryBar[] = {
    {.name = "cxDateFrom", .caption = "> Date Range", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "CmbFormat", .caption = "> Format ", .box = TBox::Own, .width = TWidth::Choice, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "_EditSearch", .caption = "&Search", .box = TBox::Own, .width = TWidth::Name, .at = TAt::Beside},
};

// The picker's caption here suits items; the constructor replaces it with the caption of the
// screen's kind.
constexpr THeaderField kDetailBar[] = {
    {.name = "CmbPicker", .caption = "> Item  ", .box = TBox::Own, .width = TWidth::Description},
    {.name = "cxDateFrom", .caption = "> Date Range", .box = TBox::Own, .at = TAt::Beside},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
};

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// The picker query must give the id first and the shown text second, and take the firm as :firm.
// It lists every item of the firm, also those the summary leaves out, whose lines the detail can
// still show. The flag after it sets the items layout: grouped rows, with quantities. The last
// member makes a new analysis for each screen, so a detail never disturbs the rows of the summary
// behind it.
const TAnalysisScreens kInwardOutwardScreens{
    "FormAna_InwardOutward", "Inward/Outward (Summary)", "FormAna_InwardOutward1", "Inward/Outward (Detail)",
    "> Item  ", "SELECT mainID, ItemName FROM mst_Item WHERE FirmID = :firm ORDER BY ItemName", true,
    [] { return std::make_unique<TInwardOutward>(); }};
// Every account of the firm: whatever party the summary lists, its bills show.
const TAnalysisScreens kPartyScreens{
    "FormAna_Party", "Sales_Purchase (Summary)", "FormAna_Party1", "Sales_Purchase (Detail)", "> Party  ",
    "SELECT mainID, PartyName FROM mst_Party WHERE FirmID = :firm ORDER BY PartyName", false,
    [] { return std::make_unique<TPartyAnalysis>(); }};

TAnalysisGridModel::TAnalysisGridModel(QObject* parent) : TGroupedGridModel(kSummaryColumns, parent) {}

// Flat for parties, one grid row to each analysis row. Grouped for items, with a heading and a
// total around each group: one item in each of two groups gives six grid rows.
void TAnalysisGridModel::Show(const std::vector<const TAnalysisRow*>& rows, bool grouped) {
  auto fillRow = [](const TAnalysisRow* r, TDataSet& d) {
    d["ItemName"].SetAsString(r->Name);
    d["GroupName"].SetAsString(r->GroupName);
    d["cQty"].SetAsFloat(r->Qty);
    d["cAmt"].SetAsFloat(r->Amount);
    d["cPer"].SetAsFloat(r->Ratio);
  };
  if (!grouped) {
    Reset(rows, fillRow);
    return;
  }
  // Relies on the rows arriving with their groups together, as Refresh sorts them.
  const TGroupedRows<TAnalysisRow> g =
      GroupedRows<TAnalysisRow>(rows, [](const TAnalysisRow& r) { return r.GroupName; }, true);
  // Counts the heading and total rows met so far. It stays in step with the marks only while the
  // rows are filled once each, from top to bottom.
  size_t mark = 0;
  Reset(g.shown, [&](const TAnalysisRow* r, TDataSet& d) {
    // A null row stands for a heading or a total; the analysis rows go the same way as in the flat
    // grid.
    if (r) return fillRow(r, d);
    const TGroupMark& m = g.marks[mark++];
    d["ItemName"].SetAsString((m.footer ? "Total : " : "Group : ") + m.group);
    if (!m.footer) return;
    double qty = 0, amount = 0;
    // The mark's range runs from the first member up to, but not including, m.to. The sums cover
    // only the rows that passed the search, and a group's ratio is left blank.
    for (size_t i = m.from; i < m.to; ++i) {
      qty += g.members[i]->Qty;
      amount += g.members[i]->Amount;
    }
    d["cQty"].SetAsFloat(qty);
    d["cAmt"].SetAsFloat(amount);
  });
}

TAnalysisLinesModel::TAnalysisLinesModel(QObject* parent) : TBookGridModel(kLineColumns, parent) {}

// The grid keeps pointers to the lines, not copies, so the vector must stay unchanged until the
// next Show.
void TAnalysisLinesModel::Show(const std::vector<TAnalysisLine>& lines) {
  std::vector<const TAnalysisLine*> rows;
  for (const TAnalysisLine& l : lines) rows.push_back(&l);
  Reset(std::move(rows), [](const TAnalysisLine* l, TDataSet& d) {
    d["BillNo"].SetAsString(l->BillNo);
    d["BillDate"].SetAsDate(l->BillDate);
    d["PartyName"].SetAsString(l->PartyName);
    d["Qty"].SetAsFloat(l->Qty);
    d["Amount"].SetAsFloat(l->Amount);
  });
}

// Builds the controls first, then sets the financial year as period and reads it once, so the
// screen opens already filled.
TAnalysisSummaryScreen::TAnalysisSummaryScreen(QWidget* owner, const TAnalysisScreens& kind)
    : T_FormCustomPlainDialogNew(owner), Kind(kind), Analysis(kind.make()) {
  setObjectName(kind.summaryName);
  setWindowTitle(kind.summaryCaption);
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  const TBookBar period = BookPeriodBar(cxGroupBox1, ActRefresh);
  QVBoxLayout* top = period.top;
  QWidget* bar = period.bar;
  cxDateFrom = period.from;
  cxDateTo = period.to;
  btnRefresh = period.refresh;
  // Choosing another format does not reread the period by itself: the rows stay as they were until
  // a refresh, while OpenDetail takes the format the combo shows at that moment.
  CmbFormat = new QComboBox(bar);
  CmbFormat->setObjectName("CmbFormat");
  for (const std::string& f : Analysis->Formats()) CmbFormat->addItem(QString::fromStdString(f));
  _EditSearch = new QLineEdit(bar);
  header_ = LayOutFields(bar, Grid.DataSet(), kSummaryBar, 1, TFill::Across,
                         {{"cxDateFrom", cxDateFrom}, {"cxDateTo", cxDateTo}, {"CmbFormat", CmbFormat},
                          {"btnRefresh", btnRefresh}, {"_EditSearch", _EditSearch}});
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  SetUpGrid(cxGridList, kSummaryColumns);
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  Totals->AddTotal("cQty", "EditTotalQty");
  Totals->AddTotal("cAmt", "EditTotalAmount");
  Totals->AddTotal("cPer", "EditTotalRatio");
  top->addWidget(Totals);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period, F3=Change Format, Ins=Add New Transaction");
  top->addWidget(lblHelp);
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this,
          [this] { LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string(); });
  // Typing filters the rows already read; the database is not asked again.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] { ShowRows(); });
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenDetail(); });
  // The grid and the search box are watched for keys, the end date for the focus leaving it.
  for (QWidget* w : std::initializer_list<QWidget*>{cxGridList, _EditSearch, cxDateTo}) w->installEventFilter(this);
  // Items: the name under its group, with quantities; parties: the name and the city.
  if (kind.items) {
    ShowGridColumn(cxGridList, "GroupName", false);
  } else {
    SetColumnCaption(cxGridList, "ItemName", "Party Name");
    for (const char* field : {"cQty", "pQty"}) ShowGridColumn(cxGridList, field, false);
    // Party lines carry no quantity, so its total would only show zero.
    Totals->Total("cQty")->setVisible(false);
  }
  resize(1000, 600);
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ActRefreshExecute();
  // Set after the first refresh, so that one does not pull the focus to the grid while the screen
  // is still being built.
  shown_ = true;
}

// The totals follow the search: with one party of 53.421 percent left, the ratio total reads
// 53.421, not 100. Each ratio is rounded before it is added, so three equal rows give 99.999.
void TAnalysisSummaryScreen::ShowRows() {
  const std::vector<const TAnalysisRow*> rows = Analysis->Matching(_EditSearch->text().toStdString());
  double qty = 0, amount = 0, ratio = 0;
  for (const TAnalysisRow* r : rows) {
    qty += r->Qty;
    amount += r->Amount;
    ratio += r->Ratio;
  }
  Grid.Show(rows, Kind.items);
  Totals->ShowTotal("cQty", qty);
  Totals->ShowTotal("cAmt", amount);
  Totals->ShowTotal("cPer", ratio);
  // In the grouped grid row 0 is a heading, which opens nothing; starting on row 1 lets Enter open
  // the first item at once. An empty grid gets no current row.
  const int first = Kind.items && Grid.rowCount() > 1 ? 1 : 0;  // past the first group's heading
  if (Grid.rowCount() > first) cxGridList->setCurrentIndex(Grid.index(first, 0));
}

// An invalid period leaves refreshed false, and the grid, totals and focus stay as they were.
void TAnalysisSummaryScreen::ActRefreshExecute() {
  bool refreshed = false;
  RunBookRefresh(ActRefresh, [&] {
    refreshed = Analysis->Refresh(CmbFormat->currentText().toStdString(), cxDateFrom->date(), cxDateTo->date());
  });
  if (!refreshed) return;
  ShowRows();
  if (shown_) cxGridList->setFocus();
}

void TAnalysisSummaryScreen::OpenDetail() {
  // Null on a group's heading or total and when no row is current, so opening does nothing there.
  const TAnalysisRow* r = Grid.RowAt(cxGridList->currentIndex().row());
  if (!r) return;
  WithRowKept(cxGridList, [&] {
    const std::string format = CmbFormat->currentText().toStdString();
    std::unique_ptr<TAnalysisDetailScreen> detail;
    // The id and dates are handed over before anything is reread. The row pointer leads into the
    // analysis's rows, so it must not be used once ActRefreshExecute below has replaced them.
    if (Kind.items)
      detail = std::make_unique<TFormAna_InwardOutward1>(this, Kind, format, r->ID, cxDateFrom->date(), cxDateTo->date());
    else
      detail = std::make_unique<TFormAna_Party1>(this, Kind, format, r->ID, cxDateFrom->date(), cxDateTo->date());
    detail->ShowModal();
    // Read before the reset that destroys the detail screen. Without a save the summary keeps its
    // search and rows.
    if (!detail->IsSaved) return;
    detail.reset();
    // Clearing the box already shows the old rows in full through its textChanged signal; the
    // refresh then brings in the saved figures.
    _EditSearch->clear();
    ActRefreshExecute();
  });
}

// F2 and F3 lead to the start date and the format; a key not taken here goes on to the base form.
bool TAnalysisSummaryScreen::FormKeyDown(QKeyEvent* key) {
  if (BookScreenKey(this, key, cxDateFrom, CmbFormat, [this] { ActRefreshExecute(); })) return true;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// A key that BookSearchKey takes stops here. Leaving the end date rereads the period, but that
// event still goes on to the base class, so the focus moves as usual.
bool TAnalysisSummaryScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      BookSearchKey(watched, static_cast<QKeyEvent*>(event), _EditSearch, cxGridList, [this] { OpenDetail(); }))
    return true;
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// Opens on the row and period of the summary, but both can be changed here without touching it.
// The format is fixed for the life of the screen, as no control changes it.
TAnalysisDetailScreen::TAnalysisDetailScreen(QWidget* owner, const TAnalysisScreens& kind, const std::string& format,
                                             long long id, const QDate& fromDate, const QDate& toDate)
    : T_FormCustomPlainDialogNew(owner), Kind(kind), ReportFormat(format), Analysis(kind.make()) {
  setObjectName(kind.detailName);
  setWindowTitle(kind.detailCaption);
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  const TBookBar period = BookPeriodBar(cxGroupBox1, ActRefresh);
  QVBoxLayout* top = period.top;
  QWidget* bar = period.bar;
  cxDateFrom = period.from;
  cxDateTo = period.to;
  btnRefresh = period.refresh;
  CmbPicker = new QComboBox(bar);
  CmbPicker->setObjectName(kind.items ? "CmbItem" : "CmbParty");
  MainConnections().Conn_Data.ForEachRow(kind.pickerSQL, {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}},
                                         [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                                           // The id travels as the entry's data, so two entries
                                           // with the same name remain distinct.
                                           CmbPicker->addItem(QString::fromStdString(ValueToString(v[1])),
                                                              QVariant::fromValue(ValueToInteger(v[0])));
                                         });
  const int at = CmbPicker->findData(QVariant::fromValue(id));
  // findData gives -1 for an id that is not listed; the first entry is then shown instead.
  CmbPicker->setCurrentIndex(at >= 0 ? at : 0);
  header_ = LayOutFields(bar, Grid.DataSet(), kDetailBar, 1, TFill::Across,
                         {{"CmbPicker", CmbPicker}, {"cxDateFrom", cxDateFrom}, {"cxDateTo", cxDateTo},
                          {"btnRefresh", btnRefresh}});
  header_.Caption("CmbPicker")->setText(kind.pickerCaption);
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  SetUpGrid(cxGridList, kLineColumns);
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  Totals->AddTotal("Qty", "EditTotalQty");
  Totals->AddTotal("Amount", "EditTotalAmount");
  top->addWidget(Totals);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period, F3=Change Item, Ins=Add New Transaction");
  top->addWidget(lblHelp);
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] {
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
    cxGridList->setFocus();
  });
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucherOfRow(); });
  // QComboBox emits activated when the user chooses, not when code sets the index, so selecting
  // the entry above starts no early read.
  connect(CmbPicker, &QComboBox::activated, this, [this] { ActRefreshExecute(); });
  for (QWidget* w : std::initializer_list<QWidget*>{cxGridList, cxDateTo, CmbPicker}) w->installEventFilter(this);
  // A party's bills carry neither quantities nor another party's name.
  if (!kind.items) {
    for (const char* field : {"PartyName", "Qty"}) ShowGridColumn(cxGridList, field, false);
    Totals->Total("Qty")->setVisible(false);
  }
  resize(900, 550);
  // The dates must be in place before the first refresh, which reads them from the controls.
  cxDateFrom->setDate(fromDate);
  cxDateTo->setDate(toDate);
  ActRefreshExecute();
  shown_ = true;
}

// With nothing to pick the data is an invalid QVariant, which converts to 0.
long long TAnalysisDetailScreen::ChosenID() const { return CmbPicker->currentData().toLongLong(); }

// Picker and dates are read afresh each time, so one path serves the first fill, a new choice, a
// new period and a saved document. An entry without lines is a valid result: the grid is emptied
// and the totals show zero.
void TAnalysisDetailScreen::ActRefreshExecute() {
  bool refreshed = false;
  RunBookRefresh(ActRefresh, [&] {
    refreshed = Analysis->RefreshDetail(ChosenID(), ReportFormat, cxDateFrom->date(), cxDateTo->date());
  });
  if (!refreshed) return;
  Grid.Show(Analysis->Lines);
  double qty = 0, amount = 0;
  for (const TAnalysisLine& l : Analysis->Lines) {
    qty += l.Qty;
    amount += l.Amount;
  }
  Totals->ShowTotal("Qty", qty);
  Totals->ShowTotal("Amount", amount);
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
  if (shown_) cxGridList->setFocus();
}

// Hands over the line's tag and document id, with the refresh as callback so that a saved change
// shows in the lines.
void TAnalysisDetailScreen::OpenVoucherOfRow() {
  const TAnalysisLine* l = Grid.RowAt(cxGridList->currentIndex().row());
  if (!l) return;
  // Only ever set to true: a later document closed without saving must not hide an earlier save
  // from the summary.
  if (OpenRowDocument(this, cxGridList, l->LinkTag, l->LinkID, [this] { ActRefreshExecute(); })) IsSaved = true;
}

bool TAnalysisDetailScreen::FormKeyDown(QKeyEvent* key) {
  if (BookScreenKey(this, key, cxDateFrom, CmbPicker, [this] { ActRefreshExecute(); })) return true;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TAnalysisDetailScreen::eventFilter(QObject* watched, QEvent* event) {
  // Enter opens the document, as a double click does, and is consumed so that neither the grid nor
  // the base form acts on it as well.
  if (event->type() == QEvent::KeyPress && watched == cxGridList && IsEnter(static_cast<QKeyEvent*>(event))) {
    OpenVoucherOfRow();
    return true;
  }
  // Leaving the picker rereads just as leaving the end date does.
  if ((watched == cxDateTo || watched == CmbPicker) && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// Must run before either summary is launched by name. Each form is a local of its runner, which
// works because ShowModal returns only when the form is closed.
void RegisterAnalysisRunners() {
  RegisterFormRunner("TFormAna_InwardOutward", [](QWidget* owner, const TLaunchArgs&) {
    TFormAna_InwardOutward form(owner);
    form.ShowModal();
  });
  RegisterFormRunner("TFormAna_Party", [](QWidget* owner, const TLaunchArgs&) {
    TFormAna_Party form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
