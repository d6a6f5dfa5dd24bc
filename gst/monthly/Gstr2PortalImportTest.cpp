#include "gst/monthly/Gstr2PortalImport.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <map>

#include "gst/monthly/Gstr2Fixture.h"
#include "platform/Rounding.h"
#include "testsupport/BoundedMemory.h"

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

// A download as the portal gives one for June 2024, written by hand from the
// portal's published layout: suppliers with their filing details and one
// whose registration is cancelled (dtcancel a date, or absent), invoices
// with their e-invoice fields (irn, irngendate, srctyp), diff_percent and
// an amendment's period (aspd "May-24"), items with and without their
// credit, an invoice without items, and the sections a real download has
// beside b2b: amendments, notes, ISD, imports, TDS and TCS.
const std::string kPortalDownload = R"({"gstin":"24AAACS1234F1ZY","fp":"062024",
"b2b":[
 {"ctin":"24AAACG1111A1ZS","cfs":"Y","cfs3b":"Y","fldtr1":"11-Jul-24","flprdr1":"Jun-24",
  "inv":[
   {"chksum":"e1f0c2d4a7b9","inum":"G-101","idt":"05-06-2024","val":2230,"pos":"24","rchrg":"N","inv_typ":"R",
    "diff_percent":1,"srctyp":"e-Invoice","irn":"4b0c9d8e7f6a5b4c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4e3f2a1b0c",
    "irngendate":"05-06-2024",
    "itms":[{"num":1,"itm_det":{"rt":5,"txval":1000,"iamt":0,"camt":25,"samt":25,"csamt":0}},
            {"num":2,"itm_det":{"rt":18,"txval":1000,"iamt":0,"camt":90,"samt":90,"csamt":0},
             "itc":{"elg":"ip","tx_i":0,"tx_c":90,"tx_s":90,"tx_cs":0}}]}]},
 {"ctin":"27AAACP2222B1Z5","cfs":"N","dtcancel":"27-Aug-23","cfs3b":"N","fldtr1":"08-Jul-24","flprdr1":"Jun-24",
  "inv":[
   {"chksum":"9a8b7c6d5e4f","inum":"P/77","idt":"20-06-2024","val":1117,"pos":"24","rchrg":"Y","inv_typ":"SEWOP",
    "diff_percent":0.65,"aspd":"May-24","atyp":"R",
    "itms":[{"num":1,"itm_det":{"rt":18,"txval":1000,"iamt":117,"camt":0,"samt":0,"csamt":0}}]},
   {"chksum":"0f1e2d3c4b5a","inum":"P/78","idt":"21-06-2024","val":0,"pos":"24","rchrg":"N","inv_typ":"R","itms":[]}]}],
"b2ba":[{"ctin":"24AAACG1111A1ZS","cfs":"Y","inv":[{"chksum":"aa11","oinum":"G-90","oidt":"28-05-2024","inum":"G-90A",
  "idt":"29-05-2024","val":590,"pos":"24","rchrg":"N","inv_typ":"R","aspd":"May-24","atyp":"R",
  "itms":[{"num":1,"itm_det":{"rt":18,"txval":500,"iamt":0,"camt":45,"samt":45,"csamt":0}}]}]}],
"cdn":[{"ctin":"24AAACG1111A1ZS","cfs":"Y","nt":[{"chksum":"bb22","ntty":"C","nt_num":"CN-5","nt_dt":"10-06-2024",
  "val":118,"pos":"24","rchrg":"N","inv_typ":"R","d_flag":"Y",
  "itms":[{"num":1,"itm_det":{"rt":18,"txval":100,"iamt":0,"camt":9,"samt":9,"csamt":0}}]}]}],
"isd":[{"ctin":"24AABCI5678K1Z8","cfs":"Y","doclist":[{"chksum":"cc33","isd_docty":"ISD","docnum":"ISD-3",
  "docdt":"12-06-2024","itc_elg":"Y","iamt":50,"camt":0,"samt":0,"cess":0}]}],
"impg":[{"refdt":"18-06-2024","portcd":"INMUN1","benum":2566282,"bedt":"15-06-2024","txval":10000,"iamt":1800,
  "csamt":0,"amd":"N"}],
"impgsez":[{"refdt":"18-06-2024","portcd":"INIXY6","benum":2566290,"bedt":"16-06-2024","sgstin":"24AAACK4444D1Z0",
  "tdname":"Kandla SEZ Unit","txval":2000,"iamt":360,"csamt":0,"amd":"N"}],
"tds":[{"gstin_deductor":"24AHMG01234E1D3","deductor_name":"Municipal Corporation","month":"Jun-24","amt_ded":5000,
  "iamt":0,"camt":50,"samt":50}],
"tcs":[{"etin":"24AAACE5555E1C9","tx_val":3000,"sup_val":3000,"iamt":0,"camt":15,"samt":15,"csamt":0}]})";

// Its business-to-business items worked out by hand: G-101's two items (the
// first without credit), P/77 at 65 % of the rate's tax (1000 x 18 % x 0.65
// = 117), P/78 without items using up number 3; nothing of the other sections.
const char* const kPortalItems =
    "1|24AAACG1111A1ZS|G-101|2024-06-05|2230|11|No|Regular|5|1000|0|25|25|0||0|0|0|0|e1f0c2d4a7b9|Y\n"
    "1|24AAACG1111A1ZS|G-101|2024-06-05|2230|11|No|Regular|18|1000|0|90|90|0|ip|0|90|90|0|e1f0c2d4a7b9|Y\n"
    "2|27AAACP2222B1Z5|P/77|2024-06-20|1117|19|Yes|SEZ exports without payment|18|1000|117|0|0|0||0|0|0|0|"
    "9a8b7c6d5e4f|N";

// The portal's own name for the archive and its entry.
const std::string kPortalArchive = "returns_15072024_R2A_24AAACS1234F1ZY_offline_others_0";

class Gstr2PortalDownload : public Gstr2PortalImport {
 protected:
  void SetUp() override {
    Gstr2PortalImport::SetUp();
    FirmGSTIN = "24AAACS1234F1ZY";
    gstr2.Period.FinYearID = 2024;
    gstr2.Period.PeriodNo = 6;
    gstr2.Period.PeriodYear = 2024;
  }
  static std::string Rupees(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\u20B9";
    return text;
  }
  // The download with one text put in place of another.
  static std::string With(const std::string& from, const std::string& to, std::string text = kPortalDownload) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
};

// The download in its archive, as the portal gives it, read and stored as
// June's portal invoices; what a real download adds to the hand-written file
// of old, and what that file had in their place, are passed over.
TEST_F(Gstr2PortalDownload, ARealDownloadInItsArchiveBecomesTheMonthsPortalInvoices) {
  const TGstr2PortalLoad load =
      LoadGstr2PortalFile(Zip(kPortalArchive + ".zip", {{kPortalArchive + ".json", kPortalDownload}}), FirmGSTIN);
  ASSERT_EQ(load.refusal, "");
  EXPECT_EQ(ItemsText(load.items), kPortalItems);
  ImportGstr2Portal(Data(), gstr2, load.items);
  EXPECT_EQ(test::RowsText(Data(), "SELECT m.FinYearID, m.iMonth, m.iYear, m.GSTIN, m.InvNo, m.InvDt, m.InvAmt, "
                                   "m.IsRCharge, m.InvTypeID, m.CFS, (SELECT group_concat(d.Rate || '/' || d.TValue || "
                                   "'/' || d.IGST || '/' || IFNULL(d.ElgTypeID, ''), ' ') FROM D2_B2BDtl d WHERE "
                                   "d.ParentID = m.mainID) FROM D2_B2B m ORDER BY m.mainID"),
            "2024|6|2024|24AAACG1111A1ZS|G-101|2024-06-05|2230|No|01|Y|5.0/1000.0/0.0/ 18.0/1000.0/0.0/IP; "
            "2024|6|2024|27AAACP2222B1Z5|P/77|2024-06-20|1117|Yes|04|N|18.0/1000.0/117.0/");

  const std::pair<const char*, std::string> tolerated[] = {
      // The hand-written file's values where a download has its own.
      {"an old dtcancel \"N\"", With("\"dtcancel\":\"27-Aug-23\"", "\"dtcancel\":\"N\"")},
      {"an old aspd \"05-2024\"", With("\"aspd\":\"May-24\",\"atyp\":\"R\",\n    \"itms\"", "\"aspd\":\"05-2024\",\"atyp\":\"R\",\n    \"itms\"")},
      // Fields and sections passed over whatever they hold.
      {"a diff_percent in words", With("\"diff_percent\":0.65", "\"diff_percent\":\"sixty-five\"")},
      {"an irn of another kind", With("\"irn\":\"4b0c", "\"irn\":[1,{\"x\":null}],\"was\":\"4b0c")},
      {"a section nested 100000 deep",
       With("\"isd\":[", "\"isd\":[" + std::string(100000, '[') + std::string(100000, ']') + ",")},
      {"a null where an amount is read", With("\"txval\":1000,\"iamt\":117", "\"txval\":1000,\"iamt\":null")},
  };
  for (const auto& [what, text] : tolerated) {
    const TGstr2PortalLoad other = LoadGstr2PortalFile(Write("R2A_062024.json", text), FirmGSTIN);
    EXPECT_EQ(other.refusal, "") << what;
    EXPECT_EQ(other.items.size(), 3u) << what;
  }
}

// Each file the reader must refuse, as a hostile or careless user could give
// it: the refusal names the file, or the invoice and the field; nothing is
// loaded and the stored month stays as it was.
TEST_F(Gstr2PortalDownload, EveryRefusedFileSaysWhyAndLoadsNothing) {
  Row("D2_B2B", {{"FirmID", V(1)}, {"FinYearID", V(2024)}, {"iMonth", V(6)}, {"iYear", V(2024)}, {"InvNo", V("kept")}});
  const std::string before = Stored();
  const std::string g101 = "The invoice G-101 of 24AAACG1111A1ZS: ";
  const std::string p77 = "The invoice P/77 of 27AAACP2222B1Z5: ";
  const struct {
    const char* name;
    std::string text, refusal;
  } cases[] = {
      {"R2A_abc.json", With("\"txval\":1000,\"iamt\":0,\"camt\":25", "\"txval\":\"abc\",\"iamt\":0,\"camt\":25"),
       g101 + "its txval \"abc\" is not an amount"},
      {"R2A_1e999.json", With("\"txval\":1000,\"iamt\":0,\"camt\":25", "\"txval\":1e999,\"iamt\":0,\"camt\":25"),
       g101 + "its txval 1e999 is not an amount"},
      {"R2A_value.json", With("\"val\":1117", "\"val\":-1e400"), p77 + "its val -1e400 is not an amount"},
      {"R2A_passed.json", With("\"diff_percent\":0.65", "\"diff_percent\":6.5e307777"),
       "R2A_passed.json is no GSTR-2/2A JSON: its number 6.5e307777 at byte 939 is beyond any amount"},
      {"R2A_credit.json", With("\"tx_c\":90", "\"tx_c\":true"), g101 + "its tx_c true is not an amount"},
      // A long value is shown by its first 40 bytes' whole characters: 13 rupee signs of 3 bytes.
      {"R2A_rupees.json", With("\"csamt\":0}},", "\"csamt\":\"" + Rupees(20) + "\"}},"),
       g101 + "its csamt \"" + Rupees(13) + "...\" is not an amount"},
      {"R2A_datenumber.json", With("\"idt\":\"20-06-2024\"", "\"idt\":20062024"),
       "The date '20062024' of the invoice P/77 of 27AAACP2222B1Z5 is not a day-month-year date"},
      {"R2A_dateobject.json", With("\"idt\":\"20-06-2024\"", "\"idt\":{\"d\":20}"),
       "The date '{...}' of the invoice P/77 of 27AAACP2222B1Z5 is not a day-month-year date"},
      {"R2A_noname.json", With("\"inum\":\"G-101\",\"idt\":\"05-06-2024\"", "\"inum\":101,\"idt\":\"2024-06-05\""),
       "The invoice at place 1 of 24AAACG1111A1ZS: its inum 101 is not a text"},
      {"R2A_rchrg.json", With("\"rchrg\":\"Y\"", "\"rchrg\":true"), p77 + "its rchrg true is not a text"},
      {"R2A_chksum.json", With("\"chksum\":\"e1f0c2d4a7b9\"", "\"chksum\":\"" + std::string(2000, 'x') + "\""),
       g101 + "its chksum holds 2000 characters, more than a download has"},
      {"R2A_items.json", With("\"itms\":[]", "\"itms\":{}"),
       "The invoice P/78 of 27AAACP2222B1Z5: its itms {...} is not a list"},
      {"R2A_item.json", With("\"itms\":[]", "\"itms\":[5]"),
       "The invoice P/78 of 27AAACP2222B1Z5: its itms holds 5, which is not an item"},
      {"R2A_detail.json", With("{\"num\":1,\"itm_det\":{\"rt\":18", "{\"num\":1,\"itm_det\":[18],\"x\":{\"rt\":18"),
       p77 + "its itm_det [...] is not an object"},
      {"R2A_ctin.json", With("\"ctin\":\"27AAACP2222B1Z5\"", "\"ctin\":27"),
       "The supplier at place 2 of b2b: its ctin 27 is not a text"},
      {"R2A_invoice.json", With("\"inv\":[\n   {\"chksum\":\"9a8b", "\"inv\":[\"P/76\",\n   {\"chksum\":\"9a8b"),
       "The supplier 27AAACP2222B1Z5: its inv holds \"P/76\", which is not an invoice"},
      {"R2A_supplier.json", With("\"b2b\":[", "\"b2b\":[null,"),
       "R2A_supplier.json is no GSTR-2/2A JSON: its b2b holds null, which is not a supplier"},
      {"R2A_b2b.json", R"({"gstin":"24AAACS1234F1ZY","b2b":{"ctin":"24AAACG1111A1ZS"}})",
       "R2A_b2b.json is no GSTR-2/2A JSON: its b2b {...} is not a list"},
      {"R2A_list.json", "[" + kPortalDownload + "]", "R2A_list.json is no GSTR-2/2A JSON: its top is not an object"},
      {"R2A_number.json", "2024", "R2A_number.json is no GSTR-2/2A JSON: its top is not an object"},
      {"R2A_gstin.json", With("\"gstin\":\"24AAACS1234F1ZY\"", "\"gstin\":24"),
       "R2A_gstin.json is no GSTR-2/2A JSON: it names no GSTIN"},
      {"R2A_cut.json", kPortalDownload.substr(0, 700),
       "R2A_cut.json is no GSTR-2/2A JSON: it is not well-formed at byte 701"},
      {"R2A_empty.json", "", "R2A_empty.json is no GSTR-2/2A JSON: it is not well-formed at byte 1"},
  };
  for (const auto& c : cases) {
    const TGstr2PortalLoad load = LoadGstr2PortalFile(Write(c.name, c.text), FirmGSTIN);
    EXPECT_EQ(load.refusal, c.refusal) << c.name;
    EXPECT_TRUE(load.items.empty()) << c.name;
  }
  EXPECT_EQ(Stored(), before);
}

class Gstr2PortalDownloadDeathTest : public Gstr2PortalDownload {};

// Downloads too large to hold, each read in a child process of bounded
// memory: refused by their size before they are read, or as soon as the
// invoices pass the bound; one just inside the bound is read in little more
// memory than its own text.
TEST_F(Gstr2PortalDownloadDeathTest, LargeDownloadsAreRefusedOrReadWithinBoundedMemory) {
  const auto outcome = [&](const std::filesystem::path& file) {
    const TGstr2PortalLoad load = LoadGstr2PortalFile(file, FirmGSTIN);
    return load.refusal + " | " + std::to_string(load.items.size()) + " items";
  };
  // 300 MB of plain JSON (the file's blocks left unwritten).
  const std::filesystem::path plain = dir / "R2A_huge.json";
  std::ofstream(plain, std::ios::binary) << "{";
  std::filesystem::resize_file(plain, 300u << 20);
  test::ReadWithin(64u << 20, [&] { return outcome(plain); },
                   "The file " + plain.string() + " is too large for a portal download | 0 items");
  // An archive whose entry says it unpacks to 4 GB.
  const std::filesystem::path zip = Zip("R2A_bomb.zip", {{"R2A_bomb.json", kPortalDownload}});
  test::DeclareZipEntrySize(zip, "R2A_bomb.json", 4'000'000'000u);
  test::ReadWithin(64u << 20, [&] { return outcome(zip); },
                   "The archive " + zip.string() + " holds a JSON too large for a portal download | 0 items");
  // 600000 empty items in under 2 MB.
  std::string many = R"({"gstin":"24AAACS1234F1ZY","b2b":[{"ctin":"24AAACG1111A1ZS","inv":[{"inum":"X","itms":[)";
  for (int i = 0; i < 600'000; ++i) many += i == 0 ? "{}" : ",{}";
  many += "]}]}]}";
  const std::filesystem::path items = Write("R2A_many.json", many);
  test::ReadWithin(512u << 20, [&] { return outcome(items); },
                   "R2A_many.json holds more than 500000 invoices and items: it is too large for a portal download | "
                   "0 items");
  // 200 MB, under the bound: the download with an ISD section of 9 million documents.
  const std::filesystem::path big = dir / "R2A_big.json";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string head = kPortalDownload.substr(0, kPortalDownload.find("\"isd\":[") + 7);
    out << head;
    const std::string document = R"({"docnum":"D","iamt":1},)";
    std::string block;
    for (int i = 0; i < 10'000; ++i) block += document;
    for (uint64_t written = head.size(); written + block.size() < (200u << 20) - 4096; written += block.size())
      out << block;
    out << kPortalDownload.substr(kPortalDownload.find("\"isd\":[") + 7);
  }
  ASSERT_GT(std::filesystem::file_size(big), 199u << 20);
  test::ReadWithin(std::filesystem::file_size(big) + (64u << 20), [&] { return outcome(big); }, " | 3 items");
}

// The reader's hand-kept fuzz seeds, and every input the fuzzing kept in
// fuzz/crashes/ (gstr2a-*), read as the fuzz target reads them, each in a
// child process of bounded memory with its outcome here.
TEST_F(Gstr2PortalDownloadDeathTest, TheFuzzSeedsAndTheKeptInputsReadAsTheyShould) {
  const std::filesystem::path fuzz = TARN_FUZZ_DIR;
  const std::map<std::string, std::string> outcomes = {
      {"download-june-2024.json", " | 3 items"},
      {"download-hand-written.json", " | 3 items"},
      {"download-in-its-archive", " | 3 items"},
      // Nulls, texts and numbers of every form; a supplier without ctin.
      {"values-of-every-kind.json", " | 3 items"},
      {"top-is-a-list.json", "R2A_fuzz.json is no GSTR-2/2A JSON: its top is not an object | 0 items"},
  };
  size_t seen = 0;
  for (const auto& folder : {fuzz / "corpus" / "gstr2a", fuzz / "crashes"})
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (folder.filename() == "crashes" && !name.starts_with("gstr2a-")) continue;  // another reader's
      ++seen;
      const auto found = outcomes.find(name);
      ASSERT_TRUE(found != outcomes.end()) << name << " is kept without its outcome";
      const std::string bytes = test::ReadFile(entry.path());
      const bool zip = bytes.starts_with("PK\x03\x04");
      const std::filesystem::path file = Write(zip ? "R2A_fuzz.zip" : "R2A_fuzz.json", bytes);
      test::ReadWithin(
          256u << 20,
          [&] {
            const TGstr2PortalLoad load = LoadGstr2PortalFile(file, "24AAACS1234F1ZY");
            return load.refusal + " | " + std::to_string(load.items.size()) + " items";
          },
          found->second);
    }
  EXPECT_EQ(seen, outcomes.size());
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
