/*
 * Turns a few shape options into ordered lists of field descriptions, has LayOutFields make boxes
 * from them for the field groups and the bill's end, and keeps totals and hints current.
 * BillHeaderFields and BillEndFields only build lists; nothing appears until a list is laid out. A
 * group is made empty by NewFieldGroup and filled later by LayOutFieldGroup. Totals run from a
 * grid and its dataset through AddColumnSums to a watcher that sums the stored rows again at each
 * notification. The hint functions keep no state except the label's first text, stored on the
 * label itself.
 */
#include "documents/BillScreens.h"

#include <QBoxLayout>

#include <algorithm>

#include "documents/BillFormParts.h"
#include "framework/_CustomDetailNewForm.h"
#include "platform/Rounding.h"

namespace tarn {

// The order of the pushes is the order of the fields, and a field placed Beside goes with the one
// pushed before it, so a box and its labels have to be moved together.
std::vector<THeaderField> BillHeaderFields(const TBillHeaderShape& s) {
  std::vector<THeaderField> f;
  auto add = [&f](std::span<const THeaderField> fields) { f.insert(f.end(), fields.begin(), fields.end()); };
  // The bill's kind and its party, with what the party is beside it.
  if (s.type)
    f.push_back({.name = "cmbDrCr", .caption = "Type", .field = "DrCr", .box = TBox::Combo, .width = TWidth::Short});
  f.push_back({.name = "cmbParty", .caption = s.partyCaption, .field = "PartyID", .box = TBox::Combo,
               .width = TWidth::Name, .span = 2});
  for (const char* name : {"lblGSTIN", "lblRegType", "lblCity", "lblState"})
    f.push_back({.name = name, .box = TBox::Text, .at = TAt::Beside});
  if (s.balance)
    f.push_back({.name = "lblBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside});
  // The tax category, the book and the number on the next row.
  if (s.invType)
    f.push_back({.name = "cmbInvType", .caption = s.invTypeCaption, .field = "InvTypeID", .box = TBox::Combo,
                 .width = s.invTypeWidth, .at = TAt::NewRow});
  add(s.besideInvType);
  if (s.book)
    f.push_back({.name = "cmbBook", .caption = s.bookCaption, .field = "BookID", .box = TBox::Combo,
                 .width = TWidth::Choice, .at = s.invType ? TAt::Next : TAt::NewRow});
  // The number opens a row only when neither the tax category nor the book is shown, and the date
  // then stays on that row. Otherwise the number follows them and the date opens the next row:
  // with invType false and book true, the book and the number share a row and the date starts
  // another.
  f.push_back({.name = "EditBillNo1", .caption = s.numberCaption, .field = s.numberField, .width = TWidth::Number,
               .maxLength = 16, .upperCase = true, .at = s.invType || s.book ? TAt::Next : TAt::NewRow});
  f.push_back({.name = "EditBillDate", .caption = "Date", .field = s.dateField, .box = TBox::Date,
               .width = TWidth::Date, .at = s.invType || s.book ? TAt::NewRow : TAt::Next});
  f.push_back({.name = "lblDay", .box = TBox::Text, .at = TAt::Beside});
  add(s.afterDate);
  // The remarks, the hint of the lookups beside them.
  if (s.threeRemarks) {
    f.push_back({.name = "EditRemark1", .caption = "Remarks", .field = "Remark1", .width = TWidth::Name,
                 .maxLength = 100, .at = TAt::NewRow});
    f.push_back({.name = "EditRemark2", .field = "Remark2", .width = TWidth::Name, .maxLength = 100});
    f.push_back({.name = "EditRemark3", .field = "Remark3", .width = TWidth::Name, .maxLength = 100});
  } else {
    f.push_back({.name = "EditRemark", .caption = "Remark", .field = "Remark", .width = TWidth::Name, .span = 2,
                 .at = TAt::NewRow});
  }
  f.push_back({.name = "lblInsert", .box = TBox::Text, .at = TAt::Beside});
  add(s.groups);
  return f;
}

// Returns the array by value, so a caller that passes it on as a span has to keep the array in a
// variable for as long as the span is used.
std::array<THeaderField, 3> ShippingFields(const char* numberCaption, int numberLength, TBox dateBox) {
  return {{{.name = "EditShipBillNo", .caption = numberCaption, .field = "ShipBillNo", .width = TWidth::Number,
            .maxLength = numberLength, .upperCase = true},
           {.name = "EditShipBillDate", .caption = "Date", .field = "ShipBillDate", .box = dateBox,
            .width = TWidth::Date},
           {.name = "EditPortCode", .caption = "Port Code", .field = "PortCode", .width = TWidth::Code, .maxLength = 6,
            .upperCase = true}}};
}

std::array<THeaderField, 2> OriginalBillFields(TBox dateBox) {
  return {{{.name = "EditoBillNo", .caption = "Original Bill No.", .field = "oBillNo", .width = TWidth::Number,
            .maxLength = 16, .upperCase = true},
           {.name = "EditoBillDate", .caption = "Date", .field = "oBillDate", .box = dateBox, .width = TWidth::Date}}};
}

namespace {

// The policy is a set of bits: StrongFocus contains the Tab bit and passes, ClickFocus alone does
// not. A widget with a focus proxy is refused because the proxy receives the focus in its place.
bool TakesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

// The boxes inside group that take the keyboard by Tab, in the order of the
// focus chain (the order its layout chained them in); a box's own parts
// (a date box's text) are the box's.
std::vector<QWidget*> TabStopsIn(QWidget* group) {
  std::vector<QWidget*> stops;
  // Qt's focus chain is a ring through the whole window, so the walk ends when it comes round to
  // group again.
  for (QWidget* w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain()) {
    // The ring also passes through widgets outside the group, which are skipped without ending the
    // walk.
    if (!group->isAncestorOf(w) || !TakesTab(w)) continue;
    // This works because a box is met in the chain before its parts: once the box is a stop, its
    // descendants are dropped.
    if (std::any_of(stops.begin(), stops.end(), [w](const QWidget* s) { return s->isAncestorOf(w); })) continue;
    stops.push_back(w);
  }
  return stops;
}

}  // namespace

// Returns the stops in the order of fields, not of the screen. Fields that were not laid out are
// passed over, and so are labels, which take no Tab. Whether a box is visible or enabled is not
// looked at.
std::vector<QWidget*> FieldTabStops(std::span<const THeaderField> fields, const THeaderBoxes& boxes) {
  std::vector<QWidget*> stops;
  for (const THeaderField& f : fields) {
    if (!boxes.Has(f.name)) continue;
    QWidget* box = boxes.Box(f.name);
    if (TakesTab(box)) {
      stops.push_back(box);
    } else if (f.box == TBox::Own) {
      // A widget of the form's own that takes no Tab itself is replaced by the stops inside it, in
      // their chain order.
      const std::vector<QWidget*> inner = TabStopsIn(box);
      stops.insert(stops.end(), inner.begin(), inner.end());
    }
  }
  return stops;
}

// The header becomes the Qt parent and so deletes the group. The group has no layout until
// LayOutFieldGroup is called on it.
QWidget* NewFieldGroup(QWidget* header, const char* name) {
  auto* group = new QWidget(header);
  group->setObjectName(name);
  return group;
}

THeaderBoxes LayOutFieldGroup(QWidget* group, TDataSet& main, std::span<const THeaderField> fields,
                              const std::map<std::string, QWidget*>& own) {
  // Fields placed Beside share another field's place and are not counted, so the group's fields
  // fit in one row: the four of kTransportFields give 4.
  const int places = static_cast<int>(std::count_if(fields.begin(), fields.end(),
                                                    [](const THeaderField& f) { return f.at != TAt::Beside; }));
  THeaderBoxes boxes = LayOutFields(group, main, fields, places, TFill::Across, own);
  // The group sits inside the header's own layout, so margins here would indent its row against
  // the others. The layout exists only after LayOutFields has run.
  group->layout()->setContentsMargins(0, 0, 0, 0);
  return boxes;
}

std::vector<THeaderField> BillEndFields(const TBillEndShape& s) {
  // The groups come first because list order is layout order, which puts them above the bill's own
  // end fields.
  std::vector<THeaderField> f(s.groups.begin(), s.groups.end());
  if (s.stock)
    f.push_back({.name = "lblItemBalance", .caption = "Stock", .box = TBox::Figure, .width = TWidth::Quantity,
                 .format = kQuantity});
  if (s.vatAddLess) {
    f.push_back({.name = "EditVATAdd", .caption = "Addition", .field = "VATAdd", .width = TWidth::Amount,
                 .format = kMoney});
    f.push_back({.name = "EditVATLess", .caption = "Deduction", .field = "VATLess", .width = TWidth::Amount,
                 .format = kMoney});
  }
  f.push_back({.name = "EditTotROff", .caption = "Round off", .field = "ROff", .width = TWidth::Amount,
               .format = kMoney, .readOnly = true});
  f.push_back({.name = "EditTotNet", .caption = s.netCaption, .field = "Net", .width = TWidth::Amount,
               .format = kMoney, .readOnly = true});
  return f;
}

THeaderBoxes LayOutBillEnd(QWidget* panel, TDataSet& main, const TBillEndShape& shape,
                           const std::map<std::string, QWidget*>& own) {
  const std::vector<THeaderField> fields = BillEndFields(shape);
  // With stock and vatAddLess set and no groups this gives 5: stock, addition, deduction,
  // round-off and net. Without those two options it gives 2.
  const int places = static_cast<int>(std::count_if(fields.begin(), fields.end(),
                                                    [](const THeaderField& f) { return f.at != TAt::Beside; }));
  THeaderBoxes boxes = LayOutFields(panel, main, fields, places, TFill::Across, own);
  if (shape.stock) boxes.Box<QLabel>("lblItemBalance")->setStyleSheet("color: green; font-weight: bold;");
  auto* net = boxes.Box<QLineEdit>("EditTotNet");
  // A copy of the box's font is changed, so family and size stay as they were. The font has to be
  // set before SetBoxChars for the width to allow for it.
  QFont bold = net->font();
  bold.setBold(true);
  net->setFont(bold);
  SetBoxChars(net, TBoxChars::Amount);  // wide enough in bold
  return boxes;
}

namespace {

// Keeps a grid's total boxes the sums of their fields over the rows of a dataset.
class TColumnSumsWatch : public QObject {
 public:
  // The totals widget is the Qt parent, so the watcher goes when it goes. The dataset is only
  // referenced, not owned.
  TColumnSumsWatch(TGridTotals* totals, TDataSet& rows, std::span<const TColumnSum> sums)
      : QObject(totals), totals_(totals), rows_(rows) {
    // The list is copied because the caller's span may be temporary, but its entries are pointers,
    // so the field names must stay alive. It is filled before the first Show, which reads it.
    sums_.assign(sums.begin(), sums.end());
    watch_.Watch(rows_, [this] { Show(); });
    Show();
  }

 private:
  // Every sum is computed afresh on each call, so inserted, changed and deleted rows need no
  // separate handling.
  void Show() {
    for (const TColumnSum& s : sums_) {
      long double sum = 0;
      // A closed dataset or an unknown field leaves the sum at zero, and that zero is shown, so no
      // old total stays behind.
      TField* f = rows_.Active() ? rows_.FindField(s.field) : nullptr;
      if (f) {
        // Read row by row without moving the rows' cursor: the stored rows, not the one being typed.
        const size_t at = f->Index();
        for (int i = 0; i < rows_.RecordCount(); ++i) sum += ValueToDouble(rows_.RowValues(rows_.BookmarkAt(i)).at(at));
      }
      totals_->ShowTotal(s.field, R3(sum));
    }
  }
  TGridTotals* totals_;
  TDataSet& rows_;
  std::vector<TColumnSum> sums_;
  TDataSetObservation watch_;
};

}  // namespace

TGridTotals* AddColumnSums(QTableView* grid, TDataSet& rows, QWidget* parent, std::span<const TColumnSum> sums,
                           const QString& caption) {
  auto* totals = new TGridTotals(grid, caption, parent);
  // The name is derived from the grid's: a grid named cxGridList gets cxGridListTotals.
  totals->setObjectName(grid->objectName() + "Totals");
  for (const TColumnSum& s : sums) {
    if (s.format) totals->AddTotal(s.field, s.name, *s.format);
    else totals->AddTotal(s.field, s.name);
  }
  // Comes after the boxes are added, because the watcher's constructor calls ShowTotal at once.
  // The pointer need not be kept, as totals owns the watcher.
  new TColumnSumsWatch(totals, rows, sums);
  return totals;
}

// Seven sums are fixed and the line net closes the list, so with both flags false and no own sums
// there are 8, with both true 10. The bill's own sums stand just before the net.
std::vector<TColumnSum> BillLineSums(bool quantity, bool tcs, std::span<const TColumnSum> own) {
  // Each total in its column's shape, the quantity's and the cess's too: a
  // total in two decimals (or none) under lines of three (or two) would show
  // a figure the lines do not add up to, 15.38 under 10.125 and 5.250.
  std::vector<TColumnSum> sums;
  if (quantity) sums.push_back({"Quantity", "EditTotQuantity"});
  for (const TColumnSum& s : {TColumnSum{"Amount", "EditTotAmount"}, TColumnSum{"TotalAdjust", "EditTotAdjust"},
                              TColumnSum{"Gross", "EditTotGross"}, TColumnSum{"IGSTAmt", "EditTotIGST"},
                              TColumnSum{"CGSTAmt", "EditTotCGST"}, TColumnSum{"SGSTAmt", "EditTotSGST"},
                              TColumnSum{"CessAmt", "EditTotCess"}})
    sums.push_back(s);
  if (tcs) sums.push_back({"TCSAmt", "EditTotTCS"});
  sums.insert(sums.end(), own.begin(), own.end());
  // The box is EditTotLineNet because EditTotNet is already the net box of the bill's end.
  sums.push_back({"Net", "EditTotLineNet"});
  return sums;
}

TGridTotals* AddLineSums(T_FormCustomDetailNew& form, std::span<const TColumnSum> sums, const QString& caption) {
  TGridTotals* totals = AddColumnSums(form.cxGrid1, form.qDetail, form.cxGroupBox6, sums, caption);
  // Without a box layout in the group box the totals are still created and returned, but no layout
  // places them.
  if (auto* lines = qobject_cast<QBoxLayout*>(form.cxGroupBox6->layout())) lines->addWidget(totals);
  return totals;
}

// Both grids get the same columns, but the grey rows and the totals go to cxGridList only. Returns
// null when sums is empty, so callers must test the result before using it.
TGridTotals* SetUpBillList(T_FormCustomMasterNew& form, std::span<const TColumnDef> columns,
                           std::span<const TColumnSum> sums, std::function<bool(int row)> grey) {
  SetUpGrid(form.cxGridList, columns);
  SetUpGrid(form._GridList, columns);
  if (grey) GreyListRows(form.cxGridList, std::move(grey));
  if (sums.empty()) return nullptr;
  TGridTotals* totals = AddColumnSums(form.cxGridList, form.qMainList, form.cxGroupBox2, sums);
  if (auto* body = qobject_cast<QBoxLayout*>(form.cxGroupBox2->layout()))
    body->insertWidget(body->indexOf(form.cxGridList) + 1, totals);
  return totals;
}

void ShowInsertHint(QLabel* hint, const QWidget* now, std::span<const QWidget* const> lookups, const QWidget* grid) {
  // A look-up's dropped list (a window of its own, under the box) is the look-up still.
  bool lookup = false;
  // The focus may be on a part inside a look-up, so the parents are climbed until one matches. A
  // null now leaves lookup false.
  for (const QWidget* w = now; w && !lookup; w = w->parentWidget())
    lookup = std::find(lookups.begin(), lookups.end(), w) != lookups.end();
  hint->setVisible(lookup || InGrid(grid, now));
}

const char* const kRemarkHelpHint = "Ctrl+F1 = Help";

// The first call has to find the label with its original text, since that is what gets stored and
// later restored.
void ShowBillHints(QLabel* hint, const QWidget* now, std::initializer_list<const QWidget*> lookups, const QWidget* grid,
                   std::initializer_list<const QWidget*> remarks) {
  // The label's own text is the Insert hint; a remark box shows its own in its place.
  if (!hint->property("insertHint").isValid()) hint->setProperty("insertHint", hint->text());
  // A remark box must itself have the focus; unlike for the look-ups, parents are not searched.
  const bool remark = now && std::find(remarks.begin(), remarks.end(), now) != remarks.end();
  hint->setText(remark ? QString(kRemarkHelpHint) : hint->property("insertHint").toString());
  if (remark) hint->show();
  else ShowInsertHint(hint, now, lookups, grid);
}

}  // namespace tarn
