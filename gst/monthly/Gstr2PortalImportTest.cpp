#include "gst/monthly/Gstr2PortalImport.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>

#include "gst/monthly/Gstr2Fixture.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using test::V;

using test::kDownload;

std::string ItemsText(const std::vector<TGstr2PortalItem>& items) {
  std::string out;
  for (const TGstr2PortalItem& r : items) {
    std::string line = std::to_string(r.SrNo);
    for (const std::string& f :
         {r.GSTIN, r.InvNo, r.InvDate.toString("yyyy-MM-dd").toStdString(), FormatFloat("0.##", r.InvAmt), r.StateID,
          r.IsRC, r.InvType, FormatFloat("0.##", r.GSTRate), FormatFloat("0.##", r.TValue), FormatFloat("0.##", r.IGST),
          FormatFloat("0.##", r.CGST), FormatFloat("0.##", r.SGST), FormatFloat("0.##", r.Cess), r.Eli,
          FormatFloat("0.##", r.ITC_IGST), FormatFloat("0.##", r.ITC_CGST), FormatFloat("0.##", r.ITC_SGST),
          FormatFloat("0.##", r.ITC_Cess), r.ChkSum, r.CFS})
      line += "|" + f;
    out += (out.empty() ? "" : "\n") + line;
  }
  return out;
}

class Gstr2PortalImport : public test::TGstr2Fixture {
 protected:
  void SetUp() override {
    TGstr2Fixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
    gstr2.Period = May();
  }
  void TearDown() override {
    FirmGSTIN.clear();
    TGstr2Fixture::TearDown();
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = dir / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // An archive of (entry, text) pairs made here.
  std::filesystem::path Zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::filesystem::path file = dir / name;
    int error = 0;
    zip_t* zip = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (const auto& [entry, text] : entries) {
      zip_source_t* src = zip_source_buffer(zip, text.data(), text.size(), 0);
      zip_file_add(zip, entry.c_str(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(zip);
    return file;
  }
  std::string Stored() {
    return test::RowsText(Data(), "SELECT m.iMonth, m.GSTIN, m.InvNo, m.InvDt, m.InvAmt, m.StateID, m.IsRCharge, "
                                  "m.InvTypeID, m.CFS, m.ChkSum, IFNULL(m.IsStatus, ''), IFNULL(m.LinkID, ''), "
                                  "(SELECT group_concat(d.Rate || '/' || d.TValue || '/' || IFNULL(d.ElgTypeID, '') || "
                                  "'/' || d.ITC_CGST, ' ') FROM D2_B2BDtl d WHERE d.ParentID = m.mainID) "
                                  "FROM D2_B2B m ORDER BY m.mainID");
  }
  TGstr2Return gstr2;
};

const char* const kItems =
    "1|24AAACG1111A1Z1|G-11|2019-05-05|3350|11|No|Regular|5|1000|0|25|25|0|ip|0|25|25|0|abc1|Y\n"
    "1|24AAACG1111A1Z1|G-11|2019-05-05|3350|11|No|Regular|12|1000|0|60|60|0|ip|0|60|60|0|abc1|Y\n"
    "1|24AAACG1111A1Z1|G-11|2019-05-05|3350|11|No|Regular|18|1000|0|90|90|0||0|0|0|0|abc1|Y\n"
    "2|27AAACP2222B1Z2|P-7|2019-05-20|1180|19|Yes|SEZ exports without payment|18|1000|180|0|0|0|cg|180|0|0|0|abc2|N";

// The download read item by item, the same from its archive, then stored as
// the month's invoices in place of the earlier ones; the month's notes, other
// months and the own invoices' links as the import leaves them.
TEST_F(Gstr2PortalImport, TheDownloadBecomesTheMonthsPortalInvoices) {
  const std::filesystem::path json = Write("GSTR2A_052019.json", kDownload);
  const TGstr2PortalLoad load = LoadGstr2PortalFile(json, FirmGSTIN);
  ASSERT_EQ(load.refusal, "");
  EXPECT_EQ(ItemsText(load.items), kItems);
  std::filesystem::remove(json);
  const TGstr2PortalLoad zipped =
      LoadGstr2PortalFile(Zip("GSTR2A_052019.zip", {{"GSTR2A_052019.JSON", kDownload}}), FirmGSTIN);
  ASSERT_EQ(zipped.refusal, "");
  EXPECT_EQ(ItemsText(zipped.items), kItems);

  // Stored before: an invoice of May (matched), one of June, a note of May.
  Row("D2_B2B", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(5)}, {"iYear", V(2019)}, {"InvNo", V("old")},
                 {"IsStatus", V("A")}, {"LinkID", V(4)}});
  Row("D2_B2B", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(6)}, {"iYear", V(2019)}, {"InvNo", V("june")}});
  Row("D2_CDN", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(5)}, {"iYear", V(2019)}, {"InvNo", V("note")}});
  TGstr2Invoice own;
  own.PortalLinkID = 9;
  gstr2.Sections.B2BR.Add(own);
  ImportGstr2Portal(Data(), gstr2, load.items);
  EXPECT_EQ(Stored(),
            "6||june||||||||||; "  // June's invoice stays
            "5|24AAACG1111A1Z1|G-11|2019-05-05|3350|11|No|01|Y|abc1|||5.0/1000.0/IP/25.0 12.0/1000.0/IP/60.0 "
            "18.0/1000.0//0.0; "
            "5|27AAACP2222B1Z2|P-7|2019-05-20|1180|19|Yes|04|N|abc2|||18.0/1000.0/CG/0.0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM D2_CDN"), "note");
  EXPECT_EQ(gstr2.Sections.B2BR.rows[0].PortalLinkID, 0);

  // A second import of the month keeps only its own invoices.
  std::vector<TGstr2PortalItem> second(load.items.end() - 1, load.items.end());
  ImportGstr2Portal(Data(), gstr2, second);
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM D2_B2B ORDER BY mainID"), "june; P-7");
}

// Files the import refuses: each says why, nothing is loaded and the stored
// month is as it was; so too after a failure while storing.
TEST_F(Gstr2PortalImport, RefusedFilesAndAFailedImportLeaveTheMonthAsItWas) {
  Row("D2_B2B", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(5)}, {"iYear", V(2019)}, {"InvNo", V("kept")},
                 {"IsStatus", V("A")}, {"LinkID", V(4)}});
  const std::string before = Stored();
  std::string other = kDownload;
  other.replace(other.find("24ABCDE1234F1Z5"), 15, "27ZZZZZ9999Z1Z9");
  std::string badDate = kDownload;
  badDate.replace(badDate.find("20-05-2019"), 10, "2024-06-01");
  // The old skipping of the GSTIN check by a marker file is not there.
  Write("lg.txt", "");
  std::ofstream(std::filesystem::path(AppFolder) / "lg.txt") << "";
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {Write("gstr_may.json", kDownload), kNotGstr2PortalFile},
      {Write("R2_text.json", "{not json"), "R2_text.json is no GSTR-2/2A JSON: "},
      {Write("R2_nogstin.json", R"({"b2b":[]})"), "R2_nogstin.json is no GSTR-2/2A JSON: it names no GSTIN"},
      {Write("R2_other.json", other), "GSTIN of Trade (24ABCDE1234F1Z5) and Imported file (27ZZZZZ9999Z1Z9) Mismatch"},
      {Write("R2_date.json", badDate),
       "The date '2024-06-01' of the invoice P-7 of 27AAACP2222B1Z2 is not a day-month-year date"},
      {dir / "R2_missing.json", "Cannot read " + (dir / "R2_missing.json").string()},
      {Zip("R2_none.zip", {{"other.json", kDownload}}),
       "The archive " + (dir / "R2_none.zip").string() + " holds no R2_none.json"},
      {Zip("R2_folder.zip", {{"../R2_folder.json", kDownload}}),
       "The archive " + (dir / "R2_folder.zip").string() +
           " holds the folder entry ../R2_folder.json: it is no portal download"},
  };
  for (const auto& [file, refusal] : cases) {
    const TGstr2PortalLoad load = LoadGstr2PortalFile(file, FirmGSTIN);
    EXPECT_EQ(load.refusal.substr(0, refusal.size()), refusal) << file;
    EXPECT_FALSE(load.refusal.empty()) << file;
    EXPECT_TRUE(load.items.empty()) << file;
  }
  EXPECT_EQ(Stored(), before);

  const TGstr2PortalLoad good = LoadGstr2PortalFile(Write("R2_good.json", kDownload), FirmGSTIN);
  ASSERT_EQ(good.items.size(), 4u);
  Data().ExecSQL("CREATE TRIGGER fail_at_18 BEFORE INSERT ON D2_B2BDtl WHEN NEW.Rate = 18 "
                 "BEGIN SELECT RAISE(ABORT, 'forced'); END");
  EXPECT_THROW(ImportGstr2Portal(Data(), gstr2, good.items), std::exception);
  EXPECT_EQ(Stored(), before);
}

// The portal's invoice types shown and stored; dates in the portal's form only.
TEST(Gstr2PortalTexts, InvoiceTypesAndDates) {
  const std::pair<const char*, const char*> types[] = {
      {"R", "01"}, {"DE", "02"}, {"SEWP", "03"}, {"SEWOP", "04"}, {"CBW", ""}, {"", ""}};
  for (const auto& [code, id] : types) EXPECT_EQ(Gstr2PortalInvoiceTypeID(Gstr2PortalInvoiceType(code)), id) << code;
  EXPECT_EQ(Gstr2PortalInvoiceType("SEWOP"), "SEZ exports without payment");
  EXPECT_EQ(Gstr2PortalInvoiceTypeID("SEZ supplies with payment"), "03");
  EXPECT_EQ(ParsePortalDate("05-06-2019"), QDate(2019, 6, 5));
  EXPECT_FALSE(ParsePortalDate("2019-06-05").isValid());
  EXPECT_FALSE(ParsePortalDate("31-02-2019").isValid());
}

}  // namespace
}  // namespace tarn
