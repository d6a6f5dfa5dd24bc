#pragma once
// The printed books' tests: the report printer installed in the scratch
// program folder, and a party's year for its printed ledger ("Ravi Traders"
// of Vadodara: an opening of 1,50,000.00 Dr, a sale, a purchase and a
// receipt through the bank) in a firm with its full heading and signatory.
// Header only, for the tests of the books.
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

#include "books/LedgerPrint.h"
#include "platform/Paths.h"
#include "testsupport/LedgerBookFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// TarnRep beside the program, its DAT and report folders; the report folder becomes ReportFolder.
inline void InstallReportPrinter(const std::filesystem::path& programFolder) {
  std::filesystem::create_symlink(TARN_REP_EXE, ProgramPath(programFolder, ExecutableName("TarnRep")));
  std::filesystem::create_directories(programFolder / "DAT");
  ReportFolder = (programFolder / "Report").string();
  std::filesystem::create_directories(ReportFolder);
}

class TLedgerPrintFixture : public TLedgerBookFixture {
 protected:
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    BuildGroupFamilies();
    InstallReportPrinter(dir.path());
    System().ExecSQL("UPDATE mst_Firm SET Address1 = 'Ring Road', Address2 = 'Udhna', CityName = 'Surat', "
                     "PinCode = '395002', PhoneNo = '0261-2400000', MobileNo = '9825011111', "
                     "GSTIN = '24AAACS1234F1Z5', SignBy_Name = 'Mahesh Shah', SignBy_Desig = 'Partner' "
                     "WHERE FirmID = 1");
    Data().Execute("UPDATE mst_Party SET Address1 = 'Station Road', Address2 = 'Near Bus Stand', "
                   "CityName = 'Vadodara', MobileNo = '9898012345', GSTIN = '24AAAPR5678K1Z2' WHERE mainID = :id",
                   {{":id", V(ravi)}});
    Opening(ravi, 150000, "Dr");
    Voucher("trn_Sale", {{"BillDate", V("2024-04-05")}, {"BillNo1", V("S1")}, {"PartyID", V(ravi)},
                         {"Gross", V(1000.0)}, {"CGST", V(90.0)}, {"SGST", V(90.0)}, {"Net", V(1180.0)},
                         {"Remark1", V("First bill")}});
    Voucher("trn_Purc", {{"BillDate", V("2024-05-10")}, {"BillNo1", V("P1")}, {"PartyID", V(ravi)},
                         {"Gross", V(200000.0)}, {"IGST", V(36000.0)}, {"Net", V(236000.0)}});
    PayRec("R", "GEN", "2024-06-01", "R1", ravi, 1000.0, 1000.0);
  }
  void TearDown() override {
    ReportFolder.clear();
    TLedgerBookFixture::TearDown();
  }
  // A button pressed from the keyboard: the focus on it, Space.
  static void Press(QPushButton* button) {
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    PressKey(Qt::Key_Space);
  }
  // Space ticks the tick list's current row; Preview then finds no account and says so.
  static void TickAndFindNothingToPrint(QTableView* list, QPushButton* preview) {
    list->setFocus();
    PressKey(Qt::Key_Space);
    TExpectBoxes boxes;
    boxes.Expect(kNoAccountToPrint);
    Press(preview);
  }
};

}  // namespace tarn::test
