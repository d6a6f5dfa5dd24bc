#pragma once
// A form's header (or a master's page, or a totals panel) as a table of
// fields: each a caption and a box bound to a field of the form's dataset,
// with the width of what it holds and the format of its figure. One routine
// makes the boxes and lays them out in the label-and-box columns of
// ScreenLayout, so every header reads the same way: a form lists its fields
// and keeps only its rules and wiring.
//
//   const THeaderField kHeader[] = {
//       {.name = "cmbBook", .caption = "Book", .field = "BookID", .box = TBox::Combo, .width = TWidth::Choice},
//       {.name = "EditBillNo1", .caption = "Bill No.", .field = "BillNo1", .width = TWidth::Number,
//        .maxLength = 16, .upperCase = true},
//       {.name = "lblBalance", .field = "", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
//   };
//   THeaderBoxes boxes = LayOutFields(panel, qMain, kHeader, 3);
//   cmbBook = boxes.Box<TBoundComboBox>("cmbBook");
#include <QLabel>
#include <QWidget>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"
#include "framework/ScreenLayout.h"
#include "platform/DataSet.h"

namespace tarn {

// How wide a box or a grid column is, by what it holds.
enum class TWidth { Auto, Code, Rate, Quantity, Amount, Number, Short, Phone, Gstin, Choice, Name, Line, Date, Description };
// Its width in characters (TBoxChars); 0 for Auto.
int CharsOf(TWidth width);

enum class TBox {
  Edit,       // a text or number box over the field (TDBEdit)
  Combo,      // a choice over the field (TBoundComboBox): fixed choices or a lookup the form fills
  Tick,       // a Yes/No field as a tick (TDBCheckBox)
  Date,       // a date box over the field (TDBDateEdit)
  BlankDate,  // a date box that may hold no date
  Figure,     // a figure the form shows and the user never types (a balance, a stock): shown in its format
  Text,       // a text the form shows (a GSTIN, a state)
  Own,        // a widget the form made itself, handed to the layout by its name
};

// Where a field goes.
enum class TAt {
  Next,    // the next place of the columns
  NewRow,  // the first place of a new row (Across) or the top of the next column (Down)
  Beside,  // right after the box before it, on its line (its caption, if any, before it)
  OwnRow,  // a row of its own under everything placed so far (a group of fields)
};

struct THeaderField {
  const char* name = "";     // the box's object name
  const char* caption = "";  // the label before it; "" leaves the label empty (a second address line)
  const char* field = "";    // the bound field of the dataset; "" for what the form fills itself
  TBox box = TBox::Edit;
  TWidth width = TWidth::Auto;
  TFormat format = kText;
  bool readOnly = false;
  int maxLength = 0;  // a text box's length; 0: the field's size
  bool upperCase = false;
  int span = 1;  // places of the columns the box runs over
  TAt at = TAt::Next;
};

// The boxes LayOutFields made, by name.
class THeaderBoxes {
 public:
  // The box named name, as T; throws std::logic_error when there is none of that type.
  template <class T = QWidget>
  T* Box(const std::string& name) const {
    T* box = qobject_cast<T*>(Find(name));
    if (!box) Missing(name);
    return box;
  }
  // The caption label of a box; null when it has none.
  QLabel* Caption(const std::string& name) const;
  // A Figure box shows value in its field's format.
  void ShowFigure(const std::string& name, double value) const;
  // A box and its caption shown or hidden together.
  void SetShown(const std::string& name, bool shown) const;
  bool Has(const std::string& name) const { return placed_.count(name) > 0; }
  // The boxes that take the keyboard, in the order the fields are declared:
  // the order Tab and Enter go through them.
  const std::vector<QWidget*>& InOrder() const { return order_; }
  // The last of them.
  QWidget* Last() const { return order_.empty() ? nullptr : order_.back(); }

 private:
  friend THeaderBoxes LayOutFields(QWidget*, TDataSet&, std::span<const THeaderField>, int, TFill,
                                   const std::map<std::string, QWidget*>&);
  struct TPlaced {
    QWidget* box = nullptr;
    QLabel* caption = nullptr;
    TFormat format;
  };
  QWidget* Find(const std::string& name) const;
  void Keep(QWidget* box);
  [[noreturn]] static void Missing(const std::string& name);
  std::map<std::string, TPlaced> placed_;
  std::vector<QWidget*> order_;
};

// Makes the fields' boxes in panel (own: the form's own widgets for TBox::Own,
// by name) and lays them out in that many columns of label-and-box pairs;
// the panel is as high as its rows. Tab and Enter go through the boxes in
// the order they are declared. A bound number box shows its field in the
// declared format (the dataset keeps it for every later open).
THeaderBoxes LayOutFields(QWidget* panel, TDataSet& data, std::span<const THeaderField> fields, int columns,
                          TFill fill = TFill::Across, const std::map<std::string, QWidget*>& own = {});

}  // namespace tarn
