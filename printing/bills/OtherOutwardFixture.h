#pragma once
// The other outward supplies of "Shree Traders" (Surat) for the printing and
// form tests: two income accounts with their GST rates, a cash party of Pune,
// and TarnRep beside the program.
//  OOS bill 1: consultancy to Mehta Traders of Vadodara, GST, 1000 at 18 %;
//  OOS bill 2: rent from the cash account, the cash party Ramesh Patel of
//              Pune, IGST, 500 at 18 %.
// Header only.
#include <filesystem>

#include "platform/Paths.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn::test {

class OtherOutwardFixture : public SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    std::filesystem::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    consultancy = Data("mst_Party", {{"PartyName", "Consultancy Income"}, {"PartyGroupID", 12LL}, {"FirmID", 1LL},
                                     {"HSNCode", "998311"}, {"SACCode", "998312"}});
    rent = Data("mst_Party", {{"PartyName", "Rent Income"}, {"PartyGroupID", 12LL}, {"FirmID", 1LL},
                              {"SACCode", "997212"}});
    for (long long account : {consultancy, rent})
      Data("mst_EffParty", {{"ParentID", account}, {"WEF", "2017-07-01"}, {"GSTRate", 18.0}});
    ramesh = Data("mst_ExParty", {{"PartyName", "Ramesh Patel"}, {"Address1", "14 Laxmi Road"}, {"Address2", "Budhwar Peth"},
                                  {"Address3", "Near Dagdusheth"}, {"Address4", "Opp. Post Office"},
                                  {"CityName", "Pune"}, {"PinCode", "411002"}, {"StateID", "19"}, {"FirmID", 1LL}});
    bill1 = Data("trn_OOS", {{"FirmID", 1LL}, {"FinYearID", 2024LL}, {"InvTypeID", "GST"}, {"CategoryID", "S"},
                             {"BillNo1", 1LL}, {"BillNo", "OOS-1"}, {"BillDate", "2024-06-10"}, {"DebitID", mehta},
                             {"ExPartyID", 0LL}, {"Description", "Consultancy for June"}, {"CreditID", consultancy},
                             {"GSTRate", 18.0}, {"Gross", 1000.0}, {"CGST", 90.0}, {"SGST", 90.0}, {"IGST", 0.0},
                             {"Cess", 0.0}, {"Net", 1180.0}, {"IsAudit", 0LL}});
    bill2 = Data("trn_OOS", {{"FirmID", 1LL}, {"FinYearID", 2024LL}, {"InvTypeID", "IGST"}, {"CategoryID", "S"},
                             {"BillNo1", 2LL}, {"BillNo", "OOS-2"}, {"BillDate", "2024-06-12"}, {"DebitID", cash},
                             {"ExPartyID", ramesh}, {"Description", "Hall rent for June"}, {"CreditID", rent},
                             {"GSTRate", 18.0}, {"Gross", 500.0}, {"CGST", 0.0}, {"SGST", 0.0}, {"IGST", 90.0},
                             {"Cess", 0.0}, {"Net", 590.0}, {"IsAudit", 0LL}});
  }
  std::filesystem::path Pdf() const { return std::filesystem::path(ReportFolder) / "OtherOutward_Bill.pdf"; }

  long long consultancy = 0, rent = 0, ramesh = 0, bill1 = 0, bill2 = 0;
};

}  // namespace tarn::test
