/*
 * Turns a bill's table of declared columns into a list its rules can change, and applies those
 * rules to it. LineColumnsOf makes the list, SayColumn and SayTaxColumns set what shows, what may
 * be typed and the headings, and LineColumnShown and LineColumnCaption read the result back. The
 * list belongs to the caller; nothing is kept here between calls.
 */
#include "documents/LineColumns.h"

#include <stdexcept>

#include "platform/DataSet.h"

namespace tarn {

std::vector<TColumnDef> JoinColumns(std::initializer_list<std::span<const TColumnDef>> parts) {
  std::vector<TColumnDef> all;
  for (std::span<const TColumnDef> part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<TLineColumn> LineColumnsOf(std::span<const TColumnDef> declared) {
  std::vector<TLineColumn> columns;
  columns.reserve(declared.size());
  for (const TColumnDef& c : declared) columns.push_back({c.field, c.caption, !c.hidden, true});
  return columns;
}

// The pointer leads into the caller's vector, so it holds only until columns are added or removed.
TLineColumn* FindLineColumn(std::vector<TLineColumn>& columns, const std::string& field) {
  for (TLineColumn& c : columns)
    if (CompareTextNoCase(c.field, field) == 0) return &c;
  return nullptr;
}

void SayColumn(std::vector<TLineColumn>& columns, const std::string& field, bool visible, bool editable,
               const char* caption) {
  TLineColumn* c = FindLineColumn(columns, field);
  if (!c) throw std::logic_error("No line column " + field);
  c->visible = visible;
  c->editable = editable;
  if (caption) c->caption = caption;
}

bool LineColumnShown(const std::vector<TLineColumn>& columns, const std::string& field) {
  for (const TLineColumn& c : columns)
    if (c.field == field) return c.visible;
  return false;
}

std::string LineColumnCaption(const std::vector<TLineColumn>& columns, const std::string& field) {
  for (const TLineColumn& c : columns)
    if (c.field == field) return c.caption;
  return {};
}

void SayTaxColumns(std::vector<TLineColumn>& columns, const TTaxColumns& tax, bool utState, bool tcsShown,
                   bool amountsEditable, const char* cessAmountCaption) {
  // A union territory keeps its UTGST in the SGST columns.
  auto ut = [utState](std::string caption) {
    // Only a heading that begins with SGST changes: "SGST Rate" becomes "UTGST Rate", any other
    // text stays as it is.
    if (utState && caption.rfind("SGST", 0) == 0) caption.replace(0, 4, "UTGST");
    return caption;
  };
  auto say = [&columns](const char* field, bool visible, bool editable, const std::string& caption) {
    SayColumn(columns, field, visible, editable, caption.c_str());
  };
  say("IGSTRt", tax.IGST, tax.RatesEditable, tax.IGSTRateCaption);
  say("IGSTAmt", tax.IGST, amountsEditable, tax.IGSTAmtCaption);
  say("CGSTRt", tax.CGST, tax.RatesEditable, tax.CGSTRateCaption);
  say("CGSTAmt", tax.CGST, amountsEditable, tax.CGSTAmtCaption);
  say("SGSTRt", tax.SGST, tax.RatesEditable, ut(tax.SGSTRateCaption));
  say("SGSTAmt", tax.SGST, amountsEditable, ut(tax.SGSTAmtCaption));
  // The cess amount takes no typing even when amountsEditable is true, while its rate can be typed
  // whatever RatesEditable says.
  say("CessRt", tax.Cess, true, "Cess Rate");
  say("CessAmt", tax.Cess, false, cessAmountCaption);
  // Bills of services carry neither the additional cess nor a line's TCS.
  if (!FindLineColumn(columns, "TCSAmt")) return;
  // TCSAmt answers for all four columns, as kACessTCSLineColumns declares them together. Without
  // the return above, SayColumn would throw on a bill that lacks them.
  say("ACessRt", tax.ACess, true, "A.Cess Rate");
  say("ACessAmt", tax.ACess, false, "A.Cess Amt.");
  say("TCSRt", tcsShown, true, "TCS Rate");
  say("TCSAmt", tcsShown, amountsEditable, "TCS Amount");
}

}  // namespace tarn
