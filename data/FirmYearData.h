#pragma once
// Opening the data file of one firm in one financial year: DATA/<FinYearID>/<FirmID>.mdf,
// made when missing (from the previous year's file or from the template), brought to
// the newest data-file version, and this computer's working copy of the
// flexible-report file renewed beside it.
#include <filesystem>
#include <string>

#include "data/UpdateStructureUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

// The year-end routines that clear a new year's copy and carry balances and
// stock into it. They belong to the final accounts; until they are installed a
// new year cannot start from the previous year's file.
// A carry reads one firm's data file of one year and writes into the file of
// another; the system file holds the firm's options of each year.
struct TCarryFiles {
  std::filesystem::path from, to;
  int firmID = 0, fromYear = 0, toYear = 0;
  TConnection* system = nullptr;
};
class IYearCarry {
 public:
  virtual ~IYearCarry() = default;
  virtual void ClearTransactions(const std::filesystem::path& newFile) = 0;
  virtual void CarryPartyBalances(const TCarryFiles& files, bool withBalances) = 0;
  virtual void CarryItemStock(const TCarryFiles& files, bool withStock) = 0;
};
// Installs the routines (nullptr: none); returns the previous ones.
IYearCarry* SetYearCarry(IYearCarry* carry);

enum class TDataFileSource { Existing, PreviousYear, Template };

struct TFirmYearOpened {
  std::filesystem::path file;
  TDataFileSource source = TDataFileSource::Existing;
  bool carriedFromNextYear = false;      // the next year's accounts and items were added
  bool previousYearPassedOver = false;   // a previous year's file exists but could not be carried from
  TChainResult chain;
  bool flexFileMissing = false;
};

std::filesystem::path FirmYearDataPath(const std::filesystem::path& programFolder, int finYearID, int firmID);

// Makes the firm-year file current on connections.Conn_Data (and the working
// copy on Conn_Flex). A file that cannot be made, opened or brought forward
// raises the error; the start-up shows it and ends.
TFirmYearOpened OpenFirmYearData(const std::filesystem::path& programFolder, int firmID, int finYearID,
                                 TMainConnections& connections, const std::string& computerName);

}  // namespace tarn
