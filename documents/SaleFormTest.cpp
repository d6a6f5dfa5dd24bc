/*
 * Drives the sale form with key presses, combo picks and typed grid lines, then compares field
 * values, cell texts, message boxes and stored rows with worked figures. The fixture supplies the
 * databases, parties, items and input helpers; a case that depends on a firm option or a
 * remembered setting writes it before it constructs the form. Two cases open the form through its
 * launcher functions and work in a callback while the dialog is up, and the other form cases
 * construct TFormSale themselves with flag S or R. Where a case triggers ActBack on an unsaved
 * bill, it first registers the abort question it expects. One case needs no form at all and calls
 * the column, invoice type and date functions directly.
 */
#include "documents/SaleForm.h"
#include "documents/SaleBillChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "data/DefaultAccounts.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class SaleForm : public test::SaleFormFixture {
 protected:
  // The firm shows the bill's agent, with the agents Mehta Brokers and Kapoor Agency.
  void AddAgents(const std::string& firm4Set = "IsAgent = 'Yes'") {
    // The firm's row is inserted where it does not exist yet, because the UPDATE that follows
    // would otherwise match nothing and leave the options unset without an error. firm4Set goes
    // into the statement as it stands, so it must be a complete SET list with its own quotes.
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    System().ExecSQL("UPDATE mst_Firm4 SET " + firm4Set + " WHERE FirmID = 1");
    Data().Execute("INSERT INTO mst_Agent (AgentName, IsSelect) VALUES ('Mehta Brokers', 0)");
    Data().Execute("INSERT INTO mst_Agent (AgentName, IsSelect) VALUES ('Kapoor Agency', 0)");
  }
  // Looks the key up by name, so AddAgents has to run first. std::get throws when the scalar does
  // not hold a long long, which ends the test instead of comparing against a wrong id.
  long long Agent(const char* name) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Agent WHERE AgentName = :n", {{":n", name}}));
  }
};

TEST_F(SaleForm, BillsTypedThroughTheLauncherShowTheirLinesAndTheTaxOfThePartysState) {
  RegisterSaleFormRunner();
  bool seen = false;
  // The callback is registered before ExecuteSale further down, since that call does not return
  // until the dialog has closed. An ASSERT inside it leaves the lambda and not the test, which is
  // why seen is checked again after the launch.
  test::WhenDialogShows([&](QWidget* shown) {
    auto* form = qobject_cast<TFormSale*>(shown);
    ASSERT_NE(form, nullptr);
    seen = true;
    TFormSale& f = *form;
    // A failed check returns early: the form still closes.
    struct TCloser {
      TFormSale& f;
      ~TCloser() {
        // Runs on each way out of the lambda, as closer is a local of it. An insert or edit still
        // open is cancelled before the window closes; the state is asked only of an active
        // dataset.
        if (f.qMain.Active() && f.qMain.State() != TDataSetState::dsBrowse) f.qMain.Cancel();
        f.close();
      }
    } closer{f};
    f.activateWindow();
    // Keyboard focus belongs to the active window, so the setFocus calls and key clicks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(FormSale, form);
    EXPECT_EQ(f.Flag, "S");
    EXPECT_EQ(f.windowTitle(), "Sales");

    // A party of the firm's state: a GST tax invoice, CGST and SGST.
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    EXPECT_FALSE(f.cmbBook->isEnabled());  // the firm has one sale book
    EXPECT_EQ(f.cmbBook->currentText(), "Sales Book");
    // The proposed date equals the result SaleDefaultBillDate gives in the column case when its
    // first date lies after 31 March 2025.
    EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2025, 3, 31));
    EXPECT_EQ(f.qMain.FieldByName("DrCr").AsString(), "Debit");
    EXPECT_EQ(f.qMain.FieldByName("EntryMode").AsString(), "G");
    // Dated rates follow the bill's date.
    f.EditBillDate->setFocus();
    // Typing has to begin in the day section, or the digits of 30/09/2024 would land in whichever
    // section was current.
    f.EditBillDate->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(f.EditBillDate, "30/09/2024");
    EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2024, 9, 30));
    Pick(f.cmbInvType, "GST");
    Pick(f.cmbParty, "Local");
    EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), local);
    // The book numbers itself: the box takes the integer over the proposed one.
    EXPECT_EQ(f.qMain.FieldByName("BillNo1").AsString(), "1");
    f.EditBillNo1->setFocus();
    // Selecting the whole text first makes the typed 5 replace the proposed 1 instead of joining
    // it.
    QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
    test::TypeText(f.EditBillNo1, "5");
    f.cxGrid1->setFocus();  // entering the lines starts the first one
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    // The last argument is the rate. Cotton is typed at 105 although its sale rate is 100, while
    // the empty text for Steel keeps the proposed 50.
    TypeLine(f, "Cotton", "10", "105");
    EXPECT_EQ(f.lblItemBalance->text(), "25.000");
    TypeLine(f, "Steel", "4", "");
    EXPECT_EQ(f.qDetail.RecordCount(), 2);

    EXPECT_TRUE(Shown(f, "CGSTRt") && Shown(f, "CGSTAmt") && Shown(f, "SGSTRt") && Shown(f, "SGSTAmt"));
    EXPECT_FALSE(Shown(f, "IGSTRt") || Shown(f, "IGSTAmt"));
    EXPECT_FALSE(Shown(f, "Amount"));  // no additions or deductions in this firm
    EXPECT_EQ(Heading(f, "CGSTAmt"), "CGST Amount");
    EXPECT_EQ(Heading(f, "ItemID"), "Goods Name");
    EXPECT_EQ(Heading(f, "Net"), "Net Amount");
    // Tax is worked on the gross of each line, half to CGST and half to SGST. Cotton: 10 x 105 =
    // 1050.00, 2.5 % of it is 26.25, and 1050 + 2 x 26.25 = 1102.50. Steel: 4 x 50 = 200.00, 9 %
    // is 18.00, and the net is 236.00.
    const struct {
      const char *item, *qty, *rate, *gross, *rt, *tax, *net;
    } local_lines[] = {{"Cotton Yarn", "10.000", "105.00", "1050.00", "2.500", "26.25", "1102.50"},
                       {"Steel Bowl", "4.000", "50.00", "200.00", "9.000", "18.00", "236.00"}};
    for (int row = 0; row < 2; ++row) {
      const auto& want = local_lines[row];
      SCOPED_TRACE(row);
      // The model's cell holds the item's id, and the column's delegate turns it into the name, so
      // the delegate is asked for the text. The cast relies on this column having a
      // QStyledItemDelegate set.
      EXPECT_EQ(static_cast<QStyledItemDelegate*>(f.cxGrid1->itemDelegateForColumn(Column(f, "ItemID")))
                    ->displayText(f.DetailModel()->index(row, Column(f, "ItemID")).data(), QLocale()),
                want.item);
      EXPECT_EQ(Cell(f, row, "Quantity"), want.qty);
      EXPECT_EQ(Cell(f, row, "Rate"), want.rate);
      EXPECT_EQ(Cell(f, row, "Gross"), want.gross);
      EXPECT_EQ(Cell(f, row, "CGSTRt"), want.rt);
      EXPECT_EQ(Cell(f, row, "SGSTRt"), want.rt);
      EXPECT_EQ(Cell(f, row, "CGSTAmt"), want.tax);
      EXPECT_EQ(Cell(f, row, "SGSTAmt"), want.tax);
      EXPECT_EQ(Cell(f, row, "IGSTAmt").toDouble(), 0);
      EXPECT_EQ(Cell(f, row, "Net"), want.net);
    }
    // The header's totals in the bill's format.
    const struct {
      // Sums of the two lines: gross 1050 + 200 = 1250.00, each half of the tax 26.25 + 18.00 =
      // 44.25, net 1102.50 + 236.00 = 1338.50.
      QLineEdit* box;
      const char* text;
    } totals[] = {{f.EditTotGross, "1250.00"}, {f.EditTotCGST, "44.25"}, {f.EditTotSGST, "44.25"},
                  {f.EditTotIGST, "0.00"},     {f.EditTotNet, "1338.50"}};
    for (const auto& t : totals) EXPECT_EQ(t.box->text(), t.text) << t.box->objectName().toStdString();
    test::SaveScreen(&f, "TFormSale", true);
    Save(f);
    EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale"), 1);
    // The form is already inserting the following bill here, so the second bill is typed without
    // pressing Insert again. It starts with the date typed on the first bill and not with the
    // proposed 31 March 2025.
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // on to the next bill, of the same date
    EXPECT_EQ(f.qMain.FieldByName("BillDate").AsDate(), QDate(2024, 9, 30));

    // A party of another state: an IGST tax invoice, IGST only.
    Pick(f.cmbInvType, "IGST");
    Pick(f.cmbParty, "Delhi");
    f.cxGrid1->setFocus();
    TypeLine(f, "Cotton", "2", "");
    EXPECT_TRUE(Shown(f, "IGSTRt") && Shown(f, "IGSTAmt"));
    EXPECT_FALSE(Shown(f, "CGSTRt") || Shown(f, "CGSTAmt") || Shown(f, "SGSTRt") || Shown(f, "SGSTAmt"));
    EXPECT_EQ(Cell(f, 0, "Rate"), "100.00");  // the item's sale rate
    EXPECT_EQ(Cell(f, 0, "IGSTRt"), "5.000");
    // The undivided 5 % on 2 x 100 = 200.00 gives 10.00, hence a net of 210.00. The same item
    // carried 2.5 % twice on the local bill.
    EXPECT_EQ(Cell(f, 0, "IGSTAmt"), "10.00");
    EXPECT_EQ(Cell(f, 0, "CGSTAmt").toDouble(), 0);
    EXPECT_EQ(Cell(f, 0, "Net"), "210.00");
    Save(f);

    {
      TExpectBoxes boxes;
      // The second save has started a third bill, and leaving it raises this question. The answer
      // is registered before ActBack is triggered because the box comes up during that call.
      boxes.Expect(kSureToAbortChanges, mrOk);
      f.ActBack->trigger();
    }
    // The list: the bills' kind, number, date, party and amounts, in their formats.
    QStringList headings;
    // Collects the captions of the columns that are not hidden, in model order, so an extra
    // visible column fails the comparison just as a missing one does.
    for (int c = 0; c < f.ListModel()->columnCount(); ++c)
      if (!f.cxGridList->isColumnHidden(c)) headings << f.ListModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, QStringList({"Debit/Cash", "Type", "Bill No.", "Bill Date", "Party Name", "Amount", "Gross", "CGST",
                                     "SGST", "IGST", "Net"}));
    // The field's position in the dataset serves as the model column, which holds as long as the
    // list model keeps one column for each field in the same order.
    const int net = static_cast<int>(f.qMainList.FieldByName("Net").Index());
    EXPECT_EQ(f.ListModel()->index(0, net).data().toString(), "1338.50");
    EXPECT_EQ(f.ListModel()->index(1, net).data().toString(), "210.00");
  });
  ExecuteSale(nullptr);
  ASSERT_TRUE(seen);
  // The global pointer must be cleared once the launcher returns, as the dialog it pointed to has
  // gone.
  EXPECT_EQ(FormSale, nullptr);

  const std::string l = std::to_string(local), d = std::to_string(delhi);
  // Reads the bills back from the table after the form has closed. The second bill's number was
  // never typed: 6 follows from the 5 entered on the first.
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT BillNo1, Flag, InvTypeID, PartyID, BillDate, EntryMode FROM trn_Sale ORDER BY mainID"),
            "5|S|GST|" + l + "|2024-09-30|G; 6|S|IGST|" + d + "|2024-09-30|G");
  const std::string y = std::to_string(yarn), b = std::to_string(bowl);
  // Stored values carry no display format, so 105.00 in the grid is 105 here. Ordering by the
  // line's own key keeps the lines in the order they were typed.
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT d.ItemID, d.Quantity, d.Rate, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, d.Net, s.InvTypeID"
                           " FROM trn_SaleDetail d JOIN trn_Sale s ON s.mainID = d.ParentID ORDER BY d.mainID"),
            y + "|10|105|26.25|26.25|0|1102.5|GST; " + b + "|4|50|18|18|0|236|GST; " + y + "|2|100|0|0|10|210|IGST");
}

// Entering the grid is refused twice, first for want of a party and then for want of an invoice
// type. Each refusal tells the user and puts the focus on the box to be filled, and no line is
// started.
TEST_F(SaleForm, TheLinesWaitForAPartyAndATaxCategory) {
  TFormSale f(nullptr, "S");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelectPartyFirst, mrOk);
    f.cxGrid1->setFocus();
    // The message does not come up inside setFocus itself, so the test waits until no expected box
    // is pending before it looks at the focus.
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));  // told once the move is over
  }
  EXPECT_TRUE(f.cmbParty->hasFocus());
  EXPECT_TRUE(f.qDetail.IsEmpty());
  Pick(f.cmbParty, "Local");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelectInvoiceTypeFirst, mrOk);
    f.cxGrid1->setFocus();
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  EXPECT_TRUE(f.cmbInvType->hasFocus());
  EXPECT_NE(f.qDetail.State(), TDataSetState::dsInsert);
  // Declared after f, so it is destroyed before the form.
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(SaleForm, AnItemEnteredByValueHasItsGrossTypedAndNotItsQuantity) {
  // IsAccount = 'No' is what makes the bowl an item entered by value. It is set before the form is
  // built.
  Data().Execute("UPDATE mst_Item SET IsAccount = 'No' WHERE mainID = :i", {{":i", bowl}});
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeInCell(f.cxGrid1, "Steel");
  EXPECT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Rate"));  // the quantity is passed over
  // Return on the untouched Rate cell leaves it as it is and moves on to Gross.
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Gross"));
  TypeInCell(f.cxGrid1, "300");
  // 2.5 % of the typed 300 is 7.50, and 300 + 2 x 7.50 = 315.00. No quantity takes part in the
  // sum.
  EXPECT_EQ(Cell(f, 0, "CGSTAmt"), "7.50");
  EXPECT_EQ(Cell(f, 0, "Net"), "315.00");
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

// Setup.ini [Sale] GrossEdit: Gross is typed for a stock item too, after its quantity and rate.
TEST_F(SaleForm, TheInstallationsGrossEditLetsGrossBeTypedForEveryItem) {
  TIniFile(ProgramPath(AppFolder, "Setup.ini")).WriteString("Sale", "GrossEdit", "yes");
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  TypeInCell(f.cxGrid1, "Steel");
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Quantity"));  // a stock item keeps its quantity
  TypeInCell(f.cxGrid1, "4");
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // the proposed rate, 50
  QApplication::processEvents();
  ASSERT_EQ(f.cxGrid1->currentIndex().column(), Column(f, "Gross"));
  // Gross is first worked out as 4 x 50 = 200.00 and stays open to change.
  EXPECT_EQ(Cell(f, 0, "Gross"), "200.00");
  TypeInCell(f.cxGrid1, "180");
  // The typed 180 replaces the product: tax is 4.50 and not the 5.00 that 200 would give, and the
  // net is 180 + 2 x 4.50 = 189.00.
  EXPECT_EQ(Cell(f, 0, "CGSTAmt"), "4.50");  // 5 % halved on the typed Gross
  EXPECT_EQ(Cell(f, 0, "Net"), "189.00");
  Abandon(f);
}

TEST_F(SaleForm, TheSaleReturnListsEveryItemAndTheSaleOnlyGoods) {
  RegisterSaleFormRunner();
  std::vector<std::string> shownFlags;
  std::vector<int> itemCounts;
  // The callback is registered anew for each launcher. What it sees goes into vectors that are
  // compared after the loop, so a dialog that never came up shows as a missing entry.
  for (auto launch : {&ExecuteSale, &ExecuteSaleReturn}) {
    test::WhenDialogShows([&](QWidget* shown) {
      auto* form = qobject_cast<TFormSale*>(shown);
      ASSERT_NE(form, nullptr);
      shownFlags.push_back(form->Flag + ":" + form->windowTitle().toStdString());
      itemCounts.push_back(form->qItem.RecordCount());
      form->ActClose->trigger();
    });
    launch(nullptr);
  }
  EXPECT_EQ(shownFlags, (std::vector<std::string>{"S:Sales", "R:Sale Return"}));
  // The sale return offers one item more than the sale, the one that is not goods.
  EXPECT_EQ(itemCounts, (std::vector<int>{2, 3}));
}

TEST_F(SaleForm, ANewBillTakesTheLastSelectionAndTheListRefusesAReversedRange) {
  // Points the remembered selections at a file in the fixture's directory, which must happen
  // before the form is built and reads them.
  LastIniPath = (dir / "Last.ini").string();
  {
    TIniFile ini(LastIniPath);
    ini.WriteString("Sale_Return", "Type", "Cash");
    ini.WriteString("Sale_Return", "InvoiceType", "IGST");
    // The plain Sale section holds a different invoice type on purpose for the check: a return has
    // to come up with IGST from Sale_Return, and GST would mean the wrong section was read.
    ini.WriteString("Sale", "InvoiceType", "GST");
  }
  TFormSale f(nullptr, "R");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  {
    // A cash bill's walk-in customer stands in the firm's state until typed.
    TExpectBoxes boxes;
    boxes.Expect(kIntraStateFound, mrOk);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  }
  EXPECT_EQ(f.qMain.FieldByName("Flag").AsString(), "R");
  EXPECT_EQ(f.qMain.FieldByName("DrCr").AsString(), "Cash");
  EXPECT_EQ(f.qMain.FieldByName("PartyID").AsInteger(), CashAccountID);
  // Acknowledging the message does not alter the bill; the remembered IGST stays, and the tax
  // columns follow it.
  EXPECT_EQ(f.qMain.FieldByName("InvTypeID").AsString(), "IGST");
  EXPECT_EQ(f.cmbBook->currentText(), "Sales Return Book");
  EXPECT_TRUE(Shown(f, "IGSTAmt"));  // the remembered type's columns
  EXPECT_FALSE(Shown(f, "CGSTAmt"));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  f.EditFromDate->setDate(QDate(2024, 10, 1));
  f.EditToDate->setDate(QDate(2024, 9, 1));
  TExpectBoxes boxes;
  boxes.Expect(kInvalidDateRange, mrOk);
  f.ActRefresh->trigger();
  // Exactly one box: the reversed range, 1 October to 1 September, is reported once.
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(SaleForm, TheListShowsTheBillsOfAnotherTaxModeNotApplicable) {
  // A GST bill of this year and a VAT bill typed before the firm went over to GST.
  const auto figures = [](const char* mode) {
    return std::vector<std::pair<std::string, TValue>>{{"EntryMode", TValue{std::string(mode)}},
                                                       {"Amount", TValue{89.29}}, {"Gross", TValue{89.29}},
                                                       {"CGST", TValue{5.36}}, {"SGST", TValue{5.35}}};
  };
  StoreBillOf("trn_Sale", "S", BookOf("SALE"), "G-1", figures("G"), {1});
  StoreBillOf("trn_Sale", "S", BookOf("SALE"), "V-1", figures("V"), {1});
  for (const bool vatOnNonGst : {false, true}) {
    IsVatOnNonGST = vatOnNonGst;
    // The form is built afresh in each round, after the option has been set.
    TFormSale f(nullptr, "S");
    Show(f);
    ASSERT_EQ(f.qMainList.RecordCount(), 2);
    std::vector<bool> grey;
    for (int row = 0; row < 2; ++row) grey.push_back(f.ListRowGrey(row));
    // With VAT kept on non-GST goods both modes are the firm's own.
    EXPECT_EQ(grey, (std::vector<bool>{false, !vatOnNonGst})) << vatOnNonGst;
    if (!vatOnNonGst) test::SaveScreen(&f, "TFormSaleList");
  }
  // The loop ends with the option on, so it is put back for whatever runs next.
  IsVatOnNonGST = false;
}

TEST_F(SaleForm, TheFirmsOptionsShowTheTransportAgentAndECommerceBoxes) {
  {
    TFormSale off(nullptr, "S");
    // isHidden reports whether the group itself was hidden. isVisible would be false for any child
    // here, since this form is never shown.
    for (QWidget* g : {off.grpeComm, off.grpTransport, off.grpAgent, off.grpDelivery}) EXPECT_TRUE(g->isHidden());
  }
  System().ExecSQL("UPDATE mst_Firm SET IseComm = 'Yes', IsTransport = 'Yes' WHERE FirmID = 1");
  AddAgents("IsAgent = 'Yes', O_IsDeliv = 'Yes'");
  // The doubled quote is SQL for one apostrophe, so the transporter's name contains a quote
  // character that the lookup has to cope with.
  Data().Execute("INSERT INTO mst_Transport (TransportName, FirmID, IsSelect) VALUES ('Roadways O''Neil', 1, 0)");
  const long long roadways = Count("SELECT mainID FROM mst_Transport");
  const long long mehta = Agent("Mehta Brokers");

  TFormSale f(nullptr, "S");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (QWidget* g : {f.grpeComm, f.grpTransport, f.grpAgent, f.grpDelivery}) EXPECT_FALSE(g->isHidden());
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_EQ(f.qMain.FieldByName("TCSOn").AsString(), "N");
  EXPECT_EQ(f.cmbTCSOn->currentText(), "N = Net");
  EXPECT_EQ(f.qMain.FieldByName("IseComm").AsString(), "No");
  EXPECT_FALSE(f.cmbeComm->isEnabled());  // an operator only for an e-commerce sale
  // Switching to Yes and back to No shows the operator box being enabled, and leaves No as the
  // value to be stored.
  Pick(f.cmbIseComm, "Yes");
  EXPECT_TRUE(f.cmbeComm->isEnabled());
  Pick(f.cmbIseComm, "No");
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), 0);  // the party has no sale yet
  Pick(f.cmbTransport, "Road");
  f.EditLRNo->setFocus();
  test::TypeText(f.EditLRNo, "LR/77");
  f.EditVehicleNo->setFocus();
  // Typed in small letters and expected in capitals in the stored row below.
  test::TypeText(f.EditVehicleNo, "gj05ab1234");
  Pick(f.cmbAgent, "Mehta");
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "1", "");
  Save(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT TransportID, LRNo, VehicleNo, AgentID, TCSOn, IseComm FROM trn_Sale"),
            std::to_string(roadways) + "|LR/77|GJ05AB1234|" + std::to_string(mehta) + "|N|No");

  // The next bill of the party proposes the agent of its latest sale.
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  // The agent is not carried over from the saved bill. It starts at 0 and is filled when the party
  // is picked.
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), 0);
  Pick(f.cmbParty, "Local");
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), mehta);
  EXPECT_EQ(f.cmbAgent->currentText(), "Mehta Brokers");
  Pick(f.cmbParty, "Delhi");  // another party's bill keeps the agent already there
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), mehta);

  // Insert on the transporter box opens its master and the list takes the new row.
  RegisterFormRunner("TFormTransportMaster", [this](QWidget*, const TLaunchArgs&) {
    Data().Execute("INSERT INTO mst_Transport (TransportName, FirmID, IsSelect) VALUES ('Blue Dart', 1, 0)");
  });
  f.cmbTransport->setFocus();
  QTest::keyClick(f.cmbTransport, Qt::Key_Insert);
  // findText returns -1 for a name that is not in the list, so 0 or more means the box was
  // refilled after the master closed.
  EXPECT_GE(f.cmbTransport->findText("Blue Dart"), 0);
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(SaleForm, ARemarkBoxTellsItsHelpKeyAndInsertOffTheLookupsOpensTheGoods) {
  TFormSale f(nullptr, "S");
  StartLocalBill(f);
  const QString insert = "     Press Insert for Add/Edit/Delete";
  // The party box stands between the two remark boxes, so the hint has to change to the insert
  // text and back again. The number box comes last because the Insert key below is sent while it
  // has the focus.
  for (auto [box, hint] : {std::pair<QWidget*, QString>{f.EditRemark1, "Ctrl+F1 = Help"}, {f.cmbParty, insert},
                           {f.EditRemark2, "Ctrl+F1 = Help"}, {f.EditBillNo1, ""}}) {
    box->setFocus();
    QApplication::processEvents();
    SCOPED_TRACE(box->objectName().toStdString());
    // A hidden label counts as an empty hint, whatever text it still holds.
    EXPECT_EQ(f.lblInsert->isVisible() ? f.lblInsert->text() : QString(), hint);
  }
  // Insert in a box with no master of its own (the number) opens the goods, whose list then has the new one.
  int opened = 0;
  RegisterFormRunner("TFormItemMaster", [&](QWidget*, const TLaunchArgs&) {
    ++opened;
    AddItem("Silk Thread", "Goods", 80, {{"2017-07-01", 5}});
  });
  ASSERT_EQ(QApplication::focusWidget(), f.EditBillNo1);
  QTest::keyClick(f.EditBillNo1, Qt::Key_Insert);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(f.qItem.Locate("ItemName", {TValue{std::string("Silk Thread")}}));
  Abandon(f);
}

TEST(SaleBillColumns, TheFirmsOptionsDecideWhatTheGridShows) {
  TTaxColumns gst;
  gst.CGST = gst.SGST = true;
  // Returns the column by value. An unknown field name records a failure and yields a blank
  // column, so the remaining checks still run.
  auto find = [](const std::vector<TLineColumn>& cols, const char* field) {
    for (const TLineColumn& c : cols)
      if (c.field == field) return c;
    ADD_FAILURE() << field;
    return TLineColumn{};
  };
  // A context left at its defaults, against which the richer one below is compared.
  TSaleGridContext plain;
  auto cols = SaleGridColumns(plain, gst);
  EXPECT_FALSE(find(cols, "Amount").visible);
  EXPECT_FALSE(find(cols, "xRate").visible);
  EXPECT_FALSE(find(cols, "ItemCode").visible);
  EXPECT_TRUE(find(cols, "ItemID").editable);
  EXPECT_EQ(find(cols, "Rate").caption, "Rate");
  EXPECT_FALSE(find(cols, "IGSTRt").visible);

  TSaleGridContext rich;
  // Two of these options swap which cell is typed. With includeTax, xRate appears and Rate becomes
  // read-only; with itemCode, ItemCode appears and ItemID is no longer editable.
  rich.options.anyAddLess = rich.options.includeTax = rich.options.itemCode = true;
  // The option arrays count from 0 and the fields from 1, so index 1 governs IW_Col2 and IW_Col1
  // stays hidden.
  rich.options.userColumn[1] = true;
  rich.options.userTitle[1] = "Lot No.";
  rich.businessCategory = "Rice Mill";
  // Changes the captions of the SGST columns to UTGST while the field names stay the same.
  rich.utState = true;
  cols = SaleGridColumns(rich, gst);
  EXPECT_TRUE(find(cols, "Amount").visible && find(cols, "TotalAdjust").visible);
  EXPECT_FALSE(find(cols, "TotalAdjust").editable);
  EXPECT_TRUE(find(cols, "xRate").visible);
  EXPECT_EQ(find(cols, "xRate").caption, "Include Tax Rate");
  EXPECT_EQ(find(cols, "Rate").caption, "Exclude Rate");
  EXPECT_FALSE(find(cols, "Rate").editable);
  EXPECT_TRUE(find(cols, "ItemCode").visible);
  EXPECT_FALSE(find(cols, "ItemID").editable);
  EXPECT_FALSE(find(cols, "IW_Col1").visible);
  EXPECT_TRUE(find(cols, "IW_Col2").visible);
  EXPECT_EQ(find(cols, "IW_Col2").caption, "Lot No.");
  EXPECT_EQ(find(cols, "Pcs").caption, "Bags");
  EXPECT_EQ(find(cols, "SGSTRt").caption, "UTGST Rate");
  EXPECT_EQ(find(cols, "SGSTAmt").caption, "UTGST Amount");

  TSaleGridContext none;
  none.taxMode = "NONE";
  EXPECT_FALSE(find(SaleGridColumns(none, TTaxColumns{}), "Gross").visible);

  // For GST the first switch outweighs the second: with both set the pair is C and C, while the
  // second alone turns just the last flag into T. VAT gives V and V even with both switches set.
  EXPECT_EQ(SaleInvoiceTypeFlags("GST", false, false), std::make_pair(std::string("O"), std::string("O")));
  EXPECT_EQ(SaleInvoiceTypeFlags("GST", false, true), std::make_pair(std::string("O"), std::string("T")));
  EXPECT_EQ(SaleInvoiceTypeFlags("GST", true, true), std::make_pair(std::string("C"), std::string("C")));
  EXPECT_EQ(SaleInvoiceTypeFlags("VAT", true, true), std::make_pair(std::string("V"), std::string("V")));
  EXPECT_EQ(SaleInvoiceTypeFlags("NONE", false, false), std::make_pair(std::string("N"), std::string("N")));
  // In both cases the earlier date wins: 1 May 2026 is held back to 31 March 2025, and 1 May 2024
  // passes unchanged.
  EXPECT_EQ(SaleDefaultBillDate(QDate(2026, 5, 1), QDate(2025, 3, 31)), QDate(2025, 3, 31));
  EXPECT_EQ(SaleDefaultBillDate(QDate(2024, 5, 1), QDate(2025, 3, 31)), QDate(2024, 5, 1));
}

// Every choice of a party brings the agent of its latest sale with an agent,
// also when it replaces the bill's first party or the party of a stored bill;
// a party with no such sale leaves the agent the bill has.
TEST_F(SaleForm, EachPartyChosenBringsTheAgentOfItsLatestSale) {
  AddAgents();
  const long long mehta = Agent("Mehta Brokers");
  const long long kapoor = Agent("Kapoor Agency");
  const long long surat = AddParty("Surat Silks", "11");
  // Writes the sale straight into the table, so that its date, party and agent can be chosen
  // freely. An agent of 0 stands for a bill without one.
  auto sale = [&](const char* no, const char* date, long long party, long long agent) {
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BookID, BillNo1, BillDate, PartyID, InvTypeID, DrCr,"
        " EntryMode, Net, AgentID, IsAudit, AdjAmt) VALUES (1, :y, 'S', :b, :n, :d, :p, 'GST', 'Debit', 'G', 100,"
        " :a, 0, 0)",
        {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":b", BookOf("SALE")}, {":n", no}, {":d", date},
         {":p", TValue{party}}, {":a", TValue{agent}}});
  };
  sale("L-1", "2024-04-10", local, kapoor);
  sale("L-2", "2024-05-01", local, mehta);  // the local party's latest sale with an agent
  sale("D-1", "2024-04-20", delhi, kapoor);
  sale("S-1", "2024-05-05", surat, 0);      // a sale without an agent brings none

  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(f.ProcessTabShowing());
  const struct {
    const char* party;
    long long agent;
  } picks[] = {{"Local", mehta}, {"Delhi", kapoor}, {"Surat", kapoor}, {"Local", mehta}};
  for (const auto& p : picks) {
    Pick(f.cmbParty, p.party);
    EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), p.agent) << p.party;
  }
  EXPECT_EQ(f.cmbAgent->currentText(), "Mehta Brokers");
  Abandon(f);

  // A stored bill of the local party given to the Delhi party takes Delhi's agent.
  ASSERT_TRUE(f.qMainList.Locate("BillNo1", {TValue{std::string("L-2")}}));
  f.actEdit->trigger();
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), mehta);
  Pick(f.cmbParty, "Delhi");
  // Kapoor comes from D-1 of 20 April, although L-2 is dated later: the latest sale is sought
  // among those of the chosen party.
  EXPECT_EQ(f.qMain.FieldByName("AgentID").AsInteger(), kapoor);
  EXPECT_EQ(f.cmbAgent->currentText(), "Kapoor Agency");
  Abandon(f);
}

TEST_F(SaleForm, TheFormTakenDownWhereverTheFocusStandsLeavesNothingBehind) {
  struct Case {
    const char* how;
    // Brings the form to the state in which it is then destroyed.
    std::function<void(TFormSale&)> before;
  };
  const std::vector<Case> cases{
      {"in the list's search", [](TFormSale& f) { Show(f); }},
      {"in the bill's party", [](TFormSale& f) {
         StartLocalBill(f);
         f.cmbParty->setFocus();
       }},
      {"in a line's open cell", [](TFormSale& f) {
         StartLocalBill(f);
         QTest::keyClick(f.cxGrid1, Qt::Key_F2);
         // F2 must have opened an editor that took the focus from the grid. The letters typed next
         // stay in it uncommitted when the form goes.
         ASSERT_NE(QApplication::focusWidget(), f.cxGrid1);
         QTest::keyClicks(QApplication::focusWidget(), "Cot");
       }},
      {"after a typed line, on the next one", [](TFormSale& f) {
         StartLocalBill(f);
         TypeLine(f, "Cotton", "3", "");
       }},
  };
  for (const Case& c : cases) {
    // Held by pointer so that reset decides the moment of destruction, with the bill or the cell
    // editor still open and no abort question answered.
    auto f = std::make_unique<TFormSale>(nullptr, "S");
    c.before(*f);
    // An ASSERT that fails inside a step ends only that step, so the test has to stop here by
    // itself.
    ASSERT_FALSE(HasFatalFailure()) << c.how;
    f.reset();
    // Lets events queued during the destruction run before the focus and the windows are checked,
    // so a late reaction to the lost focus shows up here.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << c.how;
    // Looks at the application's top-level widgets and not just the form, so a popup or message
    // box left open is caught and named by its class.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << c.how << ": " << w->metaObject()->className();
  }
}

}  // namespace
}  // namespace tarn
