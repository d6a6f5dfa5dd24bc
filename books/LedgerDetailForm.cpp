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

TFormLedgerDetail* FormLedgerDetail = nullptr;

// ---- The grid ----------------------------------------------------------------------

namespace {

const char* const kAmount = "0.00;;''";

QString Amount(double value) { return QString::fromStdString(FormatFloat(kAmount, value)); }

}  // namespace

void TLedgerGridModel::Show(TView view, const std::string& mode, std::vector<const TBookRow*> rows, bool grouped,
                            const std::function<std::string(long long)>& accountName) {
  beginResetModel();
  view_ = view;
  mode_ = mode;
  today_ = QDate::currentDate();
  switch (view) {
    case TView::Ledger:
      columns_ = {{"GroupID", "A/c.", 0},
                  {"TrDate", "Date", 118},
                  {"Type", "Type", 59},
                  {"BillNo", "Doc.No.", 108},
                  {"PartyName", "Account Name", 0},
                  {"Pcs", "Bags", 54},
                  {"Qty", "Qtls", 61},
                  {"Credit", "Credit", 120},
                  {"Debit", "Debit", 120},
                  {"Balance", "Balance", 120},
                  {"bDrCr", "", 29},
                  {"IsAudit", "", 25},
                  {"IsLock", "", 25},
                  {"Remark", "Remark", 0},
                  {"GroupName", "GroupName", 0}};
      break;
    case TView::TaxRegister:
      columns_ = {{"TrDate", "Date", 111},         {"BillNo", "Ref.No.", 128}, {"oDrCr", "Dr/Cr", 41},
                  {"PartyName", "PartyName", 412}, {"GSTIN", "GSTIN", 152},    {"Total", "Tax", 123},
                  {"Balance", "Balance", 123}};
      break;
    case TView::Outstanding:
      columns_ = {{"TrDate", "Date", 90},
                  {"Type", "Type", 50},
                  {"BillNo", "Doc.No.", 0},
                  {"Total", "Due Days", 75},
                  {"PartyName", "Account Name", 380},
                  {"Credit", "Bill Amount", 120},
                  {"Debit", "Bill Amount", 120},
                  {"Balance", "Balance Amt.", 120},
                  {"bDrCr", "", 29},
                  {"IsLock", "", 25}};
      break;
  }
  lines_.clear();
  long long group = -1;
  for (const TBookRow* r : rows) {
    if (grouped && r->GroupID != group) {
      group = r->GroupID;
      lines_.push_back({nullptr, "A/c. : " + QString::fromStdString(accountName(group))});
    }
    lines_.push_back({r, {}});
  }
  endResetModel();
}

int TLedgerGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}
int TLedgerGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int TLedgerGridModel::ColumnOf(const char* field) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (std::string(columns_[i].field) == field) return static_cast<int>(i);
  return -1;
}

const TBookRow* TLedgerGridModel::RowAt(int row) const {
  return row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(row)].row : nullptr;
}

int TLedgerGridModel::GridRowOf(const TBookRow* row) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].row == row) return static_cast<int>(i);
  return -1;
}

void TLedgerGridModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

QVariant TLedgerGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TLine& line = lines_[static_cast<size_t>(index.row())];
  const std::string field = columns_[static_cast<size_t>(index.column())].field;
  if (!line.row) {
    if (role == Qt::DisplayRole && index.column() == ColumnOf("TrDate")) return line.caption;
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  const TBookRow& r = *line.row;
  const bool number = field == "Debit" || field == "Credit" || field == "Balance" || field == "Total" ||
                      field == "Pcs" || field == "Qty";
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  if (role == Qt::BackgroundRole)
    return QBrush(view_ == TView::Ledger && r.IsAudit == 1 ? QColor(255, 255, 160) : QColor(Qt::white));
  if (role == Qt::DecorationRole) {
    if (field == "IsAudit" && r.IsAudit == 1) return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (field == "IsLock" && r.IsLock.value_or(0) == 1)
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  if (field == "TrDate") return r.TrDate.toString("dd/MM/yyyy");
  if (field == "Type") return QString::fromStdString(r.Type);
  if (field == "BillNo") return QString::fromStdString(r.BillNo);
  if (field == "PartyName") return QString::fromStdString(r.PartyName);
  if (field == "GSTIN") return QString::fromStdString(r.GSTIN);
  if (field == "oDrCr") return QString::fromStdString(r.oDrCr);
  if (field == "bDrCr") return QString::fromStdString(r.bDrCr);
  if (field == "Debit") return Amount(r.Debit);
  if (field == "Credit") return Amount(r.Credit);
  if (field == "Balance") return Amount(r.Balance);
  if (field == "Remark") return QString::fromStdString(r.Remark);
  if (field == "GroupName") return QString::fromStdString(r.GroupName);
  if (field == "GroupID") return QString::number(r.GroupID);
  if (field == "Pcs") return r.Pcs ? QString::fromStdString(FormatFloat(kAmount, *r.Pcs)) : QString();
  if (field == "Qty") return r.Qty ? QString::fromStdString(FormatFloat(kAmount, *r.Qty)) : QString();
  if (field == "Total") {
    const auto total = TLedgerBook::Total(mode_, r, today_);
    if (!total) return QString();
    // The outstanding modes count whole days, a zero shown blank.
    const bool days = mode_ == "OSR" || mode_ == "OSP";
    return QString::fromStdString(FormatFloat(days ? "0;;''" : "0.00", *total));
  }
  return {};
}

QVariant TLedgerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(columns_.size()))
    return columns_[static_cast<size_t>(section)].caption;
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
  return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- The screen --------------------------------------------------------------------

std::unique_ptr<TFormLedgerDetail> TFormLedgerDetail::CreateForParty(QWidget* owner, long long partyID,
                                                                     const QDate& fromDate, const QDate& toDate,
                                                                     const std::string& mode) {
  return std::unique_ptr<TFormLedgerDetail>(
      new TFormLedgerDetail(owner, partyID, {std::to_string(partyID)}, fromDate, toDate, mode));
}

std::unique_ptr<TFormLedgerDetail> TFormLedgerDetail::CreateForParties(QWidget* owner,
                                                                       const std::vector<std::string>& partyIDs,
                                                                       const QDate& fromDate, const QDate& toDate,
                                                                       const std::string& mode) {
  // A one-account mode given several accounts (the cash book of several cash
  // groups) starts on the first of them rather than on none.
  long long first = 0;
  if (mode != "MLEDGER" && !partyIDs.empty()) {
    try {
      first = std::stoll(partyIDs.front());
    } catch (const std::exception&) {
      first = 0;
    }
  }
  return std::unique_ptr<TFormLedgerDetail>(new TFormLedgerDetail(owner, first, partyIDs, fromDate, toDate, mode));
}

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
  BuildControls();
  FormCreate();
}

void TFormLedgerDetail::BuildControls() {
  setObjectName("FormLedgerDetail");
  setWindowTitle("Ledger (Detail)");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);

  // Filters.
  auto* filters = new QWidget(cxGroupBox1);
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(0, 0, 0, 0);
  lblAccount = new QLabel("> Account  ", filters);
  CmbParty = new QComboBox(filters);
  CmbParty->setObjectName("CmbParty");
  SetBoxChars(CmbParty, TBoxChars::Name);
  CmbTaxType = new QComboBox(filters);
  CmbTaxType->setObjectName("CmbTaxType");
  CmbTaxType->addItems({"CGST", "SGST", "IGST", "Cess"});
  SetBoxChars(CmbTaxType, TBoxChars::Short);
  lblDate = new QLabel("> Period", filters);
  auto dateBox = [&](const char* name) { return BookDateBox(filters, name); };
  cxDateFrom = dateBox("cxDateFrom");
  lblTo = new QLabel("To", filters);
  cxDateTo = dateBox("cxDateTo");
  for (QWidget* w :
       std::initializer_list<QWidget*>{lblAccount, CmbParty, CmbTaxType, lblDate, cxDateFrom, lblTo, cxDateTo})
    row->addWidget(w);
  row->addStretch(1);
  top->addWidget(filters);

  // A strip of figures: its caption, then read-only boxes under the grid's columns; a
  // narrow box holds a side (Dr/Cr), the others figures.
  using TBox = std::tuple<QLineEdit**, const char*, int>;
  auto figures = [&](QFrame*& panel, const char* name, QLabel*& label, const char* caption,
                     std::initializer_list<TBox> boxes) {
    panel = new QFrame(cxGroupBox1);
    panel->setObjectName(name);
    auto* strip = new QHBoxLayout(panel);
    strip->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip->addWidget(label, 1);
    for (const auto& [box, boxName, width] : boxes) {
      auto* e = new QLineEdit(panel);
      e->setObjectName(boxName);
      e->setReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
      e->setAlignment(width > 40 ? Qt::AlignRight : Qt::AlignLeft);
      e->setFixedWidth(width);
      strip->addWidget(e);
      *box = e;
    }
    strip->addSpacing(46);
  };
  // The column captions and the opening strip stand above the grid of one account.
  pnlCaptions = new QFrame(cxGroupBox1);
  pnlCaptions->setObjectName("pnlCaptions");
  {
    auto* caps = new QHBoxLayout(pnlCaptions);
    caps->setContentsMargins(0, 0, 0, 0);
    auto cap = [&](const char* text, int width) {
      auto* l = new QLabel(text, pnlCaptions);
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
      if (width) l->setFixedWidth(width);
      caps->addWidget(l, width ? 0 : 1);
      return l;
    };
    cap("DATE", 118);
    cap("TYPE", 59);
    cap("DOC.NO.", 108);
    cap("ACCOUNT NAME", 0);
    lblCapBags = cap("Bags", 54);
    lblCapQtls = cap("Qtls", 61);
    cap("CREDIT", 120)->setAlignment(Qt::AlignRight);
    cap("DEBIT", 120)->setAlignment(Qt::AlignRight);
    cap("BALANCE", 120)->setAlignment(Qt::AlignRight);
    caps->addSpacing(80);
  }
  top->addWidget(pnlCaptions);
  figures(pnlOpening, "pnlOpening", lblOpening, "Opening Balance",
          {{&EditOp_Credit, "EditOp_Credit", 120},
           {&EditOp_Debit, "EditOp_Debit", 120},
           {&EditOp_Balance, "EditOp_Balance", 120},
           {&EditOp_DrCr, "EditOp_DrCr", 34}});
  top->addWidget(pnlOpening);

  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setModel(&Grid);
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGridList->setSortingEnabled(false);
  cxGridList->horizontalHeader()->setSectionsMovable(false);
  cxGridList->verticalHeader()->setVisible(true);  // the row indicator
  cxGridList->verticalHeader()->setDefaultSectionSize(cxGridList->fontMetrics().height() + 6);
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucher(); });
  top->addWidget(cxGridList, 1);

  figures(pnlClosing, "pnlClosing", lblClosing, "Closing Balance",
          {{&EditTotal_Pcs, "EditTotal_Pcs", 54},
           {&EditTotal_Qty, "EditTotal_Qty", 61},
           {&EditTotal_Credit, "EditTotal_Credit", 120},
           {&EditTotal_Debit, "EditTotal_Debit", 120},
           {&EditCl_Balance, "EditCl_Balance", 120},
           {&EditCl_DrCr, "EditCl_DrCr", 34}});
  top->addWidget(pnlClosing);

  EditRemark = new QLineEdit(cxGroupBox1);
  EditRemark->setObjectName("EditRemark");
  EditRemark->setReadOnly(true);
  EditRemark->setFocusPolicy(Qt::NoFocus);
  top->addWidget(EditRemark);
  lblHelp = new QLabel(cxGroupBox1);
  lblHelp->setObjectName("lblHelp");
  {
    QFont f = lblHelp->font();
    f.setBold(true);
    lblHelp->setFont(f);
    lblHelp->setStyleSheet("color: red;");
  }
  top->addWidget(lblHelp);

  // Buttons, before the close button of the bottom bar.
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  ActExport = new QAction("&Export", this);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, cxGroupBox2);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (auto* bar = qobject_cast<QBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(bar->indexOf(btnClose), b);
    return b;
  };
  btnRefresh = button("btnRefresh", "&Refresh");
  connect(btnRefresh, &QPushButton::clicked, ActRefresh, &QAction::trigger);
  // The printed ledger in its three layouts, each also as the PDF for mail.
  auto menu = [&](QMenu*& popup, QPushButton* button, std::initializer_list<std::pair<QAction**, QString>> items,
                  bool forMail) {
    popup = new QMenu(button);
    int n = 0;
    for (const auto& [action, text] : items) {
      *action = popup->addAction(text);
      const int layout = n++;
      connect(*action, &QAction::triggered, this, [this, layout, forMail] {
        if (layout == 1) WriteLedgerDataH(forMail);
        else WriteLedgerData(layout == 2 ? "CONF" : "", forMail);
      });
    }
    // The menu opens under its button, where the keyboard's user looks.
    connect(button, &QPushButton::clicked, popup,
            [popup, button] { popup->popup(button->mapToGlobal(QPoint(0, button->height()))); });
  };
  btnPreview = button("cxButton3", "&Preview");
  menu(PopupMenu1, btnPreview,
       {{&ActPreview_V, "&Preview (Vertical)"},
        {&ActPreview_H, "Preview (Horizontal)"},
        {&ActPreview_C, "A/c.Confirmation Statement"}},
       false);
  btnEmail = button("btnEmail", "&Email");
  menu(PopupMenu2, btnEmail,
       {{&ActEmail_V, "Vertical"}, {&ActEmail_H, "Horizontal"}, {&ActEmail_C, "A/c.Confirmation Statement"}}, true);
  btnExport = button("btnExport", "&Export");
  connect(btnExport, &QPushButton::clicked, ActExport, &QAction::trigger);
  ActSetup = new QAction("&Setup", this);
  connect(ActSetup, &QAction::triggered, this, [this] { ActSetupExecute(); });
  btnSetup = button("cxButton4", "&Setup");
  connect(btnSetup, &QPushButton::clicked, ActSetup, &QAction::trigger);

  for (QWidget* w : std::initializer_list<QWidget*>{cxDateTo, CmbParty, CmbTaxType}) w->installEventFilter(this);
  // A combo drops its list down when it gets the keyboard.
  _CmbBox_OnEnter(CmbParty);
  _CmbBox_OnEnter(CmbTaxType);
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    const TBookRow* r = Grid.RowAt(at.row());
    EditRemark->setText(r ? QString::fromStdString(r->Remark) : QString());
  });
  resize(1180, 640);
}

void TFormLedgerDetail::LoadAccounts() {
  accounts_.clear();
  std::string sql =
      "SELECT p.mainID, p.PartyName, p.CityName, g.GroupName FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID WHERE p.FirmID = :FirmID";
  TParams params = {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}};
  if (TLedgerBook::IsTaxMode(mode_)) {
    // The tax modes list their four accounts only.
    const auto ids = TLedgerBook::TaxAccounts(mode_);
    sql += " AND p.mainID IN (:a0, :a1, :a2, :a3)";
    for (size_t i = 0; i < ids.size(); ++i) params[":a" + std::to_string(i)] = TValue{ids[i]};
  } else {
    sql += " ORDER BY g.GroupName, p.PartyName";
  }
  MainConnections().Conn_Data.ForEachRow(
      sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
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
  list->setColumnWidth(0, 300);
  list->setColumnWidth(1, 200);
  list->setColumnWidth(2, 200);
  list->setMinimumWidth(700);
  CmbParty->blockSignals(false);
}

int TFormLedgerDetail::DueDays() const {
  return static_cast<int>(ValueToInteger(MainConnections().Conn_Data.Scalar(
      "SELECT IFNULL(DueDays, 0) FROM mst_Party WHERE mainID = :id", {{":id", TValue{Book.Lines.PartyID}}})));
}

std::string TFormLedgerDetail::AccountName(long long id) const {
  for (const TAccountRow& a : accounts_)
    if (a.id == id) return a.name;
  return std::to_string(id);
}

void TFormLedgerDetail::FormCreate() {
  const bool taxMode = TLedgerBook::IsTaxMode(mode_);
  const bool outstanding = mode_ == "OSR" || mode_ == "OSP";
  CmbTaxType->setVisible(taxMode);
  CmbParty->setVisible(!taxMode);
  btnEmail->setVisible(mode_ == "LEDGER");
  lblHelp->setText(
      "F2=Change Period, F3=Change Account, Ins=Add New Transaction, Del=Delete Transaction, "
      "Space=Audit/Un-Audit  ");
  TLedgerGridModel::TView view = TLedgerGridModel::TView::Ledger;
  if (mode_ == "MLEDGER") {
    lblAccount->setVisible(false);
    CmbParty->setVisible(false);
  } else if (outstanding) {
    view = TLedgerGridModel::TView::Outstanding;
    setWindowTitle(mode_ == "OSR" ? "Outstanding Receivable (Detail)" : "Outstanding Payable (Detail)");
    lblDate->setText("> As on");
    cxDateFrom->setVisible(false);
    lblTo->setVisible(false);
    resize(1000, height());
  } else if (taxMode) {
    lblAccount->setText("> Tax Type  ");
    lblHelp->setText("F2=Change Period, F3=Change Tax Type, Ins=Add New Transaction");
    view = TLedgerGridModel::TView::TaxRegister;
    setWindowTitle(mode_ == "OTCREG" ? "Tax Liability Register" : mode_ == "ITCREG" ? "ITC Register" : "Cash Ledger");
  }
  Grid.Show(view, mode_, {}, false, {});
  cxDateFrom->setDate(fromDate_);
  cxDateTo->setDate(toDate_);
  const bool ledger = mode_ == "LEDGER";
  pnlCaptions->setVisible(ledger);
  pnlOpening->setVisible(ledger);
  pnlClosing->setVisible(ledger);
  LoadAccounts();
  if (taxMode && !accounts_.empty()) Book.Lines.PartyID = accounts_.front().id;
  if (CmbParty->isVisibleTo(this)) {
    const int at = CmbParty->findData(QVariant::fromValue(Book.Lines.PartyID));
    if (at >= 0) {
      CmbParty->setCurrentIndex(at);
    } else {
      // An account the list does not hold shows as its bare number.
      CmbParty->setEditable(true);
      CmbParty->setCurrentIndex(-1);
      CmbParty->setEditText(QString::number(Book.Lines.PartyID));
    }
  }
  // A rice mill's ledger shows the bags and quantities of its bills.
  for (QWidget* w : std::initializer_list<QWidget*>{lblCapBags, lblCapQtls, EditTotal_Pcs, EditTotal_Qty})
    w->setVisible(IsRiceMill);
  if (IsRiceMill) {
    lblOpening->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblClosing->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  ActRefreshExecute();
  IsSaved = false;
  cxGridList->setFocus();  // the rows take the keyboard when the screen shows
}

void TFormLedgerDetail::ActRefreshExecute() {
  if (mode_ == "LEDGER" || mode_ == "OSR" || mode_ == "OSP") {
    const QVariant chosen = CmbParty->currentData();
    if (CmbParty->currentIndex() >= 0 && chosen.isValid()) {
      Book.Lines.PartyID = chosen.toLongLong();
      Book.Lines.PartyIDs = {std::to_string(Book.Lines.PartyID)};
    }
  } else if (TLedgerBook::IsTaxMode(mode_)) {
    Book.Lines.PartyID = TLedgerBook::TaxAccount(mode_, CmbTaxType->currentText().toStdString());
  }
  const QDate from = cxDateFrom->date();  // hidden in the outstanding modes, it keeps the caller's date
  std::unique_ptr<TFormWaitMessage> wait;
  const bool active = isActiveWindow();
  const bool valid = from.isValid() && cxDateTo->date().isValid() && from >= FinYearStart &&
                     cxDateTo->date() <= FinYearEnd && cxDateTo->date() >= from;
  if (valid && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    wait = std::make_unique<TFormWaitMessage>(this);
    wait->setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard stays with the screen
    wait->ShowNow();
    Book.Progress = [w = wait.get()](const std::string& text) { w->SetCounter(QString::fromStdString(text)); };
  }
  bool built = false;
  try {
    built = Book.Refresh(from, cxDateTo->date());
  } catch (...) {
    // A read that fails in mid-build: the grid shows what was built, the wait window goes.
    Book.Progress = nullptr;
    wait.reset();
    ShowRows();
    throw;
  }
  Book.Progress = nullptr;
  wait.reset();
  if (active) activateWindow();  // the wait window took the keyboard away
  if (!built) return;
  ShowRows();
  ShowFooter();
  if (FormLedgerDetail) cxGridList->setFocus();
}

void TFormLedgerDetail::ShowRows() {
  const TLedgerGridModel::TView view = Grid.View();
  Grid.Show(view, mode_, Book.Visible(), mode_ == "MLEDGER", [this](long long id) { return AccountName(id); });
  auto hide = [&](const char* field, bool hidden) {
    const int c = Grid.ColumnOf(field);
    if (c >= 0) cxGridList->setColumnHidden(c, hidden);
  };
  for (int c = 0; c < Grid.columnCount(); ++c) {
    cxGridList->setColumnHidden(c, false);
    if (Grid.Columns()[static_cast<size_t>(c)].width > 0)
      cxGridList->setColumnWidth(c, Grid.Columns()[static_cast<size_t>(c)].width);
  }
  if (view == TLedgerGridModel::TView::Ledger) {
    hide("GroupID", true);
    hide("Remark", true);
    hide("GroupName", true);
    hide("Pcs", !IsRiceMill);
    hide("Qty", !IsRiceMill);
    if (IsRiceMill) cxGridList->setColumnWidth(Grid.ColumnOf("PartyName"), 404 - 54 - 61);
    // One account's ledger has the caption strip above it in place of the header.
    cxGridList->horizontalHeader()->setVisible(mode_ == "MLEDGER");
  } else if (view == TLedgerGridModel::TView::Outstanding) {
    hide("PartyName", true);
    const int credit = Grid.ColumnOf("Credit"), debit = Grid.ColumnOf("Debit");
    cxGridList->setColumnHidden(credit, mode_ == "OSR");
    cxGridList->setColumnHidden(debit, mode_ == "OSP");
  }
  cxGridList->horizontalHeader()->setStretchLastSection(false);
  const int spare = Grid.ColumnOf(view == TLedgerGridModel::TView::Outstanding ? "BillNo" : "PartyName");
  if (spare >= 0 && !(view == TLedgerGridModel::TView::Ledger && IsRiceMill))
    cxGridList->horizontalHeader()->setSectionResizeMode(spare, QHeaderView::Stretch);
  // An account's caption runs over the row.
  cxGridList->clearSpans();
  const int captionColumn = Grid.ColumnOf("TrDate");
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (!Grid.RowAt(r)) cxGridList->setSpan(r, captionColumn, 1, Grid.columnCount() - captionColumn);
  // The first voucher row is the current one.
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (Grid.RowAt(r)) {
      cxGridList->setCurrentIndex(Grid.index(r, 1));
      break;
    }
  if (Grid.rowCount() == 0) EditRemark->clear();
}

void TFormLedgerDetail::ShowFooter() {
  const TLedgerFooter& f = Book.Footer;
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
  const bool filtered = Book.Filtered;
  Book.Filtered = false;
  ShowRows();
  if (ledger) {
    cxGridList->horizontalHeader()->setVisible(true);
    cxGridList->setColumnHidden(Grid.ColumnOf("Remark"), false);
  }
  LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  Book.Filtered = filtered;
  ShowRows();
  cxGridList->setFocus();
}

void TFormLedgerDetail::LoadPrintOptions() { PrintOptions.Load(MainConnections().Conn_Data); }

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

void TFormLedgerDetail::Print(const TPrintDataWriter& data, const std::string& identifier, std::string account,
                              bool forMail) {
  if (account.empty()) account = AccountName(Book.Lines.PartyID);
  const auto pdf = RunReportPrinter(data, identifier, printdata::Ledger, LedgerDocumentName(account));
  LastPrint = pdf ? *pdf : std::filesystem::path();
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (Grid.RowAt(r)) {
      cxGridList->setCurrentIndex(Grid.index(r, 1));
      break;
    }
  if (forMail) MailLedger(LastPrint);
  activateWindow();  // the report printer's window took the keyboard away
  cxGridList->setFocus();
}

void TFormLedgerDetail::MailLedger(const std::filesystem::path& pdf) {
  std::error_code ec;
  if (pdf.empty() || !std::filesystem::is_regular_file(pdf, ec)) {
    ShowMessage(kLedgerPdfNotGenerated);
    return;
  }
  // Mail leaves the program through the party-mail service, which this version lacks.
  ShowMessage(LedgerMailNotAvailable(pdf.string()));
}

void TFormLedgerDetail::ActSetupExecute() {
  TLaunchArgs setup;
  setup.Number = 5;
  RunForm("TFormSetup", this, setup);
  LoadPrintOptions();
  activateWindow();  // back from the settings, the screen takes the keyboard again
  cxGridList->setFocus();
}

void TFormLedgerDetail::ToggleAudit() {
  if (Book.Lines.qMain.empty()) return;
  const int at = cxGridList->currentIndex().row();
  const TBookRow* shown = Grid.RowAt(at);
  if (!shown) return;
  TBookRow& row = Book.Lines.qMain[static_cast<size_t>(shown - Book.Lines.qMain.data())];
  row.IsAudit = row.IsAudit == 0 ? 1 : 0;
  Grid.RowChanged(at);
  WriteAuditMark(MainConnections().Conn_Data, row);
  for (int next = at + 1; next < Grid.rowCount(); ++next)
    if (Grid.RowAt(next)) {
      cxGridList->setCurrentIndex(Grid.index(next, cxGridList->currentIndex().column()));
      break;
    }
}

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
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(std::min(at, Grid.rowCount() - 1), 0));
}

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
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterLedgerDetailRunner() {
  RegisterFormRunner("TFormLedgerDetail", [](QWidget* owner, const TLaunchArgs& args) {
    auto form = args.Constructor == "CreateForParties"
                    ? TFormLedgerDetail::CreateForParties(owner, args.Ids, args.FromDate, args.ToDate, args.Mode)
                    : TFormLedgerDetail::CreateForParty(owner, args.PartyID, args.FromDate, args.ToDate, args.Mode);
    FormLedgerDetail = form.get();
    struct TClear {
      ~TClear() { FormLedgerDetail = nullptr; }
    } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
