// The nine registers over the registers' firm: each one's rows and totals,
// bill-wise and item-wise, against the documents it must hold; the firm's
// headers on the views; the invoice-type groups; the forms rows open in.
#include "books/RegisterBook.h"

#include <gtest/gtest.h>

#include "books/RegisterFixture.h"
#include "framework/MainConnections.h"
#include "testsupport/ScreenChecks.h"

namespace tarn {
namespace {

class RegisterBook : public test::TRegisterFixture {
 protected:
  TRegisterBook& Loaded(const std::string& kind, bool itemWise, QDate from = {}, QDate to = {}) {
    book_ = std::make_unique<TRegisterBook>(Data(), System(), kind);
    book_->Load(itemWise, from.isValid() ? from : FinYearStart, to.isValid() ? to : FinYearEnd);
    return *book_;
  }
  static TGridArrangement Arranged(TRegisterBook& b, bool itemWise) {
    return ArrangeRows(itemWise ? b.ItemWise : b.BillWise, itemWise ? b.ItemView : b.BillView);
  }
  std::unique_ptr<TRegisterBook> book_;
};

// What each register holds of the firm's year: its rows and the footer's
// sums, which are the sums of its documents (or of their lines).
TEST_F(RegisterBook, EachRegistersRowsAndTotalsAreItsDocuments) {
  // Another firm's bill in the same file is nobody's.
  Bill("trn_Sale", "S", "2024-05-05", "X/1", "GST", 99, 0, 0, 0, 0, 99, {}, 2);
  struct TCase {
    const char* kind;
    bool itemWise;
    int rows;
    const char* field;  // the footer sum checked, with the net
    double sum, net;
  };
  const TCase cases[] = {
      {"SALE", false, 3, "Gross", 3350, 3899},  // S/3 without lines, of an unnamed type
      {"SALE", true, 4, "Quantity", 30, 3599},  // S/3 once, its line columns empty
      {"SRET", false, 1, "CGST", 18, 236},
      {"SRET", true, 1, "CGSTAmt", 18, 236},
      {"PURC", false, 2, "IGST", 144, 6844},
      {"PURC", true, 2, "Quantity", 58, 6844},
      {"PRET", false, 1, "SGST", 36, 472},
      {"PRET", true, 1, "SGSTAmt", 36, 472},
      {"REC", false, 2, "CGSTAmt", 45, 1590},  // both categories
      {"PAY", false, 1, "IGSTAmt", 0, 7000},
      {"JOBW", false, 1, "CGST", 54, 708},  // job work of flag I only
      {"JOBW", true, 1, "Quantity", 6, 708},
      {"SERV", false, 1, "IGST", 162, 1062},
      {"SERV", true, 1, "IGSTAmt", 162, 1062},
      {"DC_J", false, 1, "Gross", 700, 700},  // the returned challan left out
      {"DC_J", true, 2, "Gross", 950, 950},  // but its line listed
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.itemWise ? " item-wise" : " bill-wise"));
    TRegisterBook& b = Loaded(c.kind, c.itemWise);
    const TGridArrangement a = Arranged(b, c.itemWise);
    EXPECT_EQ(a.DataRows, c.rows);
    ASSERT_EQ(a.Totals.count("Net"), 1u);
    ASSERT_EQ(a.Totals.count(c.field), 1u);
    EXPECT_DOUBLE_EQ(a.Totals.at("Net"), c.net);
    EXPECT_DOUBLE_EQ(a.Totals.at(c.field), c.sum);
    // The other view keeps whatever it had: nothing was loaded into it.
    EXPECT_FALSE((c.itemWise ? b.BillWise : b.ItemWise).Active());
  }
}

TEST_F(RegisterBook, ThePeriodBoundsTheDocumentsAndAWrongOneGivesNone) {
  struct TCase {
    QDate from, to;
    int rows;
    double net;
  };
  const TCase cases[] = {
      {QDate(2024, 4, 10), QDate(2024, 4, 10), 1, 1239},  // both ends count
      {QDate(2024, 4, 11), QDate(2025, 3, 19), 1, 300},
      {QDate(2024, 6, 5), QDate(2025, 3, 31), 2, 2660},
      {QDate(2024, 9, 1), QDate(2024, 8, 1), 0, 0},  // To before From
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.from.toString("dd/MM/yyyy").toStdString());
    const TGridArrangement a = Arranged(Loaded("SALE", false, c.from, c.to), false);
    EXPECT_EQ(a.DataRows, c.rows);
    EXPECT_DOUBLE_EQ(a.Totals.at("Net"), c.net);
  }
}

TEST_F(RegisterBook, SalesFallIntoTheirInvoiceTypesWithASumUnderEach) {
  TRegisterBook& b = Loaded("SALE", false);
  const TGridArrangement a = Arranged(b, false);
  std::vector<std::string> shown;
  for (const TGridRow& r : a.Rows) {
    if (r.Kind == TGridRow::Group) shown.push_back(r.Text);
    if (r.Kind == TGridRow::Data) shown.push_back(CellText(b.BillWise, r.Bookmark, "BillNo1"));
    if (r.Kind == TGridRow::GroupFooter) shown.push_back(r.Text + " = " + test::Figure(r.Sums.at("Net")));
  }
  // The bills without an invoice type of their own group first, and the group
  // says so, in its heading and in its sum's caption.
  EXPECT_EQ(shown, (std::vector<std::string>{"Invoice Type : (none)", "S/3", "Total of (none) = 300",
                                             "Invoice Type : GST Tax Invoice", "S/1", "Total of GST Tax Invoice = 1239",
                                             "Invoice Type : IGST Tax Invoice", "S/2",
                                             "Total of IGST Tax Invoice = 2360"}));
  // The row as the grid shows it: masters by name, amounts in two decimals, dates dd/MM/yyyy.
  const TBookmark s1Row = a.Rows[4].Bookmark;
  EXPECT_EQ(CellText(b.BillWise, s1Row, "PartyName"), "Ravi Traders");
  EXPECT_EQ(CellText(b.BillWise, s1Row, "CityName"), "Surat");
  EXPECT_EQ(CellText(b.BillWise, s1Row, "BookName"), "Main Book");
  EXPECT_EQ(CellText(b.BillWise, s1Row, "AgentName"), "Mohan");
  EXPECT_FALSE(CellText(b.BillWise, s1Row, "StateName").empty());
  EXPECT_EQ(CellText(b.BillWise, s1Row, "BillDate"), "10/04/2024");
  EXPECT_EQ(CellText(b.BillWise, s1Row, "Net"), "1239.00");
  EXPECT_EQ(CellText(b.BillWise, s1Row, "Cess"), "");  // not among the formatted fields, and empty
  EXPECT_EQ(ValueToInteger(b.BillWise.RowValues(s1Row)[b.BillWise.FieldByName("mainID").Index()]), s1);
}

TEST_F(RegisterBook, TheFirmsHeadersNameOrHideTheColumns) {
  struct TCase {
    const char* kind;
    bool itemWise;
    const char* field;
    const char* caption;  // nullptr: hidden
  };
  const TCase cases[] = {
      {"SALE", false, "Add1", "Freight"},  {"SALE", true, "Add1", "Freight"}, {"SALE", false, "Add3", nullptr},
      {"SALE", true, "Add3", nullptr},     {"SALE", false, "Less1", "Discount"},
      {"PURC", false, "Add1", "Freight"},  // the purchase registers take the sale names
      {"SALE", true, "IW_Col1", "Lot No."}, {"SALE", true, "IW_Col2", nullptr},  // "yes" is not "Yes"
      {"PRET", true, "IW_Col1", "Lot No."}, {"JOBW", false, "Add1", "Packing"}, {"JOBW", true, "Less1", "Shortage"},
      {"JOBW", false, "Add2", nullptr},     {"SERV", false, "Add1", nullptr},    {"SERV", true, "SR_Col1", "Job Card"},
      {"SERV", true, "SR_Col2", nullptr},   {"DC_J", false, "Add1", nullptr},   // the challans' own settings are empty
      {"SALE", false, "BillNo1", "Bill No."}, {"SALE", false, "LRNo", "LR/RR No."}, {"SALE", true, "CGSTAmt", "CGST Amt."},
      {"REC", false, "Net", "Amount"},      {"JOBW", false, "BillNo1", "Bill No."}, {"SALE", false, "EmailID", "E-mail"},
      {"SALE", true, "Address1", "Address 1"}, {"DC_J", true, "BillNo1", "Challan No."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field);
    TRegisterBook b(Data(), System(), c.kind);
    const TGridColumn* col = (c.itemWise ? b.ItemView : b.BillView).Column(c.field);
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->Visible, c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(col->Caption, c.caption);
    }
  }
}

// Every column of every register, shown or not, is headed in words, and the
// grouping column too: the panel and the group rows name it by its caption.
TEST_F(RegisterBook, EveryColumnIsHeadedInWords) {
  for (const TRegisterKind& k : RegisterKinds()) {
    TRegisterBook b(Data(), System(), k.Code);
    for (const TGridView* v : {&b.BillView, &b.ItemView})
      for (const TGridColumn& c : v->Columns) {
        SCOPED_TRACE(std::string(k.Code) + " " + v->Name + " " + c.Field);
        EXPECT_FALSE(c.Caption.empty());
        EXPECT_FALSE(test::LooksLikeFieldName(c.Caption)) << c.Caption;
      }
  }
}

TEST_F(RegisterBook, EachKindHasItsCaptionLayoutFilesAndDocumentForm) {
  struct TCase {
    const char* kind;
    const char* caption;
    int fromYear;
    const char* category;
    const char* form;
    const char* mode;
  };
  const TCase cases[] = {
      {"SALE", "Sales Register", 2024, "", "TFormSale", "S"},
      {"SRET", "Sales Return Register", 2024, "", "TFormSale", "R"},
      {"PURC", "Purhase Register", 2024, "", "TFormPurchase", "P"},
      {"PRET", "Purhase Return Register", 2024, "", "TFormPurchase", "R"},
      {"JOBW", "Jobwork Register", 2024, "", "TFormJobwork", "I"},
      {"SERV", "Service Register", 2024, "", "TFormService", ""},
      {"PAY", "Payment Register", 2018, "GEN", "TFormPayRec", "P"},
      {"REC", "Receipt Register", 2018, "GST", "TFormPayRec", "R"},
      {"PAY", "Payment Register", 2019, "GEN", "TFormPayRecGen", ""},
      {"REC", "Receipt Register", 2024, "GST", "TFormPayRecGST", ""},
      {"DC_J", "Delivery Challan (Jobwork_BT)", 2024, "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.fromYear));
    TRegisterBook b(Data(), System(), c.kind);
    EXPECT_EQ(b.Caption, c.caption);
    EXPECT_EQ(b.LayoutFile().filename().string(), std::string(c.caption) + ".grid");
    EXPECT_EQ(b.ItemLayoutFile().filename().string(), std::string(c.caption) + "_ItemWise.grid");
    EXPECT_EQ(b.LayoutFile().parent_path().filename(), "Report");
    const TRegisterDocumentForm f = DocumentFormOf(c.kind, c.fromYear, c.category);
    EXPECT_EQ(f.FormClass, c.form);
    EXPECT_EQ(f.Mode, c.mode);
  }
  EXPECT_EQ(RegisterKindOf("DC_G"), nullptr);
}

// A line keeps its place when a master it names is gone or never was: the
// columns of that master are empty (null), the others show as they are, and
// the lines after it show their own masters again.
TEST_F(RegisterBook, ALineWhoseMasterIsMissingShowsThatMastersColumnsEmpty) {
  Data().ExecSQL("UPDATE trn_Sale SET PartyID = 999, BookID = 998 WHERE BillNo1 = 'S/2'");
  Data().ExecSQL("UPDATE trn_SaleDetail SET ItemID = 997 WHERE ItemID = " + std::to_string(yarn) +
                 " AND ParentID = (SELECT mainID FROM trn_Sale WHERE BillNo1 = 'S/2')");
  // A party whose state is not one of the states.
  Data().ExecSQL("UPDATE mst_Party SET StateID = '99', MobileNo = '9825011111' WHERE PartyName = 'Ravi Traders'");
  TRegisterBook& b = Loaded("SALE", true);
  struct TLine {
    const char *bill, *item, *hsn, *party, *city, *mobile, *book, *agent;
    double net;
  };
  const TLine expected[] = {
      {"S/1", "Cotton", "5201", "Ravi Traders", "Surat", "9825011111", "Main Book", "Mohan", 1239},
      {"S/2", "Cotton", "5201", nullptr, nullptr, nullptr, nullptr, "Mohan", 1770},
      {"S/2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Mohan", 590},
      {"S/3", nullptr, nullptr, "Ravi Traders", "Surat", "9825011111", "Main Book", "Mohan", 0},  // no lines
  };
  TQuery& q = b.ItemWise;
  std::map<std::string, std::vector<std::string>> shown;
  int row = 0;
  for (q.First(); !q.Eof(); q.Next(), ++row) {
    ASSERT_LT(row, 4);
    const TLine& l = expected[row];
    const std::string at = q["BillNo1"].AsString();
    SCOPED_TRACE(at + " line " + std::to_string(row));
    EXPECT_EQ(at, l.bill);
    const std::pair<const char*, const char*> columns[] = {
        {"ItemName", l.item}, {"HSNCode", l.hsn},   {"PartyName", l.party}, {"GSTIN", l.party ? "24AAACR1234A1Z5" : nullptr},
        {"CityName", l.city}, {"MobileNo", l.mobile}, {"BookName", l.book}, {"AgentName", l.agent},
        {"StateName", nullptr}, {"TransportName", nullptr}, {"SACCode", nullptr}};
    for (const auto& [field, value] : columns) {
      EXPECT_EQ(q[field].IsNull(), value == nullptr) << field;
      if (value) {
        EXPECT_EQ(q[field].AsString(), value) << field;
      }
    }
    EXPECT_EQ(q["Net"].AsFloat(), l.net);
  }
  EXPECT_EQ(row, 4);
  // The masters' columns are declared as their tables declare them.
  for (const auto& [field, size] : {std::pair{"PartyName", 75}, {"GSTIN", 15}, {"ItemName", 50}, {"HSNCode", 8},
                                     {"BookName", 50}, {"StateName", 50}}) {
    const TField& f = q[field];
    EXPECT_EQ(f.DataType(), TFieldType::ftString) << field;
    EXPECT_EQ(f.Size(), size) << field;
  }
}

// Outside text never becomes part of a query: a firm's settings with quotes
// are only headers, and the queries carry no value but their parameters.
TEST_F(RegisterBook, SettingsWithQuotesAreHeadersAndQueriesBindTheirValues) {
  System().Execute("UPDATE mst_Firm SET Add1 = :a WHERE FirmID = 1", {{":a", TValue{std::string("Cartage' --")}}});
  TRegisterBook& b = Loaded("PURC", true);
  EXPECT_EQ(b.ItemView.Column("Add1")->Caption, "Cartage' --");
  EXPECT_EQ(Arranged(b, true).DataRows, 2);
  for (const char* kind : {"SALE", "PURC", "REC", "JOBW", "SERV", "DC_J"}) {
    TRegisterBook k(Data(), System(), kind);
    for (const std::string& sql : {k.BillWiseSQL(), k.ItemWiseSQL()}) {
      EXPECT_EQ(sql.find("'P'"), std::string::npos) << sql;
      EXPECT_EQ(sql.find("'R'"), std::string::npos) << sql;
      EXPECT_EQ(sql.find("'I'"), std::string::npos) << sql;
      EXPECT_EQ(sql.find("ORDER BY"), std::string::npos) << sql;
    }
  }
}

}  // namespace
}  // namespace tarn
