#include "testsupport/ScreenChecks.h"

#include <QAbstractSpinBox>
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
#include "platform/DataSetModel.h"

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

// A cell's text as the grid shows it (through the column's delegate).
QString CellText(QTableView* grid, int row, int column) {
  const QVariant value = grid->model()->index(row, column).data();
  if (auto* d = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(column)))
    return value.isValid() ? d->displayText(value, QLocale()) : QString();
  return value.toString();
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
  // A statement of two sides keeps each side's fields under its own prefix
  // ("D_Amount", "D_Descr"): a total's caption speaks for the figures of its side.
  auto fieldOf = [&columns](int column) {
    for (const TShownColumn& c : columns)
      if (c.column == column) return c.field;
    return std::string();
  };
  auto sideOf = [&](int column) {
    const std::string field = fieldOf(column);
    const size_t bar = field.find('_');
    return bar == std::string::npos || bar == 0 ? std::string() : field.substr(0, bar + 1);
  };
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

// Every heading of a shown column whole; every figure and date in a cell
// whole; a name or a description cut only in the column that takes the
// grid's spare width when the grid has none left, and then still told from
// the other rows'; the grid opened on its first column.
void WholeViewFaults(QAbstractItemView* view, std::vector<std::string>& faults) {
  QHeaderView* header = HeaderOf(view);
  if (!header || !view->model()) return;
  if (view->horizontalScrollBar()->value() > view->horizontalScrollBar()->minimum())
    faults.push_back(Where(view) + ": opens scrolled, its first column out of sight");
  std::vector<int> columns;
  for (int v = 0; v < header->count(); ++v)
    if (const int c = header->logicalIndex(v); !header->isSectionHidden(c) && header->sectionSize(c) > 0)
      columns.push_back(c);
  if (!header->isHidden())
    for (int c : columns)
      if (header->sectionSizeHint(c) > header->sectionSize(c))
        faults.push_back(Where(view) + " column " + HeadingOf(view, c).toStdString() + ": the heading is cut short");
  const bool noSpare = header->length() >= view->viewport()->width();
  const std::vector<QModelIndex> rows = ShownRows(view);
  for (int c : columns) {
    const std::string place = Where(view) + " column " + HeadingOf(view, c).toStdString();
    std::map<QString, std::pair<QString, int>> shownAs;  // the cut text as it shows: the whole text, its row
    bool reported = false;
    for (size_t r = 0; r < rows.size() && !reported; ++r) {
      const QModelIndex at = rows[r].siblingAtColumn(c);
      const QRect cell = view->visualRect(at);
      QAbstractItemDelegate* delegate = view->itemDelegateForIndex(at);
      if (!cell.isValid() || !delegate) continue;
      const QVariant value = at.data();
      QString text = value.toString();
      if (auto* d = qobject_cast<QStyledItemDelegate*>(delegate)) text = value.isValid() ? d->displayText(value, QLocale()) : QString();
      if (text.trimmed().isEmpty()) continue;
      QStyleOptionViewItem option = ViewOption(view);
      QSize need = delegate->sizeHint(option, at);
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
}

// A total box shows its column's shape (or its own); a zero stands written
// where the column's cells leave it blank.
void TotalBoxFaults(TGridTotals* totals, std::vector<std::string>& faults) {
  for (const auto& [field, box] : totals->Boxes()) {
    const std::string text = box->text().toStdString();
    if (!box->isVisible() || !IsFigureText(box->text())) continue;
    TFormat shape = totals->FormatOf(field);
    std::string first;
    if (shape.picture) {
      first = std::string(shape.picture).substr(0, std::string(shape.picture).find(';'));
      shape.picture = first.c_str();
    }
    if (!IsShapedAs(text, totals->FormatOf(field)) && !IsShapedAs(text, shape))
      faults.push_back(Where(box) + ": the total \"" + text + "\" is not in its column's shape");
  }
}


}  // namespace

std::vector<std::string> ScreenFaults(QWidget* form, std::span<const TTotalRowException> exceptions) {
  std::vector<std::string> faults;
  std::string formClass = form->metaObject()->className();
  if (formClass.rfind("tarn::", 0) == 0) formClass.erase(0, 6);
  for (QTableView* grid : form->findChildren<QTableView*>())
    if (grid->isVisibleTo(form)) GridFaults(grid, formClass, exceptions, faults);
  for (QAbstractItemView* view : form->findChildren<QAbstractItemView*>())
    if (view->isVisibleTo(form) && !PartOfAnother(view, form)) WholeViewFaults(view, faults);
  // A page of boxes shows whole across: its right-hand captions are not out of sight.
  for (QScrollArea* page : form->findChildren<QScrollArea*>())
    if (page->isVisibleTo(form) && page->widget() && page->horizontalScrollBar()->maximum() > 0)
      faults.push_back(Where(page) + ": its page is wider than the window, the right of it out of sight");
  for (TGridTotals* totals : form->findChildren<TGridTotals*>())
    if (totals->isVisibleTo(form)) {
      TotalBoxFaults(totals, faults);
      FooterCaptionFaults(totals, faults);
    }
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
  }
  return faults;
}

}  // namespace tarn::test
