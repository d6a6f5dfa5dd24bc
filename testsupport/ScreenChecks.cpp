#include "testsupport/ScreenChecks.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTableView>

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

namespace {

std::string Where(QWidget* w) {
  std::string name = w->objectName().toStdString();
  return name.empty() ? w->metaObject()->className() : name;
}

bool IsFigureText(const QString& text) {
  static const QRegularExpression figure(R"(^-?[\d,]+(\.\d+)?( Dr| Cr|%| %)?$)");
  return figure.match(text.trimmed()).hasMatch();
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

void GridFaults(QTableView* grid, std::vector<std::string>& faults) {
  auto* model = qobject_cast<TDataSetModel*>(grid->model());
  for (const TShownColumn& c : ShownColumns(grid)) {
    const std::string place = Where(grid) + " column " + (c.caption.empty() ? c.field : c.caption);
    if (LooksLikeFieldName(c.caption)) faults.push_back(place + ": the heading is a field name");
    if (!model || !model->DataSet().Active()) continue;
    TField& field = model->DataSet().Fields(static_cast<size_t>(c.column));
    if (field.DataType() != TFieldType::ftFloat) continue;
    if (c.caption.empty()) faults.push_back(place + ": figures without a heading");
    if (c.declared && c.format.IsNumber()) {
      const int rows = std::min(model->rowCount(), 50);
      for (int r = 0; r < rows; ++r) {
        const std::string text = model->index(r, c.column).data().toString().toStdString();
        if (!text.empty() && !IsShapedAs(text, c.format)) {
          faults.push_back(place + ": \"" + text + "\" is not in the column's shape");
          break;
        }
      }
    } else if (field.DisplayFormat().empty()) {
      faults.push_back(place + ": figures shown without a format");
    }
  }
}

}  // namespace

std::vector<std::string> ScreenFaults(QWidget* form) {
  std::vector<std::string> faults;
  for (QTableView* grid : form->findChildren<QTableView*>())
    if (grid->isVisibleTo(form)) GridFaults(grid, faults);
  const QList<QLabel*> labels = form->findChildren<QLabel*>();
  for (QLabel* l : labels)
    if (l->isVisibleTo(form) && !PartOfAnother(l, form) && CaptionCut(l))
      faults.push_back(Where(l) + ": the caption \"" + l->text().toStdString() + "\" is cut short");
  for (QLabel* l : labels) {
    if (!l->isVisibleTo(form) || PartOfAnother(l, form) || !IsFigureText(l->text())) continue;
    if (!HasCaption(l, labels, form)) faults.push_back(Where(l) + ": the figure \"" + l->text().toStdString() + "\" has no caption");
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
    } else if (!buddied(box)) {
      faults.push_back(Where(box) + ": a box without a caption");
    }
  }
  return faults;
}

}  // namespace tarn::test
