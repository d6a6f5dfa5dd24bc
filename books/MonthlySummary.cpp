#include "books/MonthlySummary.h"

#include <array>

#include "framework/GeneralFunction.h"

namespace tarn {

namespace {

// The summary's columns, grouped by the kind of document.
constexpr TColumnDef kSummaryColumns[] = {
    {.field = "InvNo", .caption = "Module", .hidden = true},
    {.field = "SrNo", .caption = "Sr.", .format = kWhole, .width = TWidth::Code},
    {.field = "StateName", .caption = "Month Name", .width = TWidth::Short},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "InvAmt", .caption = "Bill Amount", .format = kMoney},
};

}  // namespace

int MonthOfYearPosition(int month) { return month >= 4 ? month - 3 : month + 9; }

TMonthlySummary::TMonthlySummary(TConnection& data) : qMain(&data), View("cxGridListDBTableView1"), data_(data) {
  // The work table's columns; it holds no rows of its own, so each refresh starts empty.
  qMain.SetSQL("SELECT * FROM _CmpDtl1 WHERE 0 = 1");
  qMain.SetUpdateMode(TUpdateMode::umMemoryOnly);
  for (const TColumnDef& c : kSummaryColumns) {
    View.Add(c);
    if (c.format.IsNumber()) qMain.SetDisplayFormat(c.field, PictureOf(c.format));
  }
  View.Sum("InvAmt;TValue;IGST;CGST;SGST;Cess");
  View.GroupOn("InvNo");
  View.GroupFooters = true;
  View.Footer = false;
}

void TMonthlySummary::Refresh() {
  struct TKind {
    const char* label;
    const char* table;
    const char* condition;  // the flag or tag bound as :Selector
    const char* selector;
    bool documents;         // bills: taxable value and taxes too
  };
  static const TKind kinds[] = {
      {"1-SALE", "trn_Sale", "Flag", "S", true},   {"2-SRET", "trn_Sale", "Flag", "R", true},
      {"3-SERV", "trn_Srv", nullptr, "", true},    {"4-JOBW", "trn_Job", nullptr, "", true},
      {"5-PURC", "trn_Purc", "Flag", "P", true},   {"6-PRET", "trn_Purc", "Flag", "R", true},
      {"7-PYMT", "trn_PayRec", "Tag", "P", false}, {"8-RCPT", "trn_PayRec", "Tag", "R", false},
  };
  if (qMain.Active()) qMain.Close();
  qMain.SetIndexFieldNames("");
  qMain.Open();
  qMain.DisableControls();
  for (const TKind& k : kinds) {
    // The months that have documents; a month without any gives no row, a kind without any no group.
    struct TMonth {
      bool documents = false;
      double amount = 0, taxable = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
    };
    std::array<TMonth, 13> months{};
    const std::string date = k.documents ? "BillDate" : "PayDate";
    // The data file holds one firm's one year: every document of it counts.
    const std::string sql =
        "SELECT Month(" + date + ") AS M, SUM(Net)" +
        (k.documents ? ", SUM(Gross), SUM(IGST), SUM(CGST), SUM(SGST), SUM(Cess)" : "") + " FROM " + k.table +
        (k.condition ? std::string(" WHERE ") + k.condition + " = :Selector" : std::string()) + " GROUP BY Month(" +
        date + ")";
    TParams params;
    if (k.condition) params[":Selector"] = TValue{std::string(k.selector)};
    data_.ForEachRow(sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
      if (std::holds_alternative<std::monostate>(v[0])) return;  // a document without a date has no month
      const int month = static_cast<int>(ValueToInteger(v[0]));
      if (month < 1 || month > 12) return;
      TMonth& m = months[static_cast<size_t>(month)];
      m.documents = true;
      m.amount = ValueToDouble(v[1]);
      if (k.documents)
        m = {true, m.amount, ValueToDouble(v[2]), ValueToDouble(v[3]), ValueToDouble(v[4]), ValueToDouble(v[5]),
             ValueToDouble(v[6])};
    });
    for (int month = 1; month <= 12; ++month) {
      const TMonth& m = months[static_cast<size_t>(month)];
      if (!m.documents) continue;
      qMain.Append();
      qMain.FieldByName("SrNo").SetAsInteger(MonthOfYearPosition(month));
      qMain.FieldByName("InvNo").SetAsString(k.label);
      qMain.FieldByName("StateName").SetAsString(LongMonthName(month));
      qMain.FieldByName("InvAmt").SetAsFloat(m.amount);
      // Payments and receipts carry their amount alone.
      if (k.documents) {
        qMain.FieldByName("TValue").SetAsFloat(m.taxable);
        qMain.FieldByName("IGST").SetAsFloat(m.igst);
        qMain.FieldByName("CGST").SetAsFloat(m.cgst);
        qMain.FieldByName("SGST").SetAsFloat(m.sgst);
        qMain.FieldByName("Cess").SetAsFloat(m.cess);
      }
      qMain.Post();
    }
  }
  qMain.SetIndexFieldNames("InvNo;SrNo");
  qMain.First();
  qMain.EnableControls();
}

}  // namespace tarn
