#pragma once
// The bills' screens, declared once. Every bill (sale, purchase, service,
// job work, the challans) places the fields they share in the same places:
// the type and the party with what the party is beside it, the tax category,
// the book and the number, the date with its weekday, the remarks. A bill adds
// its own fields; what differs comes in as a parameter. Below the lines the
// sums of their columns stand under the columns, and the bill's end (its
// round-off, its net) in captioned boxes.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"

namespace tarn {

class T_FormCustomMasterNew;
class T_FormCustomDetailNew;

// What a bill's header still lacks for its lines: the message that tells it
// and the box that asks for it; no message when the lines may be entered.
struct TLinesWait {
  std::string message;
  QWidget* box = nullptr;
};

// What a bill's header holds of the fields every bill places alike. The boxes
// are named cmbDrCr, cmbParty (lblGSTIN, lblRegType, lblCity, lblState,
// lblBalance beside it), cmbInvType, cmbBook, EditBillNo1, EditBillDate
// (lblDay beside it), EditRemark1-3 or EditRemark, lblInsert.
struct TBillHeaderShape {
  bool type = true;  // Debit or Cash
  const char* partyCaption = "Party";
  bool balance = true;  // the party's running balance beside it
  bool invType = true;  // the tax category
  const char* invTypeCaption = "Tax Category";
  TWidth invTypeWidth = TWidth::Choice;
  bool book = true;
  const char* bookCaption = "Book";
  const char* numberCaption = "Bill No.";
  const char* numberField = "BillNo1";
  const char* dateField = "BillDate";
  bool threeRemarks = true;  // Remark1-3 on a row; else the one Remark
  // The bill's own fields: beside the tax category, after the date (fields of
  // the columns), and after the remarks (groups of fields on rows of their own).
  std::span<const THeaderField> besideInvType, afterDate, groups;
};
std::vector<THeaderField> BillHeaderFields(const TBillHeaderShape& shape);

// Groups of header fields a firm keeps or not, each laid out on a row of its
// own (a widget the header places, shown or hidden whole).
inline constexpr THeaderField kTransportFields[] = {
    {.name = "cmbTransport", .caption = "Transporter", .field = "TransportID", .box = TBox::Combo,
     .width = TWidth::Choice},
    {.name = "EditLRNo", .caption = "LR/RR No.", .field = "LRNo", .width = TWidth::Number, .maxLength = 15},
    {.name = "EditLRDate", .caption = "Date", .field = "LRDate", .box = TBox::BlankDate, .width = TWidth::Date},
    {.name = "EditVehicleNo", .caption = "Vehicle No.", .field = "VehicleNo", .width = TWidth::Number,
     .maxLength = 20, .upperCase = true},
};
// "Delivery At" another address: the switch and the consignee it enables.
inline constexpr THeaderField kDeliveryFields[] = {
    {.name = "cmbIsDAdd", .caption = "Delivery At", .field = "IsDAdd", .box = TBox::Combo, .width = TWidth::Short},
    {.name = "cmbDelivery", .caption = "Consignee", .field = "DeliveryID", .box = TBox::Combo,
     .width = TWidth::Choice},
};
inline constexpr THeaderField keCommFields[] = {
    {.name = "cmbIseComm", .caption = "eComm.Trans.", .field = "IseComm", .box = TBox::Combo, .width = TWidth::Short},
    {.name = "cmbeComm", .caption = "Operator", .field = "eCommID", .box = TBox::Combo, .width = TWidth::Choice},
};
inline constexpr THeaderField kAgentFields[] = {
    {.name = "cmbAgent", .caption = "Agent/Broker", .field = "AgentID", .box = TBox::Combo, .width = TWidth::Choice},
};
// The export's or import's document: its number (caption and length the
// bill's), date and port.
std::array<THeaderField, 3> ShippingFields(const char* numberCaption, int numberLength, TBox dateBox);
// The bill a return takes back: "Original Bill No." and its "Date".
std::array<THeaderField, 2> OriginalBillFields(TBox dateBox);

// A group's widget in the header, named name; LayOutFieldGroup lays its
// fields out in a row once the header is laid out.
QWidget* NewFieldGroup(QWidget* header, const char* name);
THeaderBoxes LayOutFieldGroup(QWidget* group, TDataSet& main, std::span<const THeaderField> fields,
                              const std::map<std::string, QWidget*>& own = {});

// The bill's end below its lines: the item's stock (with the item's
// decimals, set by the form), the bill's own addition and deduction, its
// round-off and its net. The boxes are lblItemBalance, EditVATAdd,
// EditVATLess, EditTotROff, EditTotNet (in bold).
struct TBillEndShape {
  bool stock = true;
  bool vatAddLess = true;  // typed on VAT bills
  const char* netCaption = "Net Bill Amount";
  // The bill's own groups of fields (widgets handed to LayOutBillEnd), each on
  // a row of its own above the bill's end.
  std::span<const THeaderField> groups;
};
std::vector<THeaderField> BillEndFields(const TBillEndShape& shape);
THeaderBoxes LayOutBillEnd(QWidget* panel, TDataSet& main, const TBillEndShape& shape,
                           const std::map<std::string, QWidget*>& own = {});

// Sums of grid columns under their columns: each total box is the sum of its
// field over the rows of data, kept as the rows change. A null format takes
// the column's own shape.
struct TColumnSum {
  const char* field = "";
  const char* name = "";
  const TFormat* format = nullptr;
};
// Meters of cloth, in two decimals on the lines and in their totals.
inline constexpr TFormat kQuantityFooter = {TFigure::Quantity, "0.00"};
TGridTotals* AddColumnSums(QTableView* grid, TDataSet& rows, QWidget* parent, std::span<const TColumnSum> sums,
                           const QString& caption = "Total");
// The sums of a bill's lines (EditTotQuantity, EditTotAmount, EditTotAdjust,
// EditTotGross, EditTotIGST, EditTotCGST, EditTotSGST, EditTotCess,
// EditTotTCS, the bill's own, EditTotLineNet), right under its line grid,
// each in its column's shape.
std::vector<TColumnSum> BillLineSums(bool quantity, bool tcs, std::span<const TColumnSum> own = {});
TGridTotals* AddLineSums(T_FormCustomDetailNew& form, std::span<const TColumnSum> sums,
                         const QString& caption = "Total");

// The columns every bill's list shows alike: its kind, tax category, number,
// date, party and amount; and the GST of bills entered in GST mode.
inline constexpr TColumnDef kBillListHead[] = {
    {.field = "DrCr", .caption = "Debit/Cash"},
    {.field = "InvTypeID", .caption = "Type"},
    {.field = "BillNo1", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};
inline constexpr TColumnDef kBillListGst[] = {
    {.field = "iCGST", .caption = "CGST", .format = kMoney},
    {.field = "iSGST", .caption = "SGST", .format = kMoney},
    {.field = "iIGST", .caption = "IGST", .format = kMoney},
};

// The list tab's grids (the list and the search's) set up from columns, the
// sums of its amounts under the list, rows of another tax mode in grey.
TGridTotals* SetUpBillList(T_FormCustomMasterNew& form, std::span<const TColumnDef> columns,
                           std::span<const TColumnSum> sums, std::function<bool(int row)> grey = {});

// As the focus moves: the hint "Press Insert for Add/Edit/Delete" shows on a
// lookup whose master Insert opens, and in the lines.
void ShowInsertHint(QLabel* hint, const QWidget* now, std::span<const QWidget* const> lookups, const QWidget* grid);
inline void ShowInsertHint(QLabel* hint, const QWidget* now, std::initializer_list<const QWidget*> lookups,
                           const QWidget* grid) {
  ShowInsertHint(hint, now, std::span<const QWidget* const>(lookups.begin(), lookups.size()), grid);
}
// The same, and in one of the bill's remark boxes the remarks help's key, "Ctrl+F1 = Help", in its place.
extern const char* const kRemarkHelpHint;  // "Ctrl+F1 = Help"
void ShowBillHints(QLabel* hint, const QWidget* now, std::initializer_list<const QWidget*> lookups, const QWidget* grid,
                   std::initializer_list<const QWidget*> remarks);

}  // namespace tarn
