#pragma once
// The process challan forms' tests: a textile trading firm with the sale
// form's parties and goods, a dyeing process that keeps takas and asks for a
// broker, a finishing process that keeps neither, issue challans stored as
// another computer would store them, and the helpers that type into the
// forms as a user does.
#include <QApplication>
#include <QTest>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "industry/GreyFormFixture.h"
#include "industry/ProcessIssueForm.h"
#include "industry/ProcessReceiveForm.h"

namespace tarn::test {

class ProcessFormFixture : public GreyFormFixture {
 protected:
  void SetUp() override {
    GreyFormFixture::SetUp();
    FirmBusCategory = "Textile_Trading";
    dyeing = Insert("INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep, SufCode, SufSep, IsBroker, IsTaka,"
                    " IsExCol1, IsExCol2, ColName2, IsExCol3, Type) VALUES (1, 'Dyeing', 'DY', '/', '', '/', 'Yes',"
                    " 'Yes', 'No', 'Yes', 'Shade', 'No', 1)");
    finishing = Insert("INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep, SufCode, SufSep, IsBroker, IsTaka,"
                       " Type) VALUES (1, 'Finishing', 'DY', '/', '', '/', 'No', 'No', 1)");
    broker = Insert("INSERT INTO mst_Broker (FirmID, BrokerName) VALUES (1, 'Jayesh Desai')");
  }
  long long Insert(const std::string& sql, const TParams& params = {}) {
    Data().Execute(sql, params);
    return Data().LastInsertRowId();
  }
  // An issue challan of the party in the open year: one line per entry, its
  // takas of equal meters when each is given (the receipts nothing yet).
  struct TIssued {
    long long takas;
    double meters;
    bool each;  // kept by takas
  };
  long long StoreIssue(long long prc, const std::string& cno1, const std::vector<TIssued>& lines,
                       const std::string& tag = "") {
    const long long id =
        Insert("INSERT INTO trd_I (FirmID, FinYearID, PartyID, PrcID, CNo, CNo1, CDate, Taka, Meter, Tag)"
               " VALUES (1, :y, :party, :prc, 1, :cno1, '2025-01-10', 0, 0, :tag)",
               {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":party", TValue{local}},
                {":prc", TValue{prc}}, {":cno1", TValue{cno1}}, {":tag", TValue{tag}}});
    long long sr = 0;
    for (const TIssued& l : lines) {
      ++sr;
      Data().Execute("INSERT INTO trd_IDtl (ParentID, SrNo, ItemID, ExCol2, Taka, Meter, oTaka, oMeter, oWaste, IsSelect)"
                     " VALUES (:p, :s, :i, 'navy', :t, :m, 0, 0, 0, 0)",
                     {{":p", TValue{id}}, {":s", TValue{sr}}, {":i", TValue{yarn}}, {":t", TValue{l.takas}},
                      {":m", TValue{l.meters}}});
      if (l.each)
        for (long long k = 1; k <= l.takas; ++k)
          Data().Execute("INSERT INTO trd_ITkd (ParentID, SrNo, TakaNo, Meter, oMeter, oWaste) VALUES (:p, :s, :n, :m, 0, 0)",
                         {{":p", TValue{id}}, {":s", TValue{sr}}, {":n", TValue{k}},
                          {":m", TValue{l.meters / static_cast<double>(l.takas)}}});
    }
    return id;
  }
  // What came back against the issued lines so far.
  std::string Issued(long long challan) {
    return Rows("SELECT SrNo, oTaka, oMeter, oWaste FROM trd_IDtl WHERE ParentID = " + std::to_string(challan) +
                " ORDER BY SrNo");
  }
  static void Back(T_FormCustomMasterNew& f) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  // A line of a process without takas: quality, takas, meters.
  static void TypeLine(TFormProcessIssue& f, const QString& item, const QString& takas, const QString& meters) {
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "ItemID"));
    Type(f.cxGrid1, item);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), At(f, "Taka"));
    Type(f.cxGrid1, takas);
    Type(f.cxGrid1, meters);
    TUserDriver::EscTheTypedLine(f.cxGrid1);  // the line begun after it is dropped
  }
  // "&Add" with the rows of the selection picked by Space, then closed.
  static void PickRows(TFormProcessReceive& f, const std::vector<int>& rows,
                       const std::function<void(TFormProcessHelp&)>& check = {}) {
    PickHelpRows<TFormProcessHelp>(f.btnLineAdd, "FormProcessHelp", rows, check);
  }
  // The current line's own figures typed in its dialog: takas, meters, waste.
  static void TypeReceipt(TFormProcessReceive& f, const QString& takas, const QString& meters, const QString& waste) {
    test::WhenDialogShows("FormProcessReceiveTotals", [=](QWidget* d) {
      auto* dialog = static_cast<TFormProcessReceiveTotals*>(d);
      EXPECT_EQ(dialog->windowTitle(), "Taka Detail");
      for (auto [name, text] : {std::pair{"EditTaka", takas}, std::pair{"EditMeter", meters},
                                std::pair{"EditWaste", waste}}) {
        auto* box = dialog->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
      }
      test::SaveScreen(dialog, "TFormProcessReceiveTotals");
      dialog->btnClose->click();
    });
    f.btnLineEdit->click();
    QApplication::processEvents();
  }
  static long long Offered(TFormProcessReceive& f) {
    long long rows = -1;
    PickRows(f, {}, [&](TFormProcessHelp& help) { rows = help.cxGrid->model()->rowCount(); });
    return rows;
  }
  // The year-end form's pickup as the opening form calls it: the carry, its fault told.
  static void AnswerPickups() {
    RegisterFormRunner("TFormTemp", [](QWidget*, const TLaunchArgs& args) {
      ASSERT_EQ(args.Mode, "CarryProcessStock");
      try {
        CarryPendingProcessChallans(MainConnections().Conn_Data, args.FileName, CurrentFirmID, CurrentFinYearID);
        *args.Saved = true;
      } catch (const std::exception& e) {
        ShowMessage(e.what());
      }
    });
  }
  long long dyeing = 0, finishing = 0, broker = 0;
};

}  // namespace tarn::test
