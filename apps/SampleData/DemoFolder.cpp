/*
 * Builds a program folder in two separate steps: links to the built programs and shipped folders,
 * then the databases of the demo firm. PrepareDemoFolder runs the first step on every call and the
 * second only where no system file is found. The second step works through process-wide state,
 * AppFolder and the shared connections, so two runs must not overlap. Its order matters: the
 * system file is opened, the firm and its year are written there, the firm's year data is opened,
 * and the sample documents then go into Conn_Data.
 */
#include "apps/SampleData/DemoFolder.h"

#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tarn {

// The demo maker is this system's own: its firm, and its refusals below, are no part of the program's screens.
const char* const kDemoFirmName = "Demo Traders (sample data)";

namespace fs = std::filesystem;

namespace {

// Goes both into the firm's PAN column and into SampleGSTIN, so that the two numbers agree.
constexpr const char* kDemoFirmPAN = "AAKFD4321M";

// Skips connections that are not open, so it can follow a failure at any point of the opening.
void CloseAll(TMainConnections& c) {
  for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
    if (conn->Connected()) conn->Close();
}

}  // namespace

// The file's presence alone decides; it is not opened or checked.
bool FolderHoldsData(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / "TarnBilling.mdf", ec);
}

// Each name is looked up under the build folder and written under the same name in the demo
// folder.
const std::vector<std::string>& ShippedFiles() {
  static const std::vector<std::string> files = {ExecutableName("TarnBilling"), ExecutableName("TarnRep"),
                                                 ExecutableName("Quarrow"), "Layouts", "Template", "TXM"};
  return files;
}

void RefreshShippedFiles(const fs::path& programs, const fs::path& folder) {
  // Comes before the comparison below, which needs both paths to exist.
  fs::create_directories(folder);
  std::error_code ec;
  // The demo's links would replace the programs themselves.
  if (fs::equivalent(programs, folder, ec))
    throw EDatabaseError(folder.string() + " is the programs' own folder: the demo is made in a folder of its own");
  for (const std::string& name : ShippedFiles()) {
    // A relative symlink target is resolved from the link's own folder, not the working directory,
    // so the source is made absolute.
    const fs::path from = fs::absolute(programs / name), to = folder / name;
    // A demo without its programs would not start.
    if (!fs::exists(from, ec)) throw EDatabaseError(from.string() + " is missing: build the programs first");
    // Making a link fails where the name is taken, so the old entry goes first; a name that is
    // absent is no error.
    fs::remove_all(to);  // a link goes, never what it points to
    if (fs::is_directory(from)) {
      fs::create_directory_symlink(from, to);
      continue;
    }
    // The error code keeps a refused link from throwing, so the copy can be tried; a failed copy
    // does throw.
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to);
  }
}

std::string DemoMonthsText(const TSampleSize& size) {
  return LongMonthName(size.from.month()) + " " + std::to_string(size.from.year()) + " to " +
         LongMonthName(size.to.month()) + " " + std::to_string(size.to.year());
}

TDemoFolder PrepareDemoFolder(const fs::path& programs, const fs::path& folder, const QDate& today) {
  RefreshShippedFiles(programs, folder);
  // The empty result has made == false, which is how the caller learns that no data was written.
  if (FolderHoldsData(folder)) return {};
  return MakeDemoFolder(folder, today);
}

TDemoFolder MakeDemoFolder(const fs::path& folder, const QDate& today) {
  // A firm's own data is never written over by the demo.
  if (FolderHoldsData(folder))
    throw EDatabaseError(folder.string() + " holds data already: the demo is made only in a folder without it");
  fs::create_directories(folder);
  AppFolder = WithTrailingSeparator(folder);
  TMainConnections& c = MainConnections();
  TDemoFolder made;
  made.made = true;
  made.size = DemoYearSize(today);
  try {
    OpenSystemFiles(folder, c);
    // The installation's first firm becomes the demo firm, as the firm master saves it.
    made.firmID = static_cast<int>(ValueToInteger(c.Conn.Scalar("SELECT MIN(FirmID) FROM mst_Firm")));
    // A financial year is keyed by the calendar year it starts in: documents from 1 April 2026
    // give 2026, stored with ToYear 2027 and the text "2026-2027".
    made.finYearID = made.size.from.year();
    const TParams firm = {{":id", TValue{static_cast<long long>(made.firmID)}},
                          {":y", TValue{static_cast<long long>(made.finYearID)}}};
    // The year, the firm and its settings are written together or not at all.
    c.Conn.InTransaction([&] {
      c.Conn.Execute(
          "INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:y, :y, :to, :text)",
          {{":y", TValue{static_cast<long long>(made.finYearID)}},
           {":to", TValue{static_cast<long long>(made.finYearID + 1)}},
           {":text", TValue{std::to_string(made.finYearID) + "-" + std::to_string(made.finYearID + 1)}}});
      TParams row = firm;
      row[":name"] = TValue{std::string(kDemoFirmName)};
      row[":pan"] = TValue{std::string(kDemoFirmPAN)};
      // "24" is Gujarat's GST state code, while StateID '11' below is the database's own key for
      // that state; change them together.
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
      // Purchases are rounded off as the sales are; the stock is valued first in first out.
      c.Conn.Execute("INSERT INTO mst_Firm4 (FirmID, P_IsRound, P_RoundType, StkMethod) VALUES (:id, 'Yes', 1, 'FIFO')",
                     firm);
      c.Conn.Execute("INSERT INTO mst_FirmYear (FirmID, FinYearID, StkMethod) VALUES (:id, :y, 'FIFO')", firm);
    });
    OpenFirmYearData(folder, made.firmID, made.finYearID, c, ComputerName());
    TSampleFirm sample;
    sample.firmID = made.firmID;
    sample.finYearID = made.finYearID;
    // Must match the StateID written to mst_Firm above.
    sample.stateID = "11";
    made.year = MakeSampleYear(c.Conn_Data, sample, made.size);
    // The user's contact details, as the first start keeps them: it asks for none.
    TIniFile product(ProgramPath(AppFolder, "Product.key"));
    product.WriteString("UserInfo", "Name", "Demo Traders");
    product.WriteString("UserInfo", "Mobile", "9825000000");
    product.WriteString("UserInfo", "Email", "accounts@demotraders.example");
  } catch (...) {
    // The shared connections outlive this call, so they are closed before the error goes on to the
    // caller.
    CloseAll(c);
    throw;
  }
  CloseAll(c);
  return made;
}

}  // namespace tarn
