/*
 * Enters and lists share notes: a header with broker, date and expenses, and lines that buy, sell
 * or carry other amounts. A change in a line works out that line's net; posting or deleting the
 * line, or changing an expense, then works out the header's gross and net from all lines. The
 * constructor hooks these handlers to the datasets before it builds the boxes and grids bound to
 * them. The flag quiet_ is raised while the form writes fields itself, so that its own writes do
 * not set off the handlers again. Saving repeats the sums and checks the note before it is posted.
 */
#include "shares/ShareTransactionForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/RefusalTexts.h"
#include "documents/SaleBillChecks.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/NarrationRemarks.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "platform/JetFunctions.h"
#include "shares/CommodityRules.h"
#include "platform/Messages.h"
#include "vouchers/FieldWrite.h"
#include "vouchers/JournalLineParts.h"

namespace tarn {

TFormShareTransaction* FormShareTransaction = nullptr;

namespace {

const char* const kRemarkHint = "Ctrl+F1 = Help";
const char* const kCommodityHint = "     Press Insert for Add/Edit/Delete";
constexpr TFormat kShareQuantity = QuantityOf(2);

// The constructor finds these boxes again by name and the dataset by field, so a changed name has
// to be changed there as well.
constexpr THeaderField kHeader[] = {
    {.name = "EditBillNo", .caption = "Bill No.", .field = "BillNo", .width = TWidth::Number, .maxLength = 15,
     .upperCase = true},
    {.name = "cxBillDate", .caption = "Bill Date", .field = "BillDate", .box = TBox::Date, .width = TWidth::Date},
    DayBeside("lblDay"),
    {.name = "cmbParty", .caption = "Party Name", .field = "PartyID", .box = TBox::Combo, .width = TWidth::Name},
};
// Under the lines: the expenses of each side, and the note's due.
constexpr THeaderField kExpenses[] = {
    {.name = "EditAdd1", .caption = "Expenses for Buy (1)", .field = "Add1", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditAdd2", .caption = "Expenses for Buy (2)", .field = "Add2", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditAdd3", .caption = "Expenses for Buy (3)", .field = "Add3", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditNet", .caption = "Net Bill Amount", .field = "Net", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
    {.name = "EditLess1", .caption = "Expenses for Sale (1)", .field = "Less1", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditLess2", .caption = "Expenses for Sale (2)", .field = "Less2", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditLess3", .caption = "Expenses for Sale (3)", .field = "Less3", .width = TWidth::Amount,
     .format = kMoney},
    {.name = "lblDue", .box = TBox::Text, .width = TWidth::Short},
};
constexpr TColumnDef kListColumns[] = {
    {.field = "BillNo", .caption = "Bill No.", .width = TWidth::Number},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Net", .caption = "Net Bill Amount", .format = kMoney},
};
// Captions, widths and formats only. The delegates are placed by the dataset's own field index, so
// the order here does not decide which column gets which editor.
constexpr TColumnDef kLineColumns[] = {
    {.field = "TypeID", .caption = "Type", .width = TWidth::Choice},
    {.field = "oItemID", .caption = "Commodity", .width = TWidth::Description},
    {.field = "Qty", .caption = "Qty", .format = kShareQuantity},
    {.field = "Rate", .caption = "Rate", .format = kShareRate},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "BrokAmt", .caption = "Brokerage", .format = kMoney},
    {.field = "GSTAmt", .caption = "Other Exp.", .format = kMoney},
    {.field = "STTAmt", .caption = "STT", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};
// Rate is left out, as a sum of rates has no meaning. The same names create the total boxes and
// later fill them.
const char* const kSummed[] = {"Qty", "Amount", "BrokAmt", "GSTAmt", "STTAmt", "Net"};
// The charges that are cleared when a line turns to a type that trades no commodity.
const char* const kCharges[] = {"BrokAmt", "GSTAmt", "STTAmt"};

// Pairs of stored id and shown text for the type column's lookup.
std::vector<std::pair<std::string, std::string>> LineTypeChoices() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TShareLineType& t : kShareLineTypes) out.emplace_back(t.id, t.description);
  return out;
}

}  // namespace

// The order matters: queries and handlers first, so that an open finds its handlers; then the
// boxes bound to the datasets; then FormCreate; and last the grid set-up, which needs the fields'
// column numbers.
TFormShareTransaction::TFormShareTransaction(QWidget* owner, int mainID, bool editAllowed)
    : TJournalFormBase(owner, mainID, editAllowed) {
  setObjectName("FormShareTransaction");
  setWindowTitle("Share Transaction");
  qItem.SetConnection(data_);
  qItem.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qItem.SetSQL("SELECT mainID, ItemName FROM mst_oItem ORDER BY ItemName");
  qMainList.SetSQL(
      "SELECT s.*, p.PartyName FROM trn_Share s LEFT JOIN mst_Party p ON p.mainID = s.PartyID "
      "WHERE s.FinYearID = :FinYearID AND DateKey(s.BillDate) >= :FromDate AND DateKey(s.BillDate) <= :ToDate "
      "ORDER BY s.BillDate, s.BillNo");
  // The list begins with the whole financial year, both end days included. The date boxes narrow
  // it later through ActRefreshExecute.
  qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  qMainList.SetParam("FromDate", TValue{DateKey(FinYearStart)});
  qMainList.SetParam("ToDate", TValue{DateKey(FinYearEnd)});
  qMain.SetSQL("SELECT * FROM trn_Share WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_Share");
  qMain.SetParam("mainID", TValue{0LL});
  qDetail.SetSQL("SELECT * FROM trn_ShareDtl WHERE ParentID = :ParentID");
  qDetail.SetUpdateTable("trn_ShareDtl");
  qDetail.SetParam("ParentID", TValue{0LL});
  // The brokers: accounts of the outstanding parties.
  qParty.SetSQL("SELECT p.mainID, p.PartyName FROM mst_Party p WHERE p.FirmID = :FirmID AND p.PartyGroupID IN (" +
                (OutstandingGroupIDs.empty() ? std::string("0") : OutstandingGroupIDs) + ") ORDER BY p.PartyName");
  // When no outstanding groups are set, the text above puts 0 in the brackets, since standard SQL
  // does not allow an empty IN list.
  qParty.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});

  qMain.OnNewRecord = [](TDataSet& ds) {
    ds["FinYearID"].SetAsInteger(CurrentFinYearID);
    // A new note takes today's date, but no later than the year's end: with a year ending
    // 31/03/2025, a note begun on 10/04/2025 is dated 31/03/2025.
    ds["BillDate"].SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
    ds["IsAudit"].SetAsInteger(0);
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds["PartyID"].SetDisplayLabel("Party Name");
    ds["PartyID"].SetRequired(true);
    // Gross and Net are derived, so they are closed to typing and the form writes them through
    // WriteByForm in RecalcTotals.
    for (const char* f : {"Gross", "Net"}) ds[f].SetReadOnly(true);
    for (const char* f : {"Add1", "Add2", "Add3", "Less1", "Less2", "Less3"})
      ds[f].OnChange = [this](TField&) {
        if (!quiet_) RecalcTotals();
      };
  };
  // The audit mark is tested first and so gives its message even where editing is barred as well.
  // The second test concerns only a form opened on a stored record, MainID 1 or more; with
  // neither, the refusal stays empty.
  qMain.BeforeEdit = [this](TDataSet& ds) {
    std::string refusal;
    if (ds["IsAudit"].AsInteger() > 0) refusal = kAuditedNoModify;
    else if (MainID >= 1 && !EditAllowed) refusal = kCanNotEditFromHere;
    Refuse(refusal);
  };
  // Keeps the due label and the line sums in step with the header dataset, also when nothing is
  // being edited and RecalcTotals returns early.
  qMain.AddObserver([this] {
    ShowDue();
    ShowLineTotals();
  });
  qDetail.AfterOpen = [this](TDataSet& ds) {
    ds["TypeID"].SetDisplayLabel("Type");
    ds["TypeID"].SetRequired(true);
    ds["oItemID"].SetDisplayLabel("Commodity");
    ds["Net"].SetReadOnly(true);
    // Quantity and rate share this handler. Amount has a change handler of its own, so quiet_
    // holds it back during the write and the net is worked out once, after it. An amount typed by
    // hand stands until quantity or rate changes again.
    auto value = [this](TField&) {
      if (quiet_) return;
      quiet_ = true;
      qDetail["Amount"].SetAsFloat(ShareLineAmount(qDetail["Qty"].AsFloat(), qDetail["Rate"].AsFloat()));
      quiet_ = false;
      LineAmountChanged();
    };
    ds["Qty"].OnChange = value;
    ds["Rate"].OnChange = value;
    for (const char* f : {"Amount", "BrokAmt", "GSTAmt", "STTAmt"})
      ds[f].OnChange = [this](TField&) {
        if (!quiet_) LineAmountChanged();
      };
    ds["TypeID"].OnChange = [this](TField&) {
      if (!quiet_) LineTypeChanged();
    };
  };
  // Read-only is set on the field, not on the single line, so it must be set anew each time the
  // cursor reaches another line.
  qDetail.AfterScroll = [this](TDataSet&) { SetLineColumns(); };
  // Typing in a line changes only that line's Net; posting or deleting it is what carries the
  // change to the header.
  qDetail.AfterPost = [this](TDataSet&) { RecalcTotals(); };
  qDetail.AfterDelete = [this](TDataSet&) { RecalcTotals(); };

  // ---- List tab.
  const TListDates dates = AddListDates(cxGroupBox1, "cxDateFrom", "cxDateTo", [this] { ActRefreshExecute(); });
  cxDateFrom = dates.from;
  cxDateTo = dates.to;
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  // ---- Process tab.
  const THeaderBoxes header = LayOutFields(cxGroupBox3, qMain, kHeader, 3);
  cxBillDate = header.Box<QDateEdit>("cxBillDate");
  lblDay = header.Box<QLabel>("lblDay");
  cmbParty = header.Box<TBoundComboBox>("cmbParty");
  FollowWeekday(qMain, "BillDate", lblDay);
  cxGroupBox3->setFixedHeight(cxGroupBox3->sizeHint().height());
  EditBillNo = header.Box<TDBEdit>("EditBillNo");

  auto* below = new QVBoxLayout(cxGroupBox7);
  LineTotals = new TGridTotals(cxGrid1, "Total", cxGroupBox7);
  LineTotals->setObjectName("LineTotals");
  for (const char* f : kSummed) LineTotals->AddTotal(f, (std::string("EditLines") + f).c_str());
  below->addWidget(LineTotals);
  auto* expenses = new QFrame(cxGroupBox7);
  expenses->setObjectName("pnlExpenses");
  below->addWidget(expenses);
  const THeaderBoxes figures = LayOutFields(expenses, qMain, kExpenses, 4);
  EditNet = figures.Box<TDBEdit>("EditNet");
  lblDue = figures.Box<QLabel>("lblDue");
  lblDue->setAlignment(Qt::AlignCenter);
  // ShowDue colours the label through its palette's window colour, which a label paints only when
  // it fills its own background.
  lblDue->setAutoFillBackground(true);
  lblDue->setAccessibleName("Due");
  lineHint_ = new QLabel(cxGroupBox7);
  lineHint_->setStyleSheet("color: red;");
  below->addWidget(lineHint_);
  AddRemarks(below);
  lblRemHelp = new QLabel(kRemarkHint, cxGroupBox7);
  lblRemHelp->hide();
  below->addWidget(lblRemHelp);
  FitHeightToContents(cxGroupBox7);
  // Enter goes down the header, through the lines, to the expenses and the remarks.
  QWidget* order[] = {EditBillNo, cxBillDate, cmbParty, cxGrid1,
                      figures.Box("EditAdd1"), figures.Box("EditAdd2"), figures.Box("EditAdd3"),
                      figures.Box("EditLess1"), figures.Box("EditLess2"), figures.Box("EditLess3"),
                      EditRemark[0], EditRemark[1], EditRemark[2]};
  // setTabOrder links two widgets at a time, so the chain is built pair by pair in the order of
  // the array.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The signal comes from the whole application, so focus in other windows, or no focus at all, is
  // dropped by the ancestor test. Naming this form as the context ends the connection with the
  // form.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!isAncestorOf(now)) return;
    lblRemHelp->setVisible(InRemarks(now));
    // The commodity column and the broker box take Insert for their masters.
    const bool commodity = InLines(now) && cxGrid1->currentIndex().column() == GridColumnOf(cxGrid1, "oItemID");
    lineHint_->setText(now == cmbParty || commodity ? kCommodityHint : "");
    // The remark help opens by itself only when the option is on, the first remark is still empty
    // and the note is being entered or changed. Merely looking at a stored note does not open it.
    if (now == EditRemark[0] && IsAutoRemarkHelp && Text("Remark1").empty() && qMain.Active() &&
        qMain.State() != TDataSetState::dsBrowse)
      ExecuteRemarks("SHAR", EditRemark[0]);
  });

  // Runs after the boxes exist and the handlers are hooked, and before the lists are filled and
  // the grids set up.
  FormCreate();
  WarnDateOutsideYear(this, cxBillDate, kInvalidDate, [this] { return HeaderRowShown(); });
  qItem.Open();
  qParty.Open();
  OfferAccounts();
  SetUpGrid(cxGridList, kListColumns);
  ListTotals = AddListTotals(cxGroupBox2, cxGridList, _lblInsert, qMainList, {"Net"});
  ActExport = AddListExport(cxGroupBox1, "&Export", btnExport, cxGridList, "Share_Transaction", &ExportedFile);
  SetUpGrid(cxGrid1, kLineColumns);
  // Columns are addressed by the field's index in qDetail, here and for the delegates below.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["TypeID"].Index()),
                                    new TLookupDelegate(LineTypeChoices(), this));
  OfferCommodities();
  for (const char* f : {"Qty", "Amount", "BrokAmt", "GSTAmt", "STTAmt"})
    cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail[f].Index()), new TNumberDelegate(2, this));
  // The rate has its own number of decimals, apart from the two used for quantities and amounts.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["Rate"].Index()),
                                     new TNumberDelegate(kShareRateDecimals, this));
  SetActionStates();
  StandOnOneVoucher();
  ShowDue();
}

// Walks qParty from first to last, so the query must be open and its cursor ends past the last
// row.
void TFormShareTransaction::OfferAccounts() {
  std::vector<std::pair<std::string, TValue>> brokers;
  for (qParty.First(); !qParty.Eof(); qParty.Next())
    brokers.emplace_back(qParty["PartyName"].AsString(), qParty["mainID"].Value());
  cmbParty->SetChoices(brokers);
}

// Called at construction and again after the commodity master has run. A view does not own its
// delegates, and each one made here belongs to the form, so the replaced one would stay until the
// form closes. It is released with deleteLater because the grid may still be using it in the
// current event.
void TFormShareTransaction::OfferCommodities() {
  std::vector<std::pair<std::string, std::string>> items;
  for (qItem.First(); !qItem.Eof(); qItem.Next()) items.emplace_back(qItem["mainID"].AsString(), qItem["ItemName"].AsString());
  const int column = static_cast<int>(qDetail["oItemID"].Index());
  QAbstractItemDelegate* old = cxGrid1->itemDelegateForColumn(column);
  cxGrid1->setItemDelegateForColumn(column, new TAccountNameDelegate(std::move(items), this));
  if (old) old->deleteLater();
}

// The columns are set first, so that the base method meets the read-only state of the new line and
// not that of the line just left.
void TFormShareTransaction::qDetailNewRecord() {
  SetLineColumns();
  T_FormCustomDetailNew::qDetailNewRecord();
}

// Opens or closes the commodity, quantity, rate and charge columns by the line's type. An empty
// grid with no line begun has no type to go by, so its columns stay open. Amount is not in the
// list, so a type that trades no commodity can still take an amount.
void TFormShareTransaction::SetLineColumns() {
  if (!qDetail.Active()) return;
  const bool trade = (qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert) ||
                     TradesCommodity(qDetail["TypeID"].AsString());
  for (const char* f : {"oItemID", "Qty", "Rate", "BrokAmt", "GSTAmt", "STTAmt"}) qDetail[f].SetReadOnly(!trade);
}

// Net depends on the type as well as on amount and charges, which is why a change of type also
// ends here. Net is read-only for typing, hence WriteByForm.
void TFormShareTransaction::LineAmountChanged() {
  const std::string type = qDetail["TypeID"].AsString();
  WriteByForm(qDetail["Net"], TValue{ShareLineNet(type, qDetail["Amount"].AsFloat(), qDetail["BrokAmt"].AsFloat(),
                                                  qDetail["GSTAmt"].AsFloat(), qDetail["STTAmt"].AsFloat())});
}

// Sets the columns for the new type, clears the charges if that type trades no commodity, and
// works out the net last, when the charges have their final values.
void TFormShareTransaction::LineTypeChanged() {
  SetLineColumns();
  if (!TradesCommodity(qDetail["TypeID"].AsString())) {
    // Without quiet_ each cleared charge would work out the net with the others still in it.
    // Charges that are already zero are not written.
    quiet_ = true;
    for (const char* f : kCharges)
      if (qDetail[f].AsFloat() != 0) WriteByForm(qDetail[f], TValue{0.0});
    quiet_ = false;
  }
  // A line turned from a buy to a sale, or back, takes the new type's total at once.
  LineAmountChanged();
}

// Gathers what the note's sums and its save check both need, so the two cannot differ. The line
// nets go in by type, the expenses as one sum a side: Add1 30, Add2 20 and Add3 0 give buyExpenses
// 50. The casts are there because reading lines and fields needs non-const datasets.
TShareNoteFigures TFormShareTransaction::Figures() const {
  TShareNoteFigures f;
  ForEachTypedLine(const_cast<TQuery&>(qDetail), [&f](const auto& value) {
    f.AddLine(ValueToString(value("TypeID")), ValueToDouble(value("Net")));
  });
  auto& q = const_cast<TQuery&>(qMain);
  f.buyExpenses = q["Add1"].AsFloat() + q["Add2"].AsFloat() + q["Add3"].AsFloat();
  f.saleExpenses = q["Less1"].AsFloat() + q["Less2"].AsFloat() + q["Less3"].AsFloat();
  return f;
}

// Leaves at once while the note is only browsed, so that looking at a stored note does not rewrite
// its figures. Net is derived from the gross just worked out, not from the lines again.
void TFormShareTransaction::RecalcTotals() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const double gross = ShareNoteGross(Figures());
  quiet_ = true;
  WriteByForm(qMain["Gross"], TValue{gross});
  WriteByForm(qMain["Net"], TValue{ShareNoteNet(gross)});
  quiet_ = false;
  ShowDue();
  ShowLineTotals();
}

// The label is null until the constructor has laid out the expenses, while the observer on qMain
// is hooked before that. With no header row the gross counts as 0.
void TFormShareTransaction::ShowDue() {
  if (!lblDue) return;
  const double gross = HeaderRowShown() ? qMain["Gross"].AsFloat() : 0;
  lblDue->setText(ShareDueText(gross));
  QPalette palette = lblDue->palette();
  // Gross keeps its sign, and the sign picks the colour: 250.00 is shown on dark green, -250.00 on
  // red, both with white text.
  const QColor face = gross > 0 ? QColor(Qt::darkGreen) : gross < 0 ? QColor(Qt::red) : palette.color(QPalette::Window);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::WindowText, gross != 0 ? QColor(Qt::white) : QColor(Qt::black));
  lblDue->setPalette(palette);
}

// Adds up the lines in one pass; sums[i] belongs to kSummed[i]. These figures are for show only
// and are not written to the note.
void TFormShareTransaction::ShowLineTotals() {
  if (!LineTotals || !qDetail.Active()) return;
  double sums[std::size(kSummed)] = {};
  ForEachTypedLine(qDetail, [&sums](const auto& value) {
    for (size_t i = 0; i < std::size(kSummed); ++i) sums[i] += ValueToDouble(value(kSummed[i]));
  });
  for (size_t i = 0; i < std::size(kSummed); ++i) LineTotals->ShowTotal(kSummed[i], sums[i]);
}

void TFormShareTransaction::ActRefreshExecute() {
  // Only a range that runs backwards is refused. The same date in both boxes is allowed and lists
  // that single day.
  if (cxDateTo->date() < cxDateFrom->date()) {
    MessageDlg(kInvalidDateRange, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  RefreshList(cxDateFrom, cxDateTo);
}

void TFormShareTransaction::ActAddExecute() {
  T_FormCustomDetailNew::ActAddExecute();
  ShowDue();
  // The base method may leave the form on the list, so the focus moves only if the entry tab is
  // really showing.
  if (ProcessTabShowing()) EditBillNo->setFocus();
}

void TFormShareTransaction::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  ShowDue();
  if (ProcessTabShowing()) EditBillNo->setFocus();
}

// Takes in the lines first, so that the sums and the line count below include them, then
// recalculates so the stored gross and net agree with what is checked. The base method comes last,
// after the refusal.
void TFormShareTransaction::qMainBeforePost() {
  TakeLinesForSave();
  RecalcTotals();
  TShareNoteSave note;
  note.date = qMain["BillDate"].AsDate();
  note.yearStart = FinYearStart;
  note.yearEnd = FinYearEnd;
  note.lines = qDetail.RecordCount();
  note.figures = Figures();
  const std::string refusal = ShareNoteRefusal(note);
  // A refusal over the date is marked as such, and the date box goes with it, so that it can be
  // told from the other refusals.
  RefuseSave(refusal, refusal == kInvalidDate, cxBillDate);
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormShareTransaction::qMainAfterPost() {
  T_FormCustomDetailNew::qMainAfterPost();
  ShowSavedInList();
}

void TFormShareTransaction::AskBeforeDelete() {
  // An audited note is stopped before the base method asks its question.
  if (qMain["IsAudit"].AsInteger() > 0) StopWithMessage(kAuditedNoDelete);
  T_FormCustomDetailNew::AskBeforeDelete();
}

// Voucher keys have the first say, then the line keys, then Insert, and what is left goes to the
// base form. A key taken by an earlier step never reaches a later one.
bool TFormShareTransaction::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (VoucherKeyDown(key, focus, VoucherKeys(cxDateFrom, "SHAR", HeaderRowShown())))
    return true;
  if (LineKeyDown(key, focus)) return true;
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && ProcessTabShowing()) {
    // Insert: the account master from the broker's box, else the commodity master.
    if (focus == cmbParty) {
      OpenAccountMaster();
    } else {
      // The open cell editor is closed first, because OfferCommodities replaces the delegate that
      // made it. The query is read again after the master has run, so that commodities added there
      // can be chosen.
      cxGrid1->EndCellEdit(false);
      RunFormOnMain("TFormCommodityMaster");
      qItem.Requery();
      OfferCommodities();
    }
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

// Holds the focus back from the lines while a note being entered or changed has no broker.
bool TFormShareTransaction::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn && qMain.Active() &&
      qMain.State() != TDataSetState::dsBrowse && qMain["PartyID"].IsNull()) {
    // The lines wait for their broker.
    MessageDlg(kSelectPartyFirst, TMsgDlgType::mtWarning, mbOK);
    // The focus change is still under way at this point, so the move to the broker's box is queued
    // until the event is done. Returning true keeps the grid from handling the focus it is about
    // to lose.
    QMetaObject::invokeMethod(
        this, [this] { cmbParty->setFocus(); }, Qt::QueuedConnection);
    return true;
  }
  return TJournalFormBase::eventFilter(watched, event);
}

// Lets the form be started by name. RecordID becomes the form's mainID and OpenOnRecord its
// editAllowed, so a stored record opened without the latter can be read, but BeforeEdit refuses
// changes.
void RegisterShareTransactionRunner() {
  RegisterFormRunner("TFormShareTransaction", [](QWidget* owner, const TLaunchArgs& a) {
    ShowVoucherForm(std::make_unique<TFormShareTransaction>(owner, a.RecordID, a.OpenOnRecord), FormShareTransaction,
                    a);
  });
}

}  // namespace tarn
