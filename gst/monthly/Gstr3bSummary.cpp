/*
 * Turns the GSTR-3B computations of the open year into the print data of the annual register.
 * BuildGstr3bSummary writes the firm's heading, computes and writes one month after another while
 * adding up the total, and writes that total last. The list of Gstr3bSummaryKeys steers the
 * reading of the cells, the adding and the writing, so the three stay in step. Firm, address and
 * year come from global variables, which must be set before the call.
 */
#include "gst/monthly/Gstr3bSummary.h"

#include <QLocale>
#include <QString>

#include <map>

#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "gst/monthly/Gstr3bMonth.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"
#include "printing/PrintDataKeys.h"

namespace tarn {

// The number in a key is not always the number in its cell: 31b_3 reads the cell 31b5, and 4A1_2
// reads 4a14.
const std::vector<TGstr3bSummaryKey>& Gstr3bSummaryKeys() {
  static const std::vector<TGstr3bSummaryKey> keys = {
      {"31a_1", "31a1", false}, {"31a_2", "31a2", false}, {"31a_3", "31a3", false}, {"31a_4", "31a4", false},
      {"31a_5", "31a5", false}, {"31d_1", "31d1", false}, {"31d_2", "31d2", true},  {"31d_3", "31d3", true},
      {"31d_4", "31d4", true},  {"31d_5", "31d5", true},  {"31b_1", "31b1", false}, {"31b_2", "31b2", false},
      {"31b_3", "31b5", false}, {"31c_1", "31c1", false}, {"31e_1", "31e1", false}, {"4A1_1", "4a11", false},
      {"4A1_2", "4a14", false}, {"4A2_1", "4a21", false}, {"4A2_2", "4a24", false}, {"4A3_1", "4a31", false},
      {"4A3_2", "4a32", false}, {"4A3_3", "4a33", false}, {"4A3_4", "4a34", false}, {"4A4_1", "4a41", false},
      {"4A4_2", "4a42", false}, {"4A4_3", "4a43", false}, {"4A4_4", "4a44", false}, {"4A5_1", "4a51", false},
      {"4A5_2", "4a52", false}, {"4A5_3", "4a53", false}, {"4A5_4", "4a54", false}, {"51_1", "5a1", false},
      {"51_2", "5a2", false},   {"52_1", "5b1", false},   {"52_2", "5b2", false}};
  return keys;
}

std::vector<int> MonthsWithUtilization(TConnection& data) {
  std::vector<int> months;
  for (int month : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
    // Rows are counted, so a month with two rows is still listed once.
    const TValue rows = data.Scalar(
        "SELECT COUNT(*) FROM trn_Util WHERE FirmID = :firm AND FinYearID = :year AND iMonth = :month",
        {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
         {":year", TValue{static_cast<long long>(CurrentFinYearID)}}, {":month", TValue{static_cast<long long>(month)}}});
    if (ValueToInteger(rows) > 0) months.push_back(month);
  }
  return months;
}

namespace {

std::string Amount(double v) { return DisplayFigure(v, kMoney, TShownIn::Export); }

// The firm's address on one line: its streets and its city with the pin
// code, what it has of them.
std::string FirmAddressText() {
  std::string text;
  for (const std::string* line : {&FirmAddressLine1, &FirmAddressLine2, &FirmCityLine}) {
    const QString part = QString::fromStdString(*line).trimmed();
    // A line holding just the colon between city and pin code counts as blank, so it leaves no
    // stray comma.
    if (part.isEmpty() || part == ":") continue;
    text += (text.empty() ? "" : ", ") + part.toStdString();
  }
  return text;
}

// values must hold every key of the list, as at() throws on a missing one. n only numbers the
// section's name; SrNo is 1 in each section.
void Section(TPrintDataWriter& out, int n, const std::string& month, const std::map<std::string, double>& values) {
  out.Blank();
  out.Section(TaxSummarySection(n));
  out.Key(key::taxsummary::SrNo, "1");
  out.Key(key::taxsummary::Month, month);
  for (const TGstr3bSummaryKey& k : Gstr3bSummaryKeys()) out.Key(k.key, Amount(values.at(k.key)));
}

}  // namespace

TGstr3bSummary BuildGstr3bSummary(TConnection& data, const std::function<void(int, int)>& progress) {
  TGstr3bSummary summary;
  summary.Months = MonthsWithUtilization(data);
  TPrintDataWriter& out = summary.Data;
  out.Section(TaxMasterSection());
  out.Key(key::taxsummary::FirmName, CurrentFirmName);
  out.Key(key::taxsummary::FirmName2, FirmAddressText());
  out.Key(key::taxsummary::FY, std::to_string(CurrentFromYear) + "-" + std::to_string(CurrentToYear));
  if (!FirmGSTIN.empty()) out.Key(key::taxsummary::GSTIN, "GST No.: " + FirmGSTIN);
  out.Blank();
  std::map<std::string, double> total;
  // Starting every key at zero lets the total be written even when no month has a row.
  for (const TGstr3bSummaryKey& k : Gstr3bSummaryKeys()) total[k.key] = 0;
  int n = 0;
  for (int month : summary.Months) {
    TGstr3bMonth computed(&data);
    if (computed.Compute(month) != TGstr3bMonth::TOutcome::Computed) {
      // Sections of earlier months are already in Data here, so a caller must check Built before
      // using it.
      summary.Refusal = computed.Refusal();
      summary.RefusedMonth = month;
      return summary;
    }
    std::map<std::string, double> values;
    for (const TGstr3bSummaryKey& k : Gstr3bSummaryKeys()) {
      const double v = computed.Cell(k.cell);
      values[k.key] = k.wholeRupees ? RoundHalfUp(v, 0) : v;
      // Adds the unrounded figure: 1234.50 shows as 1235.00 in its month but enters the total as
      // 1234.50.
      total[k.key] += v;
    }
    // The C locale keeps the month names English ("Apr") whatever the user's language.
    Section(out, ++n, QLocale::c().monthName(month, QLocale::ShortFormat).toStdString(), values);
    if (progress) progress(n, static_cast<int>(summary.Months.size()));
  }
  // After four months the total is section 5; without months it is section 1.
  Section(out, n + 1, "TOTAL", total);
  summary.Built = true;
  return summary;
}

}  // namespace tarn
