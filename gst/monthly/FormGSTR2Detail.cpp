/*
 * Shows the rows of one section of a GSTR-2 return in a dialog with a single read-only grid on a
 * single tab. The section's code picks a column table, the rows and a function that writes one row
 * into a dataset; a grid model joins the three, and the view is then set up from the same columns.
 * The names in a column table must match the fields its fill function writes. A code that belongs
 * to no section leaves the dialog without a tab.
 */
#include "gst/monthly/FormGSTR2Detail.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>


#include "books/BookGridModel.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GridColumns.h"

namespace tarn {

namespace {

// The invoices and notes of both kinds of supplier.
constexpr TColumnDef kInvoiceColumns[] = {
    {.field = "InvNo", .caption = "Inv.No."},
    {.field = "InvDate", .caption = "Inv.Date", .format = kDate},
    {.field = "InvAmt", .caption = "Inv.Amount", .format = kMoney},
    {.field = "StateName", .caption = "State Name"},
    {.field = "InvType", .caption = "Inv.Type"},
    {.field = "SupplyType", .caption = "Supply Type"},
    {.field = "Reason", .caption = "Reason"},
    {.field = "RefNo", .caption = "Ref.No."},
    {.field = "RefDate", .caption = "Ref.Date", .format = kDate},
};
// Shares ENo, EDate and EAmt with the service columns under other captions, which lets one fill
// function serve both imports.
constexpr TColumnDef kGoodsImportColumns[] = {
    {.field = "IsSEZ", .caption = "Is SEZ ?", .width = TWidth::Code},
    {.field = "ENo", .caption = "Bill of Entry No.", .width = TWidth::Short},
    {.field = "EDate", .caption = "Bill of Entry Date", .format = kDate},
    {.field = "EAmt", .caption = "Bill of Entry Amount", .format = kMoney},
    {.field = "PortCode", .caption = "Port Code", .width = TWidth::Short},
};
// Has the place of supply where goods have a port code and the SEZ mark.
constexpr TColumnDef kServiceImportColumns[] = {
    {.field = "ENo", .caption = "Invoice No.", .width = TWidth::Short},
    {.field = "EDate", .caption = "Invoice Date", .format = kDate},
    {.field = "EAmt", .caption = "Invoice Amount", .format = kMoney},
    {.field = "StateName", .caption = "Place of Supply", .width = TWidth::Description},
};
constexpr TColumnDef kExemptColumns[] = {
    {.field = "Type", .caption = "Type", .width = TWidth::Short},
    {.field = "Compo", .caption = "Composition", .format = kMoney},
    {.field = "Exempt", .caption = "Exempt", .format = kMoney},
    {.field = "NilRated", .caption = "Nil Rated", .format = kMoney},
    {.field = "NonGST", .caption = "Non GST", .format = kMoney},
};
// The StateID column shows the state's name: the fill function looks it up, so the field does not
// hold the id.
constexpr TColumnDef kAdvanceColumns[] = {
    {.field = "StateID", .caption = "State", .width = TWidth::Description},
    {.field = "Rate", .caption = "Rate", .format = kTaxRate},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};
constexpr TColumnDef kHsnColumns[] = {
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "HSN", .caption = "HSN", .width = TWidth::Short},
    {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "TAmount", .caption = "Taxable Amount", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};
// Credit reversal is not kept by the return: its headings alone.
constexpr TColumnDef kCreditReversalColumns[] = {
    {.field = "Description", .caption = "Description for reversal of ITC", .width = TWidth::Description},
    {.field = "AddReduce", .caption = "To be added to or reduced from output liability ", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};

// The section's pages by code, each under its table's name.
struct TSectionPage {
  const char* code;
  const char* caption;
};
// Searched by code, so the order has no meaning. A new section needs an entry here and a branch in
// the constructor; without the entry its tab shows the bare code.
constexpr TSectionPage kPages[] = {
    {"B2BR", "Registered Suppliers"},  {"IMPG", "Import of Goods"},     {"IMPS", "Import of Services"},
    {"DBNR", "Notes of Registered Suppliers"}, {"NIL", "Exempt, Nil Rated and Non GST"},
    {"ADVP", "Advances Paid"},         {"ADVA", "Advances Adjusted"},   {"HSN", "HSN Summary"},
    {"B2BU", "Unregistered Suppliers"}, {"ITC", "ITC Reversal"},
    {"DBNU", "Notes of Unregistered Suppliers"},
};

// The kind of an invoice in words.
std::string InvoiceKind(const TGstr2Invoice& r) { return r.InvType == "R" ? "Regular" : r.InvType; }

// The return's own invoices keep no reference date, its notes of registered
// suppliers no kind or supply type: those columns stay empty there.
void FillInvoice(const TGstr2Invoice& r, bool ownInvoices, bool registeredNotes, TDataSet& d) {
  // Serves four sections with one column table. A field that is not set here stays empty in the
  // grid, though its column is still shown.
  d["InvNo"].SetAsString(r.InvNo);
  d["InvDate"].SetAsDate(r.InvDate);
  d["InvAmt"].SetAsFloat(r.InvAmt);
  d["StateName"].SetAsString(r.StateName);
  if (!registeredNotes) {
    // Only "R" is put into words; another kind appears as it is stored.
    d["InvType"].SetAsString(InvoiceKind(r));
    d["SupplyType"].SetAsString(SupplyTypeText(r.SupplyType));
  }
  d["Reason"].SetAsString(r.Reason);
  d["RefNo"].SetAsString(r.RefNo);
  if (!ownInvoices) d["RefDate"].SetAsDate(r.RefDate);
}

// The three optional fields exist in just one of the two layouts, so they are looked up with
// FindField and skipped when null. The other three are in both and are taken directly.
void FillImport(const TGstr2Invoice& r, TDataSet& d) {
  if (TField* f = d.FindField("IsSEZ")) f->SetAsString(r.IsSEZ);
  if (TField* f = d.FindField("PortCode")) f->SetAsString(r.PortCode);
  if (TField* f = d.FindField("StateName")) f->SetAsString(r.StateName);
  d["ENo"].SetAsString(r.InvNo);
  d["EDate"].SetAsDate(r.InvDate);
  d["EAmt"].SetAsFloat(r.InvAmt);
}

// The user hides and shows the list's columns from its header.
void OfferColumnChoice(QTableView* grid) {
  QHeaderView* header = grid->horizontalHeader();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(header, &QHeaderView::customContextMenuRequested, grid, [grid, header](const QPoint& at) {
    QMenu menu(grid);
    // Hidden columns are listed too, unticked; otherwise a column once hidden could not be brought
    // back.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
      QAction* a = menu.addAction(caption);
      a->setCheckable(true);
      // The tick is set before the signal is connected, so building the menu does not itself hide
      // or show a column.
      a->setChecked(!grid->isColumnHidden(column));
      QObject::connect(a, &QAction::toggled, grid, [grid, column](bool on) { grid->setColumnHidden(column, !on); });
    }
    // The position arrives in the header's coordinates and the menu needs screen coordinates. exec
    // waits for the choice, so the menu can live on the stack.
    menu.exec(header->mapToGlobal(at));
  });
}

}  // namespace

std::unique_ptr<TFormGSTR2Detail> TFormGSTR2Detail::CreateSection(QWidget* owner, const TGstr2Return& gstr2,
                                                                  const std::string& sectionCode,
                                                                  const QString& caption) {
  return std::unique_ptr<TFormGSTR2Detail>(new TFormGSTR2Detail(owner, gstr2, sectionCode, caption));
}

TFormGSTR2Detail::TFormGSTR2Detail(QWidget* owner, const TGstr2Return& gstr2, std::string sectionCode,
                                   const QString& caption)
    : T_FormCustomPlainDialogNew(owner), SectionCode(std::move(sectionCode)) {
  setObjectName("FormGSTR2Detail");
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QTabWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  layout->addWidget(cxPageControl1);
  resize(1340, 500);

  const TGstr2Sections& s = gstr2.Sections;
  // Refers to the member, because the parameter of similar name was moved from in the initialiser
  // list and no longer holds the code.
  const std::string& c = SectionCode;
  // Each branch sets this to one of the constant tables, which outlive the dialog, so the span
  // stays valid in the model and in the grid set-up.
  std::span<const TColumnDef> columns;
  if (c == "B2BR" || c == "DBNR" || c == "B2BU" || c == "DBNU") {
    const TGstr2Section& section = c == "B2BR" ? s.B2BR : c == "DBNR" ? s.DBNR : c == "B2BU" ? s.B2BU : s.DBNU;
    columns = kInvoiceColumns;
    // Both flags are false for the two sections of unregistered suppliers, so there all the fields
    // are filled. The lambda copies the flags, as it outlives these locals.
    const bool ownInvoices = c == "B2BR", registeredNotes = c == "DBNR";
    model_ = std::make_unique<TRowsGridModel<TGstr2Invoice>>(
        columns, section.rows,
        [=](const TGstr2Invoice& r, TDataSet& d) { FillInvoice(r, ownInvoices, registeredNotes, d); });
  } else if (c == "IMPG" || c == "IMPS") {
    // The two tables have different lengths and so different types; the explicit span gives the
    // conditional a common type.
    columns = c == "IMPG" ? std::span<const TColumnDef>(kGoodsImportColumns) : kServiceImportColumns;
    model_ = std::make_unique<TRowsGridModel<TGstr2Invoice>>(columns, c == "IMPG" ? s.IOG.rows : s.IOS.rows, FillImport);
  } else if (c == "NIL") {
    columns = kExemptColumns;
    model_ = std::make_unique<TRowsGridModel<TGstr2Exempt>>(columns, s.Exempt, [](const TGstr2Exempt& r, TDataSet& d) {
      d["Type"].SetAsString(SupplyTypeText(r.Type));
      d["Compo"].SetAsFloat(r.Compo);
      d["Exempt"].SetAsFloat(r.Exempt);
      d["NilRated"].SetAsFloat(r.NilRated);
      d["NonGST"].SetAsFloat(r.NonGST);
    });
  } else if (c == "ADVP" || c == "ADVA") {
    columns = kAdvanceColumns;
    // The fill function keeps a reference to the return's states, so the return must live for as
    // long as the model fills rows.
    const auto& states = gstr2.States;
    model_ = std::make_unique<TRowsGridModel<TGstr2Advance>>(
        columns, c == "ADVP" ? s.AT : s.ATAdj, [&states](const TGstr2Advance& r, TDataSet& d) {
          const auto name = states.find(r.StateID);
          // An id that is not among the states leaves the cell empty. Using find keeps the lookup
          // from adding an entry, which the constant map would not allow.
          d["StateID"].SetAsString(name == states.end() ? std::string() : name->second);
          d["Rate"].SetAsFloat(r.Rate);
          d["Amount"].SetAsFloat(r.Amount);
          d["Cess"].SetAsFloat(r.Cess);
        });
  } else if (c == "HSN") {
    columns = kHsnColumns;
    model_ = std::make_unique<TRowsGridModel<TGstr2Hsn>>(columns, s.Com, [](const TGstr2Hsn& r, TDataSet& d) {
      d["ItemName"].SetAsString(r.ItemName);
      d["HSN"].SetAsString(r.HSN);
      d["Quantity"].SetAsFloat(r.Quantity);
      d["Amount"].SetAsFloat(r.Amount);
      d["TAmount"].SetAsFloat(r.TAmount);
      d["IGST"].SetAsFloat(r.IGST);
      d["CGST"].SetAsFloat(r.CGST);
      d["SGST"].SetAsFloat(r.SGST);
      d["Cess"].SetAsFloat(r.Cess);
    });
  } else if (c == "ITC") {
    // An empty list to give the model, static so that it still exists after the constructor
    // returns. The element type is of no importance, since the fill function is not called for a
    // row.
    static const std::vector<int> none;
    columns = kCreditReversalColumns;
    model_ = std::make_unique<TRowsGridModel<int>>(columns, none, [](const int&, TDataSet&) {});
  } else {
    // Leaves before the grid is made, so code that uses the grid must not count on it for an
    // unknown code.
    return;  // no section of the return: no page
  }
  cxGrid = new QTableView(cxPageControl1);
  cxGrid->setObjectName("cxGrid");
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->verticalHeader()->setVisible(true);  // the row indicator
  // The view does not take ownership of the model; model_ keeps it alive. The model is set before
  // the column set-up so that the grid already has its columns then.
  cxGrid->setModel(model_.get());
  SetUpGrid(cxGrid, columns);
  OfferColumnChoice(cxGrid);
  // Starts with the code itself, which remains the tab's text when the search finds no caption.
  const char* tab = SectionCode.c_str();
  for (const TSectionPage& p : kPages)
    if (SectionCode == p.code) tab = p.caption;
  cxPageControl1->addTab(cxGrid, tab);
}

}  // namespace tarn
