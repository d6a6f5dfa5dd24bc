#include "testsupport/ScreenChecks.h"

#include <QListWidget>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <cmath>
#include <map>
#include <optional>

#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/ScreenLayout.h"
#include "platform/DataSetModel.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

bool LooksLikeFieldName(const std::string& caption) {
  if (caption.empty() || caption.find(' ') != std::string::npos) return false;
  if (caption.find('_') != std::string::npos) return true;
  for (size_t i = 1; i < caption.size(); ++i) {
    const unsigned char a = caption[i - 1], b = caption[i];
    if (std::islower(a) && std::isupper(b)) return true;         // PartyName, iCGST, DrCr
    if (std::isalpha(a) && std::isdigit(b) && i + 1 == caption.size()) return true;  // BillNo1
  }
  return false;
}

std::span<const TTotalRowException> TotalRowExceptions() {
  // The summary of the GSTR-2's reconciliation, on its screen and on the
  // month's file screen that shows it again: the return's total counts the
  // accepted, modified and inserted invoices less the rejected ones, the
  // pending left out.
  static constexpr const char* kLessRejected =
      "the return's total is the accepted, modified and inserted invoices less the rejected ones, the pending left out";
  static const TTotalRowException exceptions[] = {
      {"TFormGSTR2_Compare1", "cxGridSum", "* TOTAL *", kLessRejected},
      {"TFormGSTR2_eFiling", "cxGridList", "* TOTAL *", kLessRejected},
  };
  return exceptions;
}

std::span<const TFooterException> FooterExceptions() {
  // The ledgers' bands above and below their rows: the opening brought from
  // before the period, the totals that carry it, and the closing balance.
  static constexpr const char* kOpening = "the opening balance, brought from before the period: no row makes it";
  static constexpr const char* kWithOpening = "the period's total with the opening balance above the rows in it";
  static constexpr const char* kClosing = "the closing balance: the opening and the rows, debits less credits";
  static constexpr const char* kStockTotal =
      "the period's total, added to thousandths line by line from the lines' own quantities, which a row shows "
      "rounded (0.0625 shows 0.063, and 12.5 + 0.0625 adds to 12.562)";
  static const TFooterException exceptions[] = {
      {"TFormLedgerDetail", "pnlOpening", kOpening},
      {"TFormLedgerDetail", "EditTotal_Debit", kWithOpening},
      {"TFormLedgerDetail", "EditTotal_Credit", kWithOpening},
      {"TFormLedgerDetail", "EditCl_Balance", kClosing},
      {"TFormItemLedgerDetail", "pnlOpening", kOpening},
      {"TFormItemLedgerDetail", "EditCl_Opening", kOpening},
      {"TFormItemLedgerDetail", "EditTotal_Inward", kStockTotal},
      {"TFormItemLedgerDetail", "EditTotal_Outward", kStockTotal},
      {"TFormItemLedgerDetail", "EditCl_Balance", kClosing},
      {"TFormItemLedgerDetail", "EditCl_Amt", kClosing},
      // The formula master sums its lines' quantities in whole units.
      {"TFormFormula", "cxGrid1Totals", "the quantities of a formula's lines summed in whole units"},
  };
  return exceptions;
}

namespace {

std::string Where(QWidget* w) {
  std::string name = w->objectName().toStdString();
  return name.empty() ? w->metaObject()->className() : name;
}

bool IsFigureText(const QString& text) {
  static const QRegularExpression figure(R"(^-?[\d,]+(\.\d+)?( Dr| Cr|%| %)?$)");
  return figure.match(text.trimmed()).hasMatch();
}

// The formatter's screen shapes a figure may show in where nothing declares
// which: amounts (and percentages, price rates), GST rates, quantities, whole
// numbers and balances.
const std::vector<TFormat>& ScreenShapes() {
  static const std::vector<TFormat> shapes = {kMoney, kTaxRate, kQuantity, QuantityOf(2), QuantityOf(1), kWhole,
                                              kBalance};
  return shapes;
}

bool InSomeShape(const std::string& text) {
  for (const TFormat& f : ScreenShapes())
    if (IsShapedAs(text, f)) return true;
  return false;
}

// A box's or label's figure in its marked shape, else in one of the formatter's.
bool Shaped(const QWidget* w, const QString& text) {
  if (const std::optional<TFigureMark> mark = FigureMarkOf(w))
    return !mark->figure || IsShapedAs(text.toStdString(), mark->Format());
  return InSomeShape(text.trimmed().toStdString());
}

// The figure a cell or box shows, as a number: grouping, a side and a sign
// of percent read as written ("1,180.00 Cr" is -1180); blank and "Nil" are
// nothing; none for a text that is no figure.
std::optional<double> ShownNumber(QString text) {
  text = text.trimmed();
  if (text.isEmpty() || text == "Nil") return 0.0;
  double sign = 1;
  if (text.endsWith(" Cr")) sign = -1;
  if (text.endsWith(" Cr") || text.endsWith(" Dr")) text.chop(3);
  if (text.endsWith('%')) text.chop(1);
  text = text.trimmed().remove(',');
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number) return std::nullopt;
  return sign * value;
}

// A value's text as the delegate given shows it (its plain text without one).
QString DisplayedText(QAbstractItemDelegate* delegate, const QVariant& value) {
  if (auto* d = qobject_cast<QStyledItemDelegate*>(delegate))
    return value.isValid() ? d->displayText(value, QLocale()) : QString();
  return value.toString();
}

// A cell's text as the grid shows it (through the column's delegate).
QString CellText(QTableView* grid, int row, int column) {
  return DisplayedText(grid->itemDelegateForColumn(column), grid->model()->index(row, column).data());
}

// Inside a grid (its editors), a list box or a date box: part of another control.
bool PartOfAnother(QWidget* w, QWidget* form) {
  for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (qobject_cast<QTableView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
        std::string(p->metaObject()->className()) == "tarn::TGridTotals")
      return true;
  return false;
}

// A box of a table of boxes (the GST slabs) is named by its row and column
// headings together: its accessible name says so.
bool HasCaption(QWidget* box, const QList<QLabel*>& labels, QWidget* form) {
  if (!box->accessibleName().trimmed().isEmpty()) return true;
  for (QLabel* l : labels)
    if (l->buddy() == box && l->isVisibleTo(form) && !l->text().trimmed().isEmpty()) return true;
  return false;
}

// The width a label's text takes as drawn: a shortcut letter is drawn apart
// from its neighbours, each line of a text of several lines on its own.
int DrawnWidth(const QLabel* label) {
  const QFontMetrics fm(label->font());
  int widest = 0;
  for (QString line : label->text().split('\n')) {
    int width = 0;
    const bool shortcut = label->buddy() != nullptr;
    QString run;
    for (int i = 0; i < line.size(); ++i) {
      if (shortcut && line[i] == '&' && i + 1 < line.size()) {
        if (line[i + 1] == '&') {
          run += '&';
          ++i;
          continue;
        }
        width += fm.horizontalAdvance(run) + fm.horizontalAdvance(line[i + 1]);
        run.clear();
        ++i;
        continue;
      }
      run += line[i];
    }
    widest = std::max(widest, width + fm.horizontalAdvance(run));
  }
  return widest;
}

// A box's caption narrower than its text: the end of it is cut off ("To"
// shown as "Tc"). Other labels (a status bar's path) may be cut on purpose.
bool CaptionCut(const QLabel* label) {
  if (!label->buddy() || label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text())) return false;
  if (label->textFormat() == Qt::RichText) return false;
  return DrawnWidth(label) > label->contentsRect().width() - 2 * std::max(label->margin(), 0);
}

// A float column that declares no number shape holds one shape of the
// formatter all down ("2900" over "3000.40" does not).
bool OneShapeDown(QTableView* grid, int column, int rows, std::string& odd) {
  for (const TFormat& shape : ScreenShapes()) {
    bool all = true;
    for (int r = 0; r < rows && all; ++r) {
      const std::string text = CellText(grid, r, column).toStdString();
      all = text.empty() || IsShapedAs(text, shape);
    }
    if (all) return true;
  }
  for (int r = 0; r < rows; ++r) {
    odd = CellText(grid, r, column).toStdString();
    if (!odd.empty() && !InSomeShape(odd)) return false;
  }
  odd.clear();
  return false;
}

// The shown columns of figures (over real fields, else declared so) and
// the others, in the order they stand.
std::pair<std::vector<int>, std::vector<int>> FiguresAndTexts(QTableView* grid, const std::vector<TShownColumn>& columns) {
  std::vector<int> figures, texts;
  auto* dataModel = qobject_cast<TDataSetModel*>(grid->model());
  const bool typed = dataModel && dataModel->DataSet().Active();
  const bool declared = std::any_of(columns.begin(), columns.end(), [](const TShownColumn& c) { return c.declared; });
  // A grid of no declaration: a column whose every text is a figure.
  auto allFigures = [grid](int column) {
    bool any = false;
    for (int r = 0; r < std::min(grid->model()->rowCount(), 200); ++r) {
      const QString text = CellText(grid, r, column).trimmed();
      if (text.isEmpty()) continue;
      if (!IsFigureText(text)) return false;
      any = true;
    }
    return any;
  };
  for (const TShownColumn& c : columns) {
    const bool figure =
        typed ? dataModel->DataSet().Fields(static_cast<size_t>(c.column)).DataType() == TFieldType::ftFloat
              : declared ? c.format.IsNumber() : allFigures(c.column);
    (figure ? figures : texts).push_back(c.column);
  }
  return {figures, texts};
}

// A statement of two sides keeps each side's fields under its own prefix
// ("D_Amount", "D_Descr"): the side of a column, empty for a grid of one.
std::string SideOf(const std::vector<TShownColumn>& columns, int column) {
  for (const TShownColumn& c : columns)
    if (c.column == column) {
      const size_t bar = c.field.find('_');
      return bar == std::string::npos || bar == 0 ? std::string() : c.field.substr(0, bar + 1);
    }
  return {};
}

bool IsTotalCaption(const QString& text) {
  static const QRegularExpression total(R"(\btotal\b)", QRegularExpression::CaseInsensitiveOption);
  return total.match(text).hasMatch();
}

// The rows captioned as totals (a text cell reading "Total", "* TOTAL *",
// "Grand Total"): each figure is the sum of the rows above it as they show,
// those since the total before it, or all the other rows above, or the
// totals above.
void TotalRowFaults(QTableView* grid, const std::vector<TShownColumn>& columns, const std::string& form,
                    std::span<const TTotalRowException> exceptions, std::vector<std::string>& faults) {
  auto* model = grid->model();
  const int rows = model->rowCount();
  const auto [figures, texts] = FiguresAndTexts(grid, columns);
  // A total's caption speaks for the figures of its side of a statement.
  auto sideOf = [&columns](int column) { return SideOf(columns, column); };
  for (int c : figures) {
    std::vector<bool> total(static_cast<size_t>(rows), false);
    std::vector<QString> caption(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
      for (int t : texts) {
        if (!sideOf(t).empty() && !sideOf(c).empty() && sideOf(t) != sideOf(c)) continue;
        const QString text = CellText(grid, r, t);
        if (IsTotalCaption(text)) {
          total[static_cast<size_t>(r)] = true;
          caption[static_cast<size_t>(r)] = text.trimmed();
          break;
        }
      }
    // (A footer grid of one row sums the grid above it, not rows of its own.)
    for (int r = 1; r < rows; ++r) {
      if (!total[static_cast<size_t>(r)]) continue;
      const std::string rowCaption = caption[static_cast<size_t>(r)].toStdString();
      const bool excepted = std::any_of(exceptions.begin(), exceptions.end(), [&](const TTotalRowException& e) {
        return form == e.form && grid->objectName().toStdString() == e.grid && rowCaption == e.caption;
      });
      if (excepted) continue;
      const std::optional<double> shown = ShownNumber(CellText(grid, r, c));
      if (!shown || CellText(grid, r, c).trimmed().isEmpty()) continue;
      long double block = 0, others = 0, totals = 0;
      bool blockOpen = true, group = false;
      auto same = [&](long double sum) { return std::fabs(static_cast<double>(sum) - *shown) < 0.0005; };
      for (int above = r - 1; above >= 0 && !group; --above) {
        const QString text = CellText(grid, above, c);
        // A group's heading row: the rows since it (their own groups' totals
        // left out) make the group's total.
        if (text.trimmed().isEmpty() && !total[static_cast<size_t>(above)] && same(others) && above < r - 1)
          group = true;
        const std::optional<double> v = ShownNumber(text);
        if (!v) continue;
        if (total[static_cast<size_t>(above)]) {
          totals += *v;
          blockOpen = false;
        } else {
          others += *v;
          if (blockOpen) block += *v;
        }
      }
      if (group || same(block) || same(others) || same(totals)) continue;
      const std::string heading = model->headerData(c, Qt::Horizontal).toString().toStdString();
      faults.push_back(Where(grid) + " row \"" + rowCaption + "\" column " + heading + ": \"" +
                       CellText(grid, r, c).toStdString() + "\" is not the sum of the rows above it as shown (" +
                       DisplayFigure(static_cast<double>(block), kPlain) + " since the total before it)");
      return;
    }
  }
}

// ---------------------------------------------------------------- whole headings and cells

// The option a view draws its cells with (the view's own font, wrapping and
// elision), as its delegates size them.
struct TViewOption : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};

QStyleOptionViewItem ViewOption(QAbstractItemView* view) {
  QStyleOptionViewItem option;
  (view->*(&TViewOption::initViewItemOption))(&option);
  return option;
}

// The option a delegate draws one cell with (its tick, its icon, its text).
struct TDelegateOption : QStyledItemDelegate {
  using QStyledItemDelegate::initStyleOption;
};

// A row's tick stands within its row, clear of the ticks above and below
// (the months of a restore, one tick over the next).
bool TickRunsOver(QAbstractItemView* view, const QModelIndex& at, const QRect& cell) {
  if (!at.data(Qt::CheckStateRole).isValid()) return false;
  auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(at));
  if (!delegate) return false;
  QStyleOptionViewItem option = ViewOption(view);
  (delegate->*(&TDelegateOption::initStyleOption))(&option, at);
  option.rect = cell;
  const QRect tick = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
  return tick.isValid() && !cell.adjusted(0, 2, 0, -2).contains(tick);
}

QHeaderView* HeaderOf(QAbstractItemView* view) {
  if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
  if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
  return nullptr;
}

// A figure, a date or a rate: shown whole or not at all.
bool IsFigureOrDate(const QString& text) {
  static const QRegularExpression date(R"(^\d{1,2}[-/.](\d{1,2}|[A-Za-z]{3})([-/.]\d{2,4})?$)");
  return IsFigureText(text) || date.match(text.trimmed()).hasMatch();
}

// The column that takes the spare width of the grid: the declared
// description column, else one the header stretches.
bool TakesSpareWidth(QAbstractItemView* view, QHeaderView* header, int column) {
  if (auto* table = qobject_cast<QTableView*>(view)) {
    const std::vector<TShownColumn> shown = ShownColumns(table);
    if (std::any_of(shown.begin(), shown.end(), [](const TShownColumn& c) { return c.declared; }))
      return GridColumnOf(table, table->property("tarnSpareWidthField").toString().toStdString()) == column;
  }
  if (header->sectionResizeMode(column) == QHeaderView::Stretch) return true;
  return header->stretchLastSection() && header->visualIndex(column) == header->count() - 1 - [&] {
    int hidden = 0;
    for (int v = header->count() - 1; v >= 0 && header->isSectionHidden(header->logicalIndex(v)); --v) ++hidden;
    return hidden;
  }();
}

// The rows a view shows (a tree's open branches), the first 200.
std::vector<QModelIndex> ShownRows(QAbstractItemView* view) {
  std::vector<QModelIndex> rows;
  QAbstractItemModel* model = view->model();
  auto* tree = qobject_cast<QTreeView*>(view);
  auto* table = qobject_cast<QTableView*>(view);
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent) && rows.size() < 200; ++r) {
      const QModelIndex at = model->index(r, 0, parent);
      if (table && table->isRowHidden(r)) continue;
      if (tree && tree->isRowHidden(r, parent)) continue;
      rows.push_back(at);
      if (tree && tree->isExpanded(at)) walk(at);
    }
  };
  walk(view->rootIndex());
  return rows;
}

QString HeadingOf(QAbstractItemView* view, int column) {
  return view->model()->headerData(column, Qt::Horizontal).toString().simplified();
}

}  // namespace

// The grids that cannot show all their columns on a laptop's screen, each
// with the columns that must stay in view and why the rest cannot fit.
std::span<const TWideGridException> WideGridExceptions() {
  // A register shows a document's every figure and particular, forty columns
  // and more: its number, date, party and Net stand first.
  static constexpr const char* kRegister = "a register's columns: every figure and particular of its documents";
  static constexpr const char* kFooter = "the footer of the grid above it: its sums stand under their columns";
  static const TWideGridException exceptions[] = {
      {"TFormRegistersReport", "cxGridList",
       "Bill No.|Challan No.|Sr.No.;Bill Date|Challan Date|Date;Party Name|Opp.Account;Net|Amount", kRegister},
      {"TFormRegistersReport", "cxGridFooter", "", kFooter},
      {"TFormRM_BRegister", "cxGridList", "Date;Purchase Details Farmer/Dealer Name;Purchase Details Bill No.",
       "the B register's columns: the opening, purchases, production, sales and closing of five commodities"},
      {"TFormGSTR2_JSONImport", "cxGrid", "GSTIN;Inv.No.;Inv.Date;Invoice Value",
       "the portal's invoices with each rate line's taxes, eligibility and credit"},
      // Lists of accounts with every particular, the four address lines last.
      {"TFormPartyMaster", "cxGridList", "Account Name;Group Name;GSTIN", "an account's every particular"},
      {"TFormPartyEmailList", "cxGridList", "Account Name;Email ID", "an account's every particular"},
      {"TFormOtherInwardSupplyNew", "cxGridList", "Bill No.;Bill Date;Party Name;Net",
       "a bill's figures and its supplier's GSTIN and address"},
  };
  return exceptions;
}

namespace {

// Every column within the grid's visible width, as it opens: a column past
// the right edge of the grid's viewport is cut there (its heading and its
// figures with it, "430" for "430.50") or out of sight, and a reader does not
// scroll a list sideways to find a bill's Net. A grid whose columns cannot
// fit keeps its key columns in view.
const TWideGridException* WideGridOf(const std::string& form, const QAbstractItemView* view,
                                     std::span<const TWideGridException> wide) {
  for (const TWideGridException& e : wide)
    if (form == e.form && view->objectName().toStdString() == e.grid) return &e;
  return nullptr;
}

// A column of a grid that must show whole: any of a grid that fits, the key
// columns of one too wide for the screen ("Bill No.|Challan No." a group of
// alternatives, ";" between groups).
bool IsKeyOfWideGrid(const std::string& form, const QAbstractItemView* view, const QString& heading,
                     std::span<const TWideGridException> wide) {
  const TWideGridException* named = WideGridOf(form, view, wide);
  if (!named) return true;
  for (const QString& group : QString(named->keyColumns).split(';', Qt::SkipEmptyParts))
    if (group.split('|').contains(heading)) return true;
  return false;
}

// The key column of a grid too wide for the screen that another column of
// the same group already shows (the bill's number, under "Bill No." twice).
bool KeyShownElsewhere(const std::string& form, QAbstractItemView* view, QHeaderView* header, int column,
                       std::span<const TWideGridException> wide) {
  const TWideGridException* named = WideGridOf(form, view, wide);
  if (!named) return false;
  const QString heading = HeadingOf(view, column);
  for (const QString& group : QString(named->keyColumns).split(';', Qt::SkipEmptyParts)) {
    const QStringList alternatives = group.split('|');
    if (!alternatives.contains(heading)) continue;
    for (int v = 0; v < header->count(); ++v) {
      const int c = header->logicalIndex(v);
      if (c == column || header->isSectionHidden(c) || !alternatives.contains(HeadingOf(view, c))) continue;
      const int left = header->sectionViewportPosition(c);
      if (left >= 0 && left + header->sectionSize(c) <= view->viewport()->width()) return true;
    }
  }
  return false;
}

void ColumnsPastTheEdgeFaults(QAbstractItemView* view, QHeaderView* header, const std::vector<int>& columns,
                              const std::vector<QModelIndex>& rows, const std::string& form,
                              std::span<const TWideGridException> wide, std::vector<std::string>& faults) {
  const int shown = view->viewport()->width();
  if (header->length() <= shown) return;
  for (int c : columns) {
    const int left = header->sectionViewportPosition(c), right = left + header->sectionSize(c);
    if (right <= shown) continue;
    const QString heading = HeadingOf(view, c);
    if (!IsKeyOfWideGrid(form, view, heading, wide) || KeyShownElsewhere(form, view, header, c, wide)) continue;
    std::string cell;
    for (const QModelIndex& row : rows) {
      const QModelIndex at = row.siblingAtColumn(c);
      const QString text = DisplayedText(view->itemDelegateForIndex(at), at.data());
      if (text.trimmed().isEmpty()) continue;
      cell = " (row " + std::to_string(&row - rows.data() + 1) + ": \"" + text.toStdString() + "\")";
      break;
    }
    faults.push_back(Where(view) + " column " + heading.toStdString() +
                     (left >= shown ? ": out of sight past the grid's right edge" : ": cut by the grid's right edge") +
                     cell + ", the columns " + std::to_string(header->length()) + " px wide in a grid that shows " +
                     std::to_string(shown));
  }
}

}  // namespace

namespace {

// The fault of a tick higher than its row (r counted from 0).
std::string TickFault(const std::string& place, size_t r, const QString& text, const QRect& cell) {
  return place + " row " + std::to_string(r + 1) + ": the tick of \"" + text.toStdString() +
         "\" runs into the rows beside it, its row " + std::to_string(cell.height()) + " px high";
}

// Every heading of a shown column whole; every figure and date in a cell
// whole; a name or a description cut only in the column that takes the
// grid's spare width when the grid has none left, and then still told from
// the other rows'; the grid opened on its first column.
// A list of one column (the months of a restore): each row high enough for
// its text and its tick.
void ListRowFaults(QAbstractItemView* view, std::vector<std::string>& faults) {
  const std::vector<QModelIndex> rows = ShownRows(view);
  for (size_t r = 0; r < rows.size(); ++r) {
    const QRect cell = view->visualRect(rows[r]);
    if (!cell.isValid() || !TickRunsOver(view, rows[r], cell)) continue;
    faults.push_back(TickFault(Where(view), r, rows[r].data().toString(), cell));
    return;
  }
}

void WholeViewFaults(QAbstractItemView* view, const std::string& form, std::span<const TWideGridException> wide,
                     std::vector<std::string>& faults) {
  QHeaderView* header = HeaderOf(view);
  if (!view->model()) return;
  if (!header) {
    ListRowFaults(view, faults);
    return;
  }
  if (view->horizontalScrollBar()->value() > view->horizontalScrollBar()->minimum())
    faults.push_back(Where(view) + ": opens scrolled, its first column out of sight");
  std::vector<int> columns;
  for (int v = 0; v < header->count(); ++v)
    if (const int c = header->logicalIndex(v); !header->isSectionHidden(c) && header->sectionSize(c) > 0)
      columns.push_back(c);
  // A header of two lines that wraps its words holds a heading of several words on two.
  const QFontMetrics headingMetrics(header->font());
  const bool wraps = (header->defaultAlignment() & Qt::TextWordWrap) && header->height() >= 2 * headingMetrics.lineSpacing();
  if (!header->isHidden())
    for (int c : columns) {
      const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
      int need = header->sectionSizeHint(c);
      if (wraps && !heading.contains('\n'))
        need += TwoLineWidth(heading, headingMetrics) - headingMetrics.horizontalAdvance(heading);
      if (need > header->sectionSize(c))
        faults.push_back(Where(view) + " column " + HeadingOf(view, c).toStdString() + ": the heading is cut short");
    }
  const bool noSpare = header->length() >= view->viewport()->width();
  const std::vector<QModelIndex> rows = ShownRows(view);
  ColumnsPastTheEdgeFaults(view, header, columns, rows, form, wide, faults);
  for (int c : columns) {
    const std::string place = Where(view) + " column " + HeadingOf(view, c).toStdString();
    std::map<QString, std::pair<QString, int>> shownAs;  // the cut text as it shows: the whole text, its row
    bool reported = false;
    for (size_t r = 0; r < rows.size() && !reported; ++r) {
      const QModelIndex at = rows[r].siblingAtColumn(c);
      const QRect cell = view->visualRect(at);
      QAbstractItemDelegate* delegate = view->itemDelegateForIndex(at);
      if (!cell.isValid() || !delegate) continue;
      const QString text = DisplayedText(delegate, at.data());
      if (text.trimmed().isEmpty()) continue;
      if (TickRunsOver(view, at, cell)) {
        faults.push_back(TickFault(place, r, text, cell));
        reported = true;
        continue;
      }
      QStyleOptionViewItem option = ViewOption(view);
      QSize need = delegate->sizeHint(option, at);
      // A row lower than its text and its tick needs: the rows run into each other.
      if (need.height() > cell.height() + 2 && !(option.features & QStyleOptionViewItem::WrapText)) {
        faults.push_back(place + " row " + std::to_string(r + 1) + ": \"" + text.toStdString() + "\" stands in a row " +
                         std::to_string(cell.height()) + " px high where it needs " + std::to_string(need.height()));
        reported = true;
        continue;
      }
      bool cut = need.width() > cell.width();
      if (!cut) continue;
      const bool figure = IsFigureOrDate(text);
      // A cell high enough for more lines wraps a name's words (a figure
      // broken over two lines is not whole).
      if (!figure && (option.features & QStyleOptionViewItem::WrapText) &&
          cell.height() >= 2 * option.fontMetrics.lineSpacing()) {
        option.rect = cell;
        need = delegate->sizeHint(option, at);
        cut = need.height() > cell.height();
      }
      if (!cut) continue;
      const std::string where = place + " row " + std::to_string(r + 1) + ": \"" + text.toStdString() + "\"";
      if (figure) {
        faults.push_back(where + " is cut short");
        reported = true;
      } else if (!noSpare || !TakesSpareWidth(view, header, c)) {
        faults.push_back(where + " is cut short where the grid has room");
        reported = true;
      } else {
        QFont font = view->font();
        if (const QVariant f = at.data(Qt::FontRole); f.isValid()) font = qvariant_cast<QFont>(f);
        const int room = cell.width() - 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QString shown = QFontMetrics(font).elidedText(text, view->textElideMode(), room);
        auto [other, added] = shownAs.try_emplace(shown, text, static_cast<int>(r + 1));
        if (!added && other->second.first != text) {
          faults.push_back(place + " rows " + std::to_string(other->second.second) + " and " + std::to_string(r + 1) +
                           ": \"" + other->second.first.toStdString() + "\" and \"" + text.toStdString() +
                           "\" both show as \"" + shown.toStdString() + "\"");
          reported = true;
        }
      }
    }
  }
}

// A row that carries figures below a group or in a footer (a row of sums,
// drawn bold, or the one row of a footer grid) says what it is in its text
// columns: a row of sums with no text at all is one the reader cannot name.
void UncaptionedRowFaults(QTableView* grid, const std::vector<TShownColumn>& columns, std::vector<std::string>& faults) {
  const auto [figures, texts] = FiguresAndTexts(grid, columns);
  if (figures.empty() || texts.empty()) return;
  const int rows = std::min(grid->model()->rowCount(), 200);
  // A row of sums stands out in bold, or is the grid of a footer (one row, no headings).
  const bool footer = rows == 1 && grid->horizontalHeader()->isHidden();
  auto sums = [&](int r) {
    if (footer) return true;
    return std::any_of(figures.begin(), figures.end(), [&](int c) {
      const QVariant font = grid->model()->index(r, c).data(Qt::FontRole);
      return font.isValid() && qvariant_cast<QFont>(font).bold();
    });
  };
  for (int r = 0; r < rows; ++r) {
    if (grid->isRowHidden(r) || !sums(r)) continue;
    const bool figured = std::any_of(figures.begin(), figures.end(), [&](int c) {
      const std::optional<double> v = ShownNumber(CellText(grid, r, c));
      return v && *v != 0;
    });
    const bool captioned =
        std::any_of(texts.begin(), texts.end(), [&](int c) { return !CellText(grid, r, c).trimmed().isEmpty(); });
    if (figured && !captioned) {
      faults.push_back(Where(grid) + " row " + std::to_string(r + 1) + ": figures without a caption in its " +
                       HeadingOf(grid, texts.front()).toStdString() + " column");
      break;
    }
  }
}

// A footer of totals says what it totals.
void FooterCaptionFaults(TGridTotals* totals, std::vector<std::string>& faults) {
  const bool figured = std::any_of(totals->Boxes().begin(), totals->Boxes().end(), [](const auto& box) {
    return box.second->isVisible() && IsFigureText(box.second->text());
  });
  if (figured && totals->CaptionLabel()->text().trimmed().isEmpty())
    faults.push_back(Where(totals) + ": a footer of figures without a caption");
}

// A tab says in words what its page holds: not a bare number ("1"), nor a
// code ("SERV", "001").
bool IsBareCode(QString caption) {
  caption.remove(QRegularExpression("&(?!&)"));
  caption = caption.trimmed();
  if (caption.isEmpty()) return false;
  static const QRegularExpression noLetter(R"(^[^A-Za-z]*$)"), capitals(R"(^[A-Z]{2,6}$)");
  return noLetter.match(caption).hasMatch() || capitals.match(caption).hasMatch();
}

void TabFaults(QTabBar* tabs, std::vector<std::string>& faults) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i) && IsBareCode(tabs->tabText(i)))
      faults.push_back(Where(tabs->parentWidget() && qobject_cast<QTabWidget*>(tabs->parentWidget()) ? tabs->parentWidget() : tabs) +
                       " tab " + std::to_string(i + 1) + ": \"" + tabs->tabText(i).toStdString() +
                       "\" is a code, not a caption in words");
}


// A figure in a grid stands right, under the others of its column.
void FiguresLeftFaults(QTableView* grid, std::vector<std::string>& faults) {
  const std::vector<TShownColumn> columns = ShownColumns(grid);
  const std::vector<int> figures = FiguresAndTexts(grid, columns).first;
  QAbstractItemModel* model = grid->model();
  for (int c : figures)
    for (int r = 0; r < std::min(model->rowCount(), 200); ++r) {
      if (grid->isRowHidden(r) || !IsFigureText(CellText(grid, r, c))) continue;
      // Where the column's delegate draws the figure, as it draws it.
      const QModelIndex at = model->index(r, c);
      QVariant align = at.data(Qt::TextAlignmentRole);
      if (auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(at))) {
        QStyleOptionViewItem option = ViewOption(grid);
        (delegate->*(&TDelegateOption::initStyleOption))(&option, at);
        align = static_cast<int>(option.displayAlignment);
      }
      if (!align.isValid() || !(align.toInt() & Qt::AlignRight)) {
        faults.push_back(Where(grid) + " column " + HeadingOf(grid, c).toStdString() + " row " + std::to_string(r + 1) +
                         ": the figure \"" + CellText(grid, r, c).toStdString() + "\" stands left");
        break;
      }
    }
}

// A row of sums names what it sums: "Total of" with nothing after it names
// no group.
void CaptionNamesNothingFaults(QTableView* grid, std::vector<std::string>& faults) {
  static const QRegularExpression namesNothing(R"(\b(of|for)\s*:?\s*$)", QRegularExpression::CaseInsensitiveOption);
  const std::vector<TShownColumn> columns = ShownColumns(grid);
  const std::vector<int> texts = FiguresAndTexts(grid, columns).second;
  for (int r = 0; r < std::min(grid->model()->rowCount(), 200); ++r)
    for (int t : texts) {
      const QString text = CellText(grid, r, t);
      if (grid->isRowHidden(r) || !IsTotalCaption(text) || !namesNothing.match(text.trimmed()).hasMatch()) continue;
      faults.push_back(Where(grid) + " row " + std::to_string(r + 1) + ": the caption \"" + text.trimmed().toStdString() +
                       "\" names no group");
      return;
    }
}

void GridFaults(QTableView* grid, const std::string& form, std::span<const TTotalRowException> exceptions,
                std::vector<std::string>& faults) {
  auto* model = qobject_cast<TDataSetModel*>(grid->model());
  const std::vector<TShownColumn> columns = ShownColumns(grid);
  for (const TShownColumn& c : columns) {
    const std::string place = Where(grid) + " column " + (c.caption.empty() ? c.field : c.caption);
    if (LooksLikeFieldName(c.caption)) faults.push_back(place + ": the heading is a field name");
    if (!model || !model->DataSet().Active()) continue;
    TField& field = model->DataSet().Fields(static_cast<size_t>(c.column));
    if (field.DataType() != TFieldType::ftFloat) continue;
    if (c.caption.empty()) faults.push_back(place + ": figures without a heading");
    const int rows = std::min(model->rowCount(), 200);
    if (c.declared && c.format.IsNumber()) {
      for (int r = 0; r < rows; ++r) {
        const std::string text = model->index(r, c.column).data().toString().toStdString();
        if (!text.empty() && !IsShapedAs(text, c.format)) {
          faults.push_back(place + ": \"" + text + "\" is not in the column's shape");
          break;
        }
      }
    } else if (field.DisplayFormat().empty()) {
      faults.push_back(place + ": figures shown without a format");
    } else if (std::string odd; !OneShapeDown(grid, c.column, rows, odd)) {
      faults.push_back(place + (odd.empty() ? std::string(": its figures are in more than one shape")
                                            : ": \"" + odd + "\" is in no shape of the display formatter"));
    }
  }
  TotalRowFaults(grid, columns, form, exceptions, faults);
  UncaptionedRowFaults(grid, columns, faults);
  CaptionNamesNothingFaults(grid, faults);
  FiguresLeftFaults(grid, faults);
}

// A footer or a box of one that the table of exceptions names for the form.
bool FooterExcepted(const std::string& form, const QWidget* w) {
  return std::any_of(FooterExceptions().begin(), FooterExceptions().end(), [&](const TFooterException& e) {
    return form == e.form && w->objectName().toStdString() == e.footer;
  });
}

// A total box shows its column's shape, one shape down the column as its
// lines ("15.375" under "10.125" and "5.250", not "15.38"); a total under a
// column of no declared figures shows its own. A zero stands written where
// the column's cells leave it blank.
void TotalBoxFaults(TGridTotals* totals, const std::string& form, std::vector<std::string>& faults) {
  const std::vector<TShownColumn> columns = totals->Grid() ? ShownColumns(totals->Grid()) : std::vector<TShownColumn>{};
  // A band that is no sum of its column (a ledger's opening) keeps the shape it is given.
  const bool noSum = FooterExcepted(form, totals);
  for (const auto& [field, box] : totals->Boxes()) {
    const std::string text = box->text().toStdString();
    if (!box->isVisible() || !IsFigureText(box->text())) continue;
    TFormat shape = totals->FormatOf(field);
    for (const TShownColumn& c : columns)
      if (!noSum && c.declared && c.format.IsNumber() && CompareTextNoCase(c.field, field) == 0) shape = c.format;
    const TFormat whole = shape;
    std::string first;
    if (shape.picture) {
      first = std::string(shape.picture).substr(0, std::string(shape.picture).find(';'));
      shape.picture = first.c_str();
    }
    if (!IsShapedAs(text, whole) && !IsShapedAs(text, shape))
      faults.push_back(Where(box) + ": the total \"" + text + "\" is not in its column's shape");
  }
}

// A footer's total is the sum of its column's rows as they show (the rows
// shown, a row of sums among them left out, each side of a statement its
// own): "1180.00" under lines of 1156.40 is a figure no bill gives. A footer
// that sums only some rows or other grids too says so (TGridTotals); one under
// a column of texts counts its rows.
void FooterSumFaults(TGridTotals* totals, const std::string& form, std::vector<std::string>& faults) {
  std::vector<QTableView*> grids = {totals->Grid()};
  grids.insert(grids.end(), totals->AlsoSummed().begin(), totals->AlsoSummed().end());
  const auto& [whenField, when] = totals->RowsWhere();
  if (FooterExcepted(form, totals)) return;
  for (const auto& [field, box] : totals->Boxes()) {
    if (!box->isVisibleTo(totals->window()) || !IsFigureText(box->text()) || FooterExcepted(form, box)) continue;
    const std::optional<double> shown = ShownNumber(box->text());
    long double sum = 0;
    std::string heading;
    bool any = false;
    for (QTableView* grid : grids) {
      QAbstractItemModel* model = grid ? grid->model() : nullptr;
      const int c = model ? GridColumnOf(grid, field) : -1;
      if (c < 0 || grid->isColumnHidden(c)) continue;
      any = true;
      if (heading.empty()) heading = HeadingOf(grid, c).toStdString();
      const std::vector<TShownColumn> columns = ShownColumns(grid);
      const std::vector<int> texts = FiguresAndTexts(grid, columns).second;
      // A whole number under a column of texts (numbers, names) counts its rows.
      bool counted = totals->FormatOf(field).figure == TFigure::Whole;
      for (int r = 0; r < model->rowCount() && counted; ++r)
        if (IsFigureText(CellText(grid, r, c))) counted = false;
      const std::string side = SideOf(columns, c);
      const int chooser = whenField.empty() ? -1 : GridColumnOf(grid, whenField);
      for (int r = 0; r < model->rowCount(); ++r) {
        if (grid->isRowHidden(r)) continue;
        if (chooser >= 0 && model->index(r, chooser).data(Qt::EditRole).toString().toStdString() != when) continue;
        const bool total = std::any_of(texts.begin(), texts.end(), [&](int t) {
          const std::string other = SideOf(columns, t);
          return (side.empty() || other.empty() || other == side) && IsTotalCaption(CellText(grid, r, t));
        });
        if (total) continue;
        if (counted) sum += CellText(grid, r, c).trimmed().isEmpty() ? 0 : 1;
        else if (const std::optional<double> v = ShownNumber(CellText(grid, r, c))) sum += *v;
      }
    }
    if (!any || !shown || std::fabs(static_cast<double>(sum) - *shown) < 0.0005) continue;
    faults.push_back(Where(box) + ": the total \"" + box->text().toStdString() + "\" is not the sum of the " +
                     heading + " column's rows as shown (" + DisplayFigure(static_cast<double>(sum), kPlain) + ")");
  }
}

// ---------------------------------------------------------------- within the window

// The window fits a laptop's screen.
void WindowSizeFaults(QWidget* form, std::vector<std::string>& faults) {
  if (!form->isWindow()) return;
  const QSize size = form->size();
  if (size.width() > kScreenWidth || size.height() > kScreenHeight)
    faults.push_back(Where(form) + ": the window is " + std::to_string(size.width()) + " x " +
                     std::to_string(size.height()) + ", larger than a " + std::to_string(kScreenWidth) + " x " +
                     std::to_string(kScreenHeight) + " screen");
}

// A control the reader reads or works: a caption, a box, a button, a grid.
bool ReadOrWorked(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return !l->text().trimmed().isEmpty();
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// Part of a control, a grid or a bar of tabs (a box's clear button, a tab
// bar's scroll arrows), or of a page that scrolls: its own edges decide.
bool InsideAControl(QWidget* w, QWidget* form) {
  for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (ReadOrWorked(p) || qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractScrollArea*>(p)) return true;
  return false;
}

// The part of a control that shows something: a caption's text where its
// alignment puts it, the whole of any other.
QRect ShowingPart(QWidget* w) {
  auto* label = qobject_cast<QLabel*>(w);
  if (!label || label->wordWrap() || Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::RichText)
    return w->rect();
  const QRect inside = label->contentsRect();
  const int text = std::min(DrawnWidth(label), inside.width());
  const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
  const int left = align & Qt::AlignRight     ? inside.right() + 1 - text
                   : align & Qt::AlignHCenter ? inside.left() + (inside.width() - text) / 2
                                              : inside.left();
  return QRect(left, 0, text, w->height());
}

// Nothing the reader reads runs past the edge of the window or of the panel
// it stands on ("CST" and "Net" beyond the window's right edge, the footer's
// last box cut): what stands past an edge is not drawn.
void PastTheEdgeFaults(QWidget* form, const std::string& formClass, std::span<const TWideGridException> wide,
                       std::vector<std::string>& faults) {
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(form) || w->width() <= 0 || w->height() <= 0 || !ReadOrWorked(w)) continue;
    auto* footer = qobject_cast<TGridTotals*>(w->parentWidget());
    if (InsideAControl(w, form) && !footer) continue;
    // The sum under a column of a grid too wide for the screen stands with its column.
    if (footer && footer->Grid() && !IsKeyOfWideGrid(formClass, footer->Grid(), [&] {
          for (const auto& [field, box] : footer->Boxes())
            if (box == w) return HeadingOf(footer->Grid(), GridColumnOf(footer->Grid(), field));
          return QString();
        }(), wide))
      continue;
    const QRect part = ShowingPart(w);
    const QRect whole(w->mapTo(form, part.topLeft()), part.size());
    QRect shown = whole;
    QWidget* cutBy = nullptr;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      const QRect within = shown & QRect(p->mapTo(form, QPoint(0, 0)), p->size());
      if (!cutBy && (within.width() < shown.width() - 2 || within.height() < shown.height() - 2)) cutBy = p;
      shown = within;
      if (p == form) break;
    }
    if (!cutBy) continue;
    const std::string edge = cutBy == form ? std::string("the window") : Where(cutBy);
    const std::string side = shown.right() < whole.right() - 2    ? "right"
                             : shown.bottom() < whole.bottom() - 2 ? "bottom"
                             : shown.left() > whole.left() + 2     ? "left"
                                                                   : "top";
    const bool across = side == "right" || side == "left";
    faults.push_back(Where(w) + (shown.isEmpty() ? ": out of sight past the " + side + " edge of " + edge
                                                 : ": cut by the " + side + " edge of " + edge + ", " +
                                                       std::to_string(across ? shown.width() : shown.height()) +
                                                       " of its " +
                                                       std::to_string(across ? whole.width() : whole.height()) +
                                                       " px shown"));
  }
}

// Controls side by side do not run into each other (the months' check
// boxes of a restore one over the next), and a button's caption shows whole.
void OverlapFaults(QWidget* form, std::vector<std::string>& faults) {
  std::map<QWidget*, std::vector<QWidget*>> byParent;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(form) || w->width() <= 0 || !ReadOrWorked(w) || InsideAControl(w, form)) continue;
    byParent[w->parentWidget()].push_back(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty()) continue;
    const bool check = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QString text = button->text();
    text.remove(QRegularExpression("&(?!&)"));
    const int need = check ? button->sizeHint().width() - 2
                           : button->fontMetrics().horizontalAdvance(text) + 4 +
                                 (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    if (need > button->width())
      faults.push_back(Where(w) + ": the caption \"" + button->text().toStdString() + "\" is cut short");
  }
  for (const auto& [parent, children] : byParent)
    for (size_t i = 0; i < children.size(); ++i)
      for (size_t j = i + 1; j < children.size(); ++j) {
        QRect a = children[i]->geometry(), b = children[j]->geometry();
        if (qobject_cast<QLabel*>(children[i])) a = ShowingPart(children[i]).translated(a.topLeft());
        if (qobject_cast<QLabel*>(children[j])) b = ShowingPart(children[j]).translated(b.topLeft());
        const QRect both = a & b;
        if (both.width() > 2 && both.height() > 2)
          faults.push_back(Where(children[i]) + " and " + Where(children[j]) + " run into each other");
      }
}


}  // namespace

std::vector<std::string> ScreenFaults(QWidget* form, std::span<const TTotalRowException> exceptions,
                                      std::span<const TWideGridException> wide) {
  std::vector<std::string> faults;
  std::string formClass = form->metaObject()->className();
  if (formClass.rfind("tarn::", 0) == 0) formClass.erase(0, 6);
  for (QTableView* grid : form->findChildren<QTableView*>())
    if (grid->isVisibleTo(form)) GridFaults(grid, formClass, exceptions, faults);
  for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>())
    if (view->isVisibleTo(form) && !PartOfAnother(view, form)) WholeViewFaults(view, formClass, wide, faults);
  // A page of boxes shows whole across: its right-hand captions are not out of sight.
  for (QScrollArea* page : form->findChildren<QScrollArea*>())
    if (page->isVisibleTo(form) && page->widget() && page->horizontalScrollBar()->maximum() > 0)
      faults.push_back(Where(page) + ": its page is wider than the window, the right of it out of sight");
  for (TGridTotals* totals : form->findChildren<TGridTotals*>())
    if (totals->isVisibleTo(form)) {
      TotalBoxFaults(totals, formClass, faults);
      FooterCaptionFaults(totals, faults);
      FooterSumFaults(totals, formClass, faults);
    }
  WindowSizeFaults(form, faults);
  PastTheEdgeFaults(form, formClass, wide, faults);
  OverlapFaults(form, faults);
  for (QTabBar* tabs : form->findChildren<QTabBar*>())
    if (tabs->isVisibleTo(form)) TabFaults(tabs, faults);
  const QList<QLabel*> labels = form->findChildren<QLabel*>();
  for (QLabel* l : labels)
    if (l->isVisibleTo(form) && !PartOfAnother(l, form) && CaptionCut(l))
      faults.push_back(Where(l) + ": the caption \"" + l->text().toStdString() + "\" is cut short");
  for (QLabel* l : labels) {
    if (!l->isVisibleTo(form) || PartOfAnother(l, form) || !IsFigureText(l->text())) continue;
    if (!HasCaption(l, labels, form)) faults.push_back(Where(l) + ": the figure \"" + l->text().toStdString() + "\" has no caption");
    else if (!Shaped(l, l->text()))
      faults.push_back(Where(l) + ": the figure \"" + l->text().toStdString() + "\" is in no shape of the display formatter");
  }
  // A box is captioned by the label that names it as its buddy; a second
  // address line may have an empty one. A figure shown read-only needs words.
  auto buddied = [&labels, form](QWidget* box) {
    if (!box->accessibleName().trimmed().isEmpty()) return true;
    for (QLabel* l : labels)
      if (l->buddy() == box && l->isVisibleTo(form)) return true;
    return false;
  };
  for (QWidget* box : form->findChildren<QWidget*>()) {
    if (!box->isVisibleTo(form) || PartOfAnother(box, form)) continue;
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit && !qobject_cast<QComboBox*>(box) && !qobject_cast<QAbstractSpinBox*>(box)) continue;
    if (edit && edit->isReadOnly() && IsFigureText(edit->text())) {
      if (!HasCaption(edit, labels, form))
        faults.push_back(Where(edit) + ": the figure \"" + edit->text().toStdString() + "\" has no caption");
      else if (!Shaped(edit, edit->text()))
        faults.push_back(Where(edit) + ": the figure \"" + edit->text().toStdString() +
                         "\" is in no shape of the display formatter");
    } else if (!buddied(box)) {
      faults.push_back(Where(box) + ": a box without a caption");
    }
    // A number box bound to a real field shows it in a shape while it is not being typed in.
    if (auto* bound = qobject_cast<TDBEdit*>(box); bound && !bound->hasFocus() && IsFigureText(bound->text())) {
      const TField* field = bound->DataSet().Active() ? bound->DataSet().FindField(bound->FieldName()) : nullptr;
      if (field && field->DataType() == TFieldType::ftFloat && !bound->isReadOnly() && !Shaped(bound, bound->text()))
        faults.push_back(Where(bound) + ": the figure \"" + bound->text().toStdString() +
                         "\" is in no shape of the display formatter");
    }
    // A figure of the books (an amount, a quantity, a distance) stands right in
    // its box, as under one another in a grid; a number that names (a voucher's
    // number) may stand left.
    if (edit && IsFigureText(edit->text()) && !edit->hasFocus()) {
      const std::optional<TFigureMark> mark = FigureMarkOf(edit);
      const auto* bound = qobject_cast<TDBEdit*>(edit);
      const TField* field =
          bound && bound->DataSet().Active() ? bound->DataSet().FindField(bound->FieldName()) : nullptr;
      const bool figure = (mark && mark->figure) || (field && field->DataType() == TFieldType::ftFloat);
      if (figure && !(QStyle::visualAlignment(edit->layoutDirection(), edit->alignment()) & Qt::AlignRight))
        faults.push_back(Where(edit) + ": the figure \"" + edit->text().toStdString() + "\" stands left");
    }
  }
  return faults;
}

QListWidget* AddCrampedMonthTicks(QWidget* parent, const char* name) {
  auto* months = new QListWidget(parent);
  months->setObjectName(name);
  for (const char* month : {"April", "May"}) {
    auto* item = new QListWidgetItem(month, months);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setSizeHint(QSize(0, 8));
  }
  return months;
}

}  // namespace tarn::test
