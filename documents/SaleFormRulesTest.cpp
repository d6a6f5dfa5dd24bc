// The sale bill's header rules driven as a user types: the party's master
// messages and balance, cash or credit, the invoice type against the party's
// state, the export details, the date of the open year and the bill numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <map>
#include <tuple>

#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleForm.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/UserDriver.h"
#include "platform/IniFile.h"
#include "documents/SalePartyRules.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleFormRules : public test::SaleFormFixture {
 protected:
  // A shown form on a new bill.
  struct TOpen {
    TFormSale f{nullptr, "S"};
    explicit TOpen() {
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    }
    ~TOpen() {
      // Whatever the case left typed is given up, when asked about.
      TMessageAnswerer boxes;
      boxes.Expect(kSureToAbortChanges, mrOk);
      f.ActBack->trigger();
    }
  };
  long long AddBook(const std::string& name, const std::string& code, const std::string& suffix,
                    const std::string& manual) {
    Data().Execute(
        "INSERT INTO mst_Book (Description, HeadCode, FirmID, BookCode, BookCodeS, IsManually)"
        " VALUES (:d, 'SALE', 1, :c, :s, :m)",
        {{":d", name}, {":c", code}, {":s", suffix}, {":m", manual}});
    return Count("SELECT max(mainID) FROM mst_Book");
  }
  void AddStoredBill(long long bookID, const std::string& billNo1, long long billNo = 0) {
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, BookID, BillNo, BillNo1, Flag, BillDate, PartyID, DrCr, InvTypeID)"
        " VALUES (1, :y, :b, :n, :t, 'S', '2024-06-01', :p, 'Debit', 'GST')",
        {{":y", static_cast<long long>(CurrentFinYearID)}, {":b", bookID}, {":n", billNo}, {":t", billNo1},
         {":p", local}});
  }
  static void SelectAllAndType(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    test::TypeText(edit, text);
  }
};

TEST_F(SaleFormRules, TheInvoiceTypeIsWarnedAgainstThePartysStateAndStands) {
  Data().Execute("UPDATE mst_Party SET TaxType = 'IGST' WHERE mainID = :p", {{":p", local}});
  const struct {
    const char *party, *type, *code, *message;
  } cases[] = {
      {"Delhi", "GST", "GST", kInterStateFound},   // another state billed CGST and SGST
      {"Delhi", "IGST", "IGST", ""},
      {"Delhi", "Deemed", "EXP", ""},  // a deemed export, taxed by the buyer's state wherever it stands
      {"Local", "Deemed", "EXP", ""},
      {"Delhi", "Non-GST", "NGST", ""},            // exempt from the rule
      {"Local", "GST", "GST", kInterStateRequire},  // the firm's state, but billed IGST only
      {"Local", "IGST", "IGST", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.party) + " / " + c.type);
    TOpen open;
    TFormSale& f = open.f;
    Pick(f.cmbParty, c.party);
    TExpectBoxes boxes;
    if (*c.message) boxes.Expect(c.message, mrOk).Expect(c.message, mrOk);  // the change, then the check
    Pick(f.cmbInvType, c.type);
    EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), c.code);  // a warning: the type stays
    EXPECT_EQ(f.CheckSaleStateRule(), !*c.message);
  }
  // A walk-in customer without a state passes whatever the type.
  TOpen open;
  TFormSale& f = open.f;
  Pick(f.cmbDrCr, "Cash");
  f.qMain.FieldByName("cStateID").SetAsString("");
  Pick(f.cmbInvType, "IGST");
  EXPECT_TRUE(f.CheckSaleStateRule());
  f.qMain.FieldByName("cStateID").SetAsString("11");
  TExpectBoxes boxes;
  boxes.Expect(kIntraStateFound, mrOk);
  EXPECT_FALSE(f.CheckSaleStateRule());
}

// The next bill starts with the tax category of the last selection. A party
// of another state chosen, the category shown is chosen again from its list,
// by Enter and by a click: each choice is an assignment and runs the state
// rule, whose warning shows as a real box, and the category stands.
TEST_F(SaleFormRules, ThePresetInvoiceTypeChosenAgainIsWarnedAgainstThePartysState) {
  LastIniPath = (dir / "LastSelection.ini").string();
  TIniFile(LastIniPath).WriteString("Sale", "InvoiceType", "GST");
  {
    TOpen open;
    TFormSale& f = open.f;
    ASSERT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "GST");
    const QString shown = f.cmbInvType->currentText();
    ASSERT_FALSE(shown.isEmpty());
    Pick(f.cmbParty, "Delhi");
    test::TUserDriver user;
    user.boxes.Expect(kInterStateFound, mrOk).Expect(kInterStateFound, mrOk);
    f.cmbInvType->setFocus();
    ASSERT_TRUE(test::TUserDriver::FocusReaches(f.cmbInvType));
    user.OpenList();
    user.ChooseByKeys(shown);
    user.OpenList();
    user.ClickRow(shown);
    EXPECT_EQ(user.Shown(), (std::vector<std::string>{kInterStateFound, kInterStateFound}));
    EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "GST");  // a warning: the type stands
    EXPECT_EQ(test::TUserDriver::Keyboard(), f.cmbInvType);
  }
  LastIniPath.clear();
}

TEST_F(SaleFormRules, AnAccountWithoutStateOrRegistrationIsToldAndGetsNoBalance) {
  const long long noState = AddParty("Nowhere Stores", "");
  const long long noReg = AddParty("Unregistered Mills", "11");
  Data().Execute("UPDATE mst_Party SET RegTypeID = NULL WHERE mainID = :p", {{":p", noReg}});
  std::map<int, double> balances{{static_cast<int>(local), 1250.5}, {static_cast<int>(noState), 40},
                                 {static_cast<int>(noReg), 70}, {static_cast<int>(delhi), -300}};
  SetPartyBalanceEngine([&balances](int id) { return balances[id]; });
  TOpen open;
  TFormSale& f = open.f;
  Pick(f.cmbParty, "Local");
  EXPECT_EQ(f.lblBalance->text(), "1250.50 Dr");
  EXPECT_EQ(f.RunningBalance, 1250.5);
  EXPECT_EQ(f.LoadedBalance, 1250.5);
  {
    TExpectBoxes boxes;
    boxes.Expect(kStateNotDefined, mrOk);
    Pick(f.cmbParty, "Nowhere");
  }
  // The account stays on the bill; its balance is not taken.
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), noState);
  EXPECT_EQ(f.lblBalance->text(), "");
  EXPECT_EQ(f.RunningBalance, 1250.5);
  {
    TExpectBoxes boxes;
    boxes.Expect(kRegTypeNotDefined, mrOk);
    Pick(f.cmbParty, "Unregistered");
  }
  EXPECT_EQ(f.lblBalance->text(), "");
  Pick(f.cmbParty, "Delhi");
  EXPECT_EQ(f.lblBalance->text(), "300.00 Cr");
  EXPECT_FALSE(f.lblBalance->isHidden());
}

TEST_F(SaleFormRules, AVatTypeInvoiceIsAVatEntryWithItsCategoryAndAGstTypeIsNot) {
  struct TRestore {
    ~TRestore() { IsVatOnNonGST = false; }
  } restore;
  IsVatOnNonGST = true;  // the firm works out VAT on goods outside GST
  Data().Execute("UPDATE mst_Party SET GSTNo = '24ABCDE1234F1Z5' WHERE mainID = :p", {{":p", local}});
  TOpen open;
  TFormSale& f = open.f;
  EXPECT_TRUE(f.cmbVATType->isHidden());
  const struct {
    const char *party, *type, *entryMode, *vatType;
  } steps[] = {
      {"Local", "", "V", "Tax"},   // a party with a GST number
      {"Delhi", "IGST", "G", ""},  // back to GST: no longer a VAT entry
      {"Delhi", "", "V", "Retail"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.party) + " / " + s.type);
    Pick(f.cmbParty, s.party);
    if (*s.type) {
      Pick(f.cmbInvType, s.type);
    } else {  // "NON-GST (VAT CALCULATION)", the list's last
      f.cmbInvType->setFocus();
      QTest::keyClick(f.cmbInvType, Qt::Key_End);
      ASSERT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "VAT");
    }
    EXPECT_EQ(f.qMain.FieldByName("EntryMode").AsString(), s.entryMode);
    EXPECT_EQ(f.qMain.FieldByName("VATType").AsString(), s.vatType);
    EXPECT_EQ(f.cmbVATType->isHidden(), !*s.vatType);
    EXPECT_EQ(f.lblVATType->isHidden(), !*s.vatType);
  }
}

TEST(SalePartyMaster, TheAccountMessagesByStateCountryAndMode) {
  const struct {
    const char *state, *country, *reg, *mode;
    bool vatOnNonGst;
    const char* message;
  } cases[] = {
      {"", "", "RR", "GST", false, kStateNotDefined},
      {" ", "India", "RR", "VAT", false, kStateNotDefined},  // a state is asked in every mode
      {"", "Out of India", "RR", "GST", false, ""},          // a foreign party has none
      {"11", "", "", "GST", false, kRegTypeNotDefined},
      {"11", "", "", "GST", true, ""},                       // VAT on non-GST goods asks no registration
      {"11", "", "", "VAT", false, ""},
      {"", "", "", "GST", false, kStateNotDefined},          // the state is told first
      {"07", "", "UE", "GST", false, ""},
  };
  for (const auto& c : cases) {
    TSalePartyCase p{c.state, c.country, c.reg, c.mode, c.vatOnNonGst};
    EXPECT_EQ(SalePartyMasterRefusal(p), c.message) << c.state << "|" << c.country << "|" << c.reg << "|" << c.mode;
  }
  EXPECT_EQ(TwoCharStateCode("7"), "07");
  EXPECT_EQ(TwoCharStateCode("07"), "07");
  EXPECT_EQ(TwoCharStateCode(" 11"), "11");
}

TEST_F(SaleFormRules, CashPutsTheCashAccountAndDebitTakesItAway) {
  ASSERT_GT(CashAccountID, 0);
  TOpen open;
  TFormSale& f = open.f;
  Pick(f.cmbParty, "Local");
  Pick(f.cmbDrCr, "Cash");
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), CashAccountID);
  EXPECT_EQ(f.cmbParty->currentText(), "Cash Account");
  EXPECT_FALSE(f.lblBalance->isHidden());
  // A credit party on a cash bill: its balance is not shown.
  Pick(f.cmbParty, "Local");
  EXPECT_TRUE(f.lblBalance->isHidden());
  Pick(f.cmbDrCr, "Debit");
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), local);  // not a cash account: it stays
  EXPECT_FALSE(f.lblBalance->isHidden());
  Pick(f.cmbDrCr, "Cash");
  Pick(f.cmbDrCr, "Debit");
  EXPECT_TRUE(f.qMain.FieldByName("PartyID").IsNull());
  EXPECT_EQ(f.cmbParty->currentText(), "");
}

TEST_F(SaleFormRules, LeavingADateOutsideTheYearWarnsAndGoesBack) {
  TOpen open;
  TFormSale& f = open.f;
  auto typeDate = [&f](const QString& text) {
    f.EditBillDate->setFocus();
    f.EditBillDate->setSelectedSection(QDateTimeEdit::DaySection);  // the day typed over
    QTest::keyClicks(f.EditBillDate, text);
  };
  EXPECT_EQ(f.lblDay->text(), "Mon");  // 31/03/2025, the year's last day
  typeDate("1/4/2024");                    // its first
  EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2024, 4, 1));
  EXPECT_EQ(f.lblDay->text(), "Mon");
  f.cmbParty->setFocus();
  EXPECT_TRUE(f.cmbParty->hasFocus());
  typeDate("1/4/2025");
  EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2025, 4, 1));
  EXPECT_EQ(f.lblDay->text(), "Tue");
  {
    test::TShownBoxes boxes;
    boxes.Expect(kInvalidSaleDate, mrOk);
    f.cmbParty->setFocus();
    EXPECT_TRUE(f.EditBillDate->hasFocus());  // the party never had it
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));  // told once the move is over
  }
  EXPECT_TRUE(test::WaitUntil([&] { return f.EditBillDate->hasFocus(); }));
  EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2025, 4, 1));  // a warning: the date waits for correction
}

TEST_F(SaleFormRules, AnExportTypeShowsTheShippingDetailsAndSavesThem) {
  TOpen open;
  TFormSale& f = open.f;
  EXPECT_TRUE(f.grpShipping->isHidden());
  Pick(f.cmbParty, "Delhi");
  Pick(f.cmbInvType, "Zero");
  EXPECT_FALSE(f.grpShipping->isHidden());
  {
    TExpectBoxes boxes;  // Delhi billed CGST and SGST
    boxes.Expect(kInterStateFound, mrOk);
    Pick(f.cmbInvType, "GST");
  }
  EXPECT_TRUE(f.grpShipping->isHidden());
  // A deemed export is a supply within India: no shipping bill.
  Pick(f.cmbInvType, "Deemed");
  EXPECT_TRUE(f.grpShipping->isHidden());
  Pick(f.cmbInvType, "Export");
  ASSERT_FALSE(f.grpShipping->isHidden());
  EXPECT_TRUE(f.cmbVATType->isHidden());  // a firm without VAT on non-GST goods has no category
  f.EditShipBillNo->setFocus();
  test::TypeText(f.EditShipBillNo, "sb-42");
  f.EditPortCode->setFocus();
  test::TypeText(f.EditPortCode, "inmaa1");
  // A blank date box offers the bill's date to type over.
  f.EditShipBillDate->setFocus();
  EXPECT_EQ(f.EditShipBillDate->date(), QDate(2025, 3, 31));
  QTest::keyClicks(f.EditShipBillDate, "15032025");
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "1", "");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvTypeID, ShipBillNo, ShipBillDate, PortCode FROM trn_Sale"),
            "WEXP|SB-42|2025-03-15|INMAA1");
}

// A deemed export is taxed by the buyer's state, as a regular sale: central
// and state tax for a buyer of the firm's state, integrated tax for one of
// another state, whether the type or the party comes first; its name in the
// list says what it is.
TEST_F(SaleFormRules, ADeemedExportIsTaxedByTheBuyersState) {
  const struct {
    const char* party;
    bool typeFirst;
    bool interState;
  } cases[] = {{"Local", false, false}, {"Delhi", false, true}, {"Local", true, false}, {"Delhi", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.party) + (c.typeFirst ? ", type first" : ", party first"));
    TOpen open;
    TFormSale& f = open.f;
    // Picked by its first word: a blank typed on the list opens it.
    if (c.typeFirst) Pick(f.cmbInvType, "Deemed");
    Pick(f.cmbParty, c.party);
    if (!c.typeFirst) Pick(f.cmbInvType, "Deemed");
    EXPECT_EQ(f.cmbInvType->currentText(), "Deemed Export");
    EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "EXP");
    EXPECT_TRUE(f.CheckSaleStateRule());
    EXPECT_EQ(Shown(f, "CGSTRt"), !c.interState);
    EXPECT_EQ(Shown(f, "SGSTRt"), !c.interState);
    EXPECT_EQ(Shown(f, "IGSTRt"), c.interState);
    // The yarn at 12 % on 31-03-2025, 100 taxable.
    f.cxGrid1->setFocus();
    TypeLine(f, "Cotton", "1", "");
    EXPECT_EQ(Cell(f, 0, "Gross").toDouble(), 100);
    EXPECT_EQ(Cell(f, 0, "CGSTAmt").toDouble(), c.interState ? 0 : 6);
    EXPECT_EQ(Cell(f, 0, "SGSTAmt").toDouble(), c.interState ? 0 : 6);
    EXPECT_EQ(Cell(f, 0, "IGSTAmt").toDouble(), c.interState ? 12 : 0);
  }
}

TEST_F(SaleFormRules, EachBookProposesItsOwnNextNumber) {
  const long long sales = Count("SELECT mainID FROM mst_Book WHERE Description = 'Sales Book'");
  const long long wholesale = AddBook("Wholesale", "W", "25", "No");
  const long long manual = AddBook("Manual Book", "", "", "Yes");
  AddStoredBill(sales, "7", 7);
  AddStoredBill(manual, "S-009");
  // Another firm's and another year's bills do not count.
  for (const auto& [firm, year, no] : {std::tuple{2LL, CurrentFinYearID, 40LL}, {1LL, CurrentFinYearID + 1, 50LL}})
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, BookID, BillNo, BillNo1, Flag) VALUES (:f, :y, :b, :n, :n, 'S')",
        {{":f", firm}, {":y", static_cast<long long>(year)}, {":b", sales}, {":n", no}});

  TOpen open;
  TFormSale& f = open.f;
  ASSERT_TRUE(f.cmbBook->isEnabled());
  auto number = [&f] { return f.qMain.FieldByName("BillNo1").AsString(); };
  Pick(f.cmbBook, "Sales");
  EXPECT_EQ(number(), "8");
  Pick(f.cmbBook, "Wholesale");
  EXPECT_EQ(f.qMain.FieldByName("BookID").AsInteger(), wholesale);
  EXPECT_EQ(f.qMain.FieldByName("BillNo").AsInteger(), 1);
  EXPECT_EQ(number(), "W/1/25");
  Pick(f.cmbBook, "Manual");
  EXPECT_EQ(number(), "S-010");
  EXPECT_EQ(f.EditBillNo1->text(), "S-010");

  // A hand-numbered book's box edits the printed number; a taken one is refused.
  SelectAllAndType(f.EditBillNo1, "s-009");
  EXPECT_EQ(number(), "S-009");
  EXPECT_EQ(f.DuplicateBillNoRefusal(), kDuplicateBillNo);
  SelectAllAndType(f.EditBillNo1, "s-011");
  EXPECT_EQ(f.DuplicateBillNoRefusal(), "");

  // An automatic book's box edits the integer and shows the printed number once left.
  Pick(f.cmbBook, "Wholesale");
  SelectAllAndType(f.EditBillNo1, "x1y2");
  EXPECT_EQ(f.EditBillNo1->text(), "12");  // only digits go into the integer
  EXPECT_EQ(f.qMain.FieldByName("BillNo").AsInteger(), 12);
  f.cmbParty->setFocus();
  EXPECT_EQ(f.EditBillNo1->text(), "W/12/25");
  Pick(f.cmbBook, "Sales");
  SelectAllAndType(f.EditBillNo1, "7");
  f.cmbParty->setFocus();
  EXPECT_EQ(number(), "7");
  EXPECT_EQ(f.DuplicateBillNoRefusal(), kDuplicateBillNo);
}

TEST_F(SaleFormRules, ANewBillAfterASaveAndATypeChangeTakesTheBooksNextNumber) {
  TOpen open;
  TFormSale& f = open.f;
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "1");  // proposed on Add
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "1", "");
  Save(f);
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "2");
  // A number typed over is proposed again when the type changes on a new bill.
  SelectAllAndType(f.EditBillNo1, "1");
  f.cmbParty->setFocus();
  EXPECT_EQ(f.DuplicateBillNoRefusal(), kDuplicateBillNo);
  Pick(f.cmbInvType, "IGST");
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "2");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  // The stored bill opened again passes: its own row does not count.
  QTest::keyClick(f._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "1");
  EXPECT_EQ(f.DuplicateBillNoRefusal(), "");
}

}  // namespace
}  // namespace tarn
