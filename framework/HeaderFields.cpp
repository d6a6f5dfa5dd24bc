/*
 * Turns a table of field descriptions into widgets on a panel and keeps them findable by name.
 * LayOutFields gives the dataset its display formats, then makes each box with MakeBox, groups it
 * with the fields declared to stand beside it and hands the group to the column layout. Along the
 * way it records each box in placed_ and those that take Tab in order_, from which the focus chain
 * is built at the end. The resulting THeaderBoxes holds plain pointers to widgets parented to the
 * panel, so it must not be used after the panel is gone.
 */
#include "framework/HeaderFields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>
#include <vector>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/EntryCase.h"
#include "framework/FormKeys.h"

namespace tarn {

// LayOutFields takes 0 as "leave the width alone" wherever it sizes a box itself.
int CharsOf(TWidth width) {
  switch (width) {
    case TWidth::Auto:
      return 0;
    case TWidth::Code:
      return TBoxChars::Code;
    case TWidth::Rate:
      return TBoxChars::Rate;
    case TWidth::Quantity:
      return TBoxChars::Quantity;
    case TWidth::Amount:
      return TBoxChars::Amount;
    case TWidth::Number:
      return TBoxChars::Number;
    case TWidth::Short:
      return TBoxChars::Short;
    case TWidth::Phone:
      return TBoxChars::Phone;
    case TWidth::Gstin:
      return TBoxChars::Gstin;
    case TWidth::Choice:
      return TBoxChars::Choice;
    case TWidth::Name:
    case TWidth::Description:
      return TBoxChars::Name;
    case TWidth::Line:
      return TBoxChars::Line;
    case TWidth::Date:
      return 10;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new width is left out.
  return 0;
}

// Null for an unknown name. Box passes that null through its cast, so an unknown name and a wrong
// type end in the same exception.
QWidget* THeaderBoxes::Find(const std::string& name) const {
  auto it = placed_.find(name);
  return it == placed_.end() ? nullptr : it->second.box;
}

// Never returns, which is why callers may use their iterator straight after the check.
void THeaderBoxes::Missing(const std::string& name) { throw std::logic_error("No header box " + name); }

// Null both for an unknown name and for a box without a caption; use Has to tell them apart.
QLabel* THeaderBoxes::Caption(const std::string& name) const {
  auto it = placed_.find(name);
  return it == placed_.end() ? nullptr : it->second.caption;
}

// Labels take no focus by default and read-only edits are given NoFocus in MakeBox, so both stay
// out of the order. The policy is read once, at layout; changing it later does not alter the
// order.
void THeaderBoxes::Keep(QWidget* box) {
  if (box->focusPolicy() & Qt::TabFocus) order_.push_back(box);
}

// Throws for an unknown name, but a box that is neither a label nor a line edit is left as it is
// without an error.
void THeaderBoxes::ShowFigure(const std::string& name, double value) const {
  auto it = placed_.find(name);
  if (it == placed_.end()) Missing(name);
  const QString text = QString::fromStdString(DisplayFigure(value, it->second.format));
  if (auto* label = qobject_cast<QLabel*>(it->second.box)) label->setText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(it->second.box)) edit->setText(text);
}

void THeaderBoxes::SetShown(const std::string& name, bool shown) const {
  auto it = placed_.find(name);
  if (it == placed_.end()) Missing(name);
  it->second.box->setVisible(shown);
  if (it->second.caption) it->second.caption->setVisible(shown);
}

namespace {

// Makes one box as a child of panel, named after its field entry. Throws when an Own field has no
// widget under its name in own.
QWidget* MakeBox(const THeaderField& f, QWidget* panel, TDataSet& data, const std::map<std::string, QWidget*>& own) {
  QWidget* box = nullptr;
  switch (f.box) {
    case TBox::Edit: {
      auto* edit = new TDBEdit(data, f.field, panel);
      // With 0 the edit keeps whatever length it was constructed with.
      if (f.maxLength > 0) edit->setMaxLength(f.maxLength);
      if (f.upperCase) SetCharCase(edit, TEditCharCase::ecUpperCase);
      edit->setReadOnly(f.readOnly);
      // Also keeps the box out of the Tab order, since Keep looks at this policy.
      if (f.readOnly) edit->setFocusPolicy(Qt::NoFocus);
      box = edit;
      break;
    }
    case TBox::Combo:
      box = new TBoundComboBox(data, f.field, panel);
      break;
    case TBox::Tick:
      box = new TDBCheckBox(data, f.field, panel);
      break;
    case TBox::Date:
    case TBox::BlankDate:
      box = new TDBDateEdit(data, f.field, f.box == TBox::BlankDate, panel);
      break;
    case TBox::Figure:
    case TBox::Text: {
      auto* label = new QLabel(panel);
      if (f.box == TBox::Figure) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      box = label;
      break;
    }
    case TBox::Own: {
      auto it = own.find(f.name);
      if (it == own.end()) throw std::logic_error(std::string("No widget handed for ") + f.name);
      box = it->second;
      // From here the panel owns the form's widget and deletes it with its other children.
      box->setParent(panel);
      break;
    }
  }
  box->setObjectName(f.name);
  // Only the text box uses a read-only state; the other kinds are disabled instead.
  if (f.readOnly && f.box != TBox::Edit) box->setEnabled(false);
  return box;
}

}  // namespace

// Each round of the loop takes one leading field and all the Beside fields right after it. A
// Beside field at the very start has no box before it and is placed like Next. Names should be
// unique: a repeated one replaces the earlier entry in placed_, though both boxes are made.
THeaderBoxes LayOutFields(QWidget* panel, TDataSet& data, std::span<const THeaderField> fields, int columns,
                          TFill fill, const std::map<std::string, QWidget*>& own) {
  THeaderBoxes boxes;
  for (const THeaderField& f : fields)
    if (f.field[0] && f.format.IsNumber()) data.SetDisplayFormat(f.field, PictureOf(f.format));
  TFieldColumns layout(panel, columns, fill);
  for (size_t i = 0; i < fields.size();) {
    const THeaderField& f = fields[i];
    QWidget* box = MakeBox(f, panel, data, own);
    QLabel* caption = BoxCaption(QString::fromUtf8(f.caption), box, panel);
    boxes.placed_[f.name] = {box, caption, f.format};
    boxes.Keep(box);
    // What stands beside the box: each with its caption, if it has one.
    std::vector<QWidget*> beside;
    // With fields A, B and C where only C is Beside, the round for B starts next at 2, takes C and
    // leaves next at 3, where the outer loop goes on.
    size_t next = i + 1;
    for (; next < fields.size() && fields[next].at == TAt::Beside; ++next) {
      const THeaderField& b = fields[next];
      QWidget* w = MakeBox(b, panel, data, own);
      QLabel* c = nullptr;
      if (b.caption[0]) {
        c = BoxCaption(QString::fromUtf8(b.caption), w, panel);
        beside.push_back(c);
      }
      // Sized here because layout.Add below is given only the leading field's width.
      if (int chars = CharsOf(b.width); chars > 0) SetBoxChars(w, chars);
      beside.push_back(w);
      boxes.placed_[b.name] = {w, c, b.format};
      boxes.Keep(w);
    }
    if (f.at == TAt::OwnRow) {
      // A group of fields on a row of its own: its caption, if any, heads it.
      std::vector<QWidget*> row;
      // AddRow takes no width, so the box is sized before it goes in.
      if (int chars = CharsOf(f.width); chars > 0) SetBoxChars(box, chars);
      if (f.caption[0]) {
        // The row's widgets keep to its top: a caption stands level with a one-line box.
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box)) {
          // A label as high as the box, centred vertically, brings its text level with the text in
          // the box.
          caption->setFixedHeight(box->sizeHint().height());
          caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        row.push_back(caption);
      } else {
        delete caption;
        // The label has just been deleted; clearing the pointer keeps Caption and SetShown away
        // from it.
        boxes.placed_[f.name].caption = nullptr;
      }
      row.push_back(box);
      row.insert(row.end(), beside.begin(), beside.end());
      layout.AddRow(row);
    } else {
      // Must come before Add, which fills the place this moves to.
      if (f.at == TAt::NewRow) layout.NewRow();
      layout.Add(caption, box, CharsOf(f.width), f.span, beside);
    }
    i = next;
  }
  // Comes after the loop because the height depends on all the rows.
  FitHeightToContents(panel);
  ChainFocus(boxes.order_);
  return boxes;
}

}  // namespace tarn
