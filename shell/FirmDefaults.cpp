#include "shell/FirmDefaults.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "data/DefaultAccounts.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "shell/MainFormState.h"

namespace tarn {

namespace {

using TRow = std::map<std::string, TValue>;

TValue Int(long long v) { return TValue{v}; }


// The first row of a query by column name; empty when there is none.
TRow FirstRow(TConnection& conn, const std::string& sql, const TParams& params) {
  TRow row;
  bool seen = false;
  conn.ForEachRow(sql, params, [&](const auto& names, const auto& values) {
    if (seen) return;
    seen = true;
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = values[i];
  });
  return row;
}

std::string Text(const TRow& row, const std::string& column) {
  auto it = row.find(column);
  return it == row.end() ? std::string() : ValueToString(it->second);
}

bool Is(const TRow& row, const std::string& column, const char* word) { return Text(row, column) == word; }

std::string OrDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

// A folder that cannot be made is not reported: the path is still the firm's.
void MakeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
}

void MakeReportFolder() {
  const std::string yearFolder = AppFolder + "Report/FY" + std::to_string(CurrentFromYear - 2000) +
                                 std::to_string(CurrentToYear - 2000);
  MakeFolder(yearFolder);
  ReportFolder = ReportFolderFor(AppFolder, CurrentFromYear, CurrentToYear, FirmFileName, FirmPAN);
  MakeFolder(ReportFolder);
}

// The firm's (first) row of an option table, made with only FirmID when missing.
TRow FirmOptionRow(TConnection& sys, const std::string& table) {
  const TParams firm{{":FirmID", Int(CurrentFirmID)}};
  const std::string select = "SELECT * FROM " + table + " WHERE FirmID = :FirmID ORDER BY mainID";
  TRow row = FirstRow(sys, select, firm);
  if (row.empty()) {
    sys.Execute("INSERT INTO " + table + " (FirmID) VALUES (:FirmID)", firm);
    row = FirstRow(sys, select, firm);
  }
  return row;
}

TOptionColumn ColumnsOf(const TRow& row) {
  return [&row](const char* column) { return Text(row, column); };
}

void LoadFirm4Options(TConnection& sys) {
  TRow row = FirmOptionRow(sys, "mst_Firm4");
  SetFirm4OptionGlobals(ColumnsOf(row), true);
  // The firm's own stock method until its year's row is read.
  StockMethod = OrDefault(Text(row, "StkMethod"), "None");
  IsAutoRemarkHelp = Is(row, "IsAutoRem", "Yes");
  if (Text(row, "BillTitle_Tax").empty()) {
    sys.Execute(
        "UPDATE mst_Firm4 SET BillTitle_Tax = :Tax, BillTitle_TaxC = :TaxC, BillTitle_BOS = :BOS, "
        "BillTitle_BOSC = :BOSC, BillTitle_CN = :CN, BillTitle_DN = :DN WHERE mainID = :mainID",
        {{":Tax", TValue{std::string("Tax Invoice - Debit Memo")}},
         {":TaxC", TValue{std::string("Tax Invoice - Cash Memo")}},
         {":BOS", TValue{std::string("Bill of Supply - Debit Memo")}},
         {":BOSC", TValue{std::string("Bill of Supply - Cash Memo")}},
         {":CN", TValue{std::string("Sales Return (Credit Note)")}},
         {":DN", TValue{std::string("Purchase Return (Debit Note)")}},
         {":mainID", row["mainID"]}});
  }
}

void LoadFirm5Options(TConnection& sys) {
  TRow row = FirmOptionRow(sys, "mst_Firm5");
  SetFirm5OptionGlobals(ColumnsOf(row));
}

void LoadFreeze(TConnection& data) {
  const TRow row = FirstRow(data, "SELECT IsFreez, Frz_From, Frz_To FROM mst_Setup", {});
  if (Is(row, "IsFreez", "Yes")) {
    FreezeFrom = Text(row, "Frz_From");
    FreezeTo = Text(row, "Frz_To");
  } else {
    FreezeFrom.clear();
    FreezeTo.clear();
  }
}

std::string PayRecEntryStyle(TConnection& data) {
  const TRow row = FirstRow(data, "SELECT cValue FROM trn_Setup WHERE SetupID = 20 ORDER BY rowid", {});
  return Text(row, "cValue");
}

void LoadFirmYearOptions(TConnection& sys) {
  const TParams key{{":FirmID", Int(CurrentFirmID)}, {":FinYearID", Int(CurrentFinYearID)}};
  const char* select = "SELECT * FROM mst_FirmYear WHERE FirmID = :FirmID AND FinYearID = :FinYearID ORDER BY mainID";
  TRow row = FirstRow(sys, select, key);
  if (row.empty()) {
    TParams p = key;
    p[":StkMethod"] = TValue{StockMethod};
    sys.Execute("INSERT INTO mst_FirmYear (FirmID, FinYearID, StkMethod) VALUES (:FirmID, :FinYearID, :StkMethod)",
                p);
    row = FirstRow(sys, select, key);
  }
  SetFirmYearOptionGlobals(ColumnsOf(row));
}

// An item sold at a GST rate pays the composition rate; one without any rate pays none.
void FillCompositionRates(TConnection& data) {
  std::vector<long long> items;
  data.ForEachRow("SELECT mainID FROM mst_Item ORDER BY mainID", {},
                  [&](const auto&, const auto& values) { items.push_back(ValueToInteger(values[0])); });
  for (long long id : items) {
    const TValue taxed =
        data.Scalar("SELECT Count(*) FROM mst_EffItem WHERE ParentID = :ParentID AND GSTRate > 0", {{":ParentID", Int(id)}});
    data.Execute("UPDATE mst_Item SET Com_Rate = :Rate WHERE mainID = :mainID",
                 {{":Rate", TValue{ValueToInteger(taxed) > 0 ? CompositionRate : 0.0}}, {":mainID", Int(id)}});
  }
}

bool GSTDebitNoteVisible(TConnection& data) {
  if (CurrentFromYear < 2019) return true;
  if (CurrentFromYear >= 2021) return false;
  const TValue count = data.Scalar("SELECT Count(*) FROM trn_Adv WHERE Type = 'D' AND FinYearID = :FinYearID",
                                   {{":FinYearID", Int(CurrentFinYearID)}});
  return ValueToInteger(count) > 0;
}

}  // namespace

void SetFirm4OptionGlobals(const TOptionColumn& firm4, bool hideUnlessNo) {
  auto is = [&firm4](const char* column, const char* word) { return firm4(column) == word; };
  HideAccountBalance = hideUnlessNo ? firm4("IsHideBal") != "No" : is("IsHideBal", "Yes");
  IsTCSRequired = is("IsTCS", "Yes");
  IsTCSBillWise = is("TCSPos", "Bill-Wise");
  IsTDSRequired = is("IsTDS", "Yes");
  IsAgentRequired = is("IsAgent", "Yes");
  ReturnCategory = OrDefault(firm4("MQ"), "M");
  ItemWiseAcEffect = OrDefault(firm4("IsItemWiseAc"), "No");
  FirmBusCategory = firm4("BusCategory");
  IsRiceMill = FirmBusCategory == "Rice Mill";
  IsPlywood = FirmBusCategory == "Plywood";
  IsVatOnNonGST = is("IsPP", "Yes");
  IsChallanModule = is("Ch_IsReq", "Yes");
  IsCustomListView = is("ListView", "Custom");
  IsShareModule = is("IsShare", "Yes");
  IsBillToBill = is("IsB2B", "Yes");
}

void SetFirmYearOptionGlobals(const TOptionColumn& firmYear) {
  StockMethod = OrDefault(firmYear("StkMethod"), "None");
  IsPurchaseReturnReduced = firmYear("PR_Red") == "Yes" || CurrentFromYear >= 2019;
}

void SetFirm5OptionGlobals(const TOptionColumn& firm5) { IsSubStockOn = firm5("IsSubStock") == "Yes"; }

void LoadFirmDefaults() {
  auto& connections = MainConnections();
  TConnection& data = connections.Conn_Data;
  TConnection& sys = connections.Conn;
  auto& form = MainFormState();

  MakeReportFolder();

  // Both files change together or not at all: the data-file work runs inside
  // the system file's transaction, so an error in either rolls both back (the
  // seeding only appends, so a later opening completes what is missing).
  // The data file takes its write lock only where it has something to write:
  // a file read through beside the work takes no write before its check
  // passed, and the first screen would wait for that check.
  sys.InTransaction([&] {
    // seed: false where the read of what is due found every default in place
    // (that read has set the accounts' keys already).
    auto work = [&](bool seed) {
      const TValue ois = data.Scalar("SELECT Count(*) FROM trn_OIS");
      form.SetActionVisible("ActTra_OIS", ValueToInteger(ois) > 0);

      if (seed) SeedFirmDefaults(data, CurrentFirmID);

      LoadFirm4Options(sys);
      LoadFirm5Options(sys);

      LoadFreeze(data);
      ShowFirmIDStatus();

      ApplyPayRecMenus(CurrentFromYear, PayRecEntryStyle(data));

      LoadFirmYearOptions(sys);

      if (IsCompositionFirm && ComRateFillPending) {
        FillCompositionRates(data);
      }
    };
    bool writes = false;
    data.Reading([&] {
      writes = FirmDefaultsDue(data, CurrentFirmID) || (IsCompositionFirm && ComRateFillPending);
      if (!writes) work(false);
    });
    if (writes) data.InTransaction([&] { work(true); });
  });
  // The flag belongs to the file just brought forward: once it has been opened
  // no later opening (of it or of another firm's upgraded file) fills the rates again.
  ComRateFillPending = false;

  ApplyFirmMenus();

  form.SetActionVisible("ActTra_GSTDebitNote", GSTDebitNoteVisible(data));

  form.SetActionVisible("ActMas_MarketFee", IsRiceMill);
  form.SetMenuVisible("Rice Mill", IsRiceMill);

  BuildGroupFamilies();

  if (IsRiceMill) FinancialYearBounds(CurrentFromYear, CurrentToYear, true, FirmFYFrom, FinYearStart, FinYearEnd);
  form.Changed();
}

}  // namespace tarn
