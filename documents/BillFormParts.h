#pragma once
// The pieces every bill form does alike, first built for the sale bill and
// taken up by the purchase bill: the list's date range, the line grid's
// columns, keys and focus, the totals panel, the new bill, the delete, the
// party's master check. Each is a function of the form's own datasets and
// widgets; what differs between bills comes in as a parameter.
#include <QDate>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "documents/BillScreens.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleLineChain.h"
#include "framework/HeaderFields.h"
#include "platform/Connection.h"
#include "platform/Query.h"

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAction;
class QDateEdit;
class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QWidget;

namespace tarn {

class T_FormCustomMasterNew;

class TDBEdit;
class TFieldColumns;
class TLineGrid;

// The list tab's date range (the open year) after the search box, its Refresh
// action on form, and the list's parameters for the firm, the year and flag;
// refresh runs on the action and on leaving the last date. The tab's top row
// is given back for more buttons (null when the tab has no row layout).
QHBoxLayout* AddBillListDates(QWidget* form, QWidget* listTop, TQuery& list, const std::string& flag,
                              QDateEdit*& from, QDateEdit*& to, QAction*& refresh,
                              const std::function<void()>& onRefresh);
// The list again for the dates; a range that ends before it starts is refused.
void RefreshBillList(TQuery& list, const QDateEdit* from, const QDateEdit* to);
// The same for a list whose range must also lie within the open year.
void RefreshListInYear(TQuery& list, const QDateEdit* from, const QDateEdit* to);

// The header's required lookups with their names (qMain AfterOpen).
void LabelBillHeader(TDataSet& main);
// A new bill's first values from the globals; date is the one the form keeps
// for the next bill, the year's proposal when it has none.
TSaleNewBill NewBillOf(const std::string& flag, const QDate& date, TQuery& books);
// Runs own after what the base hung on event (a dataset's event).
void RunAfterBase(std::function<void(TDataSet&)>& event, const std::function<void()>& own);
// Runs step with flag up: the focus handlers leave the form's own moves alone.
void WhileEntering(bool& flag, const std::function<void()>& step);

// The line context from the header: date, party, invoice type, entry mode.
// False when there is no chain or no bill to read.
bool SyncBillLineContext(TSaleLineChain* chain, TDataSet& main);
// The grid's declared columns as columns say: shown, heading, typable (the
// item's column by its list); editable may change a column's say by its field.
void ApplyLineColumns(QTableView* grid, TDataSet& lines, const std::vector<TLineColumn>& columns,
                      QAbstractItemDelegate* itemDelegate, QAbstractItemDelegate* readOnly,
                      const std::function<bool(const std::string& field, bool editable)>& editable = {});
bool InGrid(const QWidget* grid, const QWidget* w);
// The next cell that shows and may be typed in; a new line past the last one.
void NextTypableCell(QTableView* grid, QAbstractItemModel* model, TDataSet& lines,
                     const QAbstractItemDelegate* readOnly);
// Enter (and Tab, withTab) on the grid: the cell taken and its editor closed
// while its line is still the current one, the cell left (TLineGrid::LeaveCell),
// then next. True when the key was the grid's.
bool LineGridKey(TLineGrid* grid, QObject* watched, QEvent* event, bool withTab, const std::function<void()>& next);
// The form's delegates off the grid and its focus handler off, as it is torn down.
void ReleaseLineGrid(QObject* form, QTableView* grid, QAbstractItemModel* model);
// Esc closes a form opened for one bill; F2 on the list goes to its dates. True when taken.
bool BillFormKey(QKeyEvent* key, QWidget* form, int mainID, bool processTabShowing, QWidget* fromDate);

// The line's extra fields, when its item has any (everyItem: whenever the item
// is found): the item's definitions read into extra and show given them; the
// focus back where the line's leaving took it.
void OpenLineExtraDetail(TLineGrid* grid, TDataSet& lines, TQuery& items, TQuery& extra,
                         TConnection* data, bool withDescription, const std::function<void(TDataSet&)>& show,
                         bool everyItem = false);

// The stored lines are in the items' stock already: the bill's stock starts from the stock without them.
void LoadBillStock(TBillStock& stock, TDataSet& lines);

// The party's master refusal for a bill, empty for a cash account or one not in parties.
// In GST mode the registration type is asked for; a firm with VAT on non-GST
// goods skips it on the bills that say so (sale, purchase), not on service and
// job-work bills.
std::string PartyMasterRefusalOf(TQuery& parties, int partyID, bool vatFirmSkipsRegType = true);
// Cash takes the firm's cash account, Debit leaves it.
void FollowDrCrParty(TDataSet& main);

// A refusal shown (inside a save's transaction once it is rolled back) and the
// step stopped; nothing when it is empty.
void StopOn(const std::string& refusal);
// The edit case of the loaded bill main, for a form opened on mainID (changeable with openOnRecord).
void FillBillEditCase(TSaleEditCase& c, TDataSet& main, int mainID, bool openOnRecord);
// The highest serial number of the lines, the lines back on their first.
long long LastSrNoOf(TDataSet& lines);

// The line being posted against the bill's stock: refused when it runs short
// and the firm stops there or the user declines.
void CheckLineStock(TBillStock& stock, TNegStock mode, int oldItemID, double oldQuantity, int itemID,
                    double quantity);
// The posted line moved in the bill's stock; its values are now the stored
// ones, so a second post without an edit moves nothing twice.
void LinePostedStock(TBillStock& stock, TNegStock mode, TDataSet& lines, int& oldItemID, double& oldQuantity);
// The stored line's values (taken just before) against the stock it leaves.
void CheckLineDeleteStock(TBillStock& stock, TNegStock mode, int oldItemID, double oldQuantity);

// A header lookup's master: Insert on one of its boxes opens it (its form class
// on the main window), then its list is read again.
struct TLookupMaster {
  std::vector<const QWidget*> boxes;
  const char* formClass = nullptr;
  TQuery* list = nullptr;
};
// The master of the focused lookup; false when the focus is on none of them.
bool OpenLookupMaster(const QWidget* focus, const std::vector<TLookupMaster>& masters);

// The list's bill deleted by del; when it fails the delete's transaction is
// rolled back, the message shown and the list shows the bill again (then after).
void DeleteListBill(TQuery& main, TQuery& list, const std::function<void()>& del,
                    const std::function<void()>& after);


// Save on a bill being typed: its date kept for the next bill and its last
// selection (the book too, withBook) written to section, even when the bill is
// then not saved; then save, the base's. A bill refused or failed (tried and
// not posted) stays on screen; one opened for a single bill closes.
void SaveBillAndClose(TDataSet& main, QDate& nextDate, const std::string& section, const std::string& taxMode,
                      bool withBook, bool& postTried, bool& posted, const std::function<void()>& save,
                      int mainID, QAction* close);

// The number box of a bill (bound to the printed BillNo1): while it has the
// focus on a bill whose book numbers itself (automatic), it edits the integer
// BillNo, which composes BillNo1; left, it shows BillNo1 again.
void NumberBoxTypesBillNo(QObject* form, TDBEdit* box, const std::function<bool()>& automatic);

// The invoice type of a new bill is fixed by its first line: its box enabled
// while the bill has none (never in NONE mode, where the type is fixed, unless
// the bill's types are the same in every mode: fixedInNone false).
void LockInvTypeByLines(QWidget* invType, TDataSet& main, TDataSet& lines, bool fixedInNone = true);
// An action of the form by its text and object name, running run.
QAction* AddFormAction(QWidget* form, const char* text, const char* name, const std::function<void()>& run);
// A button on parent that runs the action, and shows and enables as it does.
QPushButton* AddActionButton(QAction* action, QWidget* parent, const char* name);
// The list tab's buttons in order before its Close button (listTop's row).
void InsertListButtons(QWidget* listTop, QWidget* close, std::initializer_list<QPushButton*> buttons);
// The Process tab's output buttons after its Save button, and the challan
// selection ("Select Challan(s)", running select; none without select) at the end of the bar.
QPushButton* InsertSaveButtons(QWidget* bar, QWidget* save, std::initializer_list<QPushButton*> afterSave,
                               const std::function<void()>& select);
// Save for an output that follows it (printing, the e-way bill): save runs,
// and while it runs posted is set to the mainID the header got. The bill it
// wrote to table, 0 when the save was declined, refused or undone whole.
long long SavedForOutput(TConnection& data, const std::string& table, TDataSet& main, long long& posted,
                         const std::function<void()>& save);
// The e-way bill of a bill just saved: a new bill started after the save gives
// way to the saved one while open loads it and runs the dialog, and comes back
// after (add, when the Process tab still shows).
void eWayBillOfSaved(TDataSet& main, long long saved, const std::function<void(long long)>& open,
                     const std::function<bool()>& processTabShowing, QAction* add);
// "Select Challan(s)" on a bill of main: with a party chosen, the selection
// for mode ("SALE", "JOB") merges the party's free challans into the bill's
// lines, and their mainIDs are added to chosen. The lines of an earlier
// selection stay on the bill, so their challans stay chosen too.
void SelectBillChallans(QWidget* form, TDataSet& main, const std::string& mode, std::vector<long long>& chosen);
// The bill list as a workbook titled title: the grid that shows (search, else list).
void ExportBillList(const std::string& title, const QTableView* search, const QTableView* list);
// Save & Print's question: "Print This Bill ?" for a bill that was saved
// (saved above 0), in GST mode only unless gstModeOnly is false, and print on OK.
void AskToPrintSavedBill(long long saved, const std::function<void()>& print, bool gstModeOnly = true);
// The list's rows that grey picks are drawn in grey text.
void GreyListRows(QTableView* list, std::function<bool(int row)> grey);
// The list's row holds a bill entered in another tax mode than the current one
// (the list has EntryMode).
bool ListRowOfOtherTaxMode(TQuery& list, int row, bool vatOnNonGstGoods);

// A lookup's choices from a query: the text of one column, the value of
// another; an optional lookup starts with a blank choice (0).
std::vector<std::pair<std::string, TValue>> LookupChoices(TQuery& q, const char* text, const char* value,
                                                          bool blank = false);
// The made form's last steps: the line columns arranged now and whenever the
// lines are read again, the book box open when there is a choice of books, the
// invoice type fixed in NONE mode, and the focus followed (ReleaseLineGrid
// takes that off again).
void StartBillForm(QObject* form, QAbstractItemModel* lineModel, QWidget* book, TQuery& books, QWidget* invType,
                   const std::function<void()>& arrange,
                   const std::function<void(QWidget* old, QWidget* now)>& focusChanged);
// A form opened for one bill stands on it in the list, with no way back to the list.
void StandOnOpenedBill(TQuery& list, int mainID, QAction* back, QWidget* backButton);
// The day of the bill's date beside it, as the header moves.
void ShowBillDay(QLabel* day, TDataSet& main, const char* dateField = "BillDate");
// The party's GSTIN, registration, city and state beside the party box
// (partyField: the header's field of the party).
void ShowBillPartyDetails(TDataSet& main, TQuery& parties, QLabel* gstin, QLabel* regType, QLabel* city,
                          QLabel* state, const char* partyField = "PartyID");
// The party's running balance, not shown for a cash bill made out to a named party.
void ShowBillBalance(const THeaderBoxes& header, TDataSet& main, double balance);
// The party just chosen, 0 when none is or its master refuses it (the
// refusal shown); the balance cleared then.
int TakeBillParty(TDataSet& main, TQuery& parties, QLabel* balance, bool vatFirmSkipsRegType = true);
// The lines (grid) of a bill being typed wait for their header (wait): the
// focus going to them from another control of the form goes to the box that
// asks for what is lacking instead, and the message is told. The lines are
// neither entered nor left, so no cell of theirs asks anything. A box that
// cannot take the focus refuses nothing (EnterBillLines tells the message,
// the lines entered).
void LinesWaitForHeader(QObject* form, QWidget* grid, TDataSet& main, std::function<TLinesWait()> wait);
// The line grid entered on a bill being typed: while wait names what the
// header lacks, its message and the focus to its box; else the line context
// synced and a first line begun on an empty bill.
void EnterBillLines(bool processTabShowing, bool& entering, TDataSet& main, TDataSet& lines,
                    const std::function<TLinesWait()>& wait, const std::function<void()>& sync);
// Ctrl+F1 on the Process tab: the remarks help of module on the focused
// remark box. True when the key was taken.
bool BillRemarkKey(QKeyEvent* key, bool processTabShowing, const QWidget* focus,
                   std::initializer_list<TDBEdit*> remarks, const std::string& module);
// The remarks help offered when the focus comes to the first, empty, remark of a bill being typed.
void OfferAutoRemark(const QWidget* now, TDBEdit* remark1, TDataSet& main, const std::string& module);
// A save's first checks of a bill: its date (dateRefusal, shown with the
// focus on dateBox), then at least one line, the one being typed counting (the
// base posts it with the others). A refusal is shown and stops the save.
void CheckBillDateAndLines(const std::string& dateRefusal, QWidget* dateBox, TDataSet& lines);
// The line's tax rates for its checks.
TLineCheck LineRatesCheck(TDataSet& lines);
// calc given the header's Net before it, the header in edit; never again while
// it runs (calculating up), nor without a bill and its lines.
void CalcTotalsOnce(bool& calculating, TDataSet& main, TDataSet& lines,
                    const std::function<void(double previousNet)>& calc);

}  // namespace tarn
