#pragma once
// A composition firm in Gujarat (state-list position 11) and one of its
// years, with the report folder the returns write into, items with their
// composition rates and sale bills of lines (item, net amount).
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/GlobalVarUnit.h"
#include "framework/ReturnWorkbooks.h"
#include "gst/monthly/MonthlyFixture.h"

namespace tarn::test {

class TCompositionFixture : public TMonthlyFixture {
 protected:
  void OpenYear(int fromYear) {
    ClearVouchers();
    UseYear(fromYear);
    FirmGSTIN = "24aaaft1234c1z2";  // the returns write it upper-cased
    FirmStateID = "11";
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
  }
  void TearDown() override {
    FirmGSTIN.clear();
    FirmStateID.clear();
    ReportFolder.clear();
    TMonthlyFixture::TearDown();
  }
  int Item(const char* name, double comRate) {
    return static_cast<int>(Row("mst_Item", {{"ItemName", V(name)}, {"FirmID", V(1)}, {"Com_Rate", V(comRate)}}));
  }
  long long SaleBill(const char* date, const char* mode, const char* flag,
                     std::initializer_list<std::pair<int, double>> lines) {
    const long long bill = Doc("trn_Sale", {{"BillDate", V(date)}, {"EntryMode", V(mode)}, {"Flag", V(flag)}});
    for (const auto& [item, net] : lines)
      Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(item)}, {"Net", V(net)}});
    return bill;
  }
  // The program folder's Template with the template written into it.
  void WriteTemplateFile(const char* name, const std::vector<TTemplateSheet>& sheets) {
    std::filesystem::create_directories(dir / "Template");
    WriteTemplate(dir / "Template" / name, sheets);
  }
};

}  // namespace tarn::test
