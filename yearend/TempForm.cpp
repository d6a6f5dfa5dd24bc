#include "yearend/TempForm.h"

#include <QWidget>

#include <memory>

#include "data/FirmYearData.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "industry/ProcessRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "vouchers/BillWiseAdjustment.h"

namespace tarn {

TFormTemp* FormTemp = nullptr;

namespace {

// What a failed step tells: its reason, and that the year is as it was (each
// step is one transaction). Swallowed, the failure would be followed by the
// success message, as if the carry had been made.
std::string FailureText(const std::string& reason) {
  return "The update could not be made:\n" + reason + "\n\nNothing has been changed.";
}

// The routines a new year's file is made with: each one transaction on the
// new file, which its maker removes when any of them fails.
class TYearCarry final : public IYearCarry {
 public:
  void ClearTransactions(const std::filesystem::path& newFile) override {
    TConnection target(newFile);
    target.InTransaction([&] { tarn::ClearTransactions(target); });
  }
  void CarryPartyBalances(const TCarryFiles& files, bool withBalances) override {
    Carry(files, [withBalances](const TCarrySource& s, const TCarryTarget& t) {
      tarn::CarryPartyBalances(s, t, withBalances);
    });
  }
  void CarryItemStock(const TCarryFiles& files, bool withStock) override {
    Carry(files, [withStock](const TCarrySource& s, const TCarryTarget& t) { tarn::CarryItemStock(s, t, withStock); });
  }

 private:
  static void Carry(const TCarryFiles& files,
                    const std::function<void(const TCarrySource&, const TCarryTarget&)>& carry) {
    TConnection source;
    source.Open(files.from, true);
    TConnection target;
    target.Open(files.to, true);
    TConnection& system = files.system ? *files.system : MainConnections().Conn;
    const TCarrySource s = CarrySourceOf(system, source, files.firmID, files.fromYear);
    const TCarryTarget t{&target, files.firmID, files.toYear};
    target.InTransaction([&] { carry(s, t); });
  }
};

TYearCarry& YearCarry() {
  static TYearCarry carry;
  return carry;
}

}  // namespace

TFormTemp::TFormTemp(QWidget* owner) : owner_(owner) { setObjectName("FormTemp"); }

TFormTemp::~TFormTemp() {
  if (FormTemp == this) FormTemp = nullptr;
}

std::filesystem::path TFormTemp::PreviousYearFile() {
  return FirmYearDataPath(AppFolder, CurrentFinYearID - 1, CurrentFirmID);
}

bool TFormTemp::OpenPreviousYear() {
  const std::filesystem::path file = PreviousYearFile();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    ShowMessage(kPreviousYearNotFound);
    return false;
  }
  try {
    sConn.Open(file, true);
  } catch (const std::exception& e) {
    MessageDlg(FailureText(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return true;
}

TCarrySource TFormTemp::PreviousYear() {
  return CarrySourceOf(MainConnections().Conn, sConn, CurrentFirmID, CurrentFinYearID - 1);
}

TCarryTarget TFormTemp::OpenYear() { return {&MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID}; }

bool TFormTemp::RunStep(TConnection& target, const std::function<void()>& step) {
  TWaitWhile wait(owner_);
  try {
    target.InTransaction(step);
  } catch (const EAbort&) {
    return false;  // the refusal is told already
  } catch (const std::exception& e) {
    wait.Close();
    MessageDlg(FailureText(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return true;
}

bool TFormTemp::UpdateBalance() {
  if (!OpenPreviousYear()) return false;
  const TCarrySource source = PreviousYear();
  return RunStep(*OpenYear().data, [&] { CarryPartyBalances(source, OpenYear(), true); });
}

bool TFormTemp::UpdateStock() {
  if (!OpenPreviousYear()) return false;
  const TCarrySource source = PreviousYear();
  return RunStep(*OpenYear().data, [&] { CarryItemStock(source, OpenYear(), true); });
}

bool TFormTemp::UpdateGSTRate() {
  // Without the previous year's file, or with one that cannot be opened,
  // there are no rates to copy: the update is made, adding none.
  std::error_code ec;
  if (!std::filesystem::exists(PreviousYearFile(), ec)) return true;
  try {
    sConn.Open(PreviousYearFile(), true);
  } catch (const std::exception&) {
    return true;
  }
  return RunStep(*OpenYear().data, [&] { CopyGSTRates(sConn, *OpenYear().data, CurrentFirmID); });
}

bool TFormTemp::UpdateOpeningBills() {
  if (!OpenPreviousYear()) return false;
  // A firm that does not keep bill-to-bill outstanding has no opening bills to carry.
  if (!IsBillToBill) return true;
  const TCarrySource source = PreviousYear();
  return RunStep(*OpenYear().data, [&] { CarryOpenBills(source, OpenYear()); });
}

bool TFormTemp::UpdateOutstanding() {
  TConnection& data = *OpenYear().data;
  return RunStep(data, [&] { RecomputeBillAdjustments(data); });
}

bool TFormTemp::CarryProcessStock() {
  if (!OpenPreviousYear()) return false;
  TConnection& data = *OpenYear().data;
  return RunStep(data, [&] { CarryPendingProcessChallans(sConn, data, CurrentFirmID, CurrentFinYearID); });
}

bool TFormTemp::Run(const std::string& action) {
  if (action == "ActTools_End_Update") return UpdateBalance();
  if (action == "ActTools_End_Stock") return UpdateStock();
  if (action == "ActTools_End_OpBills") return UpdateOpeningBills();
  if (action == "ActUpdateGSTRate") return UpdateGSTRate();
  if (action == "ActUpdateOS") return UpdateOutstanding();
  if (action == "CarryProcessStock") return CarryProcessStock();
  ShowMessage("Coming Soon");
  return false;
}

void RegisterYearEndRunners() {
  SetYearCarry(&YearCarry());
  RegisterFormRunner("TFormTemp", [](QWidget* owner, const TLaunchArgs& args) {
    TFormTemp form(owner);
    FormTemp = &form;
    const bool made = form.Run(args.Mode);
    if (args.Saved) *args.Saved = made;
  });
}

}  // namespace tarn
