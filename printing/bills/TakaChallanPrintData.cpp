/*
 * Turns one process challan into the sections the report printer reads. Run writes the header,
 * opens the challan with its firm, party, broker and process, then walks the challan's lines,
 * gathering the takas of each and laying them out by format. Both page writers begin a page with
 * WriteMaster, which reads the line the detail query stands on, so pages must be written inside
 * that walk. The page number m_ runs on from line to line and ties the detail rows to their
 * heading.
 */
#include "printing/bills/TakaChallanPrintData.h"

#include <vector>

#include "framework/GlobalVarUnit.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

using namespace billrows;
namespace mk = key::master;

// Half pages hold 12 rows, so five columns make 60 takas. The other formats have 40: 200 takas on
// a full page, or 80 in the jari challan's two columns. An ID outside 1 to 5 counts as a full
// page.
int TakaRowsPerColumn(int id) { return id == 1 || id == 2 ? 12 : 40; }
bool TakaHeadingPrinted(int id) { return id != 2 && id != 4; }
std::string TakaReportIdentifier(int id) {
  if (id == 1 || id == 2) return "TAKA_CHALLAN";
  if (id == 5) return "JARI_CHALLAN_FULL";
  return "TAKA_CHALLAN_FULL";
}

namespace {

struct TTaka {
  std::string no, lot, box, cheese;
  double meter = 0;
};

// Good for one run: Run moves the written data out of the writer. The choices and connections are
// held by reference and must outlive it.
class TTakaWriter {
 public:
  TTakaWriter(const TTakaChallanPrintChoices& c, TConnection& system, TConnection& data)
      : c_(c), system_(system), data_(data), rows_(TakaRowsPerColumn(c.formatID)) {}

  TPrintDataWriter Run() {
    w_.Section(HeaderSection());
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel};
    // Screen is 0 and writes no Output key. The range check also keeps other numbers from reading
    // outside the table.
    if (c_.output >= 1 && c_.output <= 3) w_.Key(key::header::Output, outputs[c_.output]);
    w_.Blank();
    Open(qMain_, data_, "SELECT * FROM trd_I WHERE mainID = :id", {{":id", Id(c_.mainID)}});
    // An unknown challan gives print data with the header alone and no pages.
    if (qMain_.IsEmpty()) return std::move(w_);
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :id", {{":id", Id(CurrentFirmID)}});
    Open(qParty_, data_,
         "SELECT p.*, s.StateName FROM mst_Party p LEFT JOIN mst_State s ON s.mainID = p.StateID WHERE p.mainID = :id",
         {{":id", Id(I(qMain_, "PartyID"))}});
    Open(qBroker_, data_, "SELECT BrokerName FROM mst_Broker WHERE mainID = :id", {{":id", Id(I(qMain_, "BrokerID"))}});
    Open(qProcess_, data_, "SELECT * FROM mst_Prc WHERE mainID = :id", {{":id", Id(I(qMain_, "PrcID"))}});
    // The left join keeps a line whose item is no longer found, with an empty name. Row order is
    // the order in which the lines were stored, so pages follow it.
    Open(qDetail_, data_,
         "SELECT d.*, i.ItemName FROM trd_IDtl d LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
         " WHERE d.ParentID = :id ORDER BY d.rowid",
         {{":id", Id(c_.mainID)}});
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      TQuery takas;
      // A taka belongs to its line by the challan's ID and the line's serial number together; the
      // ID alone would bring in the takas of the other lines.
      Open(takas, data_, "SELECT * FROM trd_ITkd WHERE ParentID = :p AND SrNo = :s ORDER BY rowid",
           {{":p", Id(c_.mainID)}, {":s", Id(I(qDetail_, "SrNo"))}});
      std::vector<TTaka> line;
      for (takas.First(); !takas.Eof(); takas.Next())
        line.push_back({S(takas, "TakaNo"), S(takas, "LotNo"), S(takas, "BoxNo"), S(takas, "Cheese"), F(takas, "Meter")});
      if (c_.formatID == 5) WriteJari(line);
      else WriteTaka(line);
    }
    return std::move(w_);
  }

 private:
  // A firm without a row reads as empty texts, so the heading can be written without a check at
  // each field.
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }

  // Five columns of R rows, filled down. A line with more takas than a page's
  // five columns hold goes on to further pages of 5 x R takas under the same
  // heading, numbered as the jari challan's pages; every page but the last is
  // marked as continued, so that the layout prints the totals once, at the end.
  void WriteTaka(const std::vector<TTaka>& takas) {
    const size_t perPage = static_cast<size_t>(5 * rows_);
    // Rounds up: 85 takas on a half page give (85 + 59) / 60 = 2 pages, and 60 give 1. A line
    // without takas still gets one page for its heading and totals.
    const int pages = takas.empty() ? 1 : static_cast<int>((takas.size() + perPage - 1) / perPage);
    for (int p = 1; p <= pages; ++p) {
      WriteMaster(++m_, p, pages, p < pages);
      for (int r = 1; r <= rows_; ++r) {
        w_.Section(DetailSection(m_, r));
        w_.Key("SrNo", N(r));
        for (int col = 1; col <= 5; ++col) {
          // Counts full pages, then full columns, then rows, from 0. On a half page, page 2,
          // column 3, row 1 is 60 + 24 + 0 = 84, the 85th taka.
          const size_t at = (p - 1) * perPage + static_cast<size_t>((col - 1) * rows_ + r - 1);
          // The columns further right hold later takas still, so the rest of the row is empty too.
          if (at >= takas.size()) break;
          w_.Key(Nth("Taka", col), takas[at].no);
          w_.Key(Nth("Meter", col), PrintAmount(takas[at].meter));
        }
      }
    }
  }

  // Pages of 80: 1 to 40 down the left, 41 to 80 beside them.
  void WriteJari(const std::vector<TTaka>& takas) {
    const int perPage = 2 * rows_;
    const int pages = takas.empty() ? 1 : static_cast<int>((takas.size() + perPage - 1) / perPage);
    for (int p = 1; p <= pages; ++p) {
      WriteMaster(++m_, p, pages);
      for (int d = 1; d <= rows_; ++d) {
        w_.Section(DetailSection(m_, d));
        w_.Key("SrNo", N(d));
        // Row 5 of page 2 is 80 + 4 = 84 on the left and 124 beside it.
        const size_t left = static_cast<size_t>((p - 1) * perPage + d - 1), right = left + rows_;
        // The row keeps its number, so the page still has its 40 rows.
        if (left >= takas.size()) continue;
        const TTaka& a = takas[left];
        w_.Key("SrNo1", a.no);
        w_.Key("LotNo1", a.lot);
        w_.Key("BoxNo1", a.box);
        w_.Key("Cheese1", a.cheese);
        w_.Key("Weight1", PrintWeight(a.meter));
        // When the left side is filled and the right is not, the right side's keys are written
        // empty and its weight, being 0, is left out.
        const TTaka b = right < takas.size() ? takas[right] : TTaka{};
        w_.Key("SrNo2", b.no);
        w_.Key("LotNo2", b.lot);
        w_.Key("BoxNo2", b.box);
        w_.Key("Cheese2", b.cheese);
        if (b.meter > 0) w_.Key("Weight2", PrintWeight(b.meter));
      }
    }
  }

  // The totals are the line's own stored figures, not a count of the takas on the page, so they
  // are the same on every page of the line.
  void WriteMaster(int m, int page, int pages, bool continued = false) {
    w_.Section(MasterSection(m));
    w_.Key("SrNo", N(m));
    if (pages > 1) w_.Key("PageNo", "Page: " + N(page) + " of " + N(pages));
    w_.Key(mk::FirmName, CurrentFirmName);
    w_.Key(mk::fAdd(1), Firm("Address1") + " " + Firm("Address2"));
    w_.Key(mk::fAdd(2), Firm("Address3") + " " + Firm("Address4"));
    w_.Key(mk::fAdd(3), Firm("CityName") + " : " + Firm("PinCode"));
    w_.Key(mk::fAdd(4), JoinPresent({Labelled("Phone No.: ", Firm("PhoneNo")), Labelled("Mobile No.: ", Firm("MobileNo"))}));
    w_.Key(mk::fAdd(5), JoinPresent({Labelled("PAN : ", Firm("PAN")), Labelled("EmailID : ", Firm("EmailID"))}));
    // Without a number the key is left out, so the bare label does not print.
    if (!Firm("GSTIN").empty()) w_.Key(mk::fGSTIN, "GST No." + Firm("GSTIN"));
    w_.Key(mk::Party, Party("PartyName"));
    w_.Key(mk::Add(1), Party("Address1") + " " + Party("Address2"));
    w_.Key(mk::Add(2), Party("Address3") + " " + Party("Address4"));
    w_.Key(mk::Add(3), Party("CityName") + " : " + Party("PinCode"));
    w_.Key(mk::Add(4), JoinPresent({Labelled("Phone: ", Party("PhoneNo")), Labelled("Mobile: ", Party("MobileNo"))}));
    w_.Key(mk::GSTIN, Party("GSTIN"));
    w_.Key(mk::Add(5), JoinPresent({Labelled("PAN : ", Party("PAN")), Labelled("EmailID : ", Party("EmailID"))}));
    w_.Key(mk::InvNo, S(qMain_, "CNo1"));
    w_.Key(mk::InvDate, DateText(qMain_, "CDate"));
    w_.Key("TotalTaka", S(qDetail_, "Taka"));
    w_.Key("TotalMeter", PrintPlain(F(qDetail_, "Meter")));
    w_.Key("ItemName", S(qDetail_, "ItemName"));
    w_.Key("Broker", qBroker_.IsEmpty() ? std::string() : S(qBroker_, "BrokerName"));
    for (int i = 1; i <= 3; ++i) {
      // A process column prints when the process has it switched on: its title goes under "a", the
      // line's value under "b". The numbers keep their places, so the second column is ExCol2 even
      // when the first is off.
      if (qProcess_.IsEmpty() || S(qProcess_, Nth("IsExCol", i)) != "Yes") continue;
      w_.Key(Nth("ExCol", i) + "a", S(qProcess_, Nth("ColName", i)));
      w_.Key(Nth("ExCol", i) + "b", S(qDetail_, Nth("ExCol", i)));
    }
    for (int i = 1; i <= 5; ++i) w_.Key(Nth("Terms", i), Firm(Nth("Terms", i)));
    w_.Key("ForName", "For " + Firm("FirmName"));
    if (continued) w_.Key("Continued", "True");
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    WriteLogoAndSign(w_, firm, TakaHeadingPrinted(c_.formatID), true);
    w_.Blank();
  }

  const TTakaChallanPrintChoices& c_;
  TConnection& system_;
  TConnection& data_;
  const int rows_;
  TPrintDataWriter w_;
  TQuery qMain_, qFirm_, qParty_, qBroker_, qProcess_, qDetail_;
  int m_ = 0;
};

}  // namespace

TPrintDataWriter BuildTakaChallanPrintData(const TTakaChallanPrintChoices& choices, TConnection& system,
                                           TConnection& data) {
  return TTakaWriter(choices, system, data).Run();
}

}  // namespace tarn
