// Every form of the program opened as the menus open it, on a firm with a few
// bills, and the forms opened from them (the pages of the returns' trees,
// the details of the reports, the set-up of the flexible reports), each held
// to what every screen is held to (ScreenChecks.h): it opens within a
// laptop's 1366 x 768 screen and on the screen's free area, no grid heading
// is a field name, every figure is in a shape of the display formatter, every
// row captioned as a total is the sum of the rows above it as shown, every
// figure has a caption, headings and figures show whole, grids open on their
// first column, rows of sums are captioned, tabs are captioned in words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "apps/TarnBilling/FormRunners.h"
#include "apps/TarnBilling/MenuLaunchers.h"
#include "books/BookGridModel.h"
#include "documents/DocumentServices.h"
#include "flexreports/FR_DesignForms.h"
#include "framework/FormRegistry.h"
#include "framework/_CustomTreeDialogForm.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainActions.h"
#include "shell/MainFormActions.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/ScreenChecks.h"

namespace tarn {
namespace test {
// The launchers of the menus, with the modes the menus give them, each named
// as the user knows it; shared by the tests that open every form.
TMenuLaunchers MenuLaunchers(QWidget* owner) {
  return {
        {"Firm master", ExecuteFirmMaster},
        {"Item group master", ExecuteItemGroupMaster},
        {"Item master", ExecuteItemMaster},
        {"Party master", ExecutePartyMaster},
        {"Book master", ExecuteBookMaster},
        {"e-Commerce master", ExecuteeCommMaster},
        {"Transport master", ExecuteTransportMaster},
        {"Export party master", ExecuteExPartyMaster},
        {"Flexible master", ExecuteFlexMaster},
        {"Agent master", ExecuteAgentMaster},
        {"Area master", ExecuteAreaMaster},
        {"Sub-group master", ExecuteSubGroupMaster},
        {"TDS master", ExecuteTDSMaster},
        {"TCS master", ExecuteTCSMaster},
        {"Opening balance of accounts", ExecuteOpeningBalanceParty},
        {"Opening balance of items", ExecuteOpeningBalanceItem},
        {"Opening balance of bills", ExecuteOpeningBalanceBills},
        {"Sale", [owner] { ExecuteSale(owner); }},
        {"Sale return", [owner] { ExecuteSaleReturn(owner); }},
        {"Purchase", [owner] { ExecutePurchase(owner); }},
        {"Purchase return", [owner] { ExecutePurchaseReturn(owner); }},
        {"Payment", [owner] { ExecutePayment(owner); }},
        {"Receipt", [owner] { ExecuteReceipt(owner); }},
        {"Journal", [owner] { ExecuteJournal(owner); }},
        {"Job-work bill", [owner] { ExecuteJobwork(owner); }},
        {"Service bill", [owner] { ExecuteService(owner); }},
        {"Other outward supply", ExecuteOtherOutwardSupply},
        {"Advance received", ExecuteAdvanceReceived},
        {"Advance adjusted", ExecuteAdvanceAdjusted},
        {"GST journal", ExecuteGSTJournal},
        {"GST debit note", ExecuteGSTDebitNote},
        {"GST credit note", ExecuteGSTCreditNote},
        {"GST utilization", ExecuteGSTUtilization},
        {"GSTR-2", [] { ExecuteGSTR2("M"); }},
        {"GSTR-2 (Yearly)", [] { ExecuteGSTR2("Y"); }},
        {"GSTR-3B", ExecuteGSTR3B},
        {"GSTR-3B (Yearly)", ExecuteGSTR3BY},
        {"Reverse charge self bill", ExecuteRCM},
        // Reached from the self bill's Preview: the year's self invoices.
        {"Self invoices of the year", [] { RunFormOnMain("TFormRCMPreview"); }},
        {"Delivery challan", [] { ExecuteChallan("O", "CHLN"); }},
        {"Job-work challan in", [] { ExecuteChallan("I", "JOBW"); }},
        {"Quick receipts", [] { ExecuteQuickEntry("R"); }},
        {"Import bank statement", ExecuteImportBankStatement},
        {"Recurring vouchers", [] { ExecuteQuickEntry("AUTO"); }},
        {"Formula master", ExecuteFormula},
        {"Production", ExecuteProduction},
        {"Stock journal", ExecuteStockJournal},
        {"Other inward supply", ExecuteOtherInwardSupply},
        {"Other inward supply of many lines", ExecuteOtherInwardSupplyNew},
        {"General payment", [] { ExecutePayRec("GEN", "P"); }},
        {"GST payment", [] { ExecutePayRec("GST", "P"); }},
        {"Ledger summary", ExecuteLedgerSum},
        {"Ledgers of many accounts", ExecuteMultiLedgerPrint},
        {"Statement of many accounts", ExecuteMultiLedgerSummary},
        {"Day book", ExecuteDaybook},
        {"Bank book", ExecuteBankBook},
        {"Cash book", ExecuteCashBook},
        {"Monthly summary", ExecuteMonthlySummary},
        {"Sale register", ExecuteSaleRegister},
        {"Purchase register", ExecutePurchaseRegister},
        {"Receipt register", ExecuteReceiptRegister},
        {"Job-work register", ExecuteJobworkRegister},
        {"Service register", ExecuteServiceRegister},
        {"Challan register", ExecuteChallanRegister},
        {"Cover and label printing", ExecuteCoverPrinting},
        // Reached from the bills: the bulk printing of a kind, and a VAT-mode bill's printing.
        {"Bulk printing of sale bills", [owner] { RunBulkBillPrinting(owner, "SALE"); }},
        {"Bulk printing of job-work bills", [owner] { RunBulkBillPrinting(owner, "JOB"); }},
        {"VAT bill printing", [owner] { RunVATBillPrinting(owner, TVATBillPrinting{"S", 1, false}); }},
        {"ITC-04", ExecuteITC04},
        {"GSTR-9", ExecuteGSTR9},
        {"GSTR-9A", [] { IsCompositionFirm = true; ExecuteGSTR9A(); IsCompositionFirm = false; }},
        {"CMP-08", [] { IsCompositionFirm = true; ExecuteGSTR4("CMP08"); IsCompositionFirm = false; }},
        {"GSTR-4 (Yearly)", [] { IsCompositionFirm = true; ExecuteGSTR4Y(); IsCompositionFirm = false; }},
        {"ANX-1 (Monthly)", [] { ReturnCategory = "M"; ExecuteANX1("M"); ReturnCategory.clear(); }},
        {"Mail set-up", ExecuteEmailSetup},
        {"TDS report", [] { IsTDSRequired = true; ExecuteTDSReport(); IsTDSRequired = false; }},
        {"TCS report", [] { IsTCSRequired = true; ExecuteTCSReport(); IsTCSRequired = false; }},
        {"Closing stock", [] { RunFormOnMain("TFormClosingStock"); }},
        {"Item ledger", ExecuteItemLedger},
        {"Stock register", ExecuteStockRegister},
        {"Goods ledger", ExecuteItemLedgerSum},
        {"Inward and outward analysis", ExecuteInwardOutward},
        {"Party analysis", ExecutePartyAnalysis},
        {"Performance report", ExecutePerformanceReport},
        {"Fund flow", ExecuteFundFlow},
        {"Trading account", ExecuteTrading},
        {"Profit and loss account", ExecuteProfitLoss},
        {"Balance sheet", ExecuteBalanceSheet},
        {"Trial balance", ExecuteTrial},
        {"Opening balances of the accounts", ExecuteOpeningPartySummary},
        {"Interest report", ExecuteInterestReport},
        {"Havala setup", ExecuteHavalaSetup},
        {"Capital havala", ExecuteCapitalHavala},
        {"Interest havala", ExecuteInterestHavala},
        {"Remuneration havala", ExecuteRemunerationHavala},
        {"Depreciation havala", ExecuteDepreciationHavala},
        {"Grey received from party", ExecuteGreyReceived},
        {"Grey issue to party", ExecuteGreyIssue},
        {"Process opening", ExecuteProcessOpening},
        {"Issue to process", ExecuteProcessIssue},
        {"Receive from process", ExecuteProcessReceive},
        {"Market fee", ExecuteMarketFee},
        {"AMC purchase statement", ExecuteAMCPurchase},
        {"B register (detail)", [] { ExecuteBRegister("D"); }},
        {"B register (summary)", [] { ExecuteBRegister("S"); }},
        {"C register", ExecuteCRegister},
        {"Sales flexible reports", [] { ExecuteFlexReport(2, "Sales Report"); }},
        {"Commodity master", ExecuteCommodityMaster},
        {"Share transaction", ExecuteShareTransaction},
        {"Share stock register", [] { ExecuteShareStock("D"); }},
        {"Share quarterly summary", [] { ExecuteShareStock("Q"); }},
        {"Share profit havala", ExecuteShareHavala},
  };
}

}  // namespace test

namespace {

// A form that showed: its class (the forms it was opened from before it), and its screen's faults.
struct TOpened {
  std::string form, path;
  std::vector<std::string> faults;
};

std::string ClassOf(const QWidget* w) {
  std::string name = w->metaObject()->className();
  if (name.rfind("tarn::", 0) == 0) name.erase(0, 6);
  return name;
}

// Opens forms and the forms they open: every modal form that shows while a
// launch runs is checked as it shows, opened further by the drill of its
// class (each child through Watch again), and closed.
class TSweep {
 public:
  using TDrill = std::function<void(QDialog*, TSweep&)>;
  std::map<std::string, TDrill> drills;
  std::vector<TOpened> opened;

  void Watch(const std::function<void()>& launch) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      if (handled_.count(d)) {
        d->reject();
        return;
      }
      handled_.insert(d);
      QObject::connect(d, &QObject::destroyed, [this, d] { handled_.erase(d); });
      // As it opened: no larger than a laptop's screen, and on the screen it
      // opened on as far as it fits there.
      const QRect initial = d->frameGeometry(), room = d->screen()->availableGeometry();
      std::vector<std::string> sizeFaults;
      if (initial.width() > test::kScreenWidth || initial.height() > test::kScreenHeight)
        sizeFaults.push_back("opens " + std::to_string(initial.width()) + " x " + std::to_string(initial.height()) +
                             ", larger than 1366 x 768");
      if (!room.contains(QRect(initial.topLeft(), initial.size().boundedTo(room.size()))))
        sizeFaults.push_back("opens " + std::to_string(initial.width()) + " x " + std::to_string(initial.height()) +
                             " at " + std::to_string(initial.x()) + ", " + std::to_string(initial.y()) + ", "
                             "off the screen's free area");
      d->resize(test::kScreenWidth, test::kScreenHeight);
      // The keys of a drill go to the form once it has the keyboard.
      test::WaitUntil([d] { return QApplication::activeWindow() == d; });
      QApplication::processEvents();
      const std::string name = ClassOf(d);
      opened.push_back({name, path_.empty() ? name : path_ + " > " + name, test::ScreenFaults(d)});
      opened.back().faults.insert(opened.back().faults.end(), sizeFaults.begin(), sizeFaults.end());
      if (auto drill = drills.find(name); drill != drills.end()) {
        const std::string outer = path_;
        path_ = opened.back().path;
        drill->second(d, *this);
        path_ = outer;
      }
      d->reject();
    });
    watch.start(20);
    launch();
  }

 private:
  std::set<QObject*> handled_;
  std::string path_;
};

// The form takes the keyboard again (a form it opened had it), a moment at most.
void Activate(QDialog* d) {
  d->activateWindow();
  for (int waited = 0; QApplication::activeWindow() != d && waited < 1000; waited += 10) QTest::qWait(10);
}

// Enter on each of the first rows of a list: the detail behind a row opens.
void EnterOnRows(TSweep& sweep, QTableView* grid, int rows) {
  if (!grid) return;
  for (int r = 0; r < std::min(rows, grid->model()->rowCount()); ++r) {
    Activate(static_cast<QDialog*>(grid->window()));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(r, 0));
    sweep.Watch([grid] { QTest::keyClick(grid, Qt::Key_Return); });
  }
}

void Press(TSweep& sweep, QDialog* form, const char* button) {
  if (auto* b = form->findChild<QPushButton*>(button)) sweep.Watch([b] { b->click(); });
}

// A return's tree: Go for the period, then Enter on every section.
void OpenEverySection(QDialog* d, TSweep& sweep) {
  QAbstractItemView* list = nullptr;
  if (auto* tree = dynamic_cast<T_FormCustomTreeDialog*>(d)) {
    if (tree->ActGo->isEnabled()) sweep.Watch([tree] { tree->ActGo->trigger(); });
    list = tree->_TreeList;
  } else {
    list = d->findChild<QAbstractItemView*>("_TreeList");
  }
  if (!list) return;
  std::vector<QPersistentModelIndex> sections;
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < list->model()->rowCount(parent); ++r) {
      const QModelIndex at = list->model()->index(r, 0, parent);
      sections.push_back(at);
      walk(at);
    }
  };
  walk(QModelIndex());
  for (const QPersistentModelIndex& at : sections) {
    Activate(d);
    list->setFocus();
    list->setCurrentIndex(at);
    sweep.Watch([list] { QTest::keyClick(list, Qt::Key_Return); });
  }
}

std::map<std::string, TSweep::TDrill> Drills() {
  std::map<std::string, TSweep::TDrill> drills;
  for (const char* tree : {"TFormGSTR9", "TFormGSTR9A", "TFormITC04", "TFormANX1", "TFormCMP08", "TFormGSTR4Y",
                           "TFormGSTR2", "TFormGSTR3B"})
    drills[tree] = OpenEverySection;
  // The GSTR-2's reconciliation with the suppliers' invoices.
  drills["TFormGSTR2"] = [](QDialog* d, TSweep& sweep) {
    OpenEverySection(d, sweep);
    Press(sweep, d, "btnMatching");
  };
  drills["TFormFR_Main"] = [](QDialog* d, TSweep& sweep) {
    for (const char* setup : {"btnSetup_Gen", "btnSetup_Rep", "btnSetup_Design"}) Press(sweep, d, setup);
  };
  drills["TFormFR_Setup_Design"] = [](QDialog* d, TSweep& sweep) {
    auto* design = static_cast<TFormFR_Setup_Design*>(d);
    for (QTableView* list : {design->Groups.grid, design->Columns.grid}) {
      if (!list || list->model()->rowCount() == 0) continue;
      list->setFocus();
      list->setCurrentIndex(list->model()->index(0, 0));
      sweep.Watch([list] { QTest::keyClick(list, Qt::Key_F2); });
    }
  };
  // The reports' details behind their first rows.
  for (const char* report : {"TFormItemLedgerSum", "TFormAna_InwardOutward", "TFormAna_Party", "TFormAna_FundFlow",
                             "TFormAna_PerformanceReport", "TFormAna_FundFlow1"})
    drills[report] = [](QDialog* d, TSweep& sweep) { EnterOnRows(sweep, d->findChild<QTableView*>("cxGridList"), 3); };
  return drills;
}

class EveryForm : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    RegisterMainFormActions(&window);
    RegisterFormRunners();
    FirmGSTIN = "24ABCDE1234F1Z5";
    StoreBillOf("trn_Sale", "S", BookOf("SALE"), "S/1", {}, {10, 4});
    StoreBillOf("trn_Purc", "P", BookOf("PURC"), "P/1", {}, {3});
    // The main window as it stands on a laptop's screen: the forms open over it.
    window.resize(test::kScreenWidth, test::kScreenHeight);
    window.show();
  }
  QMainWindow window;
};

TEST_F(EveryForm, EveryFormTheMenusOpenShowsCaptionedGridsAndFiguresInTheirShapes) {
  test::TYesToAll answers;
  QWidget* owner = &window;
  // The launchers of the menus, with the modes the menus give them.
  const test::TMenuLaunchers launchers = test::MenuLaunchers(owner);
  TSweep sweep;
  sweep.drills = Drills();
  std::set<std::string> reached;
  for (const auto& [menu, launch] : launchers) {
    SCOPED_TRACE(menu);
    const size_t before = sweep.opened.size();
    sweep.Watch(launch);
    if (sweep.opened.size() == before) {
      ADD_FAILURE() << menu << " opened no form";
      continue;
    }
    for (size_t i = before; i < sweep.opened.size(); ++i) {
      const TOpened& opened = sweep.opened[i];
      reached.insert(opened.form);
      for (const std::string& fault : opened.faults) ADD_FAILURE() << menu << " (" << opened.path << "): " << fault;
    }
  }
  // The forms the sweep opens from others, each reached.
  for (const char* from :
       {"TFormGSTR9Table", "TFormGSTR9Hsn", "TFormITC04Detail", "TFormANX1Detail", "TFormGSTR4YDetail",
        "TFormGSTR2Detail", "TFormGSTR2_Compare1", "TFormItemLedgerDetail", "TFormAna_InwardOutward1",
        "TFormAna_Party1", "TFormAna_FundFlow1", "TFormFR_Setup_Gen", "TFormFR_Setup_Rep", "TFormFR_Setup_Design",
        "TFormFR_Setup_GroupBand", "TFormFR_Setup_DataBand"})
    EXPECT_TRUE(reached.count(from)) << from << " is opened from no form here";
  // Every form that has a runner and needs no document of its own to open is
  // reached from the menus above: a new form is either added here or named
  // below with why it is left to its own tests.
  const std::set<std::string> openedElsewhere = {
      // Opened on a document or a voucher: their own tests shoot them.
      "TFormBillPrinting", "TFormServicePrinting", "TFormJobPrinting", "TFormPurchaseBillPrinting",
      "TFormOtherOutwardPrinting",
      "TFormDCPrinting", "TFormCnDnPrinting", "TFormCnDnGSTPrinting", "TFormChequePrinting",
      "TFormChallanSelection", "TFormRemarks", "TFormeWayBill", "TFormTemp",
      // The shell's own windows and the returns, shot by their own tests.
      "TFormAboutUs", "TFormBackup", "TFormBackupManager", "TFormCalculator", "TFormDataIntegrity",
      "TFormDocuments", "TFormFAQ", "TFormFirmSetup", "TFormHotMenu", "TFormNewFinancialYear",
      "TFormMail", "TFormPasswordChange", "TFormRestore", "TFormRestore1", "TFormSetup", "TFormUserMaster",
      "TFormYouTubeLink",
      "TFormGSTR1", "TFormGSTR1Y", "TFormGSTSummaryRegister", "TFormLedgerDetail", "TFormGroupMaster",
      // Opened from the GSTR-2 screen on its month.
      "TFormGSTR2_Compare1", "TFormGSTR2_DeptB2B", "TFormGSTR2_DeptCnDn", "TFormGSTR2_eFiling",
      // Opened on a bank account of the bank book.
      "TFormBankReconsiliation",
      // Opened on a PDF or a mail a printing made, once the signer or the mail account is there.
      "TFormDigitalSignature", "TFormClientMail",
      // Opened by Insert on the process and broker boxes of the process challans; shot by their own tests.
      "TFormProcessMaster", "TFormBrokerMaster",
      // Opened on a report of the flexible report list; its own tests shoot it.
      "TFormFR_Setup_Design", "TFormFR_Prepare",
  };
  for (const std::string& form : RegisteredForms())
    if (!reached.count(form) && !openedElsewhere.count(form)) ADD_FAILURE() << form << " is reached by no menu here";
}

// A probe form breaks each rule of the sweep once: a total row that is not
// the sum of its rows, a figure in no shape of the formatter, a figure with
// no caption; a heading, a date and a name cut short where the grid has
// room, two cut texts that read the same, a grid opened scrolled, a row of
// sums and a footer without a caption, a tab captioned with a code; a
// window wider than the screen, a column past its grid's right edge, a box
// past the window's, two ticks one over the other, a button narrower than
// its caption, a footer that is not its rows' sum, a figure standing left
// in a grid and in a box, a tick higher than its row, a row of sums that
// names no group. The sweep names each, by form and place, and nothing else.
TEST_F(EveryForm, TheSweepCatchesAProbeThatBreaksEachRuleOnce) {
  struct TLine {
    std::string item;
    double amount;
  };
  static const std::vector<TLine> lines = {{"Cotton Yarn", 100}, {"Steel Bowl", 50}, {"Total", 160}};
  static constexpr TColumnDef kColumns[] = {{.field = "Item", .caption = "Item", .width = TWidth::Description},
                                            {.field = "Amount", .caption = "Amount", .format = kMoney}};
  RegisterFormRunner("TFormSweepProbe", [](QWidget* owner, const TLaunchArgs&) {
    QDialog probe(owner);
    auto* layout = new QVBoxLayout(&probe);
    auto* grid = new QTableView(&probe);
    grid->setObjectName("cxGridProbe");
    TRowsGridModel<TLine> rows(kColumns, lines, [](const TLine& l, TDataSet& d) {
      d["Item"].SetAsString(l.item);
      d["Amount"].SetAsFloat(l.amount);
    });
    grid->setModel(&rows);
    SetUpGrid(grid, kColumns);
    // A footer of a figure that says not what it totals, nor is the rows' sum.
    auto* footer = new TGridTotals(grid, "", &probe);
    footer->setObjectName("pnlProbeFooter");
    footer->AddTotal("Amount", "EditProbeFooter")->setText("155.00");
    auto* net = new QLineEdit("1,234.50", &probe);
    net->setObjectName("EditProbeNet");
    net->setReadOnly(true);
    auto* caption = new QLabel("Net Amount", &probe);
    caption->setBuddy(net);
    auto* stock = new QLabel("25.000", &probe);
    stock->setObjectName("lblProbeStock");
    // On a page captioned with a code: a date and a name in columns too
    // narrow, a heading cut, and a row of sums in bold without words.
    auto* pages = new QTabWidget(&probe);
    pages->setObjectName("cxPageProbe");
    QStandardItemModel bills(0, 3);
    bills.setHorizontalHeaderLabels({"Date", "Party", "Taxable Value"});
    bills.appendRow({new QStandardItem("02/05/2024"), new QStandardItem("Ravi Contractors"), new QStandardItem("5.00")});
    auto* sum = new QStandardItem("15.00");
    QFont bold = sum->font();
    bold.setBold(true);
    sum->setFont(bold);
    bills.appendRow({new QStandardItem(), new QStandardItem(), sum});
    // A row of sums that names no group.
    auto* ofNothing = new QStandardItem("20.00");
    ofNothing->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bills.appendRow({new QStandardItem(), new QStandardItem("Total of"), ofNothing});
    auto* cut = new QTableView(pages);
    cut->setObjectName("cxGridCut");
    cut->setModel(&bills);
    cut->setWordWrap(false);
    pages->addTab(cut, "SERV");
    const QFontMetrics fm(cut->font());
    for (int c : {0, 1}) cut->setColumnWidth(c, cut->horizontalHeader()->sectionSizeHint(c));
    cut->setColumnWidth(2, fm.horizontalAdvance("15.00") + 16);
    // A grid opened on its last columns.
    QStandardItemModel wide(1, 6);
    wide.setHorizontalHeaderLabels({"Item", "Unit", "Quantity", "Rate", "Amount", "Remark"});
    auto* scrolled = new QTableView(&probe);
    scrolled->setObjectName("cxGridScrolled");
    scrolled->setModel(&wide);
    scrolled->setFixedWidth(300);
    for (int c = 0; c < 6; ++c) scrolled->setColumnWidth(c, 120);
    // Two sections that differ only at their end, cut to the same words.
    QStandardItemModel sections(0, 1);
    sections.setHorizontalHeaderLabels({"Description"});
    for (const char* text : {"3A Inward supplies received from registered persons (as per Our Record)",
                             "3A Inward supplies received from registered persons (as per GSTN Record)"})
      sections.appendRow(new QStandardItem(text));
    auto* tree = new QTreeView(&probe);
    tree->setObjectName("treeProbe");
    tree->setModel(&sections);
    tree->setFixedWidth(240);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A grid whose last column runs past its right edge.
    QStandardItemModel payments(1, 3);
    payments.setHorizontalHeaderLabels({"Voucher No.", "Party", "Net"});
    payments.setItem(0, 0, new QStandardItem("P/1"));
    payments.setItem(0, 1, new QStandardItem("Shah Transport"));
    auto* paid = new QStandardItem("430.50");
    paid->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    payments.setItem(0, 2, paid);
    auto* edge = new QTableView(&probe);
    edge->setObjectName("cxGridEdge");
    edge->setModel(&payments);
    for (int c = 0; c < 3; ++c) edge->setColumnWidth(c, 120);
    edge->setFixedWidth(300);
    // A month's tick in a row lower than the tick.
    QListWidget* months = test::AddCrampedMonthTicks(&probe, "lstProbeMonths");
    auto* monthsCaption = new QLabel("Months", &probe);
    monthsCaption->setBuddy(months);
    // A distance, a figure, standing left in its box.
    auto* distance = new QLineEdit("85", &probe);
    distance->setObjectName("EditProbeDistance");
    MarkFigureShape(distance, kWhole);
    auto* distanceCaption = new QLabel("Distance", &probe);
    distanceCaption->setBuddy(distance);
    // Placed by hand on a panel of their own: two ticks one over the other,
    // a button narrower than its caption; beside the panel, in the window's
    // margin, a box past the window's right edge. The window is wider than
    // the screen.
    auto* loose = new QWidget(&probe);
    loose->setObjectName("pnlProbeLoose");
    loose->setFixedHeight(40);
    auto* april = new QCheckBox("April", loose);
    april->setObjectName("chkProbeApril");
    april->setGeometry(0, 0, 80, 20);
    auto* may = new QCheckBox("May", loose);
    may->setObjectName("chkProbeMay");
    may->setGeometry(0, 10, 80, 20);
    auto* refresh = new QPushButton("Refresh the list", loose);
    refresh->setObjectName("btnProbeRefresh");
    refresh->setGeometry(200, 0, 40, 24);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, footer, caption, net, stock, pages, scrolled, tree, edge,
                                                       monthsCaption, months, distanceCaption, distance, loose})
      layout->addWidget(w);
    probe.setMinimumWidth(test::kScreenWidth + 20);
    auto* outside = new QLineEdit("25.00", &probe);
    outside->setObjectName("EditProbeOutside");
    outside->setReadOnly(true);
    outside->setAccessibleName("Outside");
    outside->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QTimer::singleShot(0, &probe, [&probe, loose, outside] {
      outside->setGeometry(probe.width() - 4, loose->y(), 80, outside->sizeHint().height());
    });
    QTimer::singleShot(0, scrolled, [scrolled] { scrolled->horizontalScrollBar()->setValue(scrolled->horizontalScrollBar()->maximum()); });
    probe.exec();
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{grid, cut, scrolled, tree, edge})
      view->setModel(nullptr);
  });
  TSweep sweep;
  sweep.Watch([] { RunForm("TFormSweepProbe", nullptr, {}); });
  RegisterFormRunner("TFormSweepProbe", {});
  ASSERT_EQ(sweep.opened.size(), 1u);
  // The words the two sections are cut to and the pixels of a width depend on
  // the font: a fault is named by what it reads whole, and without them.
  std::vector<std::string> faults = sweep.opened[0].faults;
  for (std::string& f : faults) {
    if (f.starts_with("treeProbe") && f.find("both show as ") != std::string::npos)
      f = f.substr(0, f.find("both show as ") + 13) + "...";
    if (const size_t at = f.find(", the columns "); at != std::string::npos) f.erase(at);
    if (f.ends_with(" px shown")) f.erase(f.rfind(", "));
    if (f.starts_with("opens ")) f.erase(f.find(" x ") + 3);
  }
  EXPECT_EQ(faults,
            (std::vector<std::string>{
                "cxGridProbe row \"Total\" column Amount: \"160.00\" is not the sum of the rows above it as shown "
                "(150 since the total before it)",
                "cxGridCut row 2: figures without a caption in its Date column",
                "cxGridCut row 3: the caption \"Total of\" names no group",
                "cxGridCut column Taxable Value row 1: the figure \"5.00\" stands left",
                "cxGridCut column Taxable Value: the heading is cut short",
                "cxGridCut column Date row 1: \"02/05/2024\" is cut short",
                "cxGridCut column Party row 1: \"Ravi Contractors\" is cut short where the grid has room",
                "cxGridScrolled: opens scrolled, its first column out of sight",
                "treeProbe column Description rows 1 and 2: \"3A Inward supplies received from registered persons (as "
                "per Our Record)\" and \"3A Inward supplies received from registered persons (as per GSTN Record)\" "
                "both show as ...",
                "cxGridEdge column Net: cut by the grid's right edge (row 1: \"430.50\")",
                "lstProbeMonths row 1: the tick of \"April\" runs into the rows beside it, its row 8 px high",
                "pnlProbeFooter: a footer of figures without a caption",
                "EditProbeFooter: the total \"155.00\" is not the sum of the Amount column's rows as shown (150)",
                "QDialog: the window is 1386 x 768, larger than a 1366 x 768 screen",
                "EditProbeOutside: cut by the right edge of the window",
                "btnProbeRefresh: the caption \"Refresh the list\" is cut short",
                "chkProbeApril and chkProbeMay run into each other",
                "cxPageProbe tab 1: \"SERV\" is a code, not a caption in words",
                "lblProbeStock: the figure \"25.000\" has no caption",
                "EditProbeNet: the figure \"1,234.50\" is in no shape of the display formatter",
                "EditProbeDistance: the figure \"85\" stands left",
                "opens 1390 x "}));
}

// The menu entries that answer "Coming Soon" in the program as it is built,
// every other entry reaching its form or its own work: a form built for one
// of them, or an entry that loses its form, changes this list (and the
// README's, which names the same entries).
TEST_F(EveryForm, TheEntriesThatAnswerComingSoonAreExactlyTheUnbuiltOnes) {
  // Every form that is there only notes that it was reached.
  for (const std::string& form : RegisteredForms()) RegisterFormRunner(form, [](QWidget*, const TLaunchArgs&) {});
  std::ofstream(AppFolder + "TarnFAQ.rtf") << "{\\rtf1 FAQ}";
  std::ofstream(AppFolder + "TarnAudit.jar") << "";
  IsTDSRequired = IsTCSRequired = true;
  SetSelectFirmYear([](bool) {});  // nothing was restored: no firm to open again
  // Not run: the actions that work on the program itself rather than open a
  // form (firm change, exit, tax modes, the update, the bulk updates behind
  // their word, what's new).
  const std::set<std::string> notRun = {"ActFile_Open", "ActFile_Exit", "ActVATMode", "ActGSTMode", "ActNoneMode",
                                        "ActDownload_Update", "ActUpdateGSTRate", "ActUpdateOS", "ActHelp_WhatsNew"};
  const std::set<std::string> composition = {"ActGST_4", "ActCMP_08", "ActGST_9A", "ActGST_4Y"};
  const std::set<std::string> quarterly = {"ActGST_1Q", "ActRet_Anx1Q"};
  std::set<std::string> comingSoon, run;
  for (const TMainActionDef& def : MainActionTable()) {
    if (notRun.contains(def.name) || !run.insert(def.name).second) continue;
    IsCompositionFirm = composition.contains(def.name);
    ReturnCategory = quarterly.contains(def.name) ? "Q" : "M";
    TMessageAnswerer boxes;
    // A dialog of the action's own is closed as soon as it shows.
    TSweep closer;
    closer.Watch([&] { EXPECT_TRUE(RunMainAction(def.name)) << def.name; });
    for (const std::string& text : boxes.Texts())
      if (text == "Coming Soon") comingSoon.insert(def.name);
  }
  IsCompositionFirm = IsTDSRequired = IsTCSRequired = false;
  ReturnCategory.clear();
  EXPECT_EQ(comingSoon, (std::set<std::string>{
                            "ActReg_B2B_R", "ActReg_B2B_P",                 // Bill to Bill, receivable and payable
                            "ActAna_OutstandingR", "ActAna_OutstandingP",   // the B2B analysis
                            "ActRep_QD", "ActReg_SubStockRegister", "ActRep_Agnt_OS", "ActAnly_CashFlow",
                            "ActGST_4",                                     // GSTR-4 (quarterly)
                            "ActVAT_201A", "ActVAT_201B", "ActVAT_201C", "ActVAT_Summary", "ActTools_DataFreeze",
                            // The Windows tools: the .NET installer and the remote-support programs.
                            "ActDownload_DotNet", "ActHelp_OnLine1", "ActHelp_OnLine2", "ActHelp_OnLine3"}));
}

}  // namespace
}  // namespace tarn
