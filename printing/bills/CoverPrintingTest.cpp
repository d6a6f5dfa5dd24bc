// Covers and labels: the addressees the print data carries (the parties of
// the outstanding groups, all or ticked or one, in name order, with the
// firm as sender on covers for plain envelopes), and the dialog driven by
// keys to TarnRep's PDF: labels on an A4 sheet, covers on envelopes; the
// sale form's cover of one party, printed without the dialog.
#include "printing/bills/CoverPrintingForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPdfDocument>
#include <QTest>

#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::SectionKeys;
using test::TExpectBoxes;

// Shree Traders' debtors and creditors: Mehta Traders and Kulkarni Stores of
// the bills, and Anand Agencies, Bharat Mills and Zaveri Sons; the sales
// account, a cash account and another firm's debtor are no addressees.
class CoverPrinting : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    anand = Party("Anand Agencies", 26, 1, {{"Address1", "3 Station Road"}, {"CityName", "Anand"},
                                            {"PinCode", "388001"}, {"PhoneNo", "02692-250100"}});
    bharat = Party("Bharat Mills", 43, 1, {{"Address1", "Plot 9 GIDC"}, {"Address2", "Udhna"}, {"CityName", "Surat"},
                                           {"PinCode", "394210"}, {"MobileNo", "9825098250"}});
    zaveri = Party("Zaveri Sons", 25, 1, {{"Address1", "Zaveri Bazar"}, {"CityName", "Mumbai"}, {"PinCode", "400002"}});
    Party("Sales Account", 11, 1, {});
    Party("Anand Agencies of Another Firm", 26, 2, {});
    RegisterCoverPrintingRunner();
  }
  void TearDown() override {
    ClearDocumentServices();
    ClearFormRunners();
    SaleBillsFixture::TearDown();
  }
  long long Party(const std::string& name, long long group, long long firm, TColumns more) {
    more.insert(more.begin(), {{"PartyName", name}, {"PartyGroupID", group}, {"FirmID", firm}});
    return Data("mst_Party", more);
  }
  static TPrintDataWriter Build(TCoverFormat format, long long party = 0, std::vector<long long> ticked = {}) {
    return BuildCoverPrintData({format, party, std::move(ticked)}, MainConnections().Conn, MainConnections().Conn_Data);
  }
  static std::vector<std::string> Names(const TPrintDataWriter& w) {
    std::vector<std::string> names;
    for (int n = 1; !SectionKeys(w, AddresseeSection(n)).empty(); ++n)
      names.push_back(SectionKeys(w, AddresseeSection(n)).at(1));
    return names;
  }
  fs::path Preview(const char* name) const { return fs::path(ReportFolder) / name; }
  long long anand = 0, bharat = 0, zaveri = 0;
};

TEST_F(CoverPrinting, TheAddresseesAndTheSender) {
  const std::vector<std::string> all = {"Name=Anand Agencies", "Name=Bharat Mills", "Name=Kulkarni Stores",
                                        "Name=Mehta Traders", "Name=Zaveri Sons"};
  struct Case {
    const char* what;
    TCoverFormat format;
    long long party;
    std::vector<long long> ticked;
    std::vector<std::string> names;
  };
  for (const Case& c : {
           Case{"every debtor and creditor of the firm", TCoverFormat::Label, 0, {}, all},
           Case{"the ticked ones", TCoverFormat::CoverPrinted, 0, {zaveri, anand}, {all[0], all[4]}},
           Case{"one party", TCoverFormat::CoverPrePrinted, mehta, {anand}, {all[3]}},
           Case{"a cash account is none", TCoverFormat::CoverPrePrinted, cash, {}, {}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(Build(c.format, c.party, c.ticked)), c.names);
  }
  // The phone and the mobile, each when there is one.
  const TPrintDataWriter labels = Build(TCoverFormat::Label);
  EXPECT_EQ(SectionKeys(labels, AddresseeSection(1)),
            (std::vector<std::string>{"SrNo=1", "Name=Anand Agencies", "Address1=3 Station Road", "Address2=",
                                      "Address3=", "Address4=", "CityName=Anand", "PinCode=388001",
                                      "PhoneNo=02692-250100"}));
  EXPECT_TRUE(test::Has(SectionKeys(labels, AddresseeSection(2)), "PhoneNo=9825098250"));
  EXPECT_TRUE(test::Has(SectionKeys(labels, AddresseeSection(3)), "PhoneNo=020-2445566"));
  Data().Execute("UPDATE mst_Party SET PhoneNo = '0265-2330011' WHERE mainID = :id", {{":id", TValue{mehta}}});
  EXPECT_TRUE(test::Has(SectionKeys(Build(TCoverFormat::Label), AddresseeSection(4)), "PhoneNo=0265-2330011, 9825012345"));
  EXPECT_FALSE(test::HasKey(SectionKeys(labels, AddresseeSection(1)), "From"));

  // Covers for plain envelopes carry the firm as sender in every section.
  const TPrintDataWriter covers = Build(TCoverFormat::CoverPrinted, 0, {kulkarni, zaveri});
  for (int n = 1; n <= 2; ++n) {
    const auto keys = SectionKeys(covers, AddresseeSection(n));
    const std::vector<std::string> sender(keys.end() - 9, keys.end());
    EXPECT_EQ(sender, (std::vector<std::string>{"From=From:", "fName=Shree Traders", "fAddress1=12 Ring Road",
                                                "fAddress2=Near Station", "fAddress3=Textile Market",
                                                "fAddress4=Salabatpura", "fCityName=Surat", "fPinCode=: 395002",
                                                "fPhoneNo=0261-2345678"}));
  }
  EXPECT_FALSE(test::HasKey(SectionKeys(Build(TCoverFormat::CoverPrePrinted), AddresseeSection(1)), "From"));
  EXPECT_EQ(Names(Build(TCoverFormat::CoverPrinted)).size(), 5u);
}

// The menu's dialog by keys: five labels on one A4 sheet, then covers with
// the sender for two ticked parties; the format comes back the next time.
TEST_F(CoverPrinting, TheDialogPrintsLabelsAndCoversThroughTarnRep) {
  System().Execute("UPDATE mst_Firm SET FirmName = 'Shree Traders' WHERE FirmID = 1");
  bool shown = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* d = qobject_cast<TFormCoverPrinting*>(w);
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_EQ(d->windowTitle(), "Cover/Label Printing");
    EXPECT_EQ(d->CmbFormat->currentText(), "Cover (Pre-Printed)");  // nothing remembered yet
    EXPECT_FALSE(d->GrpBox_DateRange->isVisibleTo(d));
    test::ChooseByKeys(d->CmbFormat, "Label");
    test::SaveScreen(d, "TFormCoverPrinting");
    d->cxButton1->setFocus();
    {
      TExpectBoxes none;
      test::PressKey(Qt::Key_Space);
    }
    int pages = 0;
    const QString labels = PdfText(Preview("Label.PDF"), &pages);
    EXPECT_EQ(pages, 1);
    qsizetype at = 0;
    for (const char* name : {"Anand Agencies", "Bharat Mills", "Kulkarni Stores", "Mehta Traders", "Zaveri Sons"}) {
      const qsizetype found = labels.indexOf(name, at);
      EXPECT_GT(found, at - 1) << name << " in " << labels.toStdString();
      at = found;
    }
    EXPECT_TRUE(labels.contains("Vadodara 390001"));  // the city and the pin apart
    EXPECT_FALSE(labels.contains("Sales Account"));
    EXPECT_FALSE(labels.contains("Shree Traders"));
    QPdfDocument sheet;
    ASSERT_EQ(sheet.load(QString::fromStdString(Preview("Label.PDF").string())), QPdfDocument::Error::None);
    EXPECT_NEAR(sheet.pagePointSize(0).height() * 25.4 / 72, 297, 0.5);

    // Covers for two ticked parties.
    test::ChooseByKeys(d->CmbFormat, "Cover (P");
    ASSERT_EQ(d->CmbFormat->currentText(), "Cover (Printed)");
    d->CmbParty->setFocus();
    test::PressKey(Qt::Key_Down);
    ASSERT_EQ(d->CmbParty->currentText(), "Selected");
    d->cxGridList->setFocus();
    test::PressKey(Qt::Key_Space);  // Anand Agencies, then on to Bharat Mills
    test::PressKey(Qt::Key_Down);   // past it to Kulkarni Stores
    test::PressKey(Qt::Key_Space);
    d->cxButton1->setFocus();
    {
      TExpectBoxes none;
      test::PressKey(Qt::Key_Space);
    }
    // Turned lines come back from the PDF with their letters apart: read without blanks.
    const QString covers = PdfText(Preview("Cover.PDF"), &pages).remove(' ');
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(covers.contains("AnandAgencies3StationRoad")) << covers.toStdString();
    EXPECT_TRUE(covers.contains("KulkarniStores8TilakRoad"));
    EXPECT_FALSE(covers.contains("BharatMills"));
    EXPECT_EQ(covers.count("ShreeTraders12RingRoad"), 2);
    EXPECT_EQ(covers.count("Surat:395002"), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  TLaunchArgs args;
  args.SelectionGroups = "02";
  ASSERT_TRUE(RunForm("TFormCoverPrinting", nullptr, args));
  ASSERT_TRUE(shown);
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Cover", "Format", ""), "1");
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));  // the print data lived for the run only
}

// From a bill: the party's cover in the format last chosen, without the
// dialog; a cash bill's account is no addressee: the preview is an empty page.
TEST_F(CoverPrinting, TheSaleFormsCoverOfOneParty) {
  TIniFile(LastIniPath).WriteInteger("Cover", "Format", 0);
  {
    TExpectBoxes none;
    ASSERT_TRUE(RunCoverPrinting(nullptr, "02", static_cast<int>(kulkarni)));
  }
  int pages = 0;
  const QString text = PdfText(Preview("Label.PDF"), &pages);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(text.contains("Kulkarni Stores 8 Tilak Road Sadashiv Peth Near Mandai Shukrawar Peth Pune 411002"));
  EXPECT_FALSE(text.contains("Mehta Traders"));
  fs::remove(Preview("Label.PDF"));
  {
    TExpectBoxes none;
    ASSERT_TRUE(RunCoverPrinting(nullptr, "02", static_cast<int>(cash)));
  }
  ASSERT_TRUE(fs::exists(Preview("Label.PDF")));
  EXPECT_TRUE(PdfText(Preview("Label.PDF"), &pages).trimmed().isEmpty());
  EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace tarn
