/*
 * Holds the grid that the statement screens share, together with its dataset, its colouring and
 * its totals strip, and the form base that ties them to keys, printing and export. Show lays the
 * lines into the dataset, arranges the columns for the side order and fills the totals. Search,
 * zoom and print then work from that dataset. A grid row and a dataset row with the same number
 * are the same line, and focus, search and zoom rely on that. A form must call MakeView before it
 * uses the view.
 */
#include "finalaccounts/StatementView.h"

#include <QApplication>
#include <QDateEdit>
#include <QBoxLayout>
#include <QFont>
#include <QHeaderView>

#include <algorithm>

#include "books/BookScreen.h"
#include "books/StatementPrint.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/ScreenLayout.h"
#include "printing/ReportPrinterRun.h"
#include "platform/DataSetModel.h"

namespace tarn {

namespace {

// The amount first, the text after it, on either side, both sides alike.
const TColumnDef kCreditLeft[] = {
    {.field = "C_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "C_Descr", .caption = "CREDIT", .pixels = 400},
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "D_Descr", .caption = "DEBIT", .pixels = 400},
};
const TColumnDef kDebitLeft[] = {
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "D_Descr", .caption = "DEBIT", .pixels = 400},
    {.field = "C_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "C_Descr", .caption = "CREDIT", .pixels = 400},
};

}  // namespace

// A cell's look follows the row type of its own side: headings red and
// underlined, totals and statement lines bold, the closing total on silver,
// and the lines that only tell something (what the items' openings are worth,
// the difference from the stock accounts) grey and italic, apart from the
// accounts.
class TStatementModel : public TDataSetModel {
 public:
  using TDataSetModel::TDataSetModel;
  QVariant data(const QModelIndex& index, int role) const override {
    // The other roles need none of the lookups below and go straight to the base.
    if (role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::DisplayRole)
      return TDataSetModel::data(index, role);
    // The field lookups are not const, while data() has to be.
    auto& self = const_cast<TStatementModel&>(*this);
    const std::string field = self.FieldOfColumn(index.column()).FieldName();
    // The first two characters, "C_" or "D_", name the side, so one row can show a heading on the
    // left and an account on the right.
    const std::string side = field.substr(0, 2);
    auto cellOf = [&](int row, const char* name) {
      // Asks the base class for the raw value. Going through this override with the display role
      // would come back to the code below.
      return TDataSetModel::data(this->index(row, static_cast<int>(self.DataSet()[side + name].Index())), Qt::EditRole);
    };
    auto cell = [&](const char* name) { return cellOf(index.row(), name); };
    const std::string rowType = cell("RowType").toString().toStdString();
    if (role == Qt::DisplayRole) {
      // The screen names the row of a heading's total, which the statement
      // itself leaves blank under its amounts: "Total of Sundry Debtors", and
      // the closing total "Total".
      if (!field.ends_with("Descr") || !cell("Descr").toString().isEmpty()) return TDataSetModel::data(index, role);
      if (rowType == "S") return QString("Total");
      if (rowType != "T") return TDataSetModel::data(index, role);
      // The nearest heading above on the same side names the total, since the "T" line itself
      // carries no group name.
      for (int above = index.row() - 1; above >= 0; --above)
        if (cellOf(above, "RowType").toString() == "GH") return "Total of " + cellOf(above, "Descr").toString();
      return QString("Total");
    }
    const bool information = IsInformationLine(rowType, cell("Amount").toDouble(), cell("ZoomID").toLongLong());
    const bool amount = field.ends_with("Amount");
    if (role == Qt::ForegroundRole)
      return rowType == "GH" ? QVariant(QColor(Qt::red)) : information ? QVariant(QColor(Qt::darkGray)) : QVariant();
    // Only the amount cell of the closing row is shaded and bold; its word "Total" stays plain.
    if (role == Qt::BackgroundRole) return rowType == "S" && amount ? QVariant(QColor(Qt::lightGray)) : QVariant();
    QFont font;
    font.setUnderline(rowType == "GH");
    font.setBold(rowType == "T" || rowType == "XX" || (rowType == "S" && amount));
    font.setItalic(information);
    return font;
  }
};

TStatementView::TStatementView(QWidget* parent, QBoxLayout* body, QObject* eventOwner) {
  Grid = new QTableView(parent);
  Grid->setObjectName("cxGridList");
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setShowGrid(false);
  // Sorting in the grid would break the match between grid rows and dataset rows.
  Grid->setSortingEnabled(false);
  Grid->setWordWrap(false);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 8);
  Grid->installEventFilter(eventOwner);
  // Room on the left for the caption of the totals under the first column.
  auto* gridRow = new QHBoxLayout;
  gridRow->addSpacing(48);
  gridRow->addWidget(Grid, 1);
  body->addLayout(gridRow, 1);
  // The fields have to exist before the model wraps the dataset and the columns are set up by
  // field name.
  DeclareSideBySide(Rows);
  model_ = std::make_unique<TStatementModel>(Rows);
  Grid->setModel(model_.get());
  SetUpGrid(Grid, kCreditLeft);
  Totals = new TGridTotals(Grid, "Total", parent);
  Totals->AddTotal("C_Amount", "EditCredit");
  Totals->AddTotal("D_Amount", "EditDebit");
  body->addWidget(Totals);
}

// The grid belongs to its parent widget while the model belongs to this object, so the model is
// detached before it is destroyed.
TStatementView::~TStatementView() { Grid->setModel(nullptr); }

void TStatementView::Show(const std::vector<TStatementLine>& credit, const std::vector<TStatementLine>& debit,
                          double total, const TSideCaptions& captions) {
  // Kept because printing later needs the captions and the side order as last shown.
  Captions = captions;
  FillSideBySide(Rows, credit, debit, total);
  if (captions.debitLeft)
    SetUpGrid(Grid, kDebitLeft);
  else
    SetUpGrid(Grid, kCreditLeft);
  // Replaces the default caption set by SetUpGrid. With debit on the left, the left caption goes
  // to D_Descr.
  SetColumnCaption(Grid, captions.debitLeft ? "D_Descr" : "C_Descr", captions.left);
  SetColumnCaption(Grid, captions.debitLeft ? "C_Descr" : "D_Descr", captions.right);
  Totals->ShowTotal("C_Amount", total);
  Totals->ShowTotal("D_Amount", total);
  // The focus goes to the top row, in the leftmost amount column. A caller that wants to keep its
  // place notes it beforehand and calls Refocus.
  if (model_->rowCount() > 0)
    Grid->setCurrentIndex(model_->index(0, GridColumnOf(Grid, captions.debitLeft ? "D_Amount" : "C_Amount")));
}

int TStatementView::Row() const { return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1; }
// An invalid index has column -1, which becomes 0 here so that it can be used to build an index.
int TStatementView::Column() const { return std::max(0, Grid->currentIndex().column()); }

TStatementView::TCell TStatementView::FocusedCell() {
  const QModelIndex at = Grid->currentIndex();
  if (Rows.IsEmpty() || !at.isValid()) return {};
  // The focused column's own side: its pair shows that side's fields.
  const std::string side = model_->FieldOfColumn(at.column()).FieldName().substr(0, 2);
  // Moves the dataset's current line to the focused grid row, counting from the top.
  Rows.First();
  Rows.MoveBy(at.row());
  return {Rows[side + "Descr"].AsString(), Rows[side + "ZoomID"].AsInteger()};
}

void TStatementView::Refocus(int row, int column) {
  // If the list has become shorter than row, the focus stays where Show put it; the grid still
  // takes the keyboard.
  if (row >= 0 && row < model_->rowCount()) Grid->setCurrentIndex(model_->index(row, column));
  Grid->setFocus();
}

void TStatementView::Search(const std::string& text, bool fromNext) {
  if (text.empty()) return;
  // Searching on from row 4 starts at row 5. With no current row, Row() is -1 and the search
  // starts at 0.
  const int found = FindSideBySideRow(Rows, text, fromNext ? Row() + 1 : 0);
  if (found >= 0) Grid->setCurrentIndex(model_->index(found, Column()));
}

// Returns true for a key it has used up, and the caller must then not pass it on to the search
// box.
bool TStatementView::SearchKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
      // Up on the first row and Down on the last stay where they are.
      const int to = std::clamp(Row() + (key->key() == Qt::Key_Down ? 1 : -1), 0, model_->rowCount() - 1);
      Grid->setCurrentIndex(model_->index(to, Column()));
      Grid->setFocus();
      return true;
    }
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      Grid->setFocus();
      // The grid handles the key itself, as if it had been pressed there. Left and Right therefore
      // leave the search box instead of moving its cursor.
      QApplication::sendEvent(Grid, key);
      return true;
    default: return false;
  }
}

std::vector<TPrintRow> TStatementView::PrintRows() { return PrintRowsOf(Rows, Captions.debitLeft); }
// Reads the credit box even when debit stands on the left; Show gives both boxes the same total.
std::string TStatementView::LeftTotal() const { return Totals->Total("C_Amount")->text().toStdString(); }
std::string TStatementView::RightTotal() const { return Totals->Total("D_Amount")->text().toStdString(); }

void TStatementForm::MakeView(QBoxLayout* body) {
  View = std::make_unique<TStatementView>(cxGroupBox1, body, this);
  // ZoomAccount is virtual, so a double click runs the screen's own version, as Enter does in
  // FormKeyDown.
  connect(View->Grid, &QTableView::doubleClicked, this, [this] { ZoomAccount(); });
}

void TStatementForm::PrintThrough(const std::string& identifier, const std::string& name) {
  TPrintDataWriter data;
  WriteStatementPrintData(PrintData(), data);
  const auto pdf = RunReportPrinter(data, identifier, name);
  // With no PDF the path is emptied, so it does not go on pointing at an earlier print.
  LastPrint = pdf ? *pdf : std::filesystem::path();
}

void TStatementForm::ExportGrid() { LastExport = ExportGridToExcel(windowTitle().toStdString(), *View->Grid); }

bool TStatementForm::FormKeyDown(QKeyEvent* key) {
  // Enter zooms only from the grid; elsewhere the base form decides. View is tested because it is
  // null until MakeView has run.
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && View && View->Grid->hasFocus()) {
    ZoomAccount();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool StatementNewVoucher(QWidget* owner) {
  bool chosen = false;
  TLaunchArgs args;
  // Points at a local variable, so the menu has to give its answer before RunForm returns.
  args.Chosen = &chosen;
  RunForm("TFormHotMenu", owner, args);
  return chosen;
}

QDateEdit* StatementDateBox(QWidget* parent, QHBoxLayout* head, const char* name, const QString& caption,
                            QObject* eventOwner) {
  QDateEdit* box = BookDateBox(parent, name);
  head->addWidget(BoxCaption(caption, box, parent));
  head->addWidget(box);
  box->installEventFilter(eventOwner);
  return box;
}

std::string PeriodText(const QDate& from, const QDate& to) {
  return "From " + from.toString("dd/MM/yyyy").toStdString() + " To " + to.toString("dd/MM/yyyy").toStdString();
}

// Indian format, signature panel and schedules keep their default of off, so the rows are printed
// as laid out. Captions, totals and rows come from the view and match its last Show.
TStatementPrint PlainStatementPrint(TStatementView& view, const std::string& title, const std::string& period) {
  TStatementPrint in;
  in.Firm = ReadStatementFirm();
  in.Title = title;
  in.Period = period;
  in.LeftHead = view.Captions.left;
  in.RightHead = view.Captions.right;
  in.LeftTotal = view.LeftTotal();
  in.RightTotal = view.RightTotal();
  in.Rows = view.PrintRows();
  return in;
}

bool OpenStatementLedger(QWidget* owner, long long account, const QDate& from, const QDate& to) {
  TLaunchArgs args;
  args.Constructor = "CreateForParty";
  args.PartyID = static_cast<int>(account);
  args.FromDate = from;
  args.ToDate = to;
  args.Mode = "LEDGER";
  // Stays false unless the ledger form reports a save, which tells the caller whether its figures
  // may be out of date.
  bool saved = false;
  args.Saved = &saved;
  RunForm("TFormLedgerDetail", owner, args);
  return saved;
}

}  // namespace tarn
