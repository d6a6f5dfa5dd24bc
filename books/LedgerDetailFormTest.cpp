#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <filesystem>

#include "testsupport/LedgerBookFixture.h"
#include "books/LedgerDetailForm.h"
#include "framework/GlobalVarUnit.h"
#include "shell/ExecuteUnit.h"
#include "shell/NewTransaction.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::PressKey;
using test::V;

// The fixture firm: a sale, a purchase, a receipt and a journal of one party,
// and a cash sale.
class LedgerScreen : public test::TLedgerBookFixture {
 protected:
  void SetUp() override {
    TLedgerBookFixture::SetUp();
    BuildGroupFamilies();
    RegisterLedgerDetailRunner();
    RegisterNewTransactionRunner();  // Insert's hot menu
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
    const int discount = Account("Discount A/c.", 1, 30);
    Opening(ravi, 1500, "Dr");
    Voucher("trn_Sale", {{"BillDate", V("2024-04-05")},
                         {"BillNo1", V("S1")},
                         {"PartyID", V(ravi)},
                         {"Gross", V(1000.0)},
                         {"CGST", V(90.0)},
                         {"SGST", V(90.0)},
                         {"Net", V(1180.0)},
                         {"Remark1", V("First bill")}});
    Voucher("trn_Sale", {{"BillDate", V("2024-04-06")},
                         {"BillNo1", V("S2")},
                         {"PartyID", V(ravi)},
                         {"DrCr", V("Cash")},
                         {"Gross", V(400.0)},
                         {"Net", V(400.0)}});
    Voucher("trn_Purc", {{"BillDate", V("2024-05-10")},
                         {"BillNo1", V("P1")},
                         {"PartyID", V(ravi)},
                         {"Gross", V(2000.0)},
                         {"IGST", V(360.0)},
                         {"Net", V(2360.0)}});
    PayRec("R", "GEN", "2024-06-01", "R1", ravi, 1000.0, 1000.0, {{"ChqNo", V("556677")}});
    const long long j = Voucher("trn_Jrnl", {{"InvTypeID", V("JRNL")}, {"TrDate", V("2024-07-01")}, {"SrNo", V(3)}});
    otherLine =
        Row("trn_JrnlDtl",
            {{"ParentID", V(j)}, {"Type", V("D")}, {"PartyID", V(discount)}, {"DrCr", V("Dr")}, {"Debit", V(35.0)}});
    journalLine =
        Row("trn_JrnlDtl",
            {{"ParentID", V(j)}, {"Type", V("D")}, {"PartyID", V(ravi)}, {"DrCr", V("Cr")}, {"Credit", V(35.0)}});
  }
  void TearDown() override {
    ClearFormRunners();
    TLedgerBookFixture::TearDown();
  }
  // The grid as the user reads it: the shown columns of each row, " | " between them.
  static std::string GridText(TFormLedgerDetail& f) {
    std::string out;
    for (int r = 0; r < f.Grid.rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < f.Grid.columnCount(); ++c) {
        if (f.cxGridList->isColumnHidden(c)) continue;
        const QString text = f.Grid.index(r, c).data().toString();
        if (!text.isEmpty()) row += (row.empty() ? "" : " | ") + text.toStdString();
      }
      out += (out.empty() ? "" : "\n") + row;
    }
    return out;
  }
  static std::string Captions(TFormLedgerDetail& f) {
    std::string out;
    for (int c = 0; c < f.Grid.columnCount(); ++c)
      if (!f.cxGridList->isColumnHidden(c))
        out +=
            (out.empty() ? "" : ",") + f.Grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    return out;
  }
  // The screen a launcher showed, active, its rows holding the keyboard; nullptr for another dialog.
  static TFormLedgerDetail* Active(QWidget* dialog) {
    auto* f = qobject_cast<TFormLedgerDetail*>(dialog);
    if (!f) return nullptr;
    f->activateWindow();
    return QTest::qWaitForWindowActive(f) && FocusOn(f->cxGridList) ? f : nullptr;
  }
  // Runs a launcher and checks the ledger screen it shows; the screen closes after the check.
  static void WithScreenOf(void (*launcher)(), const std::function<void(TFormLedgerDetail&)>& check) {
    bool seen = false;
    test::WhenDialogShows([&](QWidget* dialog) {
      test::TClosesAtEnd closer{dialog};
      TFormLedgerDetail* f = Active(dialog);
      ASSERT_NE(f, nullptr);
      seen = true;
      check(*f);
    });
    launcher();
    EXPECT_TRUE(seen);
  }
  static bool FocusOn(QWidget* w) {
    return test::WaitUntil([w] { return QApplication::focusWidget() == w; });
  }
  long long journalLine = 0, otherLine = 0;  // the party's line of the journal, and the other
};

TEST_F(LedgerScreen, TheCashBookOpensFromTheMenuAndTheKeysChooseAccountPeriodAndAudit) {
  WithScreenOf(ExecuteCashBook, [&](TFormLedgerDetail& screen) {
    TFormLedgerDetail* f = &screen;
    EXPECT_EQ(f->windowTitle(), "Ledger (Detail)");
    EXPECT_EQ(f->Mode(), "LEDGER");
    EXPECT_EQ(f->CmbParty->currentText(), "Cash Account");
    EXPECT_FALSE(f->CmbTaxType->isVisible());
    EXPECT_TRUE(f->pnlOpening->isVisible() && f->pnlClosing->isVisible() && f->pnlCaptions->isVisible());
    EXPECT_FALSE(f->cxGridList->horizontalHeader()->isVisible());  // the caption strip stands in its place
    EXPECT_EQ(f->lblHelp->text().toStdString(),
              "F2=Change Period, F3=Change Account, Ins=Add New Transaction, Del=Delete Transaction, "
              "Space=Audit/Un-Audit  ");
    // The cash sale is the cash account's; the credit column stands left of the debit column.
    EXPECT_EQ(Captions(*f), "Date,Type,Doc.No.,Account Name,Credit,Debit,Balance,,,");
    EXPECT_EQ(GridText(*f), "06/04/2024 | SALE | S2 | Sales A/c. | 400.00 | 400.00 | Dr");

    // F3 and the account's name: leaving the combo builds the party's ledger.
    PressKey(Qt::Key_F3);
    ASSERT_TRUE(FocusOn(f->CmbParty));
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));  // the list drops down
    test::TypeText(f->CmbParty, "Ravi");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(f->CmbParty->currentText(), "Ravi Traders");
    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(FocusOn(f->cxGridList));  // the rebuilt rows take the keyboard
    EXPECT_EQ(f->PartyID(), ravi);
    EXPECT_EQ(GridText(*f),
              "05/04/2024 | SALE | S1 | Sales A/c. | 1180.00 | 2680.00 | Dr\n"
              "10/05/2024 | PRCH | P1 | Purchase A/c. | 2360.00 | 320.00 | Dr\n"
              "01/06/2024 | RCPT | R1 | HDFC Bank | 1000.00 | 680.00 | Cr\n"
              "01/07/2024 | JRNL | 3 | Discount A/c. | 35.00 | 715.00 | Cr");
    EXPECT_EQ(f->EditOp_Debit->text(), "1500.00");
    EXPECT_EQ(f->EditOp_DrCr->text(), "Dr");
    EXPECT_EQ(f->EditTotal_Debit->text(), "2680.00");
    EXPECT_EQ(f->EditTotal_Credit->text(), "3395.00");
    EXPECT_EQ(f->EditCl_Balance->text() + " " + f->EditCl_DrCr->text(), "715.00 Cr");
    EXPECT_EQ(f->EditRemark->text(), "First bill ");  // the focused row's remark
    // The opening, the totals and the closing each stand under their column, as does its caption.
    for (const auto& [box, field] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {f->EditOp_Debit, "Debit"}, {f->EditTotal_Credit, "Credit"}, {f->EditCl_Balance, "Balance"},
             {f->EditCl_DrCr, "bDrCr"}, {f->findChild<QWidget*>("lblCapCredit"), "Credit"}}) {
      const int c = f->Grid.ColumnOf(field);
      const QHeaderView* header = f->cxGridList->horizontalHeader();
      const QPoint column = f->cxGridList->viewport()->mapTo(f, QPoint(header->sectionViewportPosition(c), 0));
      EXPECT_NEAR(box->mapTo(f, QPoint()).x(), column.x(), 1) << field;
      EXPECT_EQ(box->width(), header->sectionSize(c)) << field;
    }

    // F2 and a later From date: the April bill moves into the opening.
    PressKey(Qt::Key_F2);
    ASSERT_TRUE(FocusOn(f->cxDateFrom));
    f->cxDateFrom->setSelectedSection(QDateTimeEdit::DaySection);
    test::TypeText(f->cxDateFrom, "01052024");
    ASSERT_EQ(f->cxDateFrom->date(), QDate(2024, 5, 1));
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(FocusOn(f->cxDateTo));
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(FocusOn(f->cxGridList));
    EXPECT_EQ(f->EditOp_Balance->text() + " " + f->EditOp_DrCr->text(), "2680.00 Dr");
    EXPECT_EQ(f->Grid.rowCount(), 3);

    // Space marks the voucher audited, in the row and on the journal's line, and moves on.
    f->cxGridList->setCurrentIndex(f->Grid.index(2, 1));
    EXPECT_EQ(f->Grid.RowAt(2)->Type, "JRNL");
    PressKey(Qt::Key_Space);
    EXPECT_EQ(f->Grid.RowAt(2)->IsAudit, 1);
    EXPECT_EQ(f->cxGridList->currentIndex().row(), 2);  // the last row keeps the cursor
    EXPECT_EQ(
        ValueToInteger(Data().Scalar("SELECT IsAudit FROM trn_JrnlDtl WHERE mainID = :id", {{":id", V(journalLine)}})),
        1);
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT IFNULL(IsAudit, 0) FROM trn_JrnlDtl WHERE mainID = :id",
                                           {{":id", V(otherLine)}})),
              0);  // the journal's other line keeps its mark
    EXPECT_EQ(f->Grid.index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 160));
    f->cxGridList->setCurrentIndex(f->Grid.index(0, 1));
    PressKey(Qt::Key_Space);
    EXPECT_EQ(f->cxGridList->currentIndex().row(), 1);
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT IsAudit FROM trn_Purc")), 1);

    // The export takes the opening and closing rows too; the grid looks as before.
    f->btnExport->click();
    EXPECT_TRUE(std::filesystem::exists(f->LastExport));
    EXPECT_EQ(f->Grid.rowCount(), 3);
    EXPECT_FALSE(f->cxGridList->horizontalHeader()->isVisible());
    // Ins: the hot menu for a new voucher; closed without a choice, nothing
    // opens and nothing is rebuilt: a voucher another computer saved meanwhile
    // waits for the next refresh, and the cursor stays where it was.
    Voucher("trn_Sale", {{"BillDate", V("2024-08-01")}, {"BillNo1", V("S9")}, {"PartyID", V(ravi)},
                         {"Gross", V(50.0)}, {"Net", V(50.0)}});
    f->cxGridList->setCurrentIndex(f->Grid.index(2, 1));
    std::string menu;
    test::WhenDialogShows([&](QWidget* hot) {
      menu = hot->metaObject()->className();
      QTest::keyClick(hot, Qt::Key_Escape);
    });
    PressKey(Qt::Key_Insert);
    EXPECT_EQ(menu, "tarn::TFormHotMenu");
    ASSERT_TRUE(FocusOn(f->cxGridList));
    EXPECT_EQ(f->Grid.rowCount(), 3);
    EXPECT_EQ(f->cxGridList->currentIndex().row(), 2);
    EXPECT_EQ(f->Grid.RowAt(0)->IsAudit, 1);

    // A period the book refuses changes nothing, not even the account chosen beside it.
    f->CmbParty->setCurrentIndex(f->CmbParty->findText("Cash Account"));
    f->cxDateFrom->setDate(QDate(2024, 9, 1));
    f->cxDateTo->setDate(QDate(2024, 8, 1));
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Invalid Date Range", mrOk);
      f->ActRefresh->trigger();
    }
    EXPECT_EQ(f->PartyID(), ravi);
    EXPECT_EQ(f->Grid.rowCount(), 3);
    f->CmbParty->setCurrentIndex(f->CmbParty->findText("Ravi Traders"));
    f->cxDateFrom->setDate(QDate(2024, 5, 1));
    f->cxDateTo->setDate(FinYearEnd);
    f->cxGridList->setFocus();
    test::SaveScreen(f, "TFormLedgerDetail");
    EXPECT_FALSE(f->IsSaved);
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
  });
  EXPECT_EQ(FormLedgerDetail, nullptr);
}

TEST_F(LedgerScreen, TheTaxRegisterOpensFromTheMenuAndItsTaxTypeChoosesTheAccount) {
  WithScreenOf(ExecuteTaxLiabilityRegister, [&](TFormLedgerDetail& screen) {
    TFormLedgerDetail* f = &screen;
    EXPECT_EQ(f->windowTitle(), "Tax Liability Register");
    EXPECT_TRUE(f->CmbTaxType->isVisible());
    EXPECT_FALSE(f->CmbParty->isVisible());
    EXPECT_FALSE(f->pnlOpening->isVisible());
    EXPECT_EQ(f->lblTaxType->text(), "> Tax Type  ");
    EXPECT_FALSE(f->lblAccount->isVisible());
    EXPECT_EQ(f->lblHelp->text(), "F2=Change Period, F3=Change Tax Type, Ins=Add New Transaction");
    EXPECT_EQ(Captions(*f), "Date,Ref.No.,Dr/Cr,Party Name,GSTIN,Tax,Balance");
    EXPECT_EQ(GridText(*f), "05/04/2024 | S1 | Cr | Ravi Traders | 90.00 | 90.00");
    test::SaveScreen(f, "TFormLedgerDetail_OTCREG");
    PressKey(Qt::Key_F3);
    ASSERT_TRUE(FocusOn(f->CmbTaxType));
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    test::TypeText(f->CmbTaxType, "I");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(f->CmbTaxType->currentText(), "IGST");
    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(FocusOn(f->cxGridList));
    EXPECT_EQ(f->PartyID(), IGSTOutputAccountID);
    EXPECT_EQ(GridText(*f), "");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
  });
}

TEST_F(LedgerScreen, TheOutstandingAndSeveralAccountsModesShowTheirOwnViews) {
  {
    auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "OSR");
    f->show();
    EXPECT_EQ(f->windowTitle(), "Outstanding Receivable (Detail)");
    EXPECT_FALSE(f->cxDateFrom->isVisible());
    EXPECT_FALSE(f->lblDate->isVisible());
    EXPECT_EQ(f->lblTo->text(), "> As on");
    EXPECT_EQ(Captions(*f), "Date,Type,Doc.No.,Due Days,Bill Amount,Balance Amt.,,");
    // The party owes nothing: the opening and the April bill are settled by the purchase and the receipt.
    EXPECT_EQ(f->Grid.rowCount(), 0);
  }
  {
    auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "OSP");
    f->show();
    EXPECT_EQ(f->windowTitle(), "Outstanding Payable (Detail)");
    EXPECT_EQ(Captions(*f), "Date,Type,Doc.No.,Due Days,Bill Amount,Balance Amt.,,");
    EXPECT_TRUE(f->cxGridList->isColumnHidden(f->Grid.ColumnOf("Debit")));
    // The debits settle the purchase and part of the receipt, oldest first; what is owed stays.
    EXPECT_EQ(GridText(*f),
              "01/06/2024 | RCPT | R1 | 1000.00 | 680.00 | Cr\n"
              "01/07/2024 | JRNL | 3 | 35.00 | 715.00 | Cr");
    test::SaveScreen(f.get(), "TFormLedgerDetail_OSP");
  }
  {
    auto f = TFormLedgerDetail::CreateForParties(nullptr, {std::to_string(bank), std::to_string(ravi)}, FinYearStart,
                                                 FinYearEnd, "MLEDGER");
    f->show();
    EXPECT_FALSE(f->CmbParty->isVisible());
    EXPECT_FALSE(f->lblAccount->isVisible());
    EXPECT_TRUE(f->cxGridList->horizontalHeader()->isVisible());
    const std::string text = GridText(*f);
    EXPECT_EQ(text.substr(0, text.find('\n')), "A/c. : HDFC Bank");
    EXPECT_NE(text.find("A/c. : Ravi Traders"), std::string::npos);
    test::SaveScreen(f.get(), "TFormLedgerDetail_MLEDGER");
  }
  {
    // A one-account ledger given several accounts has no account until one is
    // chosen: the combo holds the bare 0 and the book is empty.
    auto f = TFormLedgerDetail::CreateForParties(nullptr, {std::to_string(ravi), std::to_string(bank)}, FinYearStart,
                                                 FinYearEnd, "LEDGER");
    f->show();
    EXPECT_EQ(f->PartyID(), 0);
    EXPECT_EQ(f->CmbParty->currentText(), "0");
    EXPECT_EQ(f->Grid.rowCount(), 0);
    EXPECT_EQ(f->EditOp_Balance->text(), "");
    EXPECT_EQ(f->EditCl_Balance->text(), "");
    f->CmbParty->setCurrentIndex(f->CmbParty->findText("Ravi Traders"));
    f->ActRefresh->trigger();
    EXPECT_EQ(f->PartyID(), ravi);
    EXPECT_EQ(f->Grid.rowCount(), 4);
  }
  {
    auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "LEDGER");
    EXPECT_EQ(f->CmbParty->currentText(), "Ravi Traders");
    EXPECT_EQ(f->Grid.rowCount(), 4);
    // Built without showing: a report reads the rows, the opening text and the account's due days.
    Data().Execute("UPDATE mst_Party SET DueDays = 45 WHERE mainID = :id", {{":id", V(ravi)}});
    EXPECT_EQ(f->DueDays(), 45);
    EXPECT_EQ(f->EditOp_Balance->text().toDouble(), 1500);
    EXPECT_EQ(f->Book.Lines.qMain.back().Type, "CLOS");
  }
  {
    // A period beyond the year: the screen opens empty after the message.
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Date Range", mrOk);
    auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd.addDays(1), "LEDGER");
    EXPECT_EQ(f->Grid.rowCount(), 0);
  }
}

}  // namespace
}  // namespace tarn
