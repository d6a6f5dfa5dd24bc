/*
 * Builds the month picker at the top of a screen and hands a grid its declared columns. An entry
 * of the box carries its month as data, 0 for the whole year and 1 to 12 for the months, so the
 * choice is to be read from that data and not from the entry's position.
 */
#include "gst/monthly/SelfBillScreen.h"

#include <algorithm>

#include "framework/DisplayFormat.h"
#include "framework/HeaderFields.h"

namespace tarn {

namespace {

// The month names as these screens have always shown them.
constexpr const char* kMonthNames[] = {"Janurary", "February", "March",     "April",   "May",      "June",
                                       "July",     "August",   "September", "October", "November", "December"};

constexpr THeaderField kMonthBar[] = {
    {.name = "CmbMonth", .caption = "Month of", .box = TBox::Own, .width = TWidth::Choice},
};

}  // namespace

TMonthTop LayOutMonthTop(QWidget* panel, TDataSet& data, bool wholeYear, int chosen) {
  TMonthTop top;
  top.body = new QVBoxLayout(panel);
  top.body->setContentsMargins(4, 4, 4, 4);
  top.row = new QHBoxLayout;
  top.body->addLayout(top.row);
  auto* bar = new QWidget(panel);
  top.month = new QComboBox(bar);
  top.month->setObjectName("CmbMonth");
  if (wholeYear) top.month->addItem("All Month", 0);
  // March sits at index 2 without the whole-year entry and at index 3 with it, but its data is 3
  // either way.
  for (int m = 1; m <= 12; ++m) top.month->addItem(kMonthNames[m - 1], m);
  // A month the box does not hold leaves it on its first entry.
  top.month->setCurrentIndex(std::max(0, top.month->findData(chosen)));
  LayOutFields(bar, data, kMonthBar, 1, TFill::Across, {{"CmbMonth", top.month}});
  top.row->addWidget(bar);
  return top;
}

void DeclareColumns(TGridView& view, TDataSet& data, std::span<const TColumnDef> columns) {
  for (const TColumnDef& c : columns) {
    view.Add(c);
    // A column that is no number leaves its field's display format untouched.
    if (c.format.IsNumber()) data.SetDisplayFormat(c.field, PictureOf(c.format));
  }
}

}  // namespace tarn
