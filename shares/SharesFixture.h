#pragma once
// The firm-year of the share tests: the voucher tests' firm 1 in 2024-2025
// with a broker, and helpers that store commodities, their opening lots and
// contract notes as the forms store them.
#include <string>
#include <tuple>
#include <vector>

#include "masters/MastersTestFixture.h"
#include "vouchers/VoucherFixture.h"

namespace tarn::test {

class TSharesFixture : public TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    broker = Account("Zerodha Broking", 42);
  }

 public:
  long long Commodity(const std::string& name) {
    Data().Execute("INSERT INTO mst_oItem (ItemName, Qty, Amt) VALUES (:n, 0, 0)", {{":n", TValue{name}}});
    return Data().LastInsertRowId();
  }
  // An opening lot; the commodity's totals follow.
  void Lot(long long item, const char* date, double qty, double amount) {
    Data().Execute("INSERT INTO mst_oItemOp (ParentID, PDate, Qty, Rate, Amt) VALUES (:p, :d, :q, :r, :a)",
                   {{":p", TValue{item}}, {":d", TValue{std::string(date)}}, {":q", TValue{qty}},
                    {":r", TValue{qty != 0 ? amount / qty : 0}}, {":a", TValue{amount}}});
    Data().Execute("UPDATE mst_oItem SET Qty = Qty + :q, Amt = Amt + :a WHERE mainID = :p",
                   {{":p", TValue{item}}, {":q", TValue{qty}}, {":a", TValue{amount}}});
  }
  struct TLine {
    const char* type;
    long long item;
    double qty, net;
  };
  // A contract note of the broker with its lines' totals as given; the
  // note's due is not worked out here.
  long long Note(const char* date, const std::vector<TLine>& lines, double add1 = 0, double less1 = 0,
                 int audit = 0) {
    Data().Execute(
        "INSERT INTO trn_Share (FinYearID, BillNo, BillDate, PartyID, Add1, Add2, Add3, Less1, Less2, Less3, IsAudit) "
        "VALUES (2024, 'CN', :d, :p, :a, 0, 0, :l, 0, 0, :au)",
        {{":d", TValue{std::string(date)}}, {":p", TValue{broker}}, {":a", TValue{add1}}, {":l", TValue{less1}},
         {":au", TValue{static_cast<long long>(audit)}}});
    const long long id = Data().LastInsertRowId();
    for (const TLine& l : lines)
      Data().Execute(
          "INSERT INTO trn_ShareDtl (ParentID, TypeID, oItemID, Qty, Rate, Amount, Net) VALUES (:p, :t, :i, :q, :r, :n, :n)",
          {{":p", TValue{id}}, {":t", TValue{std::string(l.type)}}, {":i", TValue{l.item}}, {":q", TValue{l.qty}},
           {":r", TValue{l.qty != 0 ? l.net / l.qty : 0}}, {":n", TValue{l.net}}});
    return id;
  }
  long long broker = 0;
};

}  // namespace tarn::test
