#include "data/SystemDatabase.h"

#include <QDate>

#include <chrono>
#include <functional>

#include "data/DatabaseFiles.h"
#include "data/FlexibleReportFile.h"
#include "data/ReferenceFiles.h"
#include "data/SystemFileBaseline.h"
#include "platform/Paths.h"

namespace tarn {
namespace {

// Opens the file, first making it with make when it is not there yet. A file
// that is there is checked before anything is written to it.
bool OpenOrMake(TConnection& conn, const std::filesystem::path& file, const TFileKind& kind,
                const std::function<void(TConnection&)>& make) {
  std::error_code ec;
  const bool missing = !std::filesystem::exists(file, ec);
  if (!missing) {
    conn.OpenChecked(file, kind);
    return false;
  }
  // Made under a name of its own and moved into place whole: a start that fails
  // half-way leaves no half-made file to be taken for a real one next time, and
  // of two computers making the file at once the first one's file stays. Nobody
  // opens the working file, so its commits need not wait for the disk: it is
  // synced once, before it is moved into place.
  const auto partial = PartPathFor(file);
  try {
    TConnection making(partial);
    making.SetUnsharedWrites(true);
    make(making);
  } catch (...) {
    std::filesystem::remove(partial, ec);
    throw;
  }
  const bool made = PlaceNewFile(partial, file);
  conn.OpenChecked(file, kind);
  return made;
}

// The half-made files a start or a year's copy cut off half-way left in the
// program folder, its DATA folder and the year folders in it. A quarter of an
// hour without a write is far longer than any file takes to make.
void RemoveLeftOverFiles(const std::filesystem::path& programFolder) {
  namespace fs = std::filesystem;
  constexpr auto kIdle = std::chrono::minutes(15);
  RemoveLeftOverParts(programFolder, kIdle);
  const fs::path data = ProgramPath(programFolder, "DATA");
  RemoveLeftOverParts(data, kIdle);
  std::error_code ec;
  for (const fs::directory_entry& year : fs::directory_iterator(data, ec))
    if (std::error_code dirEc; year.is_directory(dirEc)) RemoveLeftOverParts(year.path(), kIdle);
}

}  // namespace

TSystemFilesResult OpenSystemFiles(const std::filesystem::path& programFolder, TMainConnections& connections) {
  TSystemFilesResult result;
  RemoveLeftOverFiles(programFolder);
  const QDate today = QDate::currentDate();
  // A new system file goes through its whole step chain before it is placed,
  // so no other computer ever opens it half-way through the chain.
  TChainResult madeChain;
  result.fresh = OpenOrMake(connections.Conn, ProgramPath(programFolder, "TarnBilling.mdf"), kSystemFileKind,
                            [&](TConnection& c) {
                              CreateDeliveredSystemFile(c, today);
                              TSchemaContext making{c, programFolder, today};
                              madeChain = RunSchemaChain(making, SystemFileSteps());
                            });
  // The reference file is read only by a few screens: it is opened (and
  // brought to this version) when one first needs it, and a damaged one is
  // told there rather than stopping every start. A missing one is made now.
  const auto reference = ProgramPath(programFolder, "TarnLib.mdf");
  connections.Conn_Lib.Close();
  connections.Conn_Lib.OpenWhenNeeded([reference](TConnection& lib) {
    if (!OpenOrMake(lib, reference, kReferenceFileKind, CreateReferenceFile)) UpgradeReferenceFile(lib);
  });
  std::error_code missing;
  if (!std::filesystem::exists(reference, missing)) connections.Conn_Lib.OpenIfWanted();
  try {
    OpenOrMake(connections.Conn_Temp, ProgramPath(programFolder, "TarnTemp.mdf"), kScratchFileKind, CreateScratchFile);
  } catch (const std::exception& e) {
    result.scratchFailure = e.what();
  }
  {
    // The flexible-report file is opened per firm as a working copy; here it is
    // only made. Nothing in it is the user's: one of an earlier build is made
    // again whole.
    const auto file = ProgramPath(programFolder, "TarnFlex.mdf");
    TConnection flex;
    if (!OpenOrMake(flex, file, kFlexFileKind, CreateFlexibleReportFile) && !IsCurrentFlexibleReportFile(flex)) {
      flex.Close();
      std::filesystem::remove(file);
      OpenOrMake(flex, file, kFlexFileKind, CreateFlexibleReportFile);
    }
  }
  TSchemaContext context{connections.Conn, programFolder, today};
  result.chain = RunSchemaChain(context, SystemFileSteps());
  if (result.fresh) result.chain.before = madeChain.before;
  // A fresh file is split while nothing else has it open: no restart needed.
  result.restartAsked = context.restartAsked && !result.fresh;
  return result;
}

}  // namespace tarn
