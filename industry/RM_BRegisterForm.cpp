/*
 * Builds a stock register over a period and, from its rows, a yield statement in a modal dialog.
 * Build reads the mill's records, has BRegister work them into Rows and copies those to the grid.
 * ShowYield computes from the stored Rows without reading the data again, so its figures belong to
 * the period last built. It leaves the result in YieldFigures, which the dialog's constructor
 * takes from its owner, so it must be set before the dialog is made.
 */
#include "industry/RM_BRegisterForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "books/BookScreen.h"
#include "framework/DisplayFormat.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {

TFormRM_BRegister* FormRM_BRegister = nullptr;
// Set while ShowYield has the dialog open, and null again once it closes.
TFormRM_Yield* FormRM_Yield = nullptr;

namespace {

constexpr TFormat kFigure = kRiceFigure;
// The heading's first line names the band a column stands under.
constexpr TColumnDef kRegister[] = {
    {.field = "BillDate", .caption = "Date\n", .format = kDate},
    {.field = "Op_P", .caption = "Opening Balance\nPaddy", .format = kFigure},
    {.field = "Op_R", .caption = "Opening Balance\nRice", .format = kFigure},
    {.field = "Op_BR", .caption = "Opening Balance\nBroken", .format = kFigure},
    {.field = "Op_B", .caption = "Opening Balance\nBran", .format = kFigure},
    {.field = "Op_PM", .caption = "Opening Balance\nParam", .format = kFigure},
    {.field = "PU_Name", .caption = "Purchase Details\nFarmer/Dealer Name", .width = TWidth::Name},
    {.field = "PU_City", .caption = "Purchase Details\nCity", .width = TWidth::Short},
    {.field = "PU_BillNo", .caption = "Purchase Details\nBill No.", .width = TWidth::Number},
    {.field = "PU_Farmer", .caption = "Purchase Details\nFarmer", .format = kFigure},
    {.field = "PU_Dealer", .caption = "Purchase Details\nDealer", .format = kFigure},
    {.field = "PU_P", .caption = "Purchase Details\nPaddy", .format = kFigure},
    {.field = "PU_R", .caption = "Purchase Details\nRice", .format = kFigure},
    {.field = "PU_BR", .caption = "Purchase Details\nBroken", .format = kFigure},
    {.field = "PU_B", .caption = "Purchase Details\nBran", .format = kFigure},
    {.field = "PU_PM", .caption = "Purchase Details\nParam", .format = kFigure},
    {.field = "PRD_P", .caption = "Production\nPaddy (RM)", .format = kFigure},
    {.field = "PRD_R", .caption = "Production\nRice (FG)", .format = kFigure},
    {.field = "PRD_BR", .caption = "Production\nBroken (FG)", .format = kFigure},
    {.field = "PRD_B", .caption = "Production\nBran (FG)", .format = kFigure},
    {.field = "PRD_PM", .caption = "Production\nParam (FG)", .format = kFigure},
    {.field = "S_P", .caption = "Sales\nPaddy", .format = kFigure},
    {.field = "S_R", .caption = "Sales\nRice", .format = kFigure},
    {.field = "S_BR", .caption = "Sales\nBroken", .format = kFigure},
    {.field = "S_B", .caption = "Sales\nBran", .format = kFigure},
    {.field = "S_PM", .caption = "Sales\nParam", .format = kFigure},
    {.field = "S_BillNo", .caption = "Sales\nBill No.", .width = TWidth::Number},
    {.field = "B_P", .caption = "Closing\nPaddy", .format = kFigure},
    {.field = "B_R", .caption = "Closing\nRice", .format = kFigure},
    {.field = "B_BR", .caption = "Closing\nBroken", .format = kFigure},
    {.field = "B_B", .caption = "Closing\nBran", .format = kFigure},
    {.field = "B_PM", .caption = "Closing\nParam", .format = kFigure},
};
// The Op_ and B_ columns are balances carried from row to row, so they are not summed: a stock of
// 100 standing untouched for two days would add up to 200.
constexpr const char* kRegisterTotals[] = {"PU_Farmer", "PU_Dealer", "PU_P",  "PU_R",  "PU_BR", "PU_B",
                                           "PU_PM",     "PRD_P",     "PRD_R", "PRD_BR", "PRD_B", "PRD_PM",
                                           "S_P",       "S_R",       "S_BR",  "S_B",   "S_PM"};
// The columns a day's row leaves empty.
constexpr const char* kLineColumns[] = {"PU_Name", "PU_City", "PU_BillNo", "S_BillNo", "PU_Farmer", "PU_Dealer"};
// Joined with a group's suffix, these give its five columns. PU_Farmer and PU_Dealer have no group
// suffix, so the group boxes leave them alone.
constexpr const char* kBands[] = {"Op_", "PU_", "PRD_", "S_", "B_"};

// Makes a column name, such as "PRD_BR" from the band "PRD_" and the suffix "BR". The result must
// be a field of kRegister, since Build writes cells by it.
std::string Field(const char* band, int group) { return std::string(band) + RiceGroupSuffix(group); }

}  // namespace

// The mode is compared twice because the base class, which takes the title, is initialised before
// detail_ has a value.
TFormRM_BRegister::TFormRM_BRegister(QWidget* owner, const std::string& mode, const QDate& today)
    : TRiceReportScreen(owner, "FormRM_BRegister", mode == "D" ? "B Register (Detail)" : "B Register (Summary)"),
      List(cxGroupBox1, "cxGridList", kRegister, kRegisterTotals),
      detail_(mode == "D") {
  AddPeriodBar(today);
  ActYield1 = AddBarButton("Yield-1", "btnYield1", btnYield1);
  connect(ActYield1, &QAction::triggered, this, [this] { ShowYield(true); });
  ActYield2 = AddBarButton("Yield-2", "btnYield2", btnYield2);
  connect(ActYield2, &QAction::triggered, this, [this] { ShowYield(false); });
  ActExport = AddBarButton("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] {
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *List.Grid());
    List.Grid()->setFocus();
  });
  for (QAction* a : {ActYield1, ActYield2, ActExport}) a->setEnabled(false);  // until the register is built
  for (int g = 0; g < kRiceGroups; ++g) {
    ChkGroup[static_cast<size_t>(g)] = new QCheckBox(RiceGroupName(g), Bar);
    QCheckBox* box = ChkGroup[static_cast<size_t>(g)];
    box->setObjectName(QString("Chk") + RiceGroupSuffix(g));
    // Ticked before the signal is connected, so the first tick does not run the handler; the
    // columns start out shown anyway.
    box->setChecked(true);
    Bar->layout()->addWidget(box);
    // A group's five columns come and go with its box; nothing is worked out again.
    connect(box, &QCheckBox::toggled, this, [this, g](bool shown) {
      // For the suffix "R" this shows or hides Op_R, PU_R, PRD_R, S_R and B_R.
      for (const char* band : kBands) ShowGridColumn(List.Grid(), Field(band, g), shown);
    });
  }
  static_cast<QHBoxLayout*>(Bar->layout())->addStretch(1);
  // Done once here, as the mode is fixed for the life of the form and neither Build nor the group
  // boxes touch these columns.
  if (!detail_)
    for (const char* field : kLineColumns) ShowGridColumn(List.Grid(), field, false);
  Body()->addWidget(List.Grid());
  Body()->addWidget(List.Totals());
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period");
  Body()->addWidget(lblHelp);
}

void TFormRM_BRegister::Build(const QDate& from, const QDate& to) {
  const TRiceMillReader reader(MainConnections().Conn_Data, CurrentFinYearID, IsCashAccount);
  // Rows is replaced as a whole and kept, because both the grid and ShowYield work from it.
  Rows = BRegister(reader.Read(from, to), from, detail_);
  List.Show(Rows.size(), [&](size_t i, TDataSet& row) {
    const TBRegisterRow& r = Rows[i];
    row["BillDate"].SetAsDate(r.date);
    row["PU_Name"].SetAsString(r.name);
    row["PU_City"].SetAsString(r.city);
    row["PU_BillNo"].SetAsString(r.billNo);
    row["S_BillNo"].SetAsString(r.saleBillNo);
    TRiceGrid::SetMoved(row, "PU_Farmer", r.farmer);
    TRiceGrid::SetMoved(row, "PU_Dealer", r.dealer);
    for (int g = 0; g < kRiceGroups; ++g) {
      // A row without an opening leaves its Op_ cells unwritten, while the closing below is
      // written for every row, even when it is zero.
      if (r.hasOpening) row[Field("Op_", g)].SetAsFloat(r.opening[static_cast<size_t>(g)]);
      TRiceGrid::SetMoved(row, Field("PU_", g).c_str(), r.purchase[static_cast<size_t>(g)]);
      TRiceGrid::SetMoved(row, Field("PRD_", g).c_str(), r.production[static_cast<size_t>(g)]);
      TRiceGrid::SetMoved(row, Field("S_", g).c_str(), r.sale[static_cast<size_t>(g)]);
      row[Field("B_", g)].SetAsFloat(r.closing[static_cast<size_t>(g)]);
    }
  });
  List.Grid()->setFocus();
  // Enabled even if the period gave no rows; ShowYield answers that case with a message.
  for (QAction* a : {ActYield1, ActYield2, ActExport}) a->setEnabled(true);
}

// Yield returns no value when there is nothing to work on, and then YieldFigures keeps what it
// held before.
void TFormRM_BRegister::ShowYield(bool withUnaccounted) {
  const std::optional<TYieldStatement> yield = Yield(Rows, withUnaccounted);
  if (!yield) {
    ShowMessage("No Records");
    return;
  }
  YieldFigures = *yield;
  TFormRM_Yield form(this, withUnaccounted);
  FormRM_Yield = &form;
  // Resets the global however the function is left, by return or by exception. Being declared
  // after form it is destroyed first, so the pointer is null before the dialog goes.
  struct TClear {
    ~TClear() { FormRM_Yield = nullptr; }
  } clear;
  form.ShowModal();
}

// ---- The yield statement -----------------------------------------------------------

TFormRM_Yield::TFormRM_Yield(TFormRM_BRegister* owner, bool withUnaccounted) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormRM_Yield");
  setWindowTitle("Yield Statement");
  // Needed only during construction: the boxes hold formatted text, so later changes to
  // YieldFigures do not reach an open dialog.
  const TYieldStatement& y = owner->YieldFigures;
  auto* body = new QHBoxLayout(cxGroupBox1);
  // Quantities as the register shows them; the yield is a percentage.
  auto box = [this](QWidget* parent, const std::string& name, double value, const TFormat& format = kFigure) {
    auto* b = new QLineEdit(QString::fromStdString(DisplayFigure(value, format)), parent);
    b->setObjectName(QString::fromStdString(name));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    // Together with read-only this makes the box a plain display that neither Tab nor a click can
    // enter.
    b->setFocusPolicy(Qt::NoFocus);
    SetBoxChars(b, 10);
    // Kept under its name so that Box can find it later.
    boxes_.emplace_back(name, b);
    return b;
  };
  auto* paddy = new QGroupBox("Paddy :-", cxGroupBox1);
  auto* paddyRows = new QGridLayout(paddy);
  const std::pair<const char*, double> paddyFigures[] = {
      {"Opening Stock", y.opening}, {"(+) Purchase", y.purchase}, {"(-) Sales", y.sales},
      {"(-) Closing Stock", y.closing}, {"(-) U/M", y.unaccounted}, {"Milling of Paddy", y.milling}};
  // Counts the rows placed, not the entries passed, so a skipped U/M leaves no gap: "Milling of
  // Paddy" then stands in row 4 instead of 5.
  int at = 0;
  for (const auto& [caption, value] : paddyFigures) {
    // The caption is made a std::string because comparing two char pointers would compare
    // addresses, not text.
    if (!withUnaccounted && std::string(caption) == "(-) U/M") continue;  // Yield-2 has no U/M
    auto* label = new QLabel(caption, paddy);
    QLineEdit* b = box(paddy, caption, value);
    label->setBuddy(b);
    paddyRows->addWidget(label, at, 0);
    paddyRows->addWidget(b, at, 1);
    ++at;
  }
  body->addWidget(paddy);
  auto* products = new QGroupBox(cxGroupBox1);
  auto* grid = new QGridLayout(products);
  const char* const rows[] = {"Sales", "(-) Opening Stock", "(-) Purchase", "(+) Closing Stock", "Production",
                              "Yield (%)"};
  // Row 0 holds the product names and column 0 the captions, so figure r of product p goes to row
  // r + 1, column p + 1. The closing stock (r = 3) of the second product (p = 1) lands in row 4,
  // column 2.
  for (size_t p = 0; p < kYieldProducts.size(); ++p) {
    const std::string product = RiceGroupName(kYieldProducts[p]);
    grid->addWidget(new QLabel(QString::fromStdString(product), products), 0, static_cast<int>(p) + 1,
                    Qt::AlignCenter);
    const TProductYield& f = y.products[p];
    // Must keep the order and length of rows[], since r picks both the caption and the value; the
    // last one, r = 5, is the yield and is shown as a percentage.
    const double values[] = {f.sales, f.opening, f.purchase, f.closing, f.production, f.yield};
    for (int r = 0; r < 6; ++r) {
      // The product goes in front because every product has the same captions: "Rice" gives "Rice
      // Yield (%)".
      QLineEdit* b = box(products, product + " " + rows[r], values[r], r == 5 ? kPercent : kFigure);
      // A row's label is buddy to the first product's box only, so each box carries its full name
      // itself.
      b->setAccessibleName(b->objectName());
      grid->addWidget(b, r + 1, static_cast<int>(p) + 1);
      if (p == 0) {
        auto* label = new QLabel(rows[r], products);
        label->setBuddy(b);
        grid->addWidget(label, r + 1, 0);
      }
    }
  }
  body->addWidget(products);
}

// The name must match exactly, signs included, as in "(-) Closing Stock". An unknown name gives
// null, and so does "(-) U/M" when the dialog was made without it. The boxes belong to the dialog,
// so the pointer is good only while it lives.
QLineEdit* TFormRM_Yield::Box(const std::string& name) const {
  for (const auto& [n, b] : boxes_)
    if (n == name) return b;
  return nullptr;
}

}  // namespace tarn
