#include "testsupport/ScreenChecks.h"

#include <QAbstractSpinBox>
#include <QStyledItemDelegate>

#include <cmath>
#include <optional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTableView>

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
  std::vector<int> figures, texts;
  for (const TShownColumn& c : columns) (c.format.IsNumber() ? figures : texts).push_back(c.column);
  auto* dataModel = qobject_cast<TDataSetModel*>(model);
  if (dataModel && dataModel->DataSet().Active()) {
    figures.clear();
    texts.clear();
    for (const TShownColumn& c : columns) {
      const bool real = dataModel->DataSet().Fields(static_cast<size_t>(c.column)).DataType() == TFieldType::ftFloat;
      (real ? figures : texts).push_back(c.column);
    }
  }
  std::vector<bool> total(static_cast<size_t>(rows), false);
  std::vector<QString> caption(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c : texts) {
      const QString text = CellText(grid, r, c);
      if (IsTotalCaption(text)) {
        total[static_cast<size_t>(r)] = true;
        caption[static_cast<size_t>(r)] = text.trimmed();
        break;
      }
    }
  for (int r = 0; r < rows; ++r) {
    if (!total[static_cast<size_t>(r)]) continue;
    const std::string rowCaption = caption[static_cast<size_t>(r)].toStdString();
    const bool excepted = std::any_of(exceptions.begin(), exceptions.end(), [&](const TTotalRowException& e) {
      return form == e.form && grid->objectName().toStdString() == e.grid && rowCaption == e.caption;
    });
    if (excepted) continue;
    for (int c : figures) {
      const std::optional<double> shown = ShownNumber(CellText(grid, r, c));
      if (!shown || CellText(grid, r, c).trimmed().isEmpty()) continue;
      long double block = 0, others = 0, totals = 0;
      bool blockOpen = true;
      for (int above = r - 1; above >= 0; --above) {
        const std::optional<double> v = ShownNumber(CellText(grid, above, c));
        if (!v) continue;
        if (total[static_cast<size_t>(above)]) {
          totals += *v;
          blockOpen = false;
        } else {
          others += *v;
          if (blockOpen) block += *v;
        }
      }
      auto same = [&](long double sum) { return std::fabs(static_cast<double>(sum) - *shown) < 0.0005; };
      if (same(block) || same(others) || same(totals)) continue;
      const std::string heading = model->headerData(c, Qt::Horizontal).toString().toStdString();
      faults.push_back(Where(grid) + " row \"" + rowCaption + "\" column " + heading + ": \"" +
                       CellText(grid, r, c).toStdString() + "\" is not the sum of the rows above it as shown (" +
                       DisplayFigure(static_cast<double>(block), kPlain) + " since the total before it)");
      break;
    }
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
  for (TGridTotals* totals : form->findChildren<TGridTotals*>())
    if (totals->isVisibleTo(form)) TotalBoxFaults(totals, faults);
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
