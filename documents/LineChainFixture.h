#pragma once
// The line chain's test fixture: the lines of a bill table in memory, a chain
// on them and a new line typed field by field, as the grid types it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/SaleLineChain.h"
#include "platform/Query.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

class LineChainFixture : public TFirmYearFixture {
 protected:
  using TFieldValues = std::vector<std::pair<std::string, double>>;

  // The lines of table (trn_SaleDetail, trn_PurcDetail), kept until the bill is saved.
  void OpenLines(const std::string& table) {
    qDetail = std::make_unique<TQuery>(&Data(), "SELECT * FROM " + table);
    qDetail->SetUpdateMode(TUpdateMode::umBatch);
    qDetail->Open();
  }
  void TearDown() override {
    chain.reset();
    qDetail.reset();
    TFirmYearFixture::TearDown();
  }
  // A GST-mode bill of invType dated inside the open year.
  static TSaleLineContext GSTModeBill(const std::string& invType) {
    TSaleLineContext c;
    c.TaxMode = "GST";
    c.EntryMode = "G";
    c.InvType = invType;
    c.BillDate = QDate(2024, 6, 15);
    return c;
  }
  // The chain installed for context, its tax columns shown, one new line.
  void Start(const TSaleLineContext& context) {
    chain = std::make_unique<TSaleLineChain>(*qDetail, context);
    chain->Install();
    chain->ShowTaxColumns();
    qDetail->Append();
  }
  void Run(const TFieldValues& steps) {
    for (const auto& [field, value] : steps) (*qDetail)[field].SetAsFloat(value);
  }
  double V(const std::string& field) { return (*qDetail)[field].AsFloat(); }

  std::unique_ptr<TQuery> qDetail;
  std::unique_ptr<TSaleLineChain> chain;
};

}  // namespace tarn::test
