/*
 * Runs the entry form that the slab vouchers share, from building the boxes to saving the row. The
 * constructor sets up the query events and the boxes that don't depend on the derived form; the
 * derived form then lays out its header, sets its SQL and calls OpenForm. From there a typed Net
 * amount or another party leads through the field events to RecalcAmounts, which splits the slabs,
 * writes them to qMain and refreshes the effect box. Two flags steer this: quiet_ holds the field
 * events back while code writes to the row, and ready_ holds the effect box back until the form is
 * built.
 */
#include "vouchers/GSTSlabForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

namespace {

const char* const kAccountHint = "Press Insert for Add/Edit/Delete";
const char* const kSlabParts[] = {"Amt", "CGST", "SGST", "IGST", "Net"};
// The slab rows' headings, each its rate with two figures before the point: "00.25 %", "18.00 %".
constexpr TFormat kSlabRate{.figure = TFigure::TaxRate, .picture = "00.00", .suffix = " %"};
constexpr THeaderField kRemarkField[] = {
    {.name = "EditRemark", .caption = "Remarks :", .field = "Remark", .width = TWidth::Line},
};

}  // namespace

// The handlers set here call virtual methods such as NewRowDefaults and PrepareFields. They are
// only stored now: a virtual call made while this constructor runs would not reach the derived
// form.
TFormGSTSlabVoucher::TFormGSTSlabVoucher(QWidget* owner, std::string mode, int mainID, bool editAllowed)
    : T_FormCustomMasterNew(owner), FormMode(std::move(mode)), MainID(mainID), EditAllowed(editAllowed) {
  qParty.SetConnection(data_);
  qParty.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qMain.SetSQL("SELECT * FROM trn_Adv WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_Adv");
  // Builds one list of field names separated by semicolons, the six totals first and then five
  // columns a slab: "Amt;...;Tax;Amt0;CGST0;...;Net28".
  std::string amounts = "Amt;CGST;SGST;IGST;Net;Tax";
  for (const TGSTSlab& s : kGSTSlabs)
    for (const char* part : kSlabParts) amounts += std::string(";") + part + s.suffix;
  qMain.SetDisplayFormat(amounts, PictureOf(kMoney));

  qMain.OnNewRecord = [this](TDataSet& ds) {
    // Defaults may fill the party or a Net column; with quiet_ set, their change events don't
    // start a recalculation on a row that is still half filled.
    quiet_ = true;
    ds["Type"].SetAsString(FormMode);
    ds["FirmID"].SetAsInteger(CurrentFirmID);
    ds["FinYearID"].SetAsInteger(CurrentFinYearID);
    // A row added after the year has ended starts on its last day: with a year end of 31 March,
    // one added on 10 April gets 31 March.
    ds["AdvDate"].SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
    NewRowDefaults(ds);
    quiet_ = false;
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds["AdvDate"].SetDisplayLabel("Date");
    ds["AdvDate"].SetRequired(true);
    ds["PartyID"].SetDisplayLabel("Party");
    ds["PartyID"].SetRequired(true);
    for (const TGSTSlab& s : kGSTSlabs) {
      // Only the slabs' own Net columns trigger the split. The derived columns and the totals, the
      // Net total among them, are made read-only below.
      ds[std::string("Net") + s.suffix].OnChange = [this](TField&) {
        if (!quiet_) RecalcAmounts();
      };
      for (const char* part : {"Amt", "CGST", "SGST", "IGST"}) ds[std::string(part) + s.suffix].SetReadOnly(true);
    }
    for (const char* total : {"Amt", "CGST", "SGST", "IGST", "Net", "Tax"}) ds[total].SetReadOnly(true);
    ds["PartyID"].OnChange = [this](TField&) {
      if (!quiet_) PartyChanged();
    };
    PrepareFields(ds);
  };
  qMain.BeforeEdit = [this](TDataSet&) {
    const std::string refusal = AdvEditRefusal(Guards());
    Refuse(refusal);
  };

  // ---- Process tab: the form's header, the slabs with the account effect
  // beside them (the window stays within a laptop's height), the remark.
  auto* process = new QVBoxLayout(cxGroupBox3);
  pnlHeader = new QFrame(cxGroupBox3);
  pnlHeader->setObjectName("pnlHeader");
  process->addWidget(pnlHeader);
  auto* slabsRow = new QHBoxLayout;
  process->addLayout(slabsRow);
  LayOutSlabs(slabsRow);
  pnlEffect = new QFrame(cxGroupBox3);
  pnlEffect->setObjectName("pnlEffect");
  pnlEffect->setFrameShape(QFrame::StyledPanel);
  auto* effect = new QVBoxLayout(pnlEffect);
  effect->addWidget(new QLabel("A/c. Effect", pnlEffect));
  effectGrid_ = new QGridLayout;
  effect->addLayout(effectGrid_);
  slabsRow->addSpacing(24);
  slabsRow->addWidget(pnlEffect, 0, Qt::AlignLeft | Qt::AlignTop);
  slabsRow->addStretch(1);
  auto* remarks = new QFrame(cxGroupBox3);
  process->addWidget(remarks);
  EditRemark = LayOutFields(remarks, qMain, kRemarkField, 1).Box<TDBEdit>("EditRemark");
  lblInsert = new QLabel(cxGroupBox3);
  lblInsert->setStyleSheet("color: red;");
  process->addWidget(lblInsert);
  process->addStretch(1);

  qMain.AddObserver([this] {
    ShowRow();
    ShowEffect();
  });
  // The signal belongs to the application, which outlives the form; naming this as the context
  // lets Qt drop the connection when the form is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void TFormGSTSlabVoucher::LayOutSlabs(QBoxLayout* row) {
  // A table of boxes: a row a slab, then the totals; each box named by its
  // column and row.
  pnlSlabs = new QFrame(cxGroupBox3);
  pnlSlabs->setObjectName("pnlSlabs");
  row->addWidget(pnlSlabs, 0, Qt::AlignLeft | Qt::AlignTop);
  auto* grid = new QGridLayout(pnlSlabs);
  lblAmtCaption = new QLabel("Gross Amount", pnlSlabs);
  const QString headings[] = {"GST Rate", QString(), "CGST", "SGST", "IGST", "Net Amount"};
  for (int c = 0; c < 6; ++c)
    grid->addWidget(c == 1 ? lblAmtCaption : new QLabel(headings[c], pnlSlabs), 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
  // Makes one box and files it under its field name for SlabText and under its column and row for
  // NameSlabBoxes. Part counts through kSlabParts and lands one grid column further right, as
  // column 0 holds the rate. Only part 4 with a suffix can be typed in: "Net18" is, while the
  // total "Net" neither takes input nor gets the focus.
  auto box = [&](int part, const std::string& suffix, const QString& row, int at) {
    const std::string field = kSlabParts[part] + suffix;
    auto* e = new TDBEdit(qMain, field, pnlSlabs);
    e->setObjectName(QString::fromStdString("Edit" + field));
    SetBoxChars(e, TBoxChars::Amount);
    const bool typed = part == 4 && !suffix.empty();
    if (!typed) {
      e->setReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
    }
    grid->addWidget(e, at, part + 1);
    slabBoxes_[field] = e;
    slabColumns_.push_back({e, part, row});
    return e;
  };
  for (int i = 0; i < kGSTSlabCount; ++i) {
    const TGSTSlab& s = kGSTSlabs[static_cast<size_t>(i)];
    const QString rate = QString::fromStdString(DisplayFigure(s.percent, kSlabRate));
    auto* heading = new QLabel(rate, pnlSlabs);
    heading->setAccessibleName("GST Rate " + rate);
    MarkFigureShape(heading, kSlabRate);
    grid->addWidget(heading, i + 1, 0);
    for (int p = 0; p < 5; ++p) {
      TDBEdit* e = box(p, s.suffix, rate, i + 1);
      if (p == 4) {
        EditNet[static_cast<size_t>(i)] = e;
        heading->setBuddy(e);
      }
    }
  }
  grid->addWidget(new QLabel("Total", pnlSlabs), kGSTSlabCount + 1, 0);
  // An empty suffix turns the part names into the names of the total columns; the row comes after
  // the heading and the seven slabs.
  for (int p = 0; p < 5; ++p) box(p, "", "Total", kGSTSlabCount + 1);
  NameSlabBoxes();
}

// Gives each box a name such as "CGST 18.00 %" or "Gross Amount Total". The amount column's name
// is read from its caption label, so a form that changes that caption has to call this again.
void TFormGSTSlabVoucher::NameSlabBoxes() {
  const QString headings[] = {lblAmtCaption->text(), "CGST", "SGST", "IGST", "Net Amount"};
  for (const TSlabBox& b : slabColumns_) b.box->setAccessibleName(headings[b.part] + " " + b.row);
}

// Has to run before OpenForm, which uses the date box, the party box and the balance label taken
// here. The field list must therefore carry them under these names.
THeaderBoxes TFormGSTSlabVoucher::LayOutHeader(std::span<const THeaderField> fields, int columns,
                                               const std::map<std::string, QWidget*>& own) {
  THeaderBoxes boxes = LayOutFields(pnlHeader, qMain, fields, columns, TFill::Across, own);
  cxSalesDate = boxes.Box<QDateEdit>("cxSalesDate");
  lblDay = boxes.Box<QLabel>("lblDay");
  FollowWeekday(qMain, "AdvDate", lblDay);
  EditBillNo = boxes.Box<TDBEdit>("EditBillNo");
  CmbParty = boxes.Box<TBoundComboBox>("CmbParty");
  DropDownOnEnter(CmbParty);  // entering an account box drops its list down
  lblPartyCaption = boxes.Caption("CmbParty");
  lblBalance = boxes.Box<QLabel>("lblBalance");
  header_ = boxes;
  // The slabs and the remark, made before the header, come after it.
  std::vector<QWidget*> order{boxes.Last()};
  order.insert(order.end(), EditNet.begin(), EditNet.end());
  order.push_back(EditRemark);
  ChainFocus(order);
  return boxes;
}

TFormGSTSlabVoucher::~TFormGSTSlabVoucher() = default;

void TFormGSTSlabVoucher::OpenForm(std::span<const TColumnDef> listColumns, std::vector<std::string> listTotals) {
  // Set before FormCreate, so that a row shown from here on can fill the effect box; by now
  // EffectLines reaches the derived form.
  ready_ = true;
  FormCreate();
  WarnDateOutsideYear(this, cxSalesDate, kInvalidDate, [this] { return RowShown(); });
  SetUpGrid(cxGridList, listColumns);
  ListTotals = AddListTotals(cxGroupBox2, cxGridList, _lblInsert, qMainList, std::move(listTotals));
  qParty.Open();
  CmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  header_.SetShown("lblBalance", !HideAccountBalance);
  if (MainID > 0) {
    qMainList.Locate("mainID", {TValue{static_cast<long long>(MainID)}});
    ActBack->setVisible(false);
    btnBack->hide();
  }
  SetActionStates();
}

// The pieces are joined as they stand: the joins must name trn_Adv as a, because the conditions
// and the sort order use that alias, and a further condition needs its leading space.
void TFormGSTSlabVoucher::SetListSQL(const std::string& columns, const std::string& joins, const std::string& more) {
  qMainList.SetSQL("SELECT " + columns + " FROM " + joins +
                   " WHERE a.FirmID=:FirmID AND a.FinYearID=:FinYearID AND a.Type=:Type" + more + " ORDER BY a.AdvDate");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  qMainList.SetParam("Type", TValue{FormMode});
}

// Without any group the list becomes "in (0)", as empty brackets would not be valid SQL. The left
// joins keep parties that have no registration type or state.
std::string TFormGSTSlabVoucher::PartySQL(const std::string& groupIDs) {
  return "SELECT p.*, rt.name as RegType, s.StateName\nFROM (mst_Party p\nLEFT JOIN mst_RegType rt ON "
         "rt.Code=p.RegTypeID)\nLEFT JOIN mst_State s ON s.mainID=p.StateID\nWHERE p.PartyGroupID in (" +
         (groupIDs.empty() ? std::string("0") : groupIDs) + ")\nORDER BY p.PartyName";
}

// A row being inserted counts as shown even while the query holds no others. Text, Number and Id
// rest on this and give an empty text or 0 when there is no row.
bool TFormGSTSlabVoucher::RowShown() const {
  auto& q = const_cast<TQuery&>(qMain);
  return q.Active() && (!q.IsEmpty() || q.State() == TDataSetState::dsInsert);
}

std::string TFormGSTSlabVoucher::Text(const char* field) const {
  return RowShown() ? const_cast<TQuery&>(qMain).FieldByName(field).AsString() : std::string();
}

double TFormGSTSlabVoucher::Number(const char* field) const {
  if (!RowShown()) return 0;
  const TField& f = const_cast<TQuery&>(qMain).FieldByName(field);
  return f.IsNull() ? 0 : f.AsFloat();
}

long long TFormGSTSlabVoucher::Id(const char* field) const {
  if (!RowShown()) return 0;
  const TField& f = const_cast<TQuery&>(qMain).FieldByName(field);
  return f.IsNull() ? 0 : f.AsInteger();
}

// An unknown name gives "?", which can't be mistaken for a box that is merely empty.
std::string TFormGSTSlabVoucher::SlabText(const std::string& field) const {
  auto at = slabBoxes_.find(field);
  return at == slabBoxes_.end() ? std::string("?") : at->second->text().toStdString();
}

std::string TFormGSTSlabVoucher::EffectText() const {
  std::string out;
  for (size_t i = 0; i < lblEffect.size(); ++i) {
    // The test is isHidden and not isVisible, since a label also counts as not visible while the
    // tab or window around it is not shown.
    if (lblEffect[i]->isHidden()) continue;
    if (!out.empty()) out += "; ";
    out += lblEffect[i]->text().toStdString() + " " + lblEffectAmount[i]->text().toStdString();
  }
  return out;
}

// Looks the party up in the rows of qParty, one after another. A party that is found but has no
// state returns an empty state, which AdvanceTaxIsIGST takes as a different one; a party that is
// not found, or an id of 0, returns the firm's state and so doesn't lead to IGST there.
TGSTParty TFormGSTSlabVoucher::Party(long long id) const {
  auto& q = const_cast<TQuery&>(qParty);
  if (id > 0 && q.Active())
    for (int i = 0; i < q.RecordCount(); ++i) {
      const auto& row = q.RowValues(q.BookmarkAt(i));
      if (ValueToInteger(row[q["mainID"].Index()]) != id) continue;
      return {ValueToString(row[q["StateID"].Index()]), ValueToString(row[q["TaxType"].Index()])};
    }
  // Not among the accounts offered: taken as one of the firm's own state.
  return {FirmStateID, ""};
}

void TFormGSTSlabVoucher::RecalcAmounts() {
  // A row that is only being browsed is left as it is, so looking at a saved voucher can't alter
  // its tax.
  if (!RowShown() || qMain.State() == TDataSetState::dsBrowse) return;
  const bool igst = TaxIsIGST(Party(Id("PartyID")));
  quiet_ = true;
  try {
    WriteSlabSplit(qMain, SplitGSTSlabs(SlabNets(qMain), igst));
  } catch (...) {
    quiet_ = false;
    throw;
  }
  quiet_ = false;
  // Called once the new figures are in the row and the events are live again, so the derived form
  // can read the totals it needs.
  AmountsChanged();
  ShowEffect();
}

// The typed amounts stay, but the head may change with the party: 1180 at 18 % goes from 90 CGST
// and 90 SGST to 180 IGST, or back.
void TFormGSTSlabVoucher::PartyChanged() {
  ShowPartyBalance();
  RecalcAmounts();
}

void TFormGSTSlabVoucher::ShowPartyBalance() {
  if (!HideAccountBalance && Id("PartyID") > 0)
    header_.ShowFigure("lblBalance", AccountBalance(static_cast<int>(Id("PartyID"))));
}

// Labels are added when there are more lines than before and are never removed. When three lines
// become two, the third pair is hidden and serves again later.
void TFormGSTSlabVoucher::ShowEffect() {
  if (!ready_) return;  // the form's own lines are known once it is built
  const auto lines = EffectLines();
  while (lblEffect.size() < lines.size()) {
    const int row = static_cast<int>(lblEffect.size());
    auto* text = new QLabel(pnlEffect);
    text->setObjectName(QString("lblEffect%1").arg(row));
    auto* amount = new QLabel(pnlEffect);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setMinimumWidth(amount->fontMetrics().horizontalAdvance("99,99,999.99"));
    text->setBuddy(amount);
    effectGrid_->addWidget(text, row, 0);
    effectGrid_->addWidget(amount, row, 1);
    lblEffect.push_back(text);
    lblEffectAmount.push_back(amount);
  }
  for (size_t i = 0; i < lblEffect.size(); ++i) {
    const bool shown = i < lines.size();
    lblEffect[i]->setVisible(shown);
    lblEffectAmount[i]->setVisible(shown);
    if (!shown) continue;
    lblEffect[i]->setText(QString::fromStdString(lines[i].first));
    lblEffectAmount[i]->setText(QString::fromStdString(DisplayMoney(Number(lines[i].second.c_str()))));
  }
}

void TFormGSTSlabVoucher::FocusMoved(QWidget* now) {
  // The signal reports focus moves in the whole application. A move to another window, or a null
  // when the application loses the focus, leaves the hint as it was.
  if (!isAncestorOf(now)) return;
  lblInsert->setText(PartyBox(now) ? kAccountHint : "");
}

// Collects what the edit and delete refusals are judged by, read afresh from the shown row at each
// call. The same rules thus serve BeforeEdit and AskBeforeDelete.
TAdvGuardInput TFormGSTSlabVoucher::Guards() const {
  TAdvGuardInput g;
  g.note = FormMode == "D" || FormMode == "C";
  // The notes are not held by the audit mark, the advances are.
  g.isAudit = g.note ? 0 : Id("IsAudit");
  g.adjAmt = Number("AdjAmt");
  g.openedForOne = MainID > 0;
  g.editAllowed = EditAllowed;
  return g;
}

void TFormGSTSlabVoucher::ActAddExecute() {
  T_FormCustomMasterNew::ActAddExecute();
  IsSaved = false;
  lblBalance->clear();
  ShowEffect();
}

void TFormGSTSlabVoucher::actEditExecute() {
  T_FormCustomMasterNew::actEditExecute();
  // If the Process tab is not showing after the base class's step, no edit is under way here, and
  // the saved mark and the figures stay.
  if (!ProcessTabShowing()) return;
  IsSaved = false;
  ShowPartyBalance();
  ShowEffect();
}

void TFormGSTSlabVoucher::actSaveExecute() {
  T_FormCustomMasterNew::actSaveExecute();
  // Opened for one row, the form closes after the save, also when the save is
  // declined (the close then asks about the changes); a refused post keeps it.
  if (!saveRefused_ && MainID > 0) close();
}

void TFormGSTSlabVoucher::qMainBeforePost() {
  if (!DateInYear(qMain["AdvDate"].AsDate(), FinYearStart, FinYearEnd))
    StopWithMessage(kInvalidDate, TMsgDlgType::mtWarning, cxSalesDate);
  // The amounts were worked out as the slabs, the note type or the party
  // changed: a save of anything else keeps the tax the row was saved with.
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormGSTSlabVoucher::qMainAfterPost() {
  T_FormCustomMasterNew::qMainAfterPost();
  IsSaved = true;
}

void TFormGSTSlabVoucher::AskBeforeDelete() {
  // Comes before the base class's step, so the refusal rules are applied before anything else is
  // done about the delete.
  Refuse(AdvDeleteRefusal(Guards()));
  T_FormCustomMasterNew::AskBeforeDelete();
}

// The box's lookup is built from qParty's rows, so it is set again after the requery to offer
// accounts just added in the party form.
void TFormGSTSlabVoucher::RequeryParties() {
  qParty.Requery();
  CmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
}

// The shared voucher keys come first, then Insert on an account box, and the base class gets what
// is left. Insert counts only without modifiers, so Shift+Insert does not open the party form.
bool TFormGSTSlabVoucher::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  TVoucherKeys keys;
  keys.forOneVoucher = MainID > 0;
  keys.processTab = ProcessTabShowing();
  keys.rowShown = RowShown();
  keys.close = ActClose;
  keys.listDate = listDate_;
  if (VoucherKeyDown(key, focus, keys)) return true;
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && ProcessTabShowing() && PartyBox(focus)) {
    RunFormOnMain("TFormPartyMaster");
    RequeryParties();
    return true;
  }
  return T_FormCustomMasterNew::FormKeyDown(key);
}

}  // namespace tarn
