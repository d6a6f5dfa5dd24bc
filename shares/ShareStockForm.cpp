/*
 * Shows one computed share statement as three views that take turns in a single grid. The figures
 * arrive ready in a TShareStock; the constructor declares a data set and a grid view for each of
 * the three, and Fill copies the rows over once. The buttons then just change which pair the grid
 * shows, with nothing computed again. Declare has to run before Fill, since it adds the fields and
 * opens the sets that Fill writes to.
 */
#include "shares/ShareStockForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"

namespace tarn {

// Set while ShowShareStock has the form open and null otherwise; it points at a local object
// there, so it must not be kept beyond that.
TFormShareStock* FormShareStock = nullptr;

namespace {

constexpr TFormat kShareQuantity = QuantityOf(2);

// The field names here are repeated as text in Fill and in the Sum and GroupOn calls, so a renamed
// field has to change in all of them.
const TColumnDef kDetailColumns[] = {
    {.field = "ItemName", .caption = "Commodity", .width = TWidth::Name},
    {.field = "P_Date", .caption = "Date (Purc)", .format = kDate},
    {.field = "P_Qty", .caption = "Qty. (Purc)", .format = kShareQuantity},
    {.field = "P_Amt", .caption = "Amt. (Purc)", .format = kMoney},
    {.field = "P_AmtS", .caption = "Amt.Purchase for STCG", .format = kMoney},
    {.field = "P_AmtL", .caption = "Amt.Purchase for LTCG", .format = kMoney},
    {.field = "S_Date", .caption = "Date (Sale)", .format = kDate},
    {.field = "S_Qty", .caption = "Qty.(Sale)", .format = kShareQuantity},
    {.field = "S_Amt", .caption = "Amt.(Sale)", .format = kMoney},
    {.field = "S_AmtS", .caption = "Amt.Sale for STCG", .format = kMoney},
    {.field = "S_AmtL", .caption = "Amt.Sale for LTCG", .format = kMoney},
    {.field = "Days", .caption = "Days", .format = kWhole},
    {.field = "STCG", .caption = "STCG", .format = kMoney},
    {.field = "LTCG", .caption = "LTCG", .format = kMoney},
    {.field = "B_Qty", .caption = "Qty.(Bal.)", .format = kShareQuantity},
    {.field = "B_Amt", .caption = "Amt.(Bal.)", .format = kMoney},
};
const TColumnDef kSummaryColumns[] = {
    {.field = "ItemName", .caption = "Commodity Name", .width = TWidth::Description},
    {.field = "Qty", .caption = "Balance (Qty.)", .format = kShareQuantity},
    {.field = "Amt", .caption = "Balance (Amt.)", .format = kMoney},
};
const TColumnDef kQtrColumns[] = {
    {.field = "Type", .caption = "Type", .width = TWidth::Code},
    {.field = "Period", .caption = "Period", .width = TWidth::Name},
    {.field = "Purc", .caption = "Purchase", .format = kMoney},
    {.field = "Sale", .caption = "Sale", .format = kMoney},
    {.field = "Profit", .caption = "Profit", .format = kMoney},
    {.field = "Loss", .caption = "Loss", .format = kMoney},
};

// Rows of columns, each field a number unless its format says otherwise.
void Declare(TDataSet& rows, std::span<const TColumnDef> columns, TGridView& view) {
  for (const TColumnDef& c : columns) {
    // Date and Whole are asked for before IsNumber, so Days becomes an integer field whatever
    // IsNumber says of its format. A column without a format, such as ItemName, falls through to
    // text.
    const TFieldType type = c.format.figure == TFigure::Date    ? TFieldType::ftDate
                            : c.format.figure == TFigure::Whole ? TFieldType::ftInteger
                            : c.format.IsNumber()               ? TFieldType::ftFloat
                                                                : TFieldType::ftString;
    // Text fields are given a size of 100, the other types 0.
    rows.AddFieldDef(c.field, type, type == TFieldType::ftString ? 100 : 0);
    view.Add(c);
  }
  rows.Open();
  // The display formats are set in a second loop because it reaches the fields through the opened
  // set; text columns get none.
  for (const TColumnDef& c : columns)
    if (c.format.IsNumber() || c.format.figure == TFigure::Date) rows[c.field].SetDisplayFormat(PictureOf(c.format));
}

void Put(TDataSet& rows, const char* field, double value) { rows[field].SetAsFloat(value); }
// An invalid date leaves the field unset.
void Put(TDataSet& rows, const char* field, const QDate& value) {
  if (value.isValid()) rows[field].SetAsDate(value);
}

}  // namespace

// The stock is taken by value and moved in, so the form has its own copy to fill from and the
// caller need not keep one.
TFormShareStock::TFormShareStock(QWidget* owner, const std::string& view, TShareStock stock)
    : T_FormCustomPlainDialogNew(owner), View(view), Stock(std::move(stock)) {
  setObjectName("FormShareStock");
  setWindowTitle("Share Stock Statement");
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* bar = new QFrame(cxGroupBox1);
  auto* buttons = new QHBoxLayout(bar);
  buttons->setContentsMargins(0, 0, 0, 0);
  ActDetail = AddPanelAction(bar, "&Detail View", "btnDetail", btnDetail);
  ActSummary = AddPanelAction(bar, "&Summary View", "btnSummary", btnSummary);
  ActQtr = AddPanelAction(bar, "&Quarterly View", "btnQtr", btnQtr);
  ActExport = AddPanelAction(bar, "&Export", "btnExport", btnExport);
  for (QPushButton* b : {btnDetail, btnSummary, btnQtr, btnExport}) buttons->addWidget(b);
  buttons->addStretch(1);
  body->addWidget(bar);
  cxGridList = new TGroupGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->SetUserArranges(false);
  body->addWidget(cxGridList, 1);
  connect(ActDetail, &QAction::triggered, this, &TFormShareStock::btnDetailClick);
  connect(ActSummary, &QAction::triggered, this, &TFormShareStock::btnSummaryClick);
  connect(ActQtr, &QAction::triggered, this, &TFormShareStock::btnQtrClick);
  connect(ActExport, &QAction::triggered, this, &TFormShareStock::ActExportExecute);

  Declare(sStock, kDetailColumns, DetailView);
  // Days is left out of the sums, as adding up the holding days of different sales would mean
  // nothing.
  DetailView.Sum("P_Qty;P_Amt;P_AmtS;P_AmtL;S_Qty;S_Amt;S_AmtS;S_AmtL;STCG;LTCG;B_Qty;B_Amt");
  DetailView.GroupOn("ItemName");
  DetailView.GroupFooters = true;
  Declare(sShareSummary, kSummaryColumns, SummaryView);
  SummaryView.Sum("Qty;Amt");
  Declare(sShareQtr, kQtrColumns, QtrView);
  QtrView.Sum("Purc;Sale;Profit;Loss");
  QtrView.GroupOn("Type");
  QtrView.GroupFooters = true;
  // Comes after the three Declare calls and before the first view is shown, so the grid opens on
  // finished rows.
  Fill();

  // "S" and "Q" choose the summary and the quarters; any other text, the empty one included, opens
  // the detail view.
  if (View == "S") btnSummaryClick();
  else if (View == "Q") btnQtrClick();
  else btnDetailClick();
}

TFormShareStock::~TFormShareStock() = default;

void TFormShareStock::Fill() {
  using TKind = TShareStockRow::TKind;
  // A row is a purchase, a sale or a balance and fills just the columns of its own kind; the
  // others stay unset. A purchase, for example, has no S_ or B_ figures.
  for (const TShareStockRow& r : Stock.sStock) {
    sStock.Append();
    sStock["ItemName"].SetAsString(r.ItemName);
    if (r.Kind == TKind::Purchase) {
      Put(sStock, "P_Date", r.P_Date);
      Put(sStock, "P_Qty", r.P_Qty);
      Put(sStock, "P_Amt", r.P_Amt);
    } else if (r.Kind == TKind::Sale) {
      Put(sStock, "S_Date", r.S_Date);
      Put(sStock, "S_Qty", r.S_Qty);
      Put(sStock, "S_Amt", r.S_Amt);
      // Set for every sale, even when the days are 0, unlike the gains below.
      sStock["Days"].SetAsInteger(r.Days);
      // A part's cost and sale show under the kind of its gain only.
      if (r.LTCG != 0) {
        Put(sStock, "LTCG", r.LTCG);
        Put(sStock, "P_AmtL", r.P_AmtL);
        Put(sStock, "S_AmtL", r.S_AmtL);
      }
      // A second test and not an else, so a sale with gains of both kinds shows both. A sale
      // exactly at cost shows neither gain nor its split, though its date, quantity and amount are
      // still there.
      if (r.STCG != 0) {
        Put(sStock, "STCG", r.STCG);
        Put(sStock, "P_AmtS", r.P_AmtS);
        Put(sStock, "S_AmtS", r.S_AmtS);
      }
    } else {
      Put(sStock, "B_Qty", r.B_Qty);
      Put(sStock, "B_Amt", r.B_Amt);
    }
    sStock.Post();
  }
  for (const TShareSummaryRow& r : Stock.sShareSummary) {
    sShareSummary.Append();
    sShareSummary["ItemName"].SetAsString(r.ItemName);
    Put(sShareSummary, "Qty", r.Qty);
    Put(sShareSummary, "Amt", r.Amt);
    sShareSummary.Post();
  }
  for (const TShareQuarterRow& r : Stock.sShareQtr) {
    sShareQtr.Append();
    sShareQtr["Type"].SetAsString(r.Type);
    sShareQtr["Period"].SetAsString(r.Period);
    Put(sShareQtr, "Purc", r.Purc);
    Put(sShareQtr, "Sale", r.Sale);
    Put(sShareQtr, "Profit", r.Profit);
    Put(sShareQtr, "Loss", r.Loss);
    sShareQtr.Post();
  }
  // Appending leaves each set on its last row, so all three go back to the first before they are
  // shown.
  for (TDataSet* rows : {&sStock, &sShareSummary, &sShareQtr}) rows->First();
}

void TFormShareStock::ShowView(TDataSet& rows, TGridView& view, QPushButton* own) {
  cxGridList->Show(&rows, &view);
  cxGridList->Reload();
  // The button of the view on show is disabled, which marks it as the current one, and the other
  // two are enabled again.
  for (QPushButton* b : {btnDetail, btnSummary, btnQtr}) b->setEnabled(b != own);
  // The button just pressed may have held the focus and is now disabled, so the focus goes to the
  // table and the keys work on the rows.
  cxGridList->Table->setFocus();
}

void TFormShareStock::btnDetailClick() { ShowView(sStock, DetailView, btnDetail); }
void TFormShareStock::btnSummaryClick() { ShowView(sShareSummary, SummaryView, btnSummary); }
void TFormShareStock::btnQtrClick() { ShowView(sShareQtr, QtrView, btnQtr); }

// Exports what the grid shows at that moment, so the view chosen decides the content while the
// title stays the same. The result is kept in LastExport.
void TFormShareStock::ActExportExecute() { LastExport = cxGridList->Export("Share Stock Statement"); }

// The gains are computed afresh at each opening, before the form is built. The form lives on the
// stack, and ShowModal returns when it closes, so the global pointer is cleared before the object
// goes.
void ShowShareStock(QWidget* owner, const std::string& View) {
  TFormShareStock form(owner, View, ComputeShareGains(MainConnections().Conn_Data, CurrentFromYear));
  FormShareStock = &form;
  form.ShowModal();
  FormShareStock = nullptr;
}

void RegisterShareStockRunner() {
  // The launch arguments carry the letter of the view to open with.
  RegisterFormRunner("TFormShareStock", [](QWidget* owner, const TLaunchArgs& a) { ShowShareStock(owner, a.View); });
}

}  // namespace tarn
