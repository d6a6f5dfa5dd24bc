// TarnSoak: a program of the tests, never installed. It works on a program
// folder as the main program does, through the same plain classes, and tells
// on standard output what it has done, one line per step, written the moment
// the step is committed (so a killed run has told everything it stored):
//
//   TarnSoak sale <folder> <computer> <year> <bills> <seed>
//     Opens the folder and firm 1's year as the firm selection does, says
//     "ready", then saves <bills> sale bills (0: until it is killed) the way
//     the sale form's Save does: the header with its lines, the book's number
//     and the challans merged into it, in one write.
//   TarnSoak open <folder> <computer> <year>
//     Opens the year (made from the template and brought forward when it is
//     missing), then saves one bill into it.
//   TarnSoak restore <folder> <computer> <year> <archive>
//     Opens the year, says "ready", then restores the single-firm archive as
//     the restore dialog does and says "restored <FirmID> <FinYearID>".
//
// Lines: "opening" before the year's file is opened; "ready"; "saved <mainID> <BillNo> <BillNo1> <lines> <Net> [<challan>...]"
// after each commit; "refused <text>" for a save refused with a message (the
// bill is then saved again with the book's next number or without its
// challans, as a user would); "box <text>" for any other message; "done" at the end. An error ends the run with
// "error <text>" and exit code 1.
#include <unistd.h>

#include <QDate>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/FirmYearData.h"
#include "data/SingleFirmRestore.h"
#include "data/SystemDatabase.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/MasterRecordRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "shell/FirmDefaults.h"

namespace tarn {
namespace {

// One line, written at once: nothing waits in a buffer when the run is killed.
void Say(const std::string& line) {
  const std::string text = line + "\n";
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// Every box the run meets is told and answered OK: a run never waits for a user.
class TToldBoxes : public IMessageService {
 public:
  int Show(const TMessageRequest& request) override {
    Say("box " + request.text);
    return mrOk;
  }
};

// The program folder and firm 1's year, opened as the firm selection opens them.
void OpenAsUsual(const std::filesystem::path& folder, const std::string& computer, int year) {
  AppFolder = WithTrailingSeparator(folder);
  TaxMode = "GST";
  auto& connections = MainConnections();
  OpenSystemFiles(folder, connections);
  Say("opening");  // the year's file next: made when missing, then brought forward
  CurrentFirmID = 1;
  CurrentFinYearID = year;
  CurrentFromYear = year;
  CurrentToYear = year + 1;
  FinYearStart = QDate(year, 4, 1);
  FinYearEnd = QDate(year + 1, 3, 31);
  OpenFirmYearData(folder, CurrentFirmID, CurrentFinYearID, connections, computer);
  LoadFirmDefaults();
  LastIniPath = ProgramPath(folder, "INI/" + computer + "_Last.Ini").string();
  FirmStateID = "11";
}

std::vector<long long> Ids(TConnection& data, const std::string& sql) {
  std::vector<long long> ids;
  data.ForEachRow(sql, {}, [&](const auto&, const auto& v) { ids.push_back(ValueToInteger(v[0])); });
  return ids;
}

// Sale bills entered one after another on this computer, saved as the form saves them.
class TBillEntry {
 public:
  TBillEntry(TConnection& data, unsigned seed) : data_(data), random_(seed), save_("S", header_) {
    header_.SetConnection(&data_);
    SetSaleMainSQL(header_);
    header_.SetParam("mainID", TValue{0LL});
    lines_.SetConnection(&data_);
    SetSaleDetailSQL(lines_);
    lines_.SetUpdateMode(TUpdateMode::umBatch);
    lines_.SetParam("ParentID", TValue{});
    // The form's handlers: the new bill's defaults; the number test before
    // the header is written; the lines and challans after it.
    header_.OnNewRecord = [this](TDataSet& ds) {
      TSaleNewBill b;
      b.flag = "S";
      b.firmID = CurrentFirmID;
      b.finYearID = CurrentFinYearID;
      b.billDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);
      b.bookID = book_;
      b.firmStateID = FirmStateID;
      b.taxMode = TaxMode;
      b.lastIniPath = LastIniPath;
      SetSaleNewBillDefaults(ds, b);
    };
    // The number's refusal is told as "refused" by the save (EnterAndSave).
    header_.BeforePost = [this](TDataSet&) {
      if (!save_.NumberRefusal().empty()) throw EAbort();
    };
    header_.AfterPost = [this](TDataSet& ds) {
      const TValue key = ds.FieldByName("mainID").Value();
      PostDetailBatch(lines_, key);
      MarkChallansBilled(data_, challans_, ValueToInteger(key), kChallanLinkSale);
    };
    book_ = ValueToInteger(data_.Scalar("SELECT mainID FROM mst_Book WHERE FirmID = :f AND HeadCode = :h ORDER BY mainID",
                                        {{":f", TValue{static_cast<long long>(CurrentFirmID)}},
                                         {":h", TValue{SaleBookHeadCode("S")}}}));
    parties_ = Ids(data_, "SELECT mainID FROM mst_Party ORDER BY mainID");
    items_ = Ids(data_, "SELECT mainID FROM mst_Item ORDER BY mainID");
    if (book_ <= 0 || parties_.empty()) throw EDatabaseError("no sale book or party to bill");
    header_.Open();
    lines_.Open();
  }

  // One bill typed and saved. A save refused is saved again as a user does:
  // with the book's next number when another computer took the proposed one
  // meanwhile, without the challans that another computer billed meanwhile.
  void EnterAndSave() {
    header_.Append();
    header_.FieldByName("InvTypeID").SetAsString("GST");
    save_.ProposeNumber();
    header_.FieldByName("PartyID").SetAsInteger(Pick(parties_));
    const int count = 1 + static_cast<int>(random_() % 4);
    for (int i = 0; i < count; ++i) {
      const double quantity = 1 + static_cast<double>(random_() % 9);
      const double rate = 10 + static_cast<double>(random_() % 90);
      const double amount = R2(quantity * rate);
      const double tax = R2(amount * 0.09);
      lines_.Append();
      lines_.FieldByName("SrNo").SetAsInteger(i + 1);
      lines_.FieldByName("ItemID").SetAsInteger(items_.empty() ? 0 : Pick(items_));
      lines_.FieldByName("Quantity").SetAsFloat(quantity);
      lines_.FieldByName("Rate").SetAsFloat(rate);
      lines_.FieldByName("Amount").SetAsFloat(amount);
      lines_.FieldByName("Gross").SetAsFloat(amount);
      lines_.FieldByName("CGSTRt").SetAsFloat(9);
      lines_.FieldByName("CGSTAmt").SetAsFloat(tax);
      lines_.FieldByName("SGSTRt").SetAsFloat(9);
      lines_.FieldByName("SGSTAmt").SetAsFloat(tax);
      lines_.FieldByName("Net").SetAsFloat(amount + 2 * tax);
      lines_.Post();
    }
    WriteBillTotals(header_, CalcBillTotals(lines_, TBillTotalsOptions{}));
    // One bill in three takes a free challan, chosen as the selection list
    // shows them: read now, outside the save.
    challans_.clear();
    if (random_() % 3 == 0) {
      const auto free = Ids(data_, "SELECT mainID FROM trn_DC WHERE IFNULL(LinkCode1, '') = '' ORDER BY mainID LIMIT 8");
      if (!free.empty()) challans_.push_back(Pick(free));
    }
    // The last selection is written before the save, as the form does.
    WriteSaleLastSelection(LastIniPath, "S", TaxMode, header_.FieldByName("DrCr").AsString(), "GST");
    for (;;) {
      try {
        save_.Write(data_, {&header_, &lines_}, [this] { header_.Post(); });
        break;
      } catch (const EAbort&) {
        if (save_.NumberRefusal().empty()) throw EDatabaseError("the bill's save was refused");
        Say(std::string("refused ") + kDuplicateBillNo);
        save_.ProposeNumber();
      } catch (const EDatabaseError& e) {
        if (challans_.empty() || std::string(e.what()).rfind(kChallanBilledMeanwhile, 0) != 0) throw;
        Say(std::string("refused ") + e.what());
        challans_.clear();
      }
    }
    std::string line = "saved " + header_.FieldByName("mainID").AsString() + " " +
                       header_.FieldByName("BillNo").AsString() + " " + header_.FieldByName("BillNo1").AsString() +
                       " " + std::to_string(count) + " " + header_.FieldByName("Net").AsString();
    for (long long c : challans_) line += " " + std::to_string(c);
    Say(line);
    // The next bill starts with no lines, as the form reopens them.
    lines_.SetParam("ParentID", TValue{});
    lines_.Requery();
  }

 private:
  long long Pick(const std::vector<long long>& ids) { return ids[random_() % ids.size()]; }
  TConnection& data_;
  std::mt19937 random_;
  TQuery header_, lines_;
  TSaleBillSave save_;
  long long book_ = 0;
  std::vector<long long> parties_, items_, challans_;
};

int Run(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if ((mode != "sale" || argc != 7) && (mode != "open" || argc != 5) && (mode != "restore" || argc != 6)) {
    std::fprintf(stderr,
                 "usage: TarnSoak sale <folder> <computer> <year> <bills> <seed>\n"
                 "       TarnSoak open <folder> <computer> <year>\n"
                 "       TarnSoak restore <folder> <computer> <year> <archive>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  const std::string computer = argv[3];
  const int year = std::stoi(argv[4]);
  const long long bills = mode == "sale" ? std::stoll(argv[5]) : 1;
  const unsigned seed = mode == "sale" ? static_cast<unsigned>(std::stoul(argv[6])) : 1;
  TToldBoxes boxes;
  SetMessageService(&boxes);
  try {
    OpenAsUsual(folder, computer, year);
    Say("ready");
    if (mode == "restore") {
      TSingleFirmRestore restore(folder);
      const std::string refusal = restore.Open(argv[5]);
      if (!refusal.empty()) throw EDatabaseError(refusal);
      const TRestored r = restore.Restore(MainConnections());
      Say("restored " + std::to_string(r.firmID) + " " + std::to_string(r.finYearID));
      Say("done");
      SetMessageService(nullptr);
      return 0;
    }
    TBillEntry entry(MainConnections().Conn_Data, seed);
    std::mt19937 pause(seed ^ 0x5eedu);
    for (long long n = 0; bills == 0 || n < bills; ++n) {
      entry.EnterAndSave();
      // A user takes a moment between two bills; without it one computer
      // would hold the file almost all the time.
      std::this_thread::sleep_for(std::chrono::microseconds(pause() % 2000));
    }
  } catch (const std::exception& e) {
    Say(std::string("error ") + e.what());
    SetMessageService(nullptr);
    return 1;
  }
  Say("done");
  SetMessageService(nullptr);
  return 0;
}

}  // namespace
}  // namespace tarn

int main(int argc, char** argv) { return tarn::Run(argc, argv); }
