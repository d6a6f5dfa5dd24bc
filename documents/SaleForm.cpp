#include "documents/SaleForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "documents/SaleHeaderDetailForm.h"
#include "documents/SaleItemDetailForm.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "shell/EntryCase.h"
#include "shell/ExecuteUnit.h"

namespace tarn {

TFormSale* FormSale = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }

std::string Yyyymmdd(const QDate& d) { return d.toString("yyyyMMdd").toStdString(); }

}  // namespace

TSaleItemDelegate::TSaleItemDelegate(TQuery& items, QObject* parent) : QStyledItemDelegate(parent), items_(items) {}

QString TSaleItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const long long id = value.toString().toLongLong();
  if (id > 0 && items_.Active()) {
    for (TBookmark b = 0; b < items_.RecordCount(); ++b) {
      const auto& row = items_.RowValues(items_.BookmarkAt(static_cast<int>(b)));
      if (ValueToInteger(row.at(0)) == id) return QString::fromStdString(ValueToString(row.at(1)));
    }
  }
  return id > 0 ? QStyledItemDelegate::displayText(value, locale) : QString();
}

QWidget* TSaleItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("cmbGoodsName");
  combo->addItem(QString(), 0LL);
  for (int i = 0; i < items_.RecordCount(); ++i) {
    const auto& row = items_.RowValues(items_.BookmarkAt(i));
    combo->addItem(QString::fromStdString(ValueToString(row.at(1))), ValueToInteger(row.at(0)));
  }
  return combo;
}

void TSaleItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const int at = combo->findData(index.data(Qt::EditRole).toString().toLongLong());
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

void TSaleItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const long long id = combo->currentData().toLongLong();
  if (id <= 0 || index.data(Qt::EditRole).toString().toLongLong() == id) return;
  try {
    model->setData(index, QString::number(id));
  } catch (const EAbort&) {
    // The chain has told its refusal.
  }
}

QWidget* TReadOnlyDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
  return nullptr;
}

TFormSale::TFormSale(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : T_FormCustomDetailNew(owner), Flag(std::move(flag)), MainID(mainID), OpenOnRecord(openOnRecord) {
  setObjectName("FormSale");
  setWindowTitle(Flag == "R" ? "Sale Return" : "Sales");
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  for (TQuery* q : {&qBook, &qParty, &qInvType, &qItem, &qeComm, &qTransport, &qAgent, &qState, &qExParty}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->SetConnection(&MainConnections().Conn);
  SetSaleFirmSQL(qFirm, qInOut, qFirm5);
  SetSaleListSQL(qMainList);
  SetSaleMainSQL(qMain);
  SetSaleDetailSQL(qDetail);
  SetSaleBookSQL(qBook);
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetSaleItemSQL(qItem, Flag);
  SetSaleInvTypeSQL(qInvType);
  SetSaleLookupSQL(qeComm, qTransport, qAgent, qState, qExParty);

  // List tab: the bills of a date range.
  EditFromDate = new QDateEdit(FinYearStart, cxGroupBox1);
  EditFromDate->setObjectName("EditFromDate");
  EditToDate = new QDateEdit(FinYearEnd, cxGroupBox1);
  EditToDate->setObjectName("EditToDate");
  for (QDateEdit* e : {EditFromDate, EditToDate}) e->setDisplayFormat("dd/MM/yyyy");
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout())) {
    top->insertWidget(2, EditFromDate);
    top->insertWidget(3, EditToDate);
  }
  ActRefresh = new QAction("Refresh", this);
  addAction(ActRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { RefreshList(); });
  connect(EditToDate, &QDateEdit::editingFinished, this, [this] { RefreshList(); });
  qMainList.SetParam("FirmID", Id(CurrentFirmID));
  qMainList.SetParam("FinYearID", Id(CurrentFinYearID));
  qMainList.SetParam("Flag", TValue{Flag});
  qMainList.SetParam("FromDate", TValue{Yyyymmdd(FinYearStart)});
  qMainList.SetParam("ToDate", TValue{Yyyymmdd(FinYearEnd)});

  // Process tab: the header.
  auto* header = new QFormLayout(cxGroupBox3);
  cmbBook = new TBoundComboBox(qMain, "BookID", cxGroupBox3);
  cmbBook->setObjectName("cmbBook");
  cmbDrCr = new TBoundComboBox(qMain, "DrCr", cxGroupBox3);
  cmbDrCr->setObjectName("cmbDrCr");
  cmbDrCr->SetChoices({{"Debit", TValue{std::string("Debit")}}, {"Cash", TValue{std::string("Cash")}}});
  cmbInvType = new TBoundComboBox(qMain, "InvTypeID", cxGroupBox3);
  cmbInvType->setObjectName("cmbInvType");
  EditBillNo1 = new TDBEdit(qMain, "BillNo1", cxGroupBox3);
  EditBillNo1->setObjectName("EditBillNo1");
  EditBillNo1->setMaxLength(16);
  SetCharCase(EditBillNo1, TEditCharCase::ecUpperCase);
  // A date box: the date is taken whole, never a half-typed text.
  EditBillDate = new QDateEdit(cxGroupBox3);
  EditBillDate->setObjectName("EditBillDate");
  EditBillDate->setDisplayFormat("dd/MM/yyyy");
  qMain.AddObserver([this] { ShowBillDate(); });
  connect(EditBillDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showingDate_ || !qMain.Active() || qMain.IsEmpty() || !date.isValid()) return;
    if (qMain.FieldByName("BillDate").AsDate() == date) return;
    if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
    qMain.FieldByName("BillDate").SetAsDate(date);
  });
  cmbParty = new TBoundComboBox(qMain, "PartyID", cxGroupBox3);
  cmbParty->setObjectName("cmbParty");
  lblGSTIN = new QLabel(cxGroupBox3);
  lblState = new QLabel(cxGroupBox3);
  header->addRow("Book", cmbBook);
  header->addRow("Type", cmbDrCr);
  header->addRow("Tax Category", cmbInvType);
  header->addRow("Bill No.", EditBillNo1);
  header->addRow("Date", EditBillDate);
  header->addRow("Party", cmbParty);
  auto* partyInfo = new QHBoxLayout;
  partyInfo->addWidget(lblGSTIN);
  partyInfo->addWidget(lblState);
  header->addRow(partyInfo);
  cmbState = new TBoundComboBox(qMain, "cStateID", cxGroupBox3);
  cmbState->setObjectName("cmbState");
  header->addRow("State", cmbState);
  const std::vector<std::pair<std::string, TValue>> yesNo = {{"No", TValue{std::string("No")}},
                                                             {"Yes", TValue{std::string("Yes")}}};
  auto group = [this](const char* name, const char* title) {
    auto* g = new QGroupBox(title, cxGroupBox3);
    g->setObjectName(name);
    new QFormLayout(g);
    return g;
  };
  auto row = [](QGroupBox* g, const char* caption, QWidget* w) {
    w->setParent(g);
    static_cast<QFormLayout*>(g->layout())->addRow(caption, w);
  };
  grpeComm = group("grpeComm", "e-Commerce");
  cmbIseComm = new TBoundComboBox(qMain, "IseComm", grpeComm);
  cmbIseComm->setObjectName("cmbIseComm");
  cmbIseComm->SetChoices(yesNo);
  cmbeComm = new TBoundComboBox(qMain, "eCommID", grpeComm);
  cmbeComm->setObjectName("cmbeComm");
  row(grpeComm, "eComm.Trans.", cmbIseComm);
  row(grpeComm, "Operator", cmbeComm);
  grpTransport = group("grpTransport", "Transport");
  cmbTransport = new TBoundComboBox(qMain, "TransportID", grpTransport);
  cmbTransport->setObjectName("cmbTransport");
  EditLRNo = new TDBEdit(qMain, "LRNo", grpTransport);
  EditLRNo->setObjectName("EditLRNo");
  EditLRNo->setMaxLength(15);
  // No date is a valid LR date: the lowest date stands for it and shows blank.
  EditLRDate = new QDateEdit(grpTransport);
  EditLRDate->setObjectName("EditLRDate");
  EditLRDate->setDisplayFormat("dd/MM/yyyy");
  EditLRDate->setMinimumDate(QDate(1900, 1, 1));
  EditLRDate->setSpecialValueText(" ");
  EditLRDate->setDate(EditLRDate->minimumDate());
  connect(EditLRDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showingLRDate_ || !qMain.Active() || qMain.IsEmpty()) return;
    TField& f = qMain.FieldByName("LRDate");
    const bool none = date == EditLRDate->minimumDate();
    if (none ? f.IsNull() : f.AsDate() == date) return;
    if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
    if (none) f.Clear();
    else f.SetAsDate(date);
  });
  qMain.AddObserver([this] { ShowLRDate(); });
  EditVehicleNo = new TDBEdit(qMain, "VehicleNo", grpTransport);
  EditVehicleNo->setObjectName("EditVehicleNo");
  EditVehicleNo->setMaxLength(20);
  SetCharCase(EditVehicleNo, TEditCharCase::ecUpperCase);
  row(grpTransport, "Transporter", cmbTransport);
  row(grpTransport, "LR/RR No.", EditLRNo);
  row(grpTransport, "Date", EditLRDate);
  row(grpTransport, "Vehicle No.", EditVehicleNo);
  grpAgent = group("grpAgent", "Agent/Broker");
  cmbAgent = new TBoundComboBox(qMain, "AgentID", grpAgent);
  cmbAgent->setObjectName("cmbAgent");
  row(grpAgent, "Agent/Broker", cmbAgent);
  grpDelivery = group("grpDelivery", "Delivery At");
  cmbIsDAdd = new TBoundComboBox(qMain, "IsDAdd", grpDelivery);
  cmbIsDAdd->setObjectName("cmbIsDAdd");
  cmbIsDAdd->SetChoices(yesNo);
  cmbDelivery = new TBoundComboBox(qMain, "DeliveryID", grpDelivery);
  cmbDelivery->setObjectName("cmbDelivery");
  row(grpDelivery, "Delivery At", cmbIsDAdd);
  row(grpDelivery, "Consignee", cmbDelivery);
  auto* groups = new QHBoxLayout;
  for (QGroupBox* g : {grpeComm, grpTransport, grpAgent, grpDelivery}) groups->addWidget(g);
  header->addRow(groups);
  lblTCSOn = new QLabel("TCS Calculate on", cxGroupBox3);
  cmbTCSOn = new TBoundComboBox(qMain, "TCSOn", cxGroupBox3);
  cmbTCSOn->setObjectName("cmbTCSOn");
  cmbTCSOn->SetChoices({{"G = Gross", TValue{std::string("G")}}, {"N = Net", TValue{std::string("N")}}});
  header->addRow(lblTCSOn, cmbTCSOn);
  lblTCSOn->setVisible(IsTCSRequired);
  cmbTCSOn->setVisible(IsTCSRequired);
  cxGroupBox3->setFixedHeight(IsTCSRequired ? 420 : 390);
  auto* totals = new QVBoxLayout(cxGroupBox7);
  lblItemBalance = new QLabel(cxGroupBox7);
  lblItemBalance->setObjectName("lblItemBalance");
  lblHint = new QLabel(cxGroupBox7);
  lblHint->setStyleSheet("color: red;");
  totals->addWidget(lblItemBalance);
  totals->addWidget(lblHint);
  lblItemBalance->setVisible(!HideAccountBalance);

  qMain.OnNewRecord = [this](TDataSet& ds) {
    TSaleNewBill b;
    b.flag = Flag;
    b.firmID = CurrentFirmID;
    b.finYearID = CurrentFinYearID;
    b.billDate = DefaultBillDate.isValid() ? DefaultBillDate : SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);
    b.bookID = qBook.Active() && !qBook.IsEmpty() ? qBook.FieldByName("mainID").AsInteger() : 0;
    b.firmStateID = FirmStateID;
    b.taxMode = TaxMode;
    b.vatOnNonGstGoods = IsVatOnNonGST;
    b.lastIniPath = LastIniPath;
    SetSaleNewBillDefaults(ds, b);
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds.FieldByName("BookID").SetDisplayLabel("Book");
    ds.FieldByName("InvTypeID").SetDisplayLabel("Tax Category");
    ds.FieldByName("PartyID").SetDisplayLabel("Party");
    for (const char* f : {"BookID", "InvTypeID", "PartyID"}) ds.FieldByName(f).SetRequired(true);
    BindHeaderChanges();
  };
  qMain.AfterPost = [this](TDataSet& ds) {
    DefaultBillDate = ds.FieldByName("BillDate").AsDate();  // the next bill carries this one's date
    qMainAfterPost();
  };

  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.AfterPost = [this](TDataSet& ds) {
    LastSrNo = std::max<long long>(LastSrNo, ds.FieldByName("SrNo").AsInteger());
    qDetailAfterPost();
  };
  qDetail.BeforePost = [this](TDataSet&) { qDetailBeforePost(); };
  qDetail.AfterDelete = [this](TDataSet&) { qDetailAfterDelete(); };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };
  qMain.AfterDelete = [this](TDataSet&) { qMainAfterDelete(); };

  // Lookups and firm settings, then the base creation.
  qFirm.SetParam("FirmID", Id(CurrentFirmID));
  qInOut.SetParam("FirmID", Id(CurrentFirmID));
  qFirm5.SetParam("FirmID", Id(CurrentFirmID));
  if (Flag != "R" && Flag != "S") throw EDatabaseError("Invalid sale form flag");
  qItem.SetParam("FirmID", Id(CurrentFirmID));
  qItem.Open();
  FormCreate();
  // The base ties a line's delete to the header's edit state; the bill's own checks come after.
  qDetail.BeforeDelete = [this, toEdit = qDetail.BeforeDelete](TDataSet& ds) {
    if (toEdit) toEdit(ds);
    qDetailBeforeDelete();
  };
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->Open();
  Options = SaleFirmOptionsOf(qFirm, qInOut, qFirm5);
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{SaleBookHeadCode(Flag)});
  const auto flags = SaleInvoiceTypeFlags(TaxMode, Options.compositionFirm || IsCompositionFirm, IsVatOnNonGST);
  qInvType.SetParam("Flag1", TValue{flags.first});
  qInvType.SetParam("Flag2", TValue{flags.second});
  qBook.Open();
  qParty.Open();
  qInvType.Open();
  for (TQuery* q : {&qeComm, &qTransport, &qExParty}) {
    q->SetParam("FirmID", Id(CurrentFirmID));
    q->Open();
  }
  qState.Open();
  qAgent.Open();
  FillLookups();
  grpeComm->setVisible(Options.eComm);
  grpTransport->setVisible(Options.transport);
  grpAgent->setVisible(Options.agent);
  grpDelivery->setVisible(Options.delivery);

  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.IsIncludeTax = Options.includeTax;
  context.RateFrom = Options.rateFrom.empty() ? "Master" : Options.rateFrom;
  if (qInOut.Active() && !qInOut.IsEmpty()) context.O_IsRound = qInOut.FieldByName("O_IsRound").AsString();
  if (qFirm5.Active() && !qFirm5.IsEmpty()) context.ALOn_SL = qFirm5.FieldByName("ALOn_SL").AsString();
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  lineEditing_.xRateEditable = Options.includeTax;
  chain_->OnLineEditing = [this](const TLineEditing& e) {
    lineEditing_ = e;
    ApplyGridColumns();
  };
  chain_->OnItemBalance = [this](const std::string& text) { lblItemBalance->setText(QString::fromStdString(text)); };

  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  // The header comes before the lines in the Enter and Tab order.
  setTabOrder(cmbParty, cxGrid1);
  connect(DetailModel(), &QAbstractItemModel::modelReset, this, [this] { ApplyGridColumns(); });
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  if (TaxMode == "NONE") cmbInvType->setEnabled(false);
  ShowTaxColumns();

  // Another line focused: its item decides what may be typed.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!qDetail.Active() || qDetail.IsEmpty() || !chain_) return;
    lineEditing_ = chain_->SetLineEditing(static_cast<int>(qDetail.FieldByName("ItemID").AsInteger()));
    ApplyGridColumns();
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  if (MainID > 0) {
    qMainList.Locate("mainID", {Id(MainID)});
    ActBack->setVisible(false);
    btnBack->hide();
  }
}

TFormSale::~TFormSale() {
  for (int i = 0; DetailModel() && i < DetailModel()->columnCount(); ++i) cxGrid1->setItemDelegateForColumn(i, nullptr);
  chain_.reset();
}

void TFormSale::ShowBillDate() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  if (!date.isValid() || date == EditBillDate->date()) return;
  showingDate_ = true;
  EditBillDate->setDate(date);
  showingDate_ = false;
}

void TFormSale::FillLookups() {
  std::vector<std::pair<std::string, TValue>> choices;
  for (qBook.First(); !qBook.Eof(); qBook.Next())
    choices.emplace_back(qBook.FieldByName("Description").AsString(), Id(qBook.FieldByName("mainID").AsInteger()));
  qBook.First();
  cmbBook->SetChoices(choices);
  choices.clear();
  for (qInvType.First(); !qInvType.Eof(); qInvType.Next())
    choices.emplace_back(qInvType.FieldByName("Name").AsString(), TValue{qInvType.FieldByName("Code").AsString()});
  qInvType.First();
  cmbInvType->SetChoices(choices);
  choices.clear();
  for (qParty.First(); !qParty.Eof(); qParty.Next())
    choices.emplace_back(qParty.FieldByName("PartyName").AsString(), Id(qParty.FieldByName("mainID").AsInteger()));
  qParty.First();
  cmbParty->SetChoices(choices);
  // The optional lookups start with a blank choice: none.
  auto fill = [](TBoundComboBox* combo, TQuery& q, const char* name) {
    std::vector<std::pair<std::string, TValue>> list{{"", Id(0)}};
    for (q.First(); !q.Eof(); q.Next())
      list.emplace_back(q.FieldByName(name).AsString(), Id(q.FieldByName("mainID").AsInteger()));
    q.First();
    combo->SetChoices(list);
  };
  fill(cmbeComm, qeComm, "PartyName");
  fill(cmbTransport, qTransport, "TransportName");
  fill(cmbAgent, qAgent, "AgentName");
  fill(cmbDelivery, qExParty, "PartyName");
  choices.clear();
  for (qState.First(); !qState.Eof(); qState.Next())
    choices.emplace_back(qState.FieldByName("StateName").AsString(),
                         TValue{std::to_string(qState.FieldByName("mainID").AsInteger())});
  qState.First();
  cmbState->SetChoices(choices);
}

void TFormSale::ShowLRDate() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TField& f = qMain.FieldByName("LRDate");
  const QDate date = f.IsNull() ? EditLRDate->minimumDate() : f.AsDate();
  if (!date.isValid() || date == EditLRDate->date()) return;
  showingLRDate_ = true;
  EditLRDate->setDate(date);
  showingLRDate_ = false;
}

void TFormSale::EnableHeaderLookups() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  cmbeComm->setEnabled(qMain.FieldByName("IseComm").AsString() == "Yes");
  cmbDelivery->setEnabled(qMain.FieldByName("IsDAdd").AsString() == "Yes" &&
                          qMain.FieldByName("DAdd1").AsString().empty());
}

void TFormSale::ProposeAgent() {
  // A new bill takes the agent the party's latest sale had.
  if (!Options.agent || qMain.State() != TDataSetState::dsInsert) return;
  if (qMain.FieldByName("AgentID").AsInteger() > 0) return;
  const long long agent = SaleLastAgent(*data_, CurrentFirmID, qMain.FieldByName("PartyID").AsInteger());
  if (agent > 0) qMain.FieldByName("AgentID").SetAsInteger(agent);
}

void TFormSale::BindHeaderChanges() {
  auto sync = [this](TField&) { SyncLineContext(); };
  qMain.FieldByName("BillDate").OnChange = sync;
  qMain.FieldByName("TCSOn").OnChange = sync;
  qMain.FieldByName("PartyID").OnChange = [this](TField&) {
    PartyChanged();
    ProposeAgent();
  };
  auto enable = [this](TField&) { EnableHeaderLookups(); };
  qMain.FieldByName("IseComm").OnChange = enable;
  qMain.FieldByName("IsDAdd").OnChange = enable;
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { ShowTaxColumns(); };
}

void TFormSale::SyncLineContext() {
  if (!chain_ || !qMain.Active() || qMain.IsEmpty()) return;
  TSaleLineContext& c = chain_->Context();
  c.BillDate = qMain.FieldByName("BillDate").AsDate();
  c.PartyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  c.InvType = qMain.FieldByName("InvTypeID").AsString();
  const std::string mode = qMain.FieldByName("EntryMode").AsString();
  c.EntryMode = mode.empty() ? EntryModeOfTaxMode(TaxMode) : mode;
  c.TCSOn = qMain.FieldByName("TCSOn").AsString();
  c.PartyStateID.clear();
  if (qParty.Locate("mainID", {Id(c.PartyID)})) c.PartyStateID = qParty.FieldByName("StateID").AsString();
}

void TFormSale::PartyChanged() {
  SyncLineContext();
  const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
  lblGSTIN->setText(found ? QString::fromStdString(qParty.FieldByName("GSTIN").AsString()) : QString());
  lblState->setText(found ? QString::fromStdString(qParty.FieldByName("StateName").AsString()) : QString());
  const bool tcs = IsTCSRequired && found && qParty.FieldByName("IsTCS").AsString() == "Yes";
  if (chain_ && chain_->Context().TCSColumnShown != tcs) {
    chain_->Context().TCSColumnShown = tcs;
    ApplyGridColumns();
  }
}

void TFormSale::ShowTaxColumns() {
  if (!chain_) return;
  SyncLineContext();
  tax_ = chain_->ShowTaxColumns();
  ApplyGridColumns();
}

void TFormSale::ApplyGridColumns() {
  TSaleGridContext c;
  c.options = Options;
  c.taxMode = TaxMode;
  c.businessCategory = FirmBusCategory;
  c.tcsShown = chain_ && chain_->Context().TCSColumnShown;
  c.utState = IsUTState;
  columns_ = SaleGridColumns(c, tax_);
  if (!qDetail.Active()) return;
  for (size_t i = 0; i < qDetail.FieldCount(); ++i) {
    TField& f = qDetail.Fields(i);
    const auto col = std::find_if(columns_.begin(), columns_.end(),
                                  [&f](const TSaleColumn& s) { return CompareTextNoCase(s.field, f.FieldName()) == 0; });
    const bool shown = col != columns_.end() && col->visible;
    cxGrid1->setColumnHidden(static_cast<int>(i), !shown);
    if (col != columns_.end()) f.SetDisplayLabel(col->caption);
    // The computed fields are written by the line chain, only their cells are closed to typing.
    QAbstractItemDelegate* delegate = nullptr;
    bool editable = col != columns_.end() && col->editable;
    // The line's item decides the rest: an item entered by value has its Gross typed, not its quantity.
    const std::string& name = f.FieldName();
    if (CompareTextNoCase(name, "Gross") == 0) editable = lineEditing_.GrossEditable;
    if (CompareTextNoCase(name, "Quantity") == 0) editable = editable && lineEditing_.QuantityEditable;
    if (CompareTextNoCase(name, "xRate") == 0) editable = editable && lineEditing_.xRateEditable;
    if (!editable) delegate = readOnlyDelegate_;
    else if (CompareTextNoCase(f.FieldName(), "ItemID") == 0) delegate = itemDelegate_;
    if (cxGrid1->itemDelegateForColumn(static_cast<int>(i)) != delegate)
      cxGrid1->setItemDelegateForColumn(static_cast<int>(i), delegate);
  }
  if (DetailModel()) emit DetailModel()->headerDataChanged(Qt::Horizontal, 0, static_cast<int>(qDetail.FieldCount()) - 1);
}

bool TFormSale::ColumnShown(const std::string& field) const {
  for (const TSaleColumn& c : columns_)
    if (c.field == field) return c.visible;
  return false;
}

std::string TFormSale::ColumnCaption(const std::string& field) const {
  for (const TSaleColumn& c : columns_)
    if (c.field == field) return c.caption;
  return {};
}

void TFormSale::RefreshList() {
  if (EditToDate->date() < EditFromDate->date()) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  qMainList.SetParam("FromDate", TValue{Yyyymmdd(EditFromDate->date())});
  qMainList.SetParam("ToDate", TValue{Yyyymmdd(EditToDate->date())});
  qMainList.Requery();
  qMainList.First();
}

void TFormSale::ActAddExecute() {
  IsSaved = false;
  LastSrNo = 0;
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  qBook.First();
  T_FormCustomDetailNew::ActAddExecute();
  cmbBook->Show();
  EnableHeaderLookups();
  ShowTaxColumns();
}

void TFormSale::actEditExecute() {
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a stored bill
  T_FormCustomDetailNew::actEditExecute();
  IsSaved = false;
  LastSrNo = 0;
  if (!ProcessTabShowing()) return;
  EnableHeaderLookups();
  PartyChanged();
  ShowTaxColumns();
  for (qDetail.First(); !qDetail.Eof(); qDetail.Next())
    LastSrNo = std::max<long long>(LastSrNo, qDetail.FieldByName("SrNo").AsInteger());
  qDetail.First();
}

void TFormSale::qDetailNewRecord() {
  T_FormCustomDetailNew::qDetailNewRecord();
  ++LastSrNo;
  // Every line carries its serial number: the taka rows of a line point to it.
  qDetail.FieldByName("SrNo").SetAsInteger(LastSrNo);
}

bool TFormSale::InLineGrid(const QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }

void TFormSale::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || entering_) return;
  if (old && !InLineGrid(old) && now && isAncestorOf(old) && isAncestorOf(now)) HeaderControlLeft(old);
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    // Leaving the lines takes the line being typed.
    if (qDetail.Active() && qDetail.State() != TDataSetState::dsBrowse) {
      try {
        if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified()) qDetail.Cancel();
        else qDetail.Post();
      } catch (const EAbort&) {
      } catch (const std::exception& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      }
    }
  }
}

void TFormSale::LinesEntered() {
  if (!ProcessTabShowing() || !qMain.Active()) return;
  entering_ = true;
  const std::string refusal = SaleLinesEntryRefusal(qMain);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    (refusal == kSelectPartyFirst ? static_cast<QWidget*>(cmbParty) : cmbInvType)->setFocus();
  } else {
    SyncLineContext();
    if (qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse) qDetail.Append();
  }
  entering_ = false;
}

void TFormSale::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    QWidget* focus = focusWidget();
    if (focus == cmbBook) {
      ExecuteBookMaster();
      qBook.Requery();
    } else if (focus == cmbParty) {
      ExecutePartyMaster();
      qParty.Requery();
    } else if (focus == cmbeComm) {
      ExecuteeCommMaster();
      qeComm.Requery();
    } else if (focus == cmbDelivery) {
      ExecuteExPartyMaster();
      qExParty.Requery();
    } else if (focus == cmbTransport) {
      ExecuteTransportMaster();
      qTransport.Requery();
    } else if (focus == cmbAgent) {
      ExecuteAgentMaster();
      qAgent.Requery();
    } else if (InLineGrid(focus)) {
      ExecuteItemMaster();
      qItem.Requery();
    }
    FillLookups();
    return;
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TFormSale::FormKeyDown(QKeyEvent* key) {
  if (MainID > 0 && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    close();
    return true;
  }
  if (key->key() == Qt::Key_F2 && !ProcessTabShowing()) {
    EditFromDate->setFocus();
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

bool TFormSale::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key) || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)) {
      QWidget* editor = QApplication::focusWidget();
      if (editor && editor != cxGrid1->viewport() && cxGrid1->viewport()->isAncestorOf(editor)) {
        // The cell is taken and its editor closed here, while the line it
        // belongs to is still the current one: moving on may start a new line.
        QMetaObject::invokeMethod(cxGrid1, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(cxGrid1, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
      }
      const QModelIndex at = cxGrid1->currentIndex();
      if (at.isValid() && qDetail.Active() && at.column() < static_cast<int>(qDetail.FieldCount()))
        LineCellLeft(qDetail.Fields(static_cast<size_t>(at.column())).FieldName());
      NextLineCell();
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

void TFormSale::NextLineCell() {
  TEditableDataSetModel* model = DetailModel();
  if (!model || !qDetail.Active()) return;
  const QModelIndex at = cxGrid1->currentIndex();
  auto typable = [this](int column) {
    return !cxGrid1->isColumnHidden(column) && cxGrid1->itemDelegateForColumn(column) != readOnlyDelegate_;
  };
  int row = std::max(at.row(), 0);
  for (int column = at.column() + 1; column < model->columnCount(); ++column)
    if (typable(column)) {
      cxGrid1->setCurrentIndex(model->index(row, column));
      return;
    }
  ++row;
  if (row >= model->rowCount()) {
    if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified()) return;  // an empty line stays the last
    qDetail.Append();
    row = model->rowCount() - 1;
  }
  for (int column = 0; column < model->columnCount(); ++column)
    if (typable(column)) {
      cxGrid1->setCurrentIndex(model->index(row, column));
      return;
    }
}

// ---- The bill's rules --------------------------------------------------

void TFormSale::LineCellLeft(const std::string& field) {
  if (field == "ItemID") OpenItemDetail();
}

void TFormSale::HeaderControlLeft(QWidget* control) {
  if (control == EditBillDate) OpenHeaderDetail();
}

void TFormSale::qDetailBeforePost() {}

void TFormSale::qDetailAfterPost() {}

void TFormSale::qDetailBeforeDelete() {}

void TFormSale::qDetailAfterDelete() {}

void TFormSale::qMainBeforeEdit() {}

void TFormSale::qMainAfterDelete() {}

// ---- Extra detail fields ------------------------------------------------

void TFormSale::OpenItemDetail() {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  const TValue item = Id(qDetail.FieldByName("ItemID").AsInteger());
  // The item list carries the switches; the dialog reads the item's whole row.
  if (!qItem.Locate("mainID", {item}) || !ExtraDetailWanted(ExtraFieldDefsOf(qItem), true)) return;
  qItemExtra.SetConnection(data_);
  SetExtraItemDefinitionSQL(qItemExtra);
  qItemExtra.Close();
  qItemExtra.SetParam("mainID", item);
  qItemExtra.Open();
  {
    TFormSaleItemDetail dialog(this, qDetail, qItemExtra, data_);
    dialog.ShowModal();
  }
  // Back on the line: its editor closed before the dialog opened.
  activateWindow();
  cxGrid1->setFocus();
}

void TFormSale::OpenHeaderDetail() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty() || !qFirm.Active() || qFirm.IsEmpty()) return;
  if (!ExtraDetailWanted(ExtraFieldDefsOf(qFirm), false)) return;
  {
    TFormSaleHeaderDetail dialog(this, qMain, qFirm, data_);
    dialog.ShowModal();
  }
  activateWindow();
}

void RegisterSaleFormRunner() {
  RegisterFormRunner("TFormSale", [](QWidget* owner, const TLaunchArgs& args) {
    TFormSale form(owner, args.Mode == "R" ? "R" : "S", args.RecordID, args.OpenOnRecord);
    FormSale = &form;
    struct TClear {
      ~TClear() { FormSale = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
