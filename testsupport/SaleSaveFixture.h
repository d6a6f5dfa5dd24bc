#pragma once
// A sale bill typed and saved as the sale form saves it, without the form:
// the new bill's defaults, the invoice type and party, the number the save
// proposes, the lines, the bill's totals and the save's one write (which
// refuses a duplicate number). Header only: include it from tests whose
// library links tarn_documents.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "framework/MasterRecordRules.h"
#include "platform/Errors.h"
#include "platform/Query.h"

namespace tarn::test {

struct TSaleToSave {
  TSaleNewBill bill;  // flag "S", firm, year, date, book and the firm's state
  std::string invType;
  long long party = 0;
  // Types the lines into the line dataset (each line appended and posted).
  std::function<void(TQuery& lines)> typeLines;
  TBillTotalsOptions totals;
  // Further header fields, set after the totals.
  std::vector<std::pair<std::string, TValue>> header;
};

// The saved bill's mainID and printed number.
inline std::pair<long long, std::string> SaveSale(TConnection& data, const TSaleToSave& s) {
  TQuery main(&data), detail(&data);
  SetSaleMainSQL(main);
  main.SetParam("mainID", TValue{0LL});
  SetSaleDetailSQL(detail);
  detail.SetUpdateMode(TUpdateMode::umBatch);
  detail.SetParam("ParentID", TValue{});
  TSaleBillSave save(s.bill.flag, main);
  main.OnNewRecord = [&](TDataSet& ds) { SetSaleNewBillDefaults(ds, s.bill); };
  main.BeforePost = [&](TDataSet&) {
    if (!save.NumberRefusal().empty()) throw EAbort();
  };
  main.AfterPost = [&](TDataSet& ds) { PostDetailBatch(detail, ds.FieldByName("mainID").Value()); };
  main.Open();
  detail.Open();
  main.Append();
  main.FieldByName("InvTypeID").SetAsString(s.invType);
  main.FieldByName("PartyID").SetAsInteger(s.party);
  save.ProposeNumber();
  s.typeLines(detail);
  WriteBillTotals(main, CalcBillTotals(detail, s.totals));
  for (const auto& [name, value] : s.header) main.FieldByName(name).SetValue(value);
  save.Write(data, {&main, &detail}, [&] { main.Post(); });
  return {main.FieldByName("mainID").AsInteger(), main.FieldByName("BillNo1").AsString()};
}

}  // namespace tarn::test
