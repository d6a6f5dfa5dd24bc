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

#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleLineChain.h"
#include "platform/Connection.h"
#include "platform/Query.h"

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAction;
class QDateEdit;
class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QWidget;

namespace tarn {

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
// The grid's columns as columns say: hidden, heading, typable (the item's
// column by its list); editable may change a column's say by its field.
void ApplyLineColumns(QTableView* grid, QAbstractItemModel* model, TDataSet& lines,
                      const std::vector<TSaleColumn>& columns, QAbstractItemDelegate* itemDelegate,
                      QAbstractItemDelegate* readOnly,
                      const std::function<bool(const std::string& field, bool editable)>& editable = {});
bool InGrid(const QWidget* grid, const QWidget* w);
// The next cell that shows and may be typed in; a new line past the last one.
void NextTypableCell(QTableView* grid, QAbstractItemModel* model, TDataSet& lines,
                     const QAbstractItemDelegate* readOnly);
// Enter (and Tab, withTab) on the grid: the cell taken and its editor closed
// while its line is still the current one, cellLeft told its field, then next.
// True when the key was the grid's.
bool LineGridKey(TLineGrid* grid, TDataSet& lines, QObject* watched, QEvent* event, bool withTab,
                 const std::function<void(const std::string& field)>& cellLeft, const std::function<void()>& next);
// The form's delegates off the grid and its focus handler off, as it is torn down.
void ReleaseLineGrid(QObject* form, QTableView* grid, QAbstractItemModel* model);
// Esc closes a form opened for one bill; F2 on the list goes to its dates. True when taken.
bool BillFormKey(QKeyEvent* key, QWidget* form, int mainID, bool processTabShowing, QWidget* fromDate);

// The line's extra fields, when its item has any: the item's definitions read
// into extra and show given them; the focus back on the line.
void OpenLineExtraDetail(QWidget* form, QTableView* grid, TDataSet& lines, TQuery& items, TQuery& extra,
                         TConnection* data, bool withDescription, const std::function<void(TDataSet&)>& show);

// The totals panel's read-only boxes, each an amount wide: the taxes ...
void AddTaxTotalBoxes(TFieldColumns& row, QWidget* parent, const char* sgstCaption, QLineEdit*& amount,
                      QLineEdit*& gross, QLineEdit*& cgst, QLineEdit*& sgst, QLineEdit*& igst, QLineEdit*& cess);
// ... and what ends the bill, its Net in bold.
void AddEndTotalBoxes(TFieldColumns& row, QWidget* parent, QLineEdit*& tcs, QLineEdit*& roff, QLineEdit*& net);
// Amount, Gross, CGST, SGST, IGST, Cess, TCS, ROff, Net of the header in their
// boxes; an empty total shows as zero in the field's format.
void ShowBillTotals(TDataSet& main, const std::array<QLineEdit*, 9>& boxes);
// The stored lines are in the items' stock already: the bill's stock starts from the stock without them.
void LoadBillStock(TBillStock& stock, TDataSet& lines);

// The party's master refusal for a bill, empty for a cash account or one not in parties.
std::string PartyMasterRefusalOf(TQuery& parties, int partyID);
// Cash takes the firm's cash account, Debit leaves it.
void FollowDrCrParty(TDataSet& main);

// A refusal shown and the step stopped (EAbort); nothing when it is empty.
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

// A header lookup's master: Insert on one of its boxes opens it, then its list is read again.
struct TLookupMaster {
  std::vector<const QWidget*> boxes;
  std::function<void()> open;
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

// The invoice type of a new bill is fixed by its first line: its box enabled
// while the bill has none (never in NONE mode, where the type is fixed).
void LockInvTypeByLines(QWidget* invType, TDataSet& main, TDataSet& lines);
// An action of the form by its text and object name, running run.
QAction* AddFormAction(QWidget* form, const char* text, const char* name, const std::function<void()>& run);
// A button on parent that runs the action, and shows and enables as it does.
QPushButton* AddActionButton(QAction* action, QWidget* parent, const char* name);
// The list tab's buttons in order before its Close button (listTop's row).
void InsertListButtons(QWidget* listTop, QWidget* close, std::initializer_list<QPushButton*> buttons);
// The Process tab's output buttons after its Save button, and the challan
// selection ("Select Challan(s)", running select) at the end of the bar.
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

}  // namespace tarn
