#include "books/MonthlySummary.h"

#include "framework/GeneralFunction.h"

namespace tarn {

int MonthOfYearPosition(int month) { return month >= 4 ? month - 3 : month + 9; }

TMonthlySummary::TMonthlySummary(TConnection& data) : qMain(&data), View("cxGridListDBTableView1"), data_(data) {
  // The work table's columns; it holds no rows of its own, so each refresh starts empty.
  qMain.SetSQL("SELECT * FROM _CmpDtl1 WHERE 0 = 1");
  qMain.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qMain.SetDisplayFormat("InvAmt;TValue;IGST;CGST;SGST;Cess", "0.00");
  View.Add("InvNo", "Module", false);
  View.Add("SrNo");
  View.Add("StateName", "Month Name");
  View.Add("TValue", "Taxable Value");
  for (const char* tax : {"IGST", "CGST", "SGST", "Cess"}) View.Add(tax);
  View.Add("InvAmt", "Bill Amount");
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
      qMain.Append();
      qMain.FieldByName("SrNo").SetAsInteger(MonthOfYearPosition(month));
      qMain.FieldByName("InvNo").SetAsString(k.label);
      qMain.FieldByName("StateName").SetAsString(LongMonthName(month));
      qMain.FieldByName("InvAmt").SetAsFloat(ValueToDouble(v[1]));
      if (k.documents) {
        qMain.FieldByName("TValue").SetAsFloat(ValueToDouble(v[2]));
        qMain.FieldByName("IGST").SetAsFloat(ValueToDouble(v[3]));
        qMain.FieldByName("CGST").SetAsFloat(ValueToDouble(v[4]));
        qMain.FieldByName("SGST").SetAsFloat(ValueToDouble(v[5]));
        qMain.FieldByName("Cess").SetAsFloat(ValueToDouble(v[6]));
      }
      qMain.Post();
    });
  }
  qMain.SetIndexFieldNames("InvNo;SrNo");
  qMain.First();
  qMain.EnableControls();
}

}  // namespace tarn
