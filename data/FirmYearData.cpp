#include "data/FirmYearData.h"

#include <QDate>

#include <functional>
#include <optional>

#include "data/DatabaseFiles.h"
#include "framework/FormRegistry.h"
#include "framework/WaitMessageForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {
namespace {

IYearCarry* installedCarry = nullptr;
namespace fs = std::filesystem;

// A consistent copy of a database file that another computer may have open,
// written beside the target under a name of its own. The source is checked
// first: a damaged one is never copied into a file of its own.
fs::path CopyBeside(const fs::path& from, const TFileKind& kind, const fs::path& to) {
  const fs::path part = PartPathFor(to);
  std::error_code ec;
  try {
    TConnection source;
    source.OpenChecked(from, kind);
    source.CopyTo(part);
  } catch (...) {
    fs::remove(part, ec);
    throw;
  }
  return part;
}

// The version steps, with the wait window shown while they run: on an older
// file they take a while.
TChainResult StepsWithWait(const std::function<TChainResult()>& run) {
  TWaitWhile wait(FormMainWidget());
  return run();
}

// The copy moved into place whole, replacing what is there.
void CopyDatabase(const fs::path& from, const TFileKind& kind, const fs::path& to) {
  fs::rename(CopyBeside(from, kind, to), to);
}

}  // namespace

IYearCarry* SetYearCarry(IYearCarry* carry) {
  IYearCarry* previous = installedCarry;
  installedCarry = carry;
  return previous;
}

fs::path FirmYearDataPath(const fs::path& programFolder, int finYearID, int firmID) {
  return ProgramPath(programFolder, "DATA") / std::to_string(finYearID) / (std::to_string(firmID) + ".mdf");
}

TFirmYearOpened OpenFirmYearData(const fs::path& programFolder, int firmID, int finYearID,
                                 TMainConnections& connections, const std::string& computerName) {
  TFirmYearOpened opened;
  opened.file = FirmYearDataPath(programFolder, finYearID, firmID);
  std::error_code ec;
  fs::create_directories(opened.file.parent_path(), ec);
  std::optional<TChainResult> unplacedChain;
  if (!fs::exists(opened.file, ec)) {
    const fs::path previous = FirmYearDataPath(programFolder, finYearID - 1, firmID);
    const fs::path next = FirmYearDataPath(programFolder, finYearID + 1, firmID);
    const fs::path templateFile = ProgramPath(programFolder, "Template.mdf");
    if (fs::exists(previous, ec) && installedCarry) {
      // The new year starts from the old one: its transactions and openings
      // cleared, the closing figures carried in as openings.
      const fs::path part = CopyBeside(previous, kFirmYearSourceKind, opened.file);
      const TCarryFiles files{previous, part, firmID, finYearID - 1, finYearID, &connections.Conn};
      try {
        installedCarry->ClearTransactions(part);
        installedCarry->CarryPartyBalances(files, true);
        installedCarry->CarryItemStock(files, true);
      } catch (...) {
        fs::remove(part, ec);
        throw;
      }
      unplacedChain = StepsWithWait([&] { return RunDataChainUnplaced(part, programFolder, firmID); });
      PlaceNewFile(part, opened.file);
      opened.source = TDataFileSource::PreviousYear;
    } else {
      // Without the year-end routines a copy of the previous year would keep
      // that year's bills: the new year starts from the template instead.
      opened.previousYearPassedOver = fs::exists(previous, ec);
      if (!fs::exists(templateFile, ec)) throw EDatabaseError("Missing " + templateFile.string());
      const fs::path part = CopyBeside(templateFile, kTemplateFileKind, opened.file);
      // The steps run on the copy before it takes its name, then the masters
      // come in: the file is made whole or not at all, and into the newest
      // tables and columns, so that none of their columns is left behind.
      unplacedChain = StepsWithWait([&] { return RunDataChainUnplaced(part, programFolder, firmID); });
      bool carried = false;
      if (!opened.previousYearPassedOver && fs::exists(next, ec) && installedCarry) {
        const TCarryFiles files{next, part, firmID, finYearID + 1, finYearID, &connections.Conn};
        try {
          installedCarry->CarryPartyBalances(files, false);
          installedCarry->CarryItemStock(files, false);
        } catch (...) {
          fs::remove(part, ec);
          throw;
        }
        carried = true;
      }
      opened.source = TDataFileSource::Template;
      opened.carriedFromNextYear = PlaceNewFile(part, opened.file) && carried;
    }
  }
  connections.Conn_Data.OpenChecked(opened.file, kFirmYearFileKind);
  TSchemaContext context(connections.Conn_Data, programFolder, QDate::currentDate());
  context.firmID = firmID;
  context.file = opened.file;
  // A file placed here has run its chain already (and one another computer
  // placed first as well): this finds nothing due, or what the placed file
  // still lacks.
  opened.chain = StepsWithWait([&] { return RunSchemaChain(context, DataFileSteps()); });
  if (unplacedChain) opened.chain.before = unplacedChain->before;

  // This computer's working copy of the flexible reports, fresh at every opening.
  const fs::path flex = ProgramPath(programFolder, "TarnFlex.mdf");
  const fs::path working = ProgramPath(programFolder, "DATA") / ("_Flex" + computerName + ".mdf");
  connections.Conn_Flex.Close();
  if (fs::exists(flex, ec)) {
    fs::remove(working, ec);
    CopyDatabase(flex, kFlexFileKind, working);
  } else {
    opened.flexFileMissing = true;
    MessageDlg("Missing " + flex.string(), TMsgDlgType::mtInformation, mbOK);
  }
  connections.Conn_Flex.OpenChecked(working, kFlexWorkingKind);
  // The working copy is this computer's alone and made anew at every opening:
  // its refills need not wait for the disk.
  connections.Conn_Flex.SetUnsharedWrites(true);
  return opened;
}

}  // namespace tarn
