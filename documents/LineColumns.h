#pragma once
// The columns of the bills' line grids. Each bill declares its columns once,
// as a table of TColumnDef (field, heading, format, width); its rules then
// say, for the bill at hand, which columns show, under what heading, and
// which may be typed. The tax columns every bill carries are declared here
// once and taken into each bill's table.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "documents/SaleLineChain.h"
#include "framework/GridColumns.h"

namespace tarn {

// A declared column as the bill's rules set it.
struct TLineColumn {
  std::string field, caption;
  bool visible = true, editable = true;
};

// The parts of a bill's table one after the other.
std::vector<TColumnDef> JoinColumns(std::initializer_list<std::span<const TColumnDef>> parts);
// Every declared column as declared: shown unless it starts hidden, typable.
std::vector<TLineColumn> LineColumnsOf(std::span<const TColumnDef> declared);
// The column of field, null when the bill declares none.
TLineColumn* FindLineColumn(std::vector<TLineColumn>& columns, const std::string& field);
// A column's say: shown, typable and, unless caption is null, its heading.
// A field the bill does not declare is a fault of the program (std::logic_error).
void SayColumn(std::vector<TLineColumn>& columns, const std::string& field, bool visible, bool editable = true,
               const char* caption = nullptr);
// Shown and heading of field (false, empty when not declared).
bool LineColumnShown(const std::vector<TLineColumn>& columns, const std::string& field);
std::string LineColumnCaption(const std::vector<TLineColumn>& columns, const std::string& field);

// The tax columns after Gross: IGST, CGST, SGST rate and amount, ...
inline constexpr TColumnDef kTaxLineColumns[] = {
    {.field = "IGSTRt", .caption = "IGST Rate", .format = kTaxRate},
    {.field = "IGSTAmt", .caption = "IGST Amount", .format = kMoney},
    {.field = "CGSTRt", .caption = "CGST Rate", .format = kTaxRate},
    {.field = "CGSTAmt", .caption = "CGST Amount", .format = kMoney},
    {.field = "SGSTRt", .caption = "SGST Rate", .format = kTaxRate},
    {.field = "SGSTAmt", .caption = "SGST Amount", .format = kMoney},
};
// ... the cess ...
inline constexpr TColumnDef kCessLineColumns[] = {
    {.field = "CessRt", .caption = "Cess Rate", .format = kTaxRate, .hidden = true},
    {.field = "CessAmt", .caption = "Cess Amount", .format = kMoney, .hidden = true},
};
// ... and, on goods bills, the additional cess and the TCS of the line.
inline constexpr TColumnDef kACessTCSLineColumns[] = {
    {.field = "ACessRt", .caption = "A.Cess Rate", .format = kTaxRate, .hidden = true},
    {.field = "ACessAmt", .caption = "A.Cess Amt.", .format = kMoney, .hidden = true},
    {.field = "TCSRt", .caption = "TCS Rate", .format = kTaxRate, .hidden = true},
    {.field = "TCSAmt", .caption = "TCS Amount", .format = kMoney, .hidden = true},
};

// The tax columns the line chain decided, their amounts typable or not; a
// union territory's UTGST heads the SGST columns. Goods bills head the cess
// amount "Cess Amt.", the others "Cess Amount".
void SayTaxColumns(std::vector<TLineColumn>& columns, const TTaxColumns& tax, bool utState, bool tcsShown,
                   bool amountsEditable, const char* cessAmountCaption = "Cess Amount");

}  // namespace tarn
