/*
 * Shows account ledgers, tax registers and outstanding bills on one modal screen, with export,
 * printing and mail. A mode string given at construction picks the column set, the title, the
 * visible filters and the account selection. FormCreate prepares the screen and then calls
 * ActRefreshExecute, which takes the filters into Book.Lines, lets Book.Refresh build the rows and
 * passes the result to ShowRows and ShowFooter. The grid model holds pointers into
 * Book.Lines.qMain rather than copies, so after a rebuild ShowRows has to run before the grid's
 * rows are used again. Editing and deleting vouchers end in the same refresh, while an audit
 * toggle changes its row in place.
 */
#include "books/LedgerDetailForm.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItem>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

#include "framework/DocumentOutlets.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "books/BookScreen.h"
#include "platform/Rounding.h"
#include "books/BookDrillDown.h"
#include "books/BookVoucherActions.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "framework/FormRegistry.h"
#include "framework/WaitMessageForm.h"

namespace tarn {

// Does not own the form. The runner sets it once the form is constructed and clears it when the
// modal run ends, so it is still null during the build the constructor makes.
TFormLedgerDetail* FormLedgerDetail = nullptr;

// ---- The grid ----------------------------------------------------------------------

namespace {

// Amounts of the ledger in two decimals, a zero shown blank.
constexpr TFormat kLedgerAmount = MoneyAs("0.00;;''");

// One or several accounts' ledger: the credit column stands left of the debit column.
constexpr TColumnDef kLedgerColumns[] = {
    {.field = "GroupID", .caption = "A/c.", .hidden = true},
    {.field = "TrDate", .caption = "Date", .format = kDate, .pixels = 118},
    {.field = "Type", .caption = "Type", .pixels = 59},
    {.field = "BillNo", .caption = "Doc.No.", .pixels = 108},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Pcs", .caption = "Bags", .format = {TFigure::Quantity, "0;;''"}, .hidden = true, .pixels = 54},
    {.field = "Qty", .caption = "Qtls", .format = {TFigure::Quantity, "0.00;;''"}, .hidden = true, .pixels = 61},
    {.field = "Credit", .caption = "Credit", .format = kLedgerAmount, .pixels = 120},
    {.field = "Debit", .caption = "Debit", .format = kLedgerAmount, .pixels = 120},
    {.field = "Balance", .caption = "Balance", .format = kLedgerAmount, .pixels = 120},
    {.field = "bDrCr", .pixels = 29},    // the balance's side
    {.field = "IsAudit", .pixels = 25},  // the audit mark
    {.field = "IsLock", .pixels = 25},   // the lock mark
    {.field = "Remark", .caption = "Remark", .hidden = true},
    {.field = "GroupName", .caption = "Group Name", .hidden = true},
};

// The tax liability and ITC registers and the cash ledger: the balance runs from nothing, without a side.
constexpr TColumnDef kTaxRegisterColumns[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate, .pixels = 111},
    {.field = "BillNo", .caption = "Ref.No.", .pixels = 128},
    {.field = "oDrCr", .caption = "Dr/Cr", .pixels = 41},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description, .pixels = 412},
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin, .pixels = 152},
    {.field = "Total", .caption = "Tax", .format = kMoney, .pixels = 123},
    {.field = "Balance", .caption = "Balance", .format = kLedgerAmount, .pixels = 123},
};

// The open bills of an account, with their days past due.
constexpr TColumnDef kOutstandingColumns[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate, .pixels = 90},
    {.field = "Type", .caption = "Type", .pixels = 50},
    {.field = "BillNo", .caption = "Doc.No.", .width = TWidth::Description},
    {.field = "Total", .caption = "Due Days", .format = {TFigure::Whole, "0;;''"}, .pixels = 75},
    {.field = "PartyName", .caption = "Account Name", .hidden = true, .pixels = 380},
    {.field = "Credit", .caption = "Bill Amount", .format = kLedgerAmount, .pixels = 120},
    {.field = "Debit", .caption = "Bill Amount", .format = kLedgerAmount, .pixels = 120},
    {.field = "Balance", .caption = "Balance Amt.", .format = kLedgerAmount, .pixels = 120},
    {.field = "bDrCr", .pixels = 29},
    {.field = "IsLock", .pixels = 25},
};

// The account, or the tax type, and the period.
constexpr THeaderField kLedgerHeader[] = {
    {.name = "CmbParty", .caption = "> Account  ", .box = TBox::Own, .width = TWidth::Name},
    {.name = "CmbTaxType", .caption = "> Tax Type  ", .box = TBox::Own, .width = TWidth::Short, .at = TAt::Beside},
    {.name = "cxDateFrom", .caption = "> Period", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
};
// The focused row's remark, under the grid.
constexpr THeaderField kLedgerRemark[] = {
    {.name = "EditRemark", .caption = "Remark", .box = TBox::Own, .width = TWidth::Line, .span = 2},
};

// The captions of one account's ledger over their columns.
constexpr std::pair<const char*, const char*> kStripCaptions[] = {
    {"TrDate", "DATE"}, {"Type", "TYPE"}, {"BillNo", "DOC.NO."}, {"PartyName", "ACCOUNT NAME"}, {"Pcs", "Bags"},
    {"Qty", "Qtls"},    {"Credit", "CREDIT"}, {"Debit", "DEBIT"}, {"Balance", "BALANCE"}};

}  // namespace

TLedgerGridModel::TLedgerGridModel(QObject* parent) : TBookGridModel(kLedgerColumns, parent) {}

// Ledger leaves the switch by break and shares the last return, so a value outside the enum would
// also get the ledger columns.
std::span<const TColumnDef> TLedgerGridModel::Columns(TView view) {
  switch (view) {
    case TView::TaxRegister: return kTaxRegisterColumns;
    case TView::Outstanding: return kOutstandingColumns;
    case TView::Ledger: break;
  }
  return kLedgerColumns;
}

// Must run before Show: it defines the fields that Show fills, and it keeps the mode that the
// Total figure is worked out from. The view is kept too, because data() colours audited rows in
// the Ledger view only.
void TLedgerGridModel::SetView(TView view, std::string mode) {
  view_ = view;
  mode_ = std::move(mode);
  Define(Columns(view));
}

// Takes pointers, not copies, so the rows must stay where they are until the next Show. With
// grouping, a null line is put in front of each change of GroupID: accounts 7, 7, 9 give null,
// row, row, null, row. The rows must therefore come sorted by account, or an account gets a second
// caption.
void TLedgerGridModel::Show(std::vector<const TBookRow*> rows, bool grouped,
                            const std::function<std::string(long long)>& accountName) {
  // Read once for the whole fill, so that all rows are measured against the same day even if
  // midnight passes.
  today_ = QDate::currentDate();
  // Several accounts: each account's rows under a caption row of its own.
  std::vector<const TBookRow*> lines;
  // Runs parallel to lines, one entry for each, empty for a voucher row; data() looks a caption up
  // by grid row number.
  captions_.clear();
  // Stands for no account yet, so the first row opens a caption unless its own GroupID is -1.
  long long group = -1;
  for (const TBookRow* r : rows) {
    if (grouped && r->GroupID != group) {
      group = r->GroupID;
      lines.push_back(nullptr);
      captions_.push_back("A/c. : " + QString::fromStdString(accountName(group)));
    }
    lines.push_back(r);
    captions_.emplace_back();
  }
  // A caption line has no book row behind it and writes no fields; data() answers for it from
  // captions_.
  Reset(std::move(lines), [this](const TBookRow* r, TDataSet& d) {
    if (!r) return;
    // The column sets differ, so a field the current view does not define is skipped. This lets
    // one filler serve all three views.
    auto text = [&d](const char* field, const std::string& value) {
      if (TField* f = d.FindField(field)) f->SetAsString(value);
    };
    // An empty optional leaves its field unset instead of writing a zero.
    auto number = [&d](const char* field, std::optional<double> value) {
      if (TField* f = d.FindField(field); f && value) f->SetAsFloat(*value);
    };
    // Needs no lookup test, since TrDate is in all three column sets.
    d["TrDate"].SetAsDate(r->TrDate);
    text("Type", r->Type);
    text("BillNo", r->BillNo);
    text("PartyName", r->PartyName);
    text("GSTIN", r->GSTIN);
    text("oDrCr", r->oDrCr);
    text("bDrCr", r->bDrCr);
    text("Remark", r->Remark);
    text("GroupName", r->GroupName);
    text("GroupID", std::to_string(r->GroupID));
    number("Debit", r->Debit);
    number("Credit", r->Credit);
    number("Balance", r->Balance);
    number("Pcs", r->Pcs);
    number("Qty", r->Qty);
    // The meaning follows the mode: the outstanding columns head this field "Due Days" and the tax
    // register heads it "Tax". The ledger columns have no Total field, so there the value is
    // dropped.
    number("Total", TLedgerBook::Total(mode_, *r, today_));
  });
}

// Announces the whole row because an audit mark changes both the background of every cell and the
// icon in one of them.
void TLedgerGridModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

// Caption rows are answered completely here and never reach the base class. For voucher rows only
// the background and the icons are decided here; the other roles go on to the base.
QVariant TLedgerGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TBookRow* r = RowAt(index.row());
  if (!r) {
    // An account's caption row.
    if (role == Qt::DisplayRole && index.column() == ColumnOf("TrDate"))
      return captions_[static_cast<size_t>(index.row())];
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
  }
  if (role == Qt::BackgroundRole)
    return QBrush(view_ == TView::Ledger && r->IsAudit == 1 ? QColor(255, 255, 160) : QColor(Qt::white));
  // Answers this role for every column, so a cell without a mark gets no icon and the base class
  // is not asked.
  if (role == Qt::DecorationRole) {
    if (index.column() == ColumnOf("IsAudit") && r->IsAudit == 1)
      return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    // The lock is optional; a row without one counts as 0, not locked.
    if (index.column() == ColumnOf("IsLock") && r->IsLock.value_or(0) == 1)
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
  }
  return TBookGridModel::data(index, role);
}

// ---- The screen --------------------------------------------------------------------

std::unique_ptr<TFormLedgerDetail> TFormLedgerDetail::CreateForParty(QWidget* owner, long long partyID,
                                                                     const QDate& fromDate, const QDate& toDate,
                                                                     const std::string& mode) {
  // The account goes in twice, as the id and as a list of one: 42 and {"42"}. ActRefreshExecute
  // keeps the two in step in the same way when another account is chosen.
  return std::unique_ptr<TFormLedgerDetail>(
      new TFormLedgerDetail(owner, partyID, {std::to_string(partyID)}, fromDate, toDate, mode));
}

std::unique_ptr<TFormLedgerDetail> TFormLedgerDetail::CreateForParties(QWidget* owner,
                                                                       const std::vector<std::string>& partyIDs,
                                                                       const QDate& fromDate, const QDate& toDate,
                                                                       const std::string& mode) {
  // No one account: a one-account mode given several accounts (the cash book
  // of several cash groups) shows none until one is chosen in the account combo.
  return std::unique_ptr<TFormLedgerDetail>(new TFormLedgerDetail(owner, 0, partyIDs, fromDate, toDate, mode));
}

// Creates all widgets first and calls FormCreate last, because that shows and hides them by mode
// and makes the first build. An exception from that build leaves through this constructor, and no
// form comes into being.
TFormLedgerDetail::TFormLedgerDetail(QWidget* owner, long long partyID, std::vector<std::string> partyIDs,
                                     const QDate& fromDate, const QDate& toDate, std::string mode)
    : T_FormCustomPlainDialogNew(owner),
      Book(MainConnections().Conn_Data),
      mode_(std::move(mode)),
      fromDate_(fromDate),
      toDate_(toDate) {
  Book.Lines.Mode = mode_;
  Book.Lines.PartyID = partyID;
  Book.Lines.PartyIDs = std::move(partyIDs);
  setObjectName("FormLedgerDetail");
  setWindowTitle("Ledger (Detail)");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);

  auto* filters = new QWidget(cxGroupBox1);
  CmbParty = new QComboBox(filters);
  CmbTaxType = new QComboBox(filters);
  CmbTaxType->addItems({"CGST", "SGST", "IGST", "Cess"});
  cxDateFrom = BookDateBox(filters, "cxDateFrom");
  cxDateTo = BookDateBox(filters, "cxDateTo");
  header_ = LayOutFields(filters, Grid.DataSet(), kLedgerHeader, 2, TFill::Across,
                         {{"CmbParty", CmbParty}, {"CmbTaxType", CmbTaxType}, {"cxDateFrom", cxDateFrom},
                          {"cxDateTo", cxDateTo}});
  // The labels are kept because their text can depend on the mode: FormCreate rewrites lblTo for
  // the outstanding lists.
  lblAccount = header_.Caption("CmbParty");
  lblTaxType = header_.Caption("CmbTaxType");
  lblDate = header_.Caption("cxDateFrom");
  lblTo = header_.Caption("cxDateTo");
  top->addWidget(filters);

  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  cxGridList->horizontalHeader()->setSectionsMovable(false);
  cxGridList->verticalHeader()->setVisible(true);  // the row indicator
  // Lets eventFilter see Space, Enter and Delete before the table view uses them for its own
  // selection and editing.
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucher(); });
  pnlCaptions = new TGridTotals(cxGridList, "", cxGroupBox1);
  pnlCaptions->setObjectName("pnlCaptions");
  // The grid still has the ledger columns from its model's constructor here, so each field of the
  // strips is found whatever the mode. FormCreate sets the mode's own columns only later.
  for (const auto& [field, text] : kStripCaptions) {
    QLineEdit* caption = pnlCaptions->AddTotal(field, (std::string("lblCap") + field).c_str());
    caption->setText(text);
    caption->setFrame(false);
    caption->setStyleSheet("QLineEdit { background: transparent; font-weight: bold; }");
    // The captions borrow the boxes made for totals. Numeric columns keep the alignment AddTotal
    // gave them, and text columns are turned to the left to match their cells.
    if (!Grid.DataSet().FieldByName(field).IsNumeric()) caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  // The opening above the rows and the totals and closing under them, each box under its column.
  auto strip = [this](const char* name, const char* caption,
                      std::initializer_list<std::tuple<QLineEdit**, const char*, const char*>> boxes) {
    auto* panel = new TGridTotals(cxGridList, caption, cxGroupBox1);
    panel->setObjectName(name);
    // Each tuple carries the address of one of the form's box members, so creating the box also
    // fills the member that ShowFooter writes to later.
    for (const auto& [box, field, boxName] : boxes) *box = panel->AddTotal(field, boxName);
    return panel;
  };
  pnlOpening = strip("pnlOpening", "Opening Balance",
                     {{&EditOp_Credit, "Credit", "EditOp_Credit"},
                      {&EditOp_Debit, "Debit", "EditOp_Debit"},
                      {&EditOp_Balance, "Balance", "EditOp_Balance"},
                      {&EditOp_DrCr, "bDrCr", "EditOp_DrCr"}});
  pnlClosing = strip("pnlClosing", "Closing Balance",
                     {{&EditTotal_Pcs, "Pcs", "EditTotal_Pcs"},
                      {&EditTotal_Qty, "Qty", "EditTotal_Qty"},
                      {&EditTotal_Credit, "Credit", "EditTotal_Credit"},
                      {&EditTotal_Debit, "Debit", "EditTotal_Debit"},
                      {&EditCl_Balance, "Balance", "EditCl_Balance"},
                      {&EditCl_DrCr, "bDrCr", "EditCl_DrCr"}});
  for (QLineEdit* side : {EditOp_DrCr, EditCl_DrCr}) side->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The order here is the order on the screen. Only the grid has a stretch factor, so it takes the
  // spare height and the strips keep theirs.
  for (QWidget* w : std::initializer_list<QWidget*>{pnlCaptions, pnlOpening, cxGridList, pnlClosing})
    top->addWidget(w, w == cxGridList ? 1 : 0);

  auto* remark = new QWidget(cxGroupBox1);
  EditRemark = new QLineEdit(remark);
  EditRemark->setReadOnly(true);
  EditRemark->setFocusPolicy(Qt::NoFocus);
  LayOutFields(remark, Grid.DataSet(), kLedgerRemark, 1, TFill::Across, {{"EditRemark", EditRemark}});
  top->addWidget(remark);
  lblHelp = BookHintLine(cxGroupBox1, QString());
  top->addWidget(lblHelp);

  ActRefresh = AddBarAction("&Refresh", "btnRefresh", btnRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  AddPrintMenus();
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  ActSetup = AddBarAction("&Setup", "cxButton4", btnSetup);
  connect(ActSetup, &QAction::triggered, this, [this] { ActSetupExecute(); });

  // cxDateFrom is not among them: a new From date takes effect when one of these boxes is left or
  // Refresh is pressed.
  for (QWidget* w : std::initializer_list<QWidget*>{cxDateTo, CmbParty, CmbTaxType}) w->installEventFilter(this);
  // A combo drops its list down when it gets the keyboard.
  _CmbBox_OnEnter(CmbParty);
  _CmbBox_OnEnter(CmbTaxType);
  // Follows the keyboard, the mouse and the code's own row changes alike. A caption row has no
  // book row and blanks the remark.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    const TBookRow* r = Grid.RowAt(at.row());
    EditRemark->setText(r ? QString::fromStdString(r->Remark) : QString());
  });
  // Comes before FormCreate, which narrows the window to 1000 for the outstanding lists and keeps
  // the height set here.
  resize(1180, 640);
  FormCreate();
}

void TFormLedgerDetail::AddPrintMenus() {
  // The printed ledger in its three layouts, each also as the PDF for mail; the
  // menu opens under its button, where the keyboard's user looks.
  auto menu = [&](QMenu*& popup, QPushButton* button, std::initializer_list<std::pair<QAction**, QString>> items,
                  bool forMail) {
    popup = new QMenu(button);
    // The place in the list is the layout: 0 vertical, 1 horizontal, 2 confirmation. Both menus
    // must list their items in this order, or an item prints another layout.
    int n = 0;
    for (const auto& [action, text] : items) {
      *action = popup->addAction(text);
      // A copy for each action; the counter itself moves on and is gone by the time an item is
      // clicked.
      const int layout = n++;
      connect(*action, &QAction::triggered, this, [this, layout, forMail] {
        // A refused period is told again and printed not at all.
        if (rangeRefused_) {
          ShowMessage(kInvalidDateRange);
          return;
        }
        // Only the horizontal layout has a writer of its own; the confirmation is the vertical one
        // under the mark "CONF".
        if (layout == 1) WriteLedgerDataH(forMail);
        else WriteLedgerData(layout == 2 ? "CONF" : "", forMail);
      });
    }
    connect(button, &QPushButton::clicked, popup,
            [popup, button] { popup->popup(button->mapToGlobal(QPoint(0, button->height()))); });
  };
  // The button has to exist before menu() runs, which makes it the popup's parent and connects its
  // click. The same holds for Email below.
  AddBarAction("&Preview", "cxButton3", btnPreview);
  menu(PopupMenu1, btnPreview,
       {{&ActPreview_V, "&Preview (Vertical)"},
        {&ActPreview_H, "Preview (Horizontal)"},
        {&ActPreview_C, "A/c.Confirmation Statement"}},
       false);
  AddBarAction("&Email", "btnEmail", btnEmail);
  menu(PopupMenu2, btnEmail,
       {{&ActEmail_V, "Vertical"}, {&ActEmail_H, "Horizontal"}, {&ActEmail_C, "A/c.Confirmation Statement"}}, true);
}

// Fills accounts_, which AccountName searches as well, and then the combo's model from it. It must
// run before FormCreate looks the caller's account up in the combo.
void TFormLedgerDetail::LoadAccounts() {
  accounts_.clear();
  std::string sql =
      "SELECT p.mainID, p.PartyName, p.CityName, g.GroupName FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID WHERE p.FirmID = :FirmID";
  TParams params = {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}};
  if (TLedgerBook::IsTaxMode(mode_)) {
    // The tax modes list their four accounts only.
    const auto ids = TLedgerBook::TaxAccounts(mode_);
    // The placeholders are written out, so TaxAccounts has to give four ids for each of them to
    // get its value.
    sql += " AND p.mainID IN (:a0, :a1, :a2, :a3)";
    for (size_t i = 0; i < ids.size(); ++i) params[":a" + std::to_string(i)] = TValue{ids[i]};
  } else {
    sql += " ORDER BY g.GroupName, p.PartyName";
  }
  MainConnections().Conn_Data.ForEachRow(
      sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // A database null becomes empty text. The group name is null when the LEFT JOIN finds no
        // group for the party.
        auto text = [](const TValue& t) {
          return std::holds_alternative<std::monostate>(t) ? std::string() : ValueToString(t);
        };
        accounts_.push_back({AccountOf(v[0]), text(v[1]), text(v[2]), text(v[3])});
      });
  // The list shows each account's name, city and group; the combo its name.
  CmbParty->blockSignals(true);
  accountList_.clear();
  accountList_.setColumnCount(3);
  for (const TAccountRow& a : accounts_) {
    QList<QStandardItem*> row = {new QStandardItem(QString::fromStdString(a.name)),
                                 new QStandardItem(QString::fromStdString(a.city)),
                                 new QStandardItem(QString::fromStdString(a.group))};
    // The id hangs on the name's item, in the column the combo shows, which is where findData and
    // currentData read it.
    row[0]->setData(QVariant::fromValue(a.id), Qt::UserRole);
    accountList_.appendRow(row);
  }
  CmbParty->setModel(&accountList_);
  CmbParty->setModelColumn(0);
  auto* list = new QTableView(CmbParty);
  list->horizontalHeader()->setVisible(false);
  list->verticalHeader()->setVisible(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setShowGrid(false);
  CmbParty->setView(list);
  // The widths come after setView, which hands the list the combo's model; before that it has no
  // columns to size.
  list->setColumnWidth(0, 300);
  list->setColumnWidth(1, 200);
  list->setColumnWidth(2, 200);
  // The sum of the three column widths, 300 + 200 + 200, so the dropped list can be wider than the
  // combo and still show city and group.
  list->setMinimumWidth(700);
  CmbParty->blockSignals(false);
}

// Asks the database on each call for the account now in Book.Lines, so it follows the chosen
// account. A null term is read as 0.
int TFormLedgerDetail::DueDays() const {
  return static_cast<int>(ValueToInteger(MainConnections().Conn_Data.Scalar(
      "SELECT IFNULL(DueDays, 0) FROM mst_Party WHERE mainID = :id", {{":id", TValue{Book.Lines.PartyID}}})));
}

// An id that LoadAccounts did not read comes back as its number, so captions and document names
// are never left without text. In the tax modes the list holds the tax accounts only.
std::string TFormLedgerDetail::AccountName(long long id) const {
  for (const TAccountRow& a : accounts_)
    if (a.id == id) return a.name;
  return std::to_string(id);
}

// The order matters: the view and its columns first, then what the mode shows, then the dates and
// accounts, and the first refresh last, since it reads all of these from the boxes.
void TFormLedgerDetail::FormCreate() {
  const bool taxMode = TLedgerBook::IsTaxMode(mode_);
  const bool outstanding = mode_ == "OSR" || mode_ == "OSP";
  const bool ledger = mode_ == "LEDGER";
  using TView = TLedgerGridModel::TView;
  // Any mode that is neither outstanding nor tax gets the ledger columns, MLEDGER among them.
  const TView view = outstanding ? TView::Outstanding : taxMode ? TView::TaxRegister : TView::Ledger;
  Grid.SetView(view, mode_);
  SetUpGrid(cxGridList, TLedgerGridModel::Columns(view));
  header_.SetShown("CmbTaxType", taxMode);
  header_.SetShown("CmbParty", !taxMode && mode_ != "MLEDGER");
  btnEmail->setVisible(ledger);
  lblHelp->setText(taxMode ? "F2=Change Period, F3=Change Tax Type, Ins=Add New Transaction"
                           : "F2=Change Period, F3=Change Account, Ins=Add New Transaction, Del=Delete Transaction, "
                             "Space=Audit/Un-Audit  ");
  if (outstanding) {
    setWindowTitle(mode_ == "OSR" ? "Outstanding Receivable (Detail)" : "Outstanding Payable (Detail)");
    header_.SetShown("cxDateFrom", false);
    lblTo->setText("> As on");
    // One amount column remains, and both are headed "Bill Amount": OSR hides Credit and shows
    // Debit, OSP the other way round.
    ShowGridColumn(cxGridList, "Credit", mode_ != "OSR");
    ShowGridColumn(cxGridList, "Debit", mode_ != "OSP");
    resize(1000, height());
  } else if (taxMode) {
    setWindowTitle(mode_ == "OTCREG" ? "Tax Liability Register" : mode_ == "ITCREG" ? "ITC Register" : "Cash Ledger");
  } else {
    // A rice mill's ledger shows the bags and quantities of its bills.
    ShowGridColumn(cxGridList, "Pcs", IsRiceMill);
    ShowGridColumn(cxGridList, "Qty", IsRiceMill);
  }
  // One account's ledger has the caption strip above it in place of the header.
  cxGridList->horizontalHeader()->setVisible(!ledger);
  // The strips hold the figures of one account, so MLEDGER has the ledger columns but keeps the
  // ordinary header and goes without strips.
  for (QWidget* strip : std::initializer_list<QWidget*>{pnlCaptions, pnlOpening, pnlClosing}) strip->setVisible(ledger);
  cxDateFrom->setDate(fromDate_);
  cxDateTo->setDate(toDate_);
  LoadAccounts();
  // Gives the tax modes an account even if the first period is refused. A build that goes ahead
  // replaces it with the account of the chosen tax type.
  if (taxMode && !accounts_.empty()) Book.Lines.PartyID = accounts_.front().id;
  // The form is not on the screen yet, so isVisible would be false for every child. isVisibleTo
  // tells whether the combo will show together with the form.
  if (CmbParty->isVisibleTo(this)) {
    const int at = CmbParty->findData(QVariant::fromValue(Book.Lines.PartyID));
    if (at >= 0) {
      CmbParty->setCurrentIndex(at);
    } else {
      // An account the list does not hold shows as its bare number.
      CmbParty->setEditable(true);
      // With no index chosen, ActRefreshExecute leaves the caller's accounts alone. The number has
      // to be written after this call, which empties the edit text.
      CmbParty->setCurrentIndex(-1);
      CmbParty->setEditText(QString::number(Book.Lines.PartyID));
    }
  }
  ActRefreshExecute();
  // The first build is no change to the books; from here on only an edit or a deletion sets the
  // mark that the runner reports to its caller.
  IsSaved = false;
  cxGridList->setFocus();  // the rows take the keyboard when the screen shows
}

// Checks the period, takes the account from the filters, builds the book and redraws. The current
// row goes back to the first voucher, so a caller that wants to keep its place must restore it
// afterwards.
void TFormLedgerDetail::ActRefreshExecute() {
  const QDate from = cxDateFrom->date();  // hidden in the outstanding modes, it keeps the caller's date
  // Both dates must exist, lie in the financial year and stand in order; one day alone is allowed,
  // as From may equal To. In a year from 1 April to 31 March, 20 March before the start is
  // refused, and so is 10 May to 5 May.
  const bool valid = from.isValid() && cxDateTo->date().isValid() && from >= FinYearStart &&
                     cxDateTo->date() <= FinYearEnd && cxDateTo->date() >= from;
  // Kept for the print menus, which refuse to print while the boxes hold a period that was not
  // built.
  rangeRefused_ = !valid;
  // A period the book refuses changes nothing: the account chosen beside it waits.
  if (!valid) {
    // The book gets the refused period too, but its result is not used: the account is not taken
    // from the combo, and grid and footer are not redrawn.
    Book.Refresh(from, cxDateTo->date());
    return;
  }
  // MLEDGER matches neither branch and keeps the list of accounts it was opened with.
  if (mode_ == "LEDGER" || mode_ == "OSR" || mode_ == "OSP") {
    const QVariant chosen = CmbParty->currentData();
    // Without a choice in the combo the account and the list stay as the constructor set them,
    // which is how a ledger opened for an unlisted account still builds.
    if (CmbParty->currentIndex() >= 0 && chosen.isValid()) {
      Book.Lines.PartyID = chosen.toLongLong();
      Book.Lines.PartyIDs = {std::to_string(Book.Lines.PartyID)};
    }
  } else if (TLedgerBook::IsTaxMode(mode_)) {
    // The tax type's text is the key here, so the combo's items must be spelled as TaxAccount
    // expects them.
    Book.Lines.PartyID = TLedgerBook::TaxAccount(mode_, CmbTaxType->currentText().toStdString());
  }
  std::unique_ptr<TFormWaitMessage> wait;
  // Must be read before the wait window opens, as that window may take the activation; a screen
  // that was not active is not brought forward afterwards.
  const bool active = isActiveWindow();
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    wait = std::make_unique<TFormWaitMessage>(this);
    wait->setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard stays with the screen
    wait->ShowNow();
    // The callback holds a bare pointer to the wait window, so both ways out of the build clear
    // Progress before they destroy the window.
    Book.Progress = [w = wait.get()](const std::string& text) { w->SetCounter(QString::fromStdString(text)); };
  }
  bool built = false;
  try {
    built = Book.Refresh(from, cxDateTo->date());
  } catch (...) {
    // A read that fails in mid-build: the grid shows what was built, the wait window goes.
    Book.Progress = nullptr;
    wait.reset();
    // Needed even after a failure: the build may have moved or dropped the rows the grid still
    // points at. The footer keeps its old figures.
    ShowRows();
    throw;
  }
  Book.Progress = nullptr;
  wait.reset();
  if (active) activateWindow();  // the wait window took the keyboard away
  if (!built) return;
  ShowRows();
  ShowFooter();
  // The pointer is null during the constructor's build, where FormCreate sets the focus itself.
  if (FormLedgerDetail) cxGridList->setFocus();
}

// Puts the book's visible rows into the grid, and must follow every change of Book.Lines.qMain or
// of the filter. Only MLEDGER is grouped by account.
void TFormLedgerDetail::ShowRows() {
  Grid.Show(Book.Visible(), mode_ == "MLEDGER", [this](long long id) { return AccountName(id); });
  // An account's caption runs over the row.
  cxGridList->clearSpans();
  // The span starts where data() puts the caption's text. Of the 15 ledger columns TrDate is
  // number 1, after the hidden GroupID, so a caption covers 14.
  const int captionColumn = Grid.ColumnOf("TrDate");
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (!Grid.RowAt(r)) cxGridList->setSpan(r, captionColumn, 1, Grid.columnCount() - captionColumn);
  // The first voucher row is the current one.
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (Grid.RowAt(r)) {
      // Also fills the remark box, through the currentRowChanged connection.
      cxGridList->setCurrentIndex(Grid.index(r, captionColumn));
      break;
    }
  // With no rows there is no new current row to replace the old remark.
  if (Grid.rowCount() == 0) EditRemark->clear();
}

void TFormLedgerDetail::ShowFooter() {
  const TLedgerFooter& f = Book.Footer;
  // Several accounts have no single opening or closing, and the strips are hidden in this mode.
  if (mode_ == "MLEDGER") return;
  auto set = [](QLineEdit* e, const std::string& text) { e->setText(QString::fromStdString(text)); };
  set(EditOp_Debit, f.OpDebit);
  set(EditOp_Credit, f.OpCredit);
  set(EditOp_Balance, f.OpBalance);
  set(EditOp_DrCr, f.OpDrCr);
  set(EditTotal_Debit, f.TotalDebit);
  set(EditTotal_Credit, f.TotalCredit);
  set(EditCl_Balance, f.ClBalance);
  set(EditCl_DrCr, f.ClDrCr);
  set(EditTotal_Pcs, f.TotalPcs);
  set(EditTotal_Qty, f.TotalQty);
}

void TFormLedgerDetail::ActExportExecute() {
  // The export carries the opening and closing rows and, in a ledger, the remarks and headings.
  const bool ledger = mode_ == "LEDGER";
  // The filter is put off for the export, so that the rows it hides on the screen are written too,
  // and put back afterwards.
  const bool filtered = Book.Filtered;
  Book.Filtered = false;
  ShowRows();
  if (ledger) {
    cxGridList->horizontalHeader()->setVisible(true);
    ShowGridColumn(cxGridList, "Remark", true);
  }
  // The grid itself is what gets exported, so the heading and Remark column are switched on before
  // this call and off again after it.
  LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  if (ledger) {
    cxGridList->horizontalHeader()->setVisible(false);
    ShowGridColumn(cxGridList, "Remark", false);
  }
  Book.Filtered = filtered;
  // Brings the filtered rows back; the first voucher becomes the current row.
  ShowRows();
  cxGridList->setFocus();
}

void TFormLedgerDetail::LoadPrintOptions() { PrintOptions.Load(MainConnections().Conn_Data); }

// Rows points at the book's own list, so the result must be used before the next refresh, as both
// writers do. The options are read again each time, so a changed setting holds from the next print
// on.
TLedgerPrintInput TFormLedgerDetail::PrintInput() {
  LoadPrintOptions();
  TLedgerPrintInput in;
  in.Rows = &Book.Lines.qMain;  // every row, the opening and closing ones too
  in.Account = LedgerPrintAccounts(MainConnections().Conn_Data);
  in.From = cxDateFrom->date();
  in.To = cxDateTo->date();
  in.Options = PrintOptions;
  in.Firm = ReadStatementFirm();
  in.RiceMill = IsRiceMill;
  return in;
}

// CONF changes only the report identifier; the data written is the same as for the plain vertical
// ledger.
void TFormLedgerDetail::WriteLedgerData(const std::string& mode, bool forMail) {
  TPrintDataWriter data;
  const std::string account = WriteLedgerTwoColumns(PrintInput(), forMail, data);
  Print(data, mode == "CONF" ? "LEDGER_V_CONF" : "LEDGER", account, forMail);
}

void TFormLedgerDetail::WriteLedgerDataH(bool forMail) {
  TPrintDataWriter data;
  const std::string account = WriteLedgerOneColumn(PrintInput(), forMail, data);
  Print(data, "LEDGER_H", account, forMail);
}

// Common end of all layouts. The account's name goes into the document name; if the writer gave
// none, the current account's name is used.
void TFormLedgerDetail::Print(const TPrintDataWriter& data, const std::string& identifier, std::string account,
                              bool forMail) {
  if (account.empty()) account = AccountName(Book.Lines.PartyID);
  const auto pdf = RunReportPrinter(data, identifier, printdata::Ledger, LedgerDocumentName(account),
                                    forMail ? kLedgerPdfNotGenerated : "");
  // An empty path records that the last run gave no document.
  LastPrint = pdf ? *pdf : std::filesystem::path();
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (Grid.RowAt(r)) {
      cxGridList->setCurrentIndex(Grid.index(r, 1));
      break;
    }
  if (forMail && pdf) MailLedger(LastPrint);  // a run that failed has told why
  // The report printer's window took the keyboard away; a screen that prints
  // unseen (several ledgers from their dialog) leaves it to its dialog.
  if (isVisible()) activateWindow();
  cxGridList->setFocus();
}

// Takes the address from the account now in Book.Lines and the period from the date boxes, so
// neither may change between printing and mailing.
void TFormLedgerDetail::MailLedger(const std::filesystem::path& pdf) {
  std::error_code ec;
  // The overload with an error code gives false for a path that cannot be read, where the plain
  // one would throw.
  if (pdf.empty() || !std::filesystem::is_regular_file(pdf, ec)) {
    ShowMessage(kLedgerPdfNotGenerated);
    return;
  }
  // The ledger goes to the account's own address, the user may change it.
  const std::string to = ValueToString(MainConnections().Conn_Data.Scalar(
      "SELECT EmailID FROM mst_Party WHERE mainID = :id", {{":id", TValue{static_cast<long long>(Book.Lines.PartyID)}}}));
  const TPartyLetter letter =
      PartyLetter("Ledger", CurrentFirmName, AccountName(Book.Lines.PartyID),
                  "Please Find attached herewith Ledger for the period from " + PrintDate(cxDateFrom->date()) +
                      "  To " + PrintDate(cxDateTo->date()));
  MailPdf(this, to, letter.subject, letter.lines, pdf);
}

void TFormLedgerDetail::ActSetupExecute() {
  TLaunchArgs setup;
  setup.Number = 5;
  RunForm("TFormSetup", this, setup);
  // Read after the settings form returns, so that its changes are taken up.
  LoadPrintOptions();
  activateWindow();  // back from the settings, the screen takes the keyboard again
  cxGridList->setFocus();
}

// Flips the mark on the book's row, redraws it and stores it without a rebuild. A caption row, or
// no row at all, is left alone.
void TFormLedgerDetail::ToggleAudit() {
  if (Book.Lines.qMain.empty()) return;
  const int at = cxGridList->currentIndex().row();
  const TBookRow* shown = Grid.RowAt(at);
  if (!shown) return;
  // The grid's pointer is const and its row number is no index into qMain, as captions and the
  // filter shift it. The distance from the start of the list gives the index: a pointer to data()
  // + 3 is qMain[3].
  TBookRow& row = Book.Lines.qMain[static_cast<size_t>(shown - Book.Lines.qMain.data())];
  row.IsAudit = row.IsAudit == 0 ? 1 : 0;
  Grid.RowChanged(at);
  WriteAuditMark(MainConnections().Conn_Data, row);
  // Goes on to the next voucher, over any caption, so that repeated Space marks one row after
  // another. On the last voucher it stays.
  for (int next = at + 1; next < Grid.rowCount(); ++next)
    if (Grid.RowAt(next)) {
      cxGridList->setCurrentIndex(Grid.index(next, cxGridList->currentIndex().column()));
      break;
    }
}

// Rebuilds only if the voucher form reports a change and the user agrees, and only then sets
// IsSaved. The row pointer must not be used after the refresh, which is why the place is kept as a
// number.
void TFormLedgerDetail::OpenVoucher() {
  const int at = cxGridList->currentIndex().row();
  const TBookRow* r = Grid.RowAt(at);
  if (r && OpenBookVoucher(this, r->Type, r->PK, false) &&
      MessageDlg(kSureToRefresh, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
    IsSaved = true;
    ActRefreshExecute();
  }
  // The same place, which after a rebuild may hold another row.
  if (at >= 0 && at < Grid.rowCount()) cxGridList->setCurrentIndex(Grid.index(at, 0));
}

void TFormLedgerDetail::DeleteVoucher() {
  const int at = cxGridList->currentIndex().row();
  const TBookRow* r = Grid.RowAt(at);
  if (!r || !AskAndDeleteBookVoucher(MainConnections().Conn_Data, BookVoucherOf(*r))) return;
  ActRefreshExecute();
  IsSaved = true;
  // The rows below move up, so the same number is now the next row. After deleting row 9 of 10
  // rows, numbered 0 to 9, the smaller of 9 and 8 picks the new last row.
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(std::min(at, Grid.rowCount() - 1), 0));
}

// Handles these keys only without Shift, Ctrl or Alt and reports them as used up; everything else
// goes to the base class.
bool TFormLedgerDetail::FormKeyDown(QKeyEvent* key) {
  if (key->modifiers() == Qt::NoModifier) {
    if (key->key() == Qt::Key_F2) {
      (cxDateFrom->isVisible() ? cxDateFrom : cxDateTo)->setFocus();
      return true;
    }
    if (key->key() == Qt::Key_F3) {
      (CmbParty->isVisible() ? CmbParty : CmbTaxType)->setFocus();
      return true;
    }
    if (key->key() == Qt::Key_Insert) {
      // The refresh is handed over as a callback, so the new voucher's code decides when the
      // ledger is built again.
      BookNewVoucher(this, [this] { ActRefreshExecute(); });
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormLedgerDetail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGridList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      ToggleAudit();
      return true;
    }
    // Enter on the number pad carries the keypad modifier, so it has to be let through beside the
    // plain key.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
      OpenVoucher();
      return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      DeleteVoucher();
      return true;
    }
  }
  // Leaving the To date or a combo builds the ledger again.
  if ((watched == cxDateTo || watched == CmbParty || watched == CmbTaxType) && LeavesForGood(event)) ActRefreshExecute();
  // A refresh does not use the event up, so the box still loses the focus in the usual way.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterLedgerDetailRunner() {
  // The launch arguments name the constructor; any name other than CreateForParties opens the
  // ledger of one account.
  RegisterFormRunner("TFormLedgerDetail", [](QWidget* owner, const TLaunchArgs& args) {
    auto form = args.Constructor == "CreateForParties"
                    ? TFormLedgerDetail::CreateForParties(owner, args.Ids, args.FromDate, args.ToDate, args.Mode)
                    : TFormLedgerDetail::CreateForParty(owner, args.PartyID, args.FromDate, args.ToDate, args.Mode);
    FormLedgerDetail = form.get();
    // Clears the global pointer even if ShowModal throws. Declared after form, it is destroyed
    // first, so the pointer never outlives the form it points to.
    struct TClear {
      ~TClear() { FormLedgerDetail = nullptr; }
    } clear;
    form->ShowModal();
    // The result is copied while the form still exists, and only if the caller gave a place for
    // it.
    if (args.Saved) *args.Saved = form->IsSaved;
  });
}

}  // namespace tarn
