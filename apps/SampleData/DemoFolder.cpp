#include "apps/SampleData/DemoFolder.h"

#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

namespace tarn {

const char* const kDemoFirmName = "Demo Traders (sample data)";

namespace {

constexpr const char* kDemoFirmPAN = "AAKFD4321M";

void CloseAll(TMainConnections& c) {
  for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
    if (conn->Connected()) conn->Close();
}

}  // namespace

bool FolderHoldsData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::exists(folder / "TarnBilling.mdf", ec);
}

TDemoFolder MakeDemoFolder(const std::filesystem::path& folder, const QDate& today) {
  if (FolderHoldsData(folder))
    throw EDatabaseError(folder.string() + " holds data already: the demo is made only in a folder without it");
  std::filesystem::create_directories(folder);
  AppFolder = WithTrailingSeparator(folder);
  TMainConnections& c = MainConnections();
  TDemoFolder made;
  try {
    OpenSystemFiles(folder, c);
    // The installation's first firm becomes the demo firm, as the firm master saves it.
    made.firmID = static_cast<int>(ValueToInteger(c.Conn.Scalar("SELECT MIN(FirmID) FROM mst_Firm")));
    made.finYearID = today.month() >= 4 ? today.year() : today.year() - 1;
    const TParams firm = {{":id", TValue{static_cast<long long>(made.firmID)}}};
    c.Conn.InTransaction([&] {
      c.Conn.Execute(
          "INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:y, :y, :to, :text)",
          {{":y", TValue{static_cast<long long>(made.finYearID)}},
           {":to", TValue{static_cast<long long>(made.finYearID + 1)}},
           {":text", TValue{std::to_string(made.finYearID) + "-" + std::to_string(made.finYearID + 1)}}});
      TParams row = firm;
      row[":name"] = TValue{std::string(kDemoFirmName)};
      row[":pan"] = TValue{std::string(kDemoFirmPAN)};
      row[":gstin"] = TValue{SampleGSTIN("24", kDemoFirmPAN)};
      c.Conn.Execute(
          "UPDATE mst_Firm SET FirmName = :name, Address1 = '14, Ring Road Textile Market',"
          " Address2 = 'Near Sahara Darwaja', CityName = 'Surat', PinCode = '395002', StateID = '11', PAN = :pan,"
          " GSTIN = :gstin, PhoneNo = '0261-2345678', MobileNo = '9825000000',"
          " EmailID = 'accounts@demotraders.example', BillTitle = 'Subject to Surat Jurisdiction',"
          " Terms1 = 'Goods once sold will not be taken back.', Terms2 = 'Interest at 18% after the due date.',"
          " Bank1 = 'State Bank of India', Bank2 = 'Ring Road, Surat', Bank3 = '30112233445', Bank4 = 'SBIN0001234',"
          " IsRound = 'Yes', RoundType = 1, IsLess1 = 'Yes', Less1 = 'Discount' WHERE FirmID = :id",
          row);
      // Purchases are rounded off as the sales are.
      c.Conn.Execute("INSERT INTO mst_Firm4 (FirmID, P_IsRound, P_RoundType) VALUES (:id, 'Yes', 1)", firm);
    });
    OpenFirmYearData(folder, made.firmID, made.finYearID, c, ComputerName());
    TSampleFirm sample;
    sample.firmID = made.firmID;
    sample.finYearID = made.finYearID;
    sample.stateID = "11";
    made.year = MakeSampleYear(c.Conn_Data, sample, DemoQuarterSize(made.finYearID));
  } catch (...) {
    CloseAll(c);
    throw;
  }
  CloseAll(c);
  return made;
}

}  // namespace tarn
