#pragma once
// The GSTR-1 tests' firm: firm 1 of Gujarat ("11") with a GSTIN, filing
// monthly, the year 2024-2025 open, the report folder in the scratch folder;
// helpers that write section rows as the import does and show a form.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "gst/sales/Gstr1Period.h"
#include "gst/sales/Gstr1Sections.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

// Base: the firm-year fixture the GSTR-1 firm is set up on (one with the sale
// form's parties and goods, for a return typed in the form).
template <class Base = TFirmYearFixture>
class Gstr1FixtureOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    CurrentFirmName = "Shree Traders";
    FirmGSTIN = "24ABCDE1234F1Z6";
    FirmStateID = "11";
    ReturnCategory = "M";
    ReportFolder = (this->dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
  }
  void TearDown() override {
    ClearFormRunners();
    ReportFolder.clear();
    Base::TearDown();
  }
  static TGstr1Period Month(int month, int firmID = 1) {
    TGstr1Period p;
    p.FirmID = firmID;
    p.FinYearID = 2024;
    p.FromYear = 2024;
    p.ToYear = 2025;
    p.FilingMode = "M";
    p.PeriodNo = month;
    p.PeriodYear = month <= 3 ? 2025 : 2024;
    p.FromDate = QDate(p.PeriodYear, month, 1);
    p.ToDate = p.FromDate.addMonths(1).addDays(-1);
    return p;
  }
  // The month as the return names it in its files ("June").
  static TGstr1Period NamedMonth(int month) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    TGstr1Period p = Month(month);
    p.PeriodText = names[month - 1];
    return p;
  }
  // A row of a section table in the period, with columns given as "name", value.
  long long AddRow(const std::string& table, const TGstr1Period& p,
                   const std::vector<std::pair<std::string, TValue>>& columns) {
    std::vector<std::pair<std::string, TValue>> all = {{"FirmID", TValue{static_cast<long long>(p.FirmID)}},
                                                       {"FinYearID", TValue{static_cast<long long>(p.FinYearID)}},
                                                       {"iMonth", TValue{static_cast<long long>(p.PeriodNo)}},
                                                       {"iYear", TValue{static_cast<long long>(p.PeriodYear)}}};
    all.insert(all.end(), columns.begin(), columns.end());
    return Insert(table, all);
  }
  long long Insert(const std::string& table, const std::vector<std::pair<std::string, TValue>>& columns) {
    return InsertRow(this->Data(), table, columns);
  }
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  long long Count(const std::string& sql) { return ValueToInteger(this->Data().Scalar(sql)); }
};
using Gstr1Fixture = Gstr1FixtureOn<>;

inline TValue T(const std::string& s) { return TValue{s}; }
inline TValue N(double d) { return TValue{d}; }
inline TValue I(long long i) { return TValue{i}; }

}  // namespace tarn::test
