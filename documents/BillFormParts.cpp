/*
 * Supplies the steps that bill forms share as free functions, and gives their base form its
 * layout, focus order, save and delete handling. The functions take a form's data sets, widgets,
 * flags and callbacks as arguments and act through them, while the firm, year and tax mode come
 * from globals. A save reports its progress through two flags: BeforeSaveTransaction marks it
 * tried, qMainAfterPost marks it posted, and SaveBillAndClose reads such a pair to choose between
 * keeping the bill and closing the form. Header, totals and output buttons must exist before
 * ChainBillFocus, which strings them into one tab order.
 */
#include "documents/BillFormParts.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

#include "documents/BillFormBase.h"
#include "documents/DocumentServices.h"
#include "documents/ExtraDetailRules.h"
#include "documents/PurchaseBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SalePartyRules.h"
#include "framework/FormKeys.h"
#include "framework/DBControls.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/LineGrid.h"
#include "framework/ScreenLayout.h"
#include "framework/_CustomDetailNewForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"
#include "framework/NarrationRemarks.h"

namespace tarn {

namespace {

TValue Id(long long v) { return TValue{v}; }
// Eight digits with the year first compare as text in date order, e.g. 20240401 before 20250331.
// An invalid date gives an empty string.
std::string Yyyymmdd(const QDate& d) { return d.toString("yyyyMMdd").toStdString(); }

}  // namespace

// Builds the list's date range and sets the query's parameters to the whole year, but does not
// open the query. The two boxes, the action and the returned layout go back to the caller; the
// layout is null when the bar has no horizontal one, and the boxes are then made but not placed.
QHBoxLayout* AddBillListDates(QWidget* form, QWidget* listTop, TQuery& list, const std::string& flag,
                              QDateEdit*& from, QDateEdit*& to, QAction*& refresh,
                              const std::function<void()>& onRefresh) {
  from = new TDateEdit(FinYearStart, listTop);
  from->setObjectName("EditFromDate");
  to = new TDateEdit(FinYearEnd, listTop);
  to->setObjectName("EditToDate");
  for (QDateEdit* e : {from, to}) e->setDisplayFormat("dd/MM/yyyy");
  auto* top = qobject_cast<QHBoxLayout*>(listTop->layout());
  if (top) {
    // Positions count up from 2: label From at 2, its box at 3, label To at 4, its box at 5. The
    // bar's first two items stay in front.
    int at = 2;
    for (auto [caption, box] : {std::pair{"From", from}, std::pair{"To", to}}) {
      auto* label = new QLabel(caption, listTop);
      label->setBuddy(box);
      top->insertWidget(at++, label);
      top->insertWidget(at++, box);
    }
  }
  refresh = new QAction("Refresh", form);
  form->addAction(refresh);
  QObject::connect(refresh, &QAction::triggered, form, onRefresh);
  // Only the end date refreshes when its editing ends. A new start date waits for it or for
  // Refresh, so the list is not read halfway through typing a range.
  QObject::connect(to, &QDateEdit::editingFinished, form, onRefresh);
  list.SetParam("FirmID", Id(CurrentFirmID));
  list.SetParam("FinYearID", Id(CurrentFinYearID));
  list.SetParam("Flag", TValue{flag});
  list.SetParam("FromDate", TValue{Yyyymmdd(FinYearStart)});
  list.SetParam("ToDate", TValue{Yyyymmdd(FinYearEnd)});
  return top;
}

// A reversed range is refused before a parameter is touched, so the list keeps its rows and its
// last range. A range of one day, both dates equal, is allowed.
void RefreshBillList(TQuery& list, const QDateEdit* from, const QDateEdit* to) {
  if (to->date() < from->date()) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  list.SetParam("FromDate", TValue{Yyyymmdd(from->date())});
  list.SetParam("ToDate", TValue{Yyyymmdd(to->date())});
  list.Requery();
  list.First();
}

// Only the outer ends are tested here; RefreshBillList then refuses a reversed range, and the two
// tests together put both dates inside the year. With a year of 01/04 to 31/03, a start of 31/03
// the day before is refused.
void RefreshListInYear(TQuery& list, const QDateEdit* from, const QDateEdit* to) {
  if (from->date() < FinYearStart || to->date() > FinYearEnd) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  RefreshBillList(list, from, to);
}

void LabelBillHeader(TDataSet& ds) {
  ds.FieldByName("BookID").SetDisplayLabel("Book");
  ds.FieldByName("InvTypeID").SetDisplayLabel("Tax Category");
  ds.FieldByName("PartyID").SetDisplayLabel("Party");
  for (const char* f : {"BookID", "InvTypeID", "PartyID"}) ds.FieldByName(f).SetRequired(true);
}

// Gathers what a new bill starts from. The book is the one the books query currently stands on, so
// the caller must place it first; with no open or filled query it is 0.
TSaleNewBill NewBillOf(const std::string& flag, const QDate& date, TQuery& books) {
  TSaleNewBill b;
  b.flag = flag;
  b.firmID = CurrentFirmID;
  b.finYearID = CurrentFinYearID;
  // The caller's date, usually that of the bill before, wins; an invalid date falls back to the
  // default worked out from today and the year's end.
  b.billDate = date.isValid() ? date : SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);
  b.bookID = books.Active() && !books.IsEmpty() ? books.FieldByName("mainID").AsInteger() : 0;
  b.firmStateID = FirmStateID;
  b.taxMode = TaxMode;
  b.vatOnNonGstGoods = IsVatOnNonGST;
  b.lastIniPath = LastIniPath;
  return b;
}

// Hangs a form's own step behind the handler an event already has. The old handler is copied into
// the new one and runs first, so a throw from it skips the own step, and calling this twice chains
// both steps in the order they were added.
void RunAfterBase(std::function<void(TDataSet&)>& event, const std::function<void()>& own) {
  event = [base = event, own](TDataSet& ds) {
    if (base) base(ds);
    own();
  };
}

// Holds the flag up while step runs and lowers it on a throw too; a flag left up would make the
// form take later changes for its own. It does not nest: an inner call on the same flag lowers it
// for the outer one.
void WhileEntering(bool& flag, const std::function<void()>& step) {
  flag = true;
  try {
    step();
  } catch (...) {
    flag = false;
    throw;
  }
  flag = false;
}

// Copies the header's date, party, invoice type and mode into the line chain's context, and must
// run again after one of them changes, before lines are computed. False means there was no chain
// or no bill, and the context stays as it was.
bool SyncBillLineContext(TSaleLineChain* chain, TDataSet& main) {
  if (!chain || !main.Active() || main.IsEmpty()) return false;
  TSaleLineContext& c = chain->Context();
  c.BillDate = main.FieldByName("BillDate").AsDate();
  c.PartyID = static_cast<int>(main.FieldByName("PartyID").AsInteger());
  c.InvType = main.FieldByName("InvTypeID").AsString();
  const std::string mode = main.FieldByName("EntryMode").AsString();
  // The mode stored on the bill goes before the firm's present one, so an old bill's lines are
  // still computed in the mode it was entered in. Only a bill without a stored mode takes the
  // firm's.
  c.EntryMode = mode.empty() ? EntryModeOfTaxMode(TaxMode) : mode;
  return true;
}

// Applies visibility, caption and typing rules to the line grid and may be repeated: captions and
// delegates are set only where they differ. Columns whose field the lines lack are skipped. The
// optional callback gets the column's own setting and has the last word on whether it can be typed
// in.
void ApplyLineColumns(QTableView* grid, TDataSet& lines, const std::vector<TLineColumn>& columns,
                      QAbstractItemDelegate* itemDelegate, QAbstractItemDelegate* readOnly,
                      const std::function<bool(const std::string& field, bool editable)>& editable) {
  if (!lines.Active()) return;
  for (const TLineColumn& c : columns) {
    TField* f = lines.FindField(c.field);
    if (!f) continue;
    ShowGridColumn(grid, c.field, c.visible);
    if (f->DisplayLabel() != (c.caption.empty() ? f->FieldName() : c.caption)) SetColumnCaption(grid, c.field, c.caption);
    // The computed fields are written by the line chain, only their cells are closed to typing.
    const bool typable = editable ? editable(c.field, c.editable) : c.editable;
    // Null gives the column back the grid's general delegate, which also undoes a read-only or
    // item delegate set by an earlier pass.
    QAbstractItemDelegate* delegate = nullptr;
    if (!typable) delegate = readOnly;
    else if (CompareTextNoCase(c.field, "ItemID") == 0) delegate = itemDelegate;
    // A field's index doubles as its grid column, so the grid must show the fields in the data
    // set's order.
    const int column = static_cast<int>(f->Index());
    if (grid->itemDelegateForColumn(column) != delegate) grid->setItemDelegateForColumn(column, delegate);
  }
}

// A cell's open editor is a descendant of the grid, not the grid itself, so both count as inside.
// Null, as when the application loses the focus, is outside.
bool InGrid(const QWidget* grid, const QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); }

// Recognises closed columns by the read-only delegate itself, so readOnly must be the very object
// given to ApplyLineColumns; with another one, Enter would stop on computed cells.
void NextTypableCell(QTableView* grid, QAbstractItemModel* model, TDataSet& lines,
                     const QAbstractItemDelegate* readOnly) {
  if (!model || !lines.Active()) return;
  NextGridCell(grid, lines, [grid, readOnly](int column) {
    return !grid->isColumnHidden(column) && grid->itemDelegateForColumn(column) != readOnly;
  });
}

// Returns true when the key is used up, also when the cell's value is refused and nothing moves.
// Tab counts only without modifiers, so Shift+Tab keeps its usual way back.
bool LineGridKey(TLineGrid* grid, QObject* watched, QEvent* event, bool withTab, const std::function<void()>& next) {
  if (watched != grid || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsEnterKey(key) && !(withTab && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)) return false;
  // The cell is taken and its editor closed here, while the line it belongs
  // to is still the current one: moving on may start a new line. A value
  // refused keeps its cell.
  if (!grid->EndCellEdit(true)) return true;
  // The cell's leaving is told before next moves on, so what follows from the value is worked out
  // on the line it was typed in.
  grid->LeaveCell();
  next();
  return true;
}

void ReleaseLineGrid(QObject* form, QTableView* grid, QAbstractItemModel* model) {
  // Taking the grid down moves the focus and resets the lines: the form's
  // handlers, its own members going, must not see that.
  StopAnsweringSignals(form, {model});
  // The delegates are taken off the columns so the grid holds no pointer to one that goes before
  // it does.
  for (int i = 0; model && i < model->columnCount(); ++i) grid->setItemDelegateForColumn(i, nullptr);
}

// Escape closes only a form opened on one bill; elsewhere the key is left to the caller. F2 goes
// to the list's start date, and only while the entry tab is not showing.
bool BillFormKey(QKeyEvent* key, QWidget* form, int mainID, bool processTabShowing, QWidget* fromDate) {
  if (mainID > 0 && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    form->close();
    return true;
  }
  if (key->key() == Qt::Key_F2 && !processTabShowing) {
    fromDate->setFocus();
    return true;
  }
  return false;
}

// Opens the extra fields of the current line's item. Nothing happens without a line, for an item
// not in the list, or for one without wanted extra fields unless everyItem is set.
void OpenLineExtraDetail(TLineGrid* grid, TDataSet& lines, TQuery& items, TQuery& extra,
                         TConnection* data, bool withDescription, const std::function<void(TDataSet&)>& show,
                         bool everyItem) {
  if (!lines.Active() || lines.IsEmpty()) return;
  const TValue item = Id(lines.FieldByName("ItemID").AsInteger());
  // The item list carries the switches; the dialog reads the item's whole row.
  if (!items.Locate("mainID", {item})) return;
  if (!everyItem && !ExtraDetailWanted(ExtraFieldDefsOf(items), withDescription)) return;
  extra.SetConnection(data);
  SetExtraItemDefinitionSQL(extra);
  // Closed before the parameter changes, so that Open reads this item's definitions and not those
  // of the line before.
  extra.Close();
  extra.SetParam("mainID", item);
  extra.Open();
  show(extra);
  grid->FocusBackFromDialog();
}

// Tells the stock the quantities the bill already holds, line by line, before changes are checked
// against it. It walks the lines and leaves them on the first one, so it belongs at loading, not
// in the middle of an entry.
void LoadBillStock(TBillStock& stock, TDataSet& lines) {
  for (lines.First(); !lines.Eof(); lines.Next())
    stock.LineLoaded(static_cast<int>(lines.FieldByName("ItemID").AsInteger()), lines.FieldByName("Quantity").AsFloat());
  lines.First();
}

// Gives the reason the party's master record cannot be used on a bill, or an empty string. Cash
// accounts and parties not in the list pass untested. Otherwise the parties query is left standing
// on the party, which moves its current row.
std::string PartyMasterRefusalOf(TQuery& parties, int partyID, bool vatFirmSkipsRegType) {
  if (IsCashAccount(partyID) || !parties.Locate("mainID", {Id(partyID)})) return {};
  TSalePartyCase c;
  c.stateID = parties.FieldByName("StateID").AsString();
  c.country = parties.FieldByName("Country").AsString();
  c.regTypeID = parties.FieldByName("RegTypeID").AsString();
  c.taxMode = TaxMode;
  // The firm's VAT setting counts only for bills whose caller asks for it; for the others the rule
  // sees false whatever the firm chose.
  c.vatOnNonGstGoods = vatFirmSkipsRegType && IsVatOnNonGST;
  return SalePartyMasterRefusal(c);
}

// Keeps the party in step with the Debit or Cash choice. Cash puts in the cash account if the firm
// has one; Debit clears a cash account but leaves another party alone, so switching to Debit does
// not lose a real customer.
void FollowDrCrParty(TDataSet& main) {
  TField& party = main.FieldByName("PartyID");
  if (main.FieldByName("DrCr").AsString() == "Cash") {
    // The firm's own "Cash Account" (found by name at firm opening).
    if (CashAccountID > 0) party.SetAsInteger(CashAccountID);
  } else if (IsCashAccount(static_cast<int>(party.AsInteger()))) {
    party.Clear();
  }
}

// Checks return their message or an empty string, so a result can be passed straight in: empty
// text lets the caller go on.
void StopOn(const std::string& refusal) {
  if (!refusal.empty()) StopWithMessage(refusal, TMsgDlgType::mtCustom);
}

// Passes both the firm's present tax mode and the mode the bill was entered in, since whether a
// bill may be changed can depend on the two differing.
void FillBillEditCase(TSaleEditCase& c, TDataSet& main, int mainID, bool openOnRecord) {
  c.isAudit = main.FieldByName("IsAudit").AsInteger();
  c.formMainID = mainID;
  c.openOnRecord = openOnRecord;
  c.taxMode = TaxMode;
  c.vatOnNonGstGoods = IsVatOnNonGST;
  c.entryMode = main.FieldByName("EntryMode").AsString();
  c.adjAmt = main.FieldByName("AdjAmt").AsFloat();
}

// Takes the highest number rather than the last row's, because row order need not follow it: lines
// numbered 1, 5, 3 give 5. No lines give 0. The lines are left on the first row.
long long LastSrNoOf(TDataSet& lines) {
  long long last = 0;
  for (lines.First(); !lines.Eof(); lines.Next()) last = std::max<long long>(last, lines.FieldByName("SrNo").AsInteger());
  lines.First();
  return last;
}

// Runs before a line is posted, with the item and quantity the line had and those it gets. A
// shortage that is not allowed throws EAbort, which stops the post without a second message.
void CheckLineStock(TBillStock& stock, TNegStock mode, int oldItemID, double oldQuantity, int itemID,
                    double quantity) {
  if (mode == TNegStock::Off) return;
  // Every line of the item counts against one balance: the bill's total per item is checked.
  const bool shortOfStock = stock.ShortOnPost(oldItemID, oldQuantity, itemID, quantity);
  if (!AllowDespiteShortage(shortOfStock, mode, kNotEnoughStockToPost)) throw EAbort();
}

// The counterpart of CheckLineStock once the line is posted. The old values must reach the stock
// before they are overwritten: a line going from 5 to 8 is told as 5 to 8, then 8 becomes the old
// quantity, and a later change to 6 is told as 8 to 6.
void LinePostedStock(TBillStock& stock, TNegStock mode, TDataSet& lines, int& oldItemID, double& oldQuantity) {
  const int itemID = static_cast<int>(lines.FieldByName("ItemID").AsInteger());
  const double quantity = lines.FieldByName("Quantity").AsFloat();
  if (mode != TNegStock::Off) stock.LinePosted(oldItemID, oldQuantity, itemID, quantity);
  // Remembered even with the stock check off, so the old values always describe the line as last
  // posted.
  oldItemID = itemID;
  oldQuantity = quantity;
}

void CheckLineDeleteStock(TBillStock& stock, TNegStock mode, int oldItemID, double oldQuantity) {
  if (mode == TNegStock::Off) return;
  if (!AllowDespiteShortage(stock.ShortOnDelete(oldItemID, oldQuantity), mode, kNotEnoughStockToDelete))
    throw EAbort();
}

// Opens the master of the lookup that has the focus, then rereads its list so a record added there
// can be chosen at once. False means the focus is on none of the boxes, and nothing was opened.
bool OpenLookupMaster(const QWidget* focus, const std::vector<TLookupMaster>& masters) {
  for (const TLookupMaster& m : masters) {
    if (std::find(m.boxes.begin(), m.boxes.end(), focus) == m.boxes.end()) continue;
    RunFormOnMain(m.formClass);
    m.list->Requery();
    return true;
  }
  return false;
}

// Runs the delete and handles its failure here, so an exception from it does not reach the caller.
// On success the list is left to the delete itself.
void DeleteListBill(TQuery& main, TQuery& list, const std::function<void()>& del,
                    const std::function<void()>& after) {
  // Taken before the delete, which may move the list to another row or empty it; on failure this
  // id finds the bill again.
  const TValue id = list.Active() && !list.IsEmpty() ? list.FieldByName("mainID").Value() : TValue{};
  try {
    del();
  } catch (const std::exception& e) {
    // The delete's transaction is rolled back: the bill is still there, show it so.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    main.Requery();
    list.Requery();
    list.Locate("mainID", {id});
    after();
  }
}


// Remembers the date and choices for the next bill, saves, and closes a form that was opened on
// one bill.
void SaveBillAndClose(TDataSet& main, QDate& nextDate, const std::string& section, const std::string& taxMode,
                      bool withBook, bool& postTried, bool& posted, const std::function<void()>& save,
                      int mainID, QAction* close) {
  if (main.Active() && main.State() != TDataSetState::dsBrowse) {
    // Read before the save, which may move the header on to another bill. The date is kept even if
    // the save is then refused.
    const QDate date = main.FieldByName("BillDate").AsDate();
    if (date.isValid()) nextDate = date;
    try {
      WriteLastSelection(LastIniPath, section, taxMode,
                         {main.FieldByName("DrCr").AsString(), main.FieldByName("InvTypeID").AsString(),
                          withBook ? main.FieldByName("BookID").AsInteger() : 0});
    } catch (const std::exception&) {
      // A last-selection file that cannot be written only loses the proposal.
    }
  }
  // Both flags are cleared first, so they tell of this save and not the last one. With neither
  // raised the save ended before its transaction began, and a form opened on one bill still
  // closes.
  postTried = posted = false;
  save();
  if (postTried && !posted) return;  // refused or failed: the bill stays on screen
  if (mainID > 0) close->trigger();
}

// Lets the user type the plain number while the box shows the full bill number at other times. On
// entry the box is bound to BillNo and takes digits only; on leaving it gets BillNo1 and its
// former validator back. Whether numbering is automatic is asked at each entry, so a changed book
// or type counts at once.
void NumberBoxTypesBillNo(QObject* form, TDBEdit* box, const std::function<bool()>& automatic) {
  const QValidator* upperCase = box->validator();
  auto* digits = new QIntValidator(0, std::numeric_limits<int>::max(), box);
  QObject::connect(qApp, &QApplication::focusChanged, form, [box, upperCase, digits, automatic](QWidget* old, QWidget* now) {
    // Leaving is handled before entering, so a focus move from the box to itself restores the full
    // number and then switches to digits again.
    if (old == box && box->FieldName() != "BillNo1") {
      box->setValidator(upperCase);
      box->SetFieldName("BillNo1");
    }
    TDataSet& main = box->DataSet();
    if (now == box && main.Active() && !main.IsEmpty() && automatic()) {
      box->setValidator(digits);
      box->SetFieldName("BillNo");
    }
  });
}

// The invoice type can change only while a new bill has no lines, since lines are computed by it;
// removing the last line frees it again. The early return for NONE keeps the box closed that
// StartBillForm closed.
void LockInvTypeByLines(QWidget* invType, TDataSet& main, TDataSet& lines, bool fixedInNone) {
  if ((fixedInNone && TaxMode == "NONE") || main.State() != TDataSetState::dsInsert) return;
  invType->setEnabled(lines.IsEmpty());
}

QAction* AddFormAction(QWidget* form, const char* text, const char* name, const std::function<void()>& run) {
  auto* a = new QAction(text, form);
  a->setObjectName(name);
  form->addAction(a);
  QObject::connect(a, &QAction::triggered, form, [run] { run(); });
  return a;
}

// The button follows the action's visible and enabled state at each change, but takes its text
// only now. A state set before this call is not copied, so hide or disable the action after the
// button is made.
QPushButton* AddActionButton(QAction* action, QWidget* parent, const char* name) {
  auto* b = new QPushButton(action->text(), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, b, [action, b] {
    b->setVisible(action->isVisible());
    b->setEnabled(action->isEnabled());
  });
  return b;
}

// Puts the buttons in front of Close in the order given. With Close at 3, two buttons land at 3
// and 4 and Close moves to 5; without Close on the bar they go to the end.
void InsertListButtons(QWidget* listTop, QWidget* close, std::initializer_list<QPushButton*> buttons) {
  auto* top = qobject_cast<QHBoxLayout*>(listTop->layout());
  if (!top) return;
  int at = top->indexOf(close);
  for (QPushButton* b : buttons) {
    FitBarButton(b);
    top->insertWidget(at < 0 ? -1 : at++, b);
  }
}

// Places the given buttons right after Save in their order, and the challan button at the row's
// end. An empty select means the bill offers no challans, and null is returned.
QPushButton* InsertSaveButtons(QWidget* bar, QWidget* save, std::initializer_list<QPushButton*> afterSave,
                               const std::function<void()>& select) {
  QPushButton* load = nullptr;
  if (select) {
    load = new QPushButton("Select Challan(s)", bar);
    load->setObjectName("btnLoad");
    load->setAutoDefault(false);
    QObject::connect(load, &QPushButton::clicked, bar, [select] { select(); });
  }
  if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
    int at = row->indexOf(save);
    for (QPushButton* b : afterSave) row->insertWidget(++at, b);
    if (load) row->addWidget(load);
  }
  return load;
}

// Asks only for a bill that was really saved, an id of 0 meaning none. With gstModeOnly the
// question is left out in other tax modes.
void AskToPrintSavedBill(long long saved, const std::function<void()>& print, bool gstModeOnly) {
  if (saved <= 0 || (gstModeOnly && TaxMode != "GST")) return;
  if (MessageDlg(kPrintThisBill, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  print();
}

// Saves, then returns the bill's id only if it is really stored, or 0. The save must write the
// header's id into posted while it runs; clearing it first keeps the id of an earlier save from
// passing for this one.
long long SavedForOutput(TConnection& data, const std::string& table, TDataSet& main, long long& posted,
                         const std::function<void()>& save) {
  posted = 0;
  save();
  if (posted <= 0) return 0;  // declined, or refused before the header was written
  // A save that failed after the header was written is undone whole: the form
  // stays on the changed bill, and a new bill never reached the file.
  if (main.State() == TDataSetState::dsEdit && main.FieldByName("mainID").AsInteger() == posted) return 0;
  // The table is the form's own name, never typed text.
  const TValue stored = data.Scalar("SELECT count(*) FROM " + table + " WHERE mainID = :id", {{":id", Id(posted)}});
  return ValueToInteger(stored) > 0 ? posted : 0;
}

void eWayBillOfSaved(TDataSet& main, long long saved, const std::function<void(long long)>& open,
                     const std::function<bool()>& processTabShowing, QAction* add) {
  // Read before the cancel below, which ends that state: a header in insert here means the form
  // had moved on to a next new bill, which is started again after the dialog if the entry tab
  // still shows.
  const bool next = main.State() == TDataSetState::dsInsert;
  if (main.State() != TDataSetState::dsBrowse) main.Cancel();  // a change not saved goes with it
  open(saved);
  if (next && processTabShowing()) add->trigger();
}

// Without a bill or a party nothing opens, since challans are chosen per party. A cancelled
// selection leaves the earlier choice as it is.
void SelectBillChallans(QWidget* form, TDataSet& main, const std::string& mode, std::vector<long long>& chosen) {
  if (!main.Active() || main.IsEmpty()) return;
  const long long party = main.FieldByName("PartyID").AsInteger();
  if (party <= 0) return;
  const std::optional<std::string> answer = RunChallanSelection(form, static_cast<int>(party), mode);
  if (!answer) return;
  // Added to, not replaced: a challan merged by an earlier selection has its
  // lines on the bill and must be marked billed with it, not left free.
  for (const QString& id : QString::fromStdString(*answer).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const long long challan = id.trimmed().toLongLong(&ok);
    if (ok && std::find(chosen.begin(), chosen.end(), challan) == chosen.end()) chosen.push_back(challan);
  }
}

void ExportBillList(const std::string& title, const QTableView* search, const QTableView* list) {
  try {
    // The search results are exported whenever their grid is not hidden, so the workbook holds the
    // rows the user sees.
    ExportGridToExcel(title, search->isHidden() ? *list : *search);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

namespace {

class TGreyRows : public QStyledItemDelegate {
 public:
  TGreyRows(std::function<bool(int)> grey, QObject* parent) : QStyledItemDelegate(parent), grey_(std::move(grey)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base fills in the palette first; set before it, the grey would be overwritten. grey_ is
    // asked for each cell drawn, so it must be quick and must not move the list.
    QStyledItemDelegate::initStyleOption(option, index);
    if (grey_(index.row())) option->palette.setColor(QPalette::Text, Qt::gray);
  }

 private:
  std::function<bool(int)> grey_;
};

}  // namespace

void GreyListRows(QTableView* list, std::function<bool(int row)> grey) {
  // A view does not own its delegate, so the list is made its parent and frees it.
  list->setItemDelegate(new TGreyRows(std::move(grey), list));
}

// Reads the row through its bookmark instead of moving the list there: this is asked while the
// list is drawn, and a moved current row would change the selected bill. Rows out of range are not
// grey.
bool ListRowOfOtherTaxMode(TQuery& list, int row, bool vatOnNonGstGoods) {
  if (!list.Active() || row < 0 || row >= list.RecordCount()) return false;
  const auto& values = list.RowValues(list.BookmarkAt(row));
  const size_t column = list.FieldByName("EntryMode").Index();
  return ListRowOfOtherMode(ValueToString(values.at(column)), TaxMode, vatOnNonGstGoods);
}

// Copies a lookup's rows into text and value pairs, with an empty choice of value 0 in front if
// asked. The query must be open, and is left on its first row, not where it stood.
std::vector<std::pair<std::string, TValue>> LookupChoices(TQuery& q, const char* text, const char* value, bool blank) {
  std::vector<std::pair<std::string, TValue>> list;
  if (blank) list.emplace_back("", Id(0));
  for (q.First(); !q.Eof(); q.Next()) list.emplace_back(q.FieldByName(text).AsString(), q.FieldByName(value).Value());
  q.First();
  return list;
}

// Arranges the columns now and again after each reset of the line model. The book box opens only
// when there is more than one book to choose from, and the invoice type is closed in NONE mode.
void StartBillForm(QObject* form, QAbstractItemModel* lineModel, QWidget* book, TQuery& books, QWidget* invType,
                   const std::function<void()>& arrange,
                   const std::function<void(QWidget* old, QWidget* now)>& focusChanged) {
  QObject::connect(lineModel, &QAbstractItemModel::modelReset, form, arrange);
  book->setEnabled(books.RecordCount() > 1);
  if (TaxMode == "NONE") invType->setEnabled(false);
  arrange();
  // A leaving refused keeps the focus where it was, which Qt tells as a move
  // from the control to itself: no control is left or entered.
  QObject::connect(qApp, &QApplication::focusChanged, form, [focusChanged](QWidget* old, QWidget* now) {
    if (old != now) focusChanged(old, now);
  });
}

// A form opened on one bill stands on it and has no way back to the list. With mainID 0 the form
// stays as it is.
void StandOnOpenedBill(TQuery& list, int mainID, QAction* back, QWidget* backButton) {
  if (mainID <= 0) return;
  list.Locate("mainID", {Id(mainID)});
  back->setVisible(false);
  backButton->hide();
}

// The observer keeps the label, the data set's reference and the field name's pointer, not a copy
// of its text: the name must be a literal or live as long, and the label must last while the data
// set still reports changes.
void ShowBillDay(QLabel* day, TDataSet& main, const char* dateField) {
  main.AddObserver([day, &main, dateField] {
    day->setText(main.Active() && !main.IsEmpty() ? QString::fromStdString(DayName(main.FieldByName(dateField).AsDate()))
                                                  : QString());
  });
}

void ShowBillPartyDetails(TDataSet& main, TQuery& parties, QLabel* gstin, QLabel* regType, QLabel* city,
                          QLabel* state, const char* partyField) {
  // Locating moves the parties query to the bill's party. When the party is not found the labels
  // are blanked, so details of the party before do not stay on screen.
  const bool found = main.Active() && !main.IsEmpty() && parties.Active() &&
                     parties.Locate("mainID", {main.FieldByName(partyField).Value()});
  auto text = [&](const char* field) {
    return found ? QString::fromStdString(parties.FieldByName(field).AsString()) : QString();
  };
  gstin->setText(text("GSTIN"));
  regType->setText(text("RegType"));
  city->setText(text("CityName"));
  state->setText(text("StateName"));
}

void ShowBillBalance(const THeaderBoxes& header, TDataSet& main, double balance) {
  if (HideAccountBalance || !main.Active() || main.IsEmpty()) return;
  header.ShowFigure("lblBalance", balance);
  // Hidden for a cash bill made out to a party that is not a cash account; shown for a debit bill
  // and for cash on the cash account itself.
  header.SetShown("lblBalance", !(main.FieldByName("DrCr").AsString() == "Cash" &&
                                  !IsCashAccount(static_cast<int>(main.FieldByName("PartyID").AsInteger()))));
}

// Returns the party whose balance and terms the caller may go on to take, or 0 when there is none
// or its master record is refused. In both cases the old balance is cleared, so it cannot be read
// as the new party's.
int TakeBillParty(TDataSet& main, TQuery& parties, QLabel* balance, bool vatFirmSkipsRegType) {
  const int partyID = static_cast<int>(main.FieldByName("PartyID").AsInteger());
  if (partyID == 0) {
    balance->clear();
    return 0;
  }
  // The account stays on the bill; neither its balance nor what follows from it is taken.
  if (const std::string refusal = PartyMasterRefusalOf(parties, partyID, vatFirmSkipsRegType); !refusal.empty()) {
    balance->clear();
    ShowMessage(refusal);
    return 0;
  }
  return partyID;
}

void LinesWaitForHeader(QObject* form, QWidget* grid, TDataSet& main, std::function<TLinesWait()> wait) {
  // Shared, because the check and the timer's step must see the same flag, and the check may be
  // copied when stored.
  auto told = std::make_shared<bool>(false);
  KeepOutWhenRefused(form, grid, [grid, &main, told, wait = std::move(wait)] {
    if (!main.Active() || main.State() == TDataSetState::dsBrowse) return false;
    const TLinesWait lacking = wait();
    // The lines are kept closed only if the user can supply what is missing. With the box disabled
    // or none named, entry is let through, as the user would otherwise be stuck.
    if (lacking.message.empty() || !lacking.box || !lacking.box->isEnabled()) return false;
    // One message for a key or a click, however often it tries to move the focus.
    if (!*told) {
      *told = true;
      // Put off until the focus event is over, since a message box opened inside it would move the
      // focus again. The guarded pointer becomes null if the box is gone by then.
      QTimer::singleShot(0, grid, [told, message = lacking.message, box = QPointer<QWidget>(lacking.box)] {
        *told = false;
        // The control the user left is left for the box, its own steps first, as when the lines are entered.
        if (box && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
        ShowMessage(message);
      });
    }
    return true;
  });
}

// Runs when the focus enters the lines of a bill being entered or changed. The flag is up
// meanwhile, so focus moves and messages made here can be told from the user's own.
void EnterBillLines(bool processTabShowing, bool& entering, TDataSet& main, TDataSet& lines,
                    const std::function<TLinesWait()>& wait, const std::function<void()>& sync) {
  if (!processTabShowing || !main.Active() || main.State() == TDataSetState::dsBrowse) return;
  entering = true;
  if (const TLinesWait lacking = wait(); !lacking.message.empty()) {
    ShowMessage(lacking.message);
    if (lacking.box && lacking.box->isEnabled()) lacking.box->setFocus();
  } else {
    sync();
    // A first line is started only when there is none and none is being typed; coming back to the
    // grid therefore adds no second empty line.
    if (lines.IsEmpty() && lines.State() == TDataSetState::dsBrowse) lines.Append();
  }
  entering = false;
}

// Ctrl+F1 on the entry tab is used up even when the focus is on no remark box; help opens only for
// the box that has it.
bool BillRemarkKey(QKeyEvent* key, bool processTabShowing, const QWidget* focus,
                   std::initializer_list<TDBEdit*> remarks, const std::string& module) {
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::ControlModifier || !processTabShowing) return false;
  for (TDBEdit* remark : remarks)
    if (focus == remark) ExecuteRemarks(module, remark);
  return true;
}

// Opens the remarks help by itself on entering the first remark, but only while it is still empty,
// so a typed remark is not disturbed.
void OfferAutoRemark(const QWidget* now, TDBEdit* remark1, TDataSet& main, const std::string& module) {
  if (now == remark1 && IsAutoRemarkHelp && main.Active() && main.State() != TDataSetState::dsBrowse &&
      main.FieldByName("Remark1").AsString().empty())
    ExecuteRemarks(module, remark1);
}

void CheckBillDateAndLines(const std::string& dateRefusal, QWidget* dateBox, TDataSet& lines) {
  if (!dateRefusal.empty()) StopWithMessage(dateRefusal, TMsgDlgType::mtCustom, dateBox);
  // A first line typed but not yet posted is not in the record count, yet counts as a line. An
  // appended line the user has not touched does not, so such a bill is refused.
  const bool typedLine = lines.State() == TDataSetState::dsInsert && lines.Modified();
  if (lines.RecordCount() == 0 && !typedLine) StopOn(kItemDetailMissing);
}

// Reads the rates of the line the data set stands on; the other members keep their defaults for
// the caller to fill.
TLineCheck LineRatesCheck(TDataSet& lines) {
  TLineCheck line;
  line.CGSTRt = lines.FieldByName("CGSTRt").AsFloat();
  line.SGSTRt = lines.FieldByName("SGSTRt").AsFloat();
  line.IGSTRt = lines.FieldByName("IGSTRt").AsFloat();
  return line;
}

// Writing the totals can set off the very events that ask for them, so a call made during a
// calculation returns at once. A header being browsed is put into edit first, as its fields could
// not be written otherwise.
void CalcTotalsOnce(bool& calculating, TDataSet& main, TDataSet& lines,
                    const std::function<void(double previousNet)>& calc) {
  if (calculating || !main.Active() || main.IsEmpty() || !lines.Active()) return;
  calculating = true;
  // Lowers the flag on every way out, a throw included; left up, it would stop all later totals.
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{calculating};
  if (main.State() == TDataSetState::dsBrowse) main.Edit();
  // The net before the calculation is handed over, so the caller can work out by how much the bill
  // changed.
  calc(main.FieldByName("Net").AsFloat());
}

// Lays out the header and fetches its boxes by name. The field list is kept because ChainBillFocus
// needs it later, and cmbBook stays null for a bill without a book.
void TBillFormBase::LayOutBillHeader(const TBillHeaderShape& shape, const std::map<std::string, QWidget*>& own,
                                     const char* hint) {
  headerFields_ = BillHeaderFields(shape);
  header_ = LayOutFields(cxGroupBox3, qMain, headerFields_, 3, TFill::Across, own);
  cmbDrCr = header_.Box<TBoundComboBox>("cmbDrCr");
  cmbDrCr->SetChoices({{"Debit", TValue{std::string("Debit")}}, {"Cash", TValue{std::string("Cash")}}});
  cmbParty = header_.Box<TBoundComboBox>("cmbParty");
  cmbInvType = header_.Box<TBoundComboBox>("cmbInvType");
  if (shape.book) cmbBook = header_.Box<TBoundComboBox>("cmbBook");
  EditBillNo1 = header_.Box<TDBEdit>("EditBillNo1");
  EditBillDate = header_.Box<TDBDateEdit>("EditBillDate");
  lblDay = header_.Box<QLabel>("lblDay");
  for (auto [label, name] : {std::pair{&lblGSTIN, "lblGSTIN"}, std::pair{&lblRegType, "lblRegType"},
                             std::pair{&lblCity, "lblCity"}, std::pair{&lblState, "lblState"},
                             std::pair{&lblBalance, "lblBalance"}, std::pair{&lblInsert, "lblInsert"}})
    *label = header_.Box<QLabel>(name);
  lblBalance->setStyleSheet("color: red; font-weight: bold;");
  header_.SetShown("lblBalance", false);  // until the bill has a party
  lblInsert->setText(hint);
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();
  EditRemark1 = header_.Box<TDBEdit>("EditRemark1");
  EditRemark2 = header_.Box<TDBEdit>("EditRemark2");
  EditRemark3 = header_.Box<TDBEdit>("EditRemark3");
  ShowBillDay(lblDay, qMain);
}

void TBillFormBase::LayOutSharedGroups() {
  if (grpTransport) {
    const THeaderBoxes transport = LayOutFieldGroup(grpTransport, qMain, kTransportFields);
    cmbTransport = transport.Box<TBoundComboBox>("cmbTransport");
    EditLRNo = transport.Box<TDBEdit>("EditLRNo");
    EditLRDate = transport.Box<TDBDateEdit>("EditLRDate");
    EditVehicleNo = transport.Box<TDBEdit>("EditVehicleNo");
  }
  if (grpeComm) {
    const THeaderBoxes ecomm = LayOutFieldGroup(grpeComm, qMain, keCommFields);
    cmbIseComm = ecomm.Box<TBoundComboBox>("cmbIseComm");
    cmbIseComm->SetChoices({{"No", TValue{std::string("No")}}, {"Yes", TValue{std::string("Yes")}}});
    cmbeComm = ecomm.Box<TBoundComboBox>("cmbeComm");
  }
  if (grpAgent) cmbAgent = LayOutFieldGroup(grpAgent, qMain, kAgentFields).Box<TBoundComboBox>("cmbAgent");
}

void TBillFormBase::LayOutBillTotals(std::span<const TColumnSum> sums, const TBillEndShape& end,
                                     const std::map<std::string, QWidget*>& own) {
  lineSums_ = AddLineSums(*this, sums);
  for (auto [box, field] : {std::pair{&EditTotQuantity, "Quantity"}, std::pair{&EditTotAmount, "Amount"},
                            std::pair{&EditTotGross, "Gross"},
                            std::pair{&EditTotCGST, "CGSTAmt"}, std::pair{&EditTotSGST, "SGSTAmt"},
                            std::pair{&EditTotIGST, "IGSTAmt"}, std::pair{&EditTotCess, "CessAmt"},
                            std::pair{&EditTotTCS, "TCSAmt"}})
    *box = lineSums_->Total(field);
  endFields_ = BillEndFields(end);
  end_ = LayOutBillEnd(cxGroupBox7, qMain, end, own);
  if (end.vatAddLess) {
    EditVATAdd = end_.Box<TDBEdit>("EditVATAdd");
    EditVATLess = end_.Box<TDBEdit>("EditVATLess");
  }
  EditTotROff = end_.Box<QLineEdit>("EditTotROff");
  EditTotNet = end_.Box<QLineEdit>("EditTotNet");
}

// Sets the tab order: header without remarks, lines, the bill's end, remarks, then the save
// buttons. Buttons the bill does not offer are null and skipped, so the output buttons must be
// made before this runs.
void TBillFormBase::ChainBillFocus() {
  // The remarks stand in the header but are typed after the lines.
  auto remark = [](const THeaderField& f) { return std::string_view(f.name).starts_with("EditRemark"); };
  std::vector<THeaderField> header, remarks;
  for (const THeaderField& f : headerFields_) (remark(f) ? remarks : header).push_back(f);
  std::vector<QWidget*> order = FieldTabStops(header, header_);
  order.push_back(cxGrid1);
  for (const auto& part : {FieldTabStops(endFields_, end_), FieldTabStops(remarks, header_)})
    order.insert(order.end(), part.begin(), part.end());
  for (QWidget* button : {static_cast<QWidget*>(btnSave), static_cast<QWidget*>(btnSaveNPrint),
                          static_cast<QWidget*>(btneWayBill1), static_cast<QWidget*>(btnLoad)})
    if (button) order.push_back(button);
  ChainFocus(order);
}

void TBillFormBase::BeforeSaveTransaction() {
  // From here on the save is tried: when it fails, even before the post (a
  // line refused, the file held by another computer), the bill stays on screen.
  postTried_ = true;
  T_FormCustomDetailNew::BeforeSaveTransaction();
}

void TBillFormBase::actDeleteExecute() {
  DeleteListBill(qMain, qMainList, [this] { T_FormCustomDetailNew::actDeleteExecute(); }, [this] { SetActionStates(); });
}

TBillFormBase::TBillFormBase(QWidget* owner, TConnection* data) : T_FormCustomDetailNew(owner, data) {
  // LineCellLeft is looked up when a cell is left, not during construction, so the derived form's
  // override is the one that runs.
  OnCellLeft(this, cxGrid1, qDetail, [this](const std::string& field) { LineCellLeft(field); });
}

bool TBillFormBase::eventFilter(QObject* watched, QEvent* event) {
  // A key the line grid uses up stops here; passed on, the base could move the focus a second
  // time.
  if (LineGridKey(cxGrid1, watched, event, LineGridTab(), [this] { NextLineCell(); }))
    return true;
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

void TBillFormBase::qMainAfterPost() {
  // Noted first, so SavedForOutput can tell a save that failed after the header was written from
  // one that never got that far.
  lastPostedID_ = qMain.FieldByName("mainID").AsInteger();
  T_FormCustomDetailNew::qMainAfterPost();
  IsSaved = true;
  BillPosted();
  // Raised last: if the base or BillPosted throws, the save still counts as not posted and
  // SaveBillAndClose keeps the bill on screen.
  savePosted_ = true;
}

}  // namespace tarn
