#pragma once
// The reconciliation's month: the return's own B2B invoices written straight
// into its table, the portal's invoices into D2_B2B, each with its rate
// lines, all of firm 1, May 2019 unless a test moves the period.
#include <QAbstractItemModel>
#include <QTableView>

#include <array>
#include <string>
#include <vector>

#include "gst/monthly/Gstr2Compare.h"
#include "gst/monthly/Gstr2Fixture.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// Suppliers: Gujarat (state list position 11, "24-Gujarat") and Maharashtra (19, "27-Maharashtra").
inline constexpr const char* kMills = "24AAACG1111A1Z1";
inline constexpr const char* kPune = "27AAACP2222B1Z2";
inline constexpr const char* kKarnataka = "29AAACZ9999Z1Z9";
inline constexpr const char* kDelhi = "07AAACD7777D1Z7";

// A rate line: rate, taxable value, IGST, CGST, SGST, cess.
using TRateOf = std::array<double, 6>;

// A grid's shown rows, cells joined by "|", the mark column as "v" (tick) or "x" (cross).
inline std::string GridText(QTableView* grid) {
  std::string out;
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    std::string row;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      const QVariant mark = m->index(r, c).data(Qt::AccessibleTextRole);
      const std::string cell = mark.isValid() ? (mark.toString() == "Matched" ? "v" : "x")
                                              : m->index(r, c).data().toString().toStdString();
      row += (row.empty() ? "" : "|") + cell;
    }
    out += (out.empty() ? "" : "\n") + row;
  }
  return out;
}

class TGstr2CompareFixture : public TGstr2Fixture {
 protected:
  void SetUp() override {
    TGstr2Fixture::SetUp();
    gstr2.Period = May();
  }
  // An own invoice of the return; its PK.
  int Own(const char* gstin, const char* number, const QDate& date, double amount, const std::vector<TRateOf>& rates = {},
          const char* itcType = "Inputs", const char* state = "11") {
    TGstr2Invoice m;
    m.GSTIN = gstin;
    m.InvNo = number;
    m.InvDate = date;
    m.InvAmt = amount;
    m.StateID = state;
    m.InvType = "R";
    m.ITCType = itcType;
    const int pk = gstr2.Sections.B2BR.Add(std::move(m)).PK;
    for (const TRateOf& r : rates) {
      TGstr2Rate& line = gstr2.Sections.B2BR.AddRate(pk, r[0]);
      line.Value = r[1], line.IGST = r[2], line.CGST = r[3], line.SGST = r[4], line.Cess = r[5];
    }
    return pk;
  }
  // A portal invoice of the period's month (or of another month, 1-12, or firm); its mainID.
  int Portal(const char* gstin, const char* number, const QDate& date, double amount,
             const std::vector<TRateOf>& rates = {}, const char* status = "", long long link = 0, int month = 0,
             int firm = 1, const char* state = "11") {
    const TGstr2Period& p = gstr2.Period;
    const long long id = Row("D2_B2B", {{"FirmID", V(firm)}, {"FinYearID", V(p.FinYearID)},
                                        {"iMonth", V(month ? month : p.PeriodNo)}, {"iYear", V(p.PeriodYear)},
                                        {"GSTIN", V(gstin)}, {"InvNo", V(number)},
                                        {"InvDt", TValue{date.toString("yyyy-MM-dd").toStdString()}},
                                        {"InvAmt", V(amount)}, {"StateID", V(state)}, {"IsRCharge", V("No")},
                                        {"InvTypeID", V("01")}, {"CFS", V("Y")}, {"ChkSum", V("sum")},
                                        {"IsStatus", V(status)}, {"LinkID", V(static_cast<int>(link))}});
    for (const TRateOf& r : rates)
      Row("D2_B2BDtl", {{"ParentID", V(id)}, {"Rate", V(r[0])}, {"TValue", V(r[1])}, {"IGST", V(r[2])},
                        {"CGST", V(r[3])}, {"SGST", V(r[4])}, {"Cess", V(r[5])}, {"ElgTypeID", V("IP")},
                        {"ITC_IGST", V(r[2])}, {"ITC_CGST", V(r[3])}, {"ITC_SGST", V(r[4])}, {"ITC_Cess", V(r[5])}});
    return static_cast<int>(id);
  }
  static QDate D(int day, int month = 5) { return QDate(2019, month, day); }
  // The stored state of the portal's invoices: "number:LinkID:IsStatus", by mainID.
  std::string PortalStates() {
    return RowsText(Data(), "SELECT InvNo, LinkID, IFNULL(IsStatus, '') FROM D2_B2B ORDER BY mainID");
  }
  // The return's own invoices' states: "number:PortalLinkID:Status; ...".
  std::string OwnStates() const {
    std::string out;
    for (const TGstr2Invoice& m : gstr2.Sections.B2BR.rows)
      out += (out.empty() ? "" : "; ") + m.InvNo + "|" + std::to_string(m.PortalLinkID) + "|" + m.Status;
    return out;
  }
  TGstr2Return gstr2;
};

}  // namespace tarn::test
