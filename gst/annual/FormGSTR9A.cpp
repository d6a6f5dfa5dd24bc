/*
 * Shows a yearly return as a tree of parts and opens a modal page of typed cells for a part. A
 * double-click or Enter on a row reaches OpenSection, which goes from the row's section code to a
 * page number, from there to a table through Gstr9aTableOf, and hands the table to a
 * TFormGSTR9Table. The tables are constant data, partly borrowed from the regular return. Go
 * enables Delete, and a confirmed Delete disables it.
 */
#include "gst/annual/FormGSTR9A.h"

#include <QKeyEvent>

#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "platform/Messages.h"

namespace tarn {

// Set by the registered runner for as long as its form is shown; constructing a form directly does
// not set it.
TFormGSTR9A* FormGSTR9A = nullptr;

namespace {

// Each row holds its id, its parent's id (0 at the top level), the code and the caption, so rows
// 5, 6 and 7 hang under row 4. Codes 000 and 007 have no entry in kPageOfCode, and their rows open
// nothing.
constexpr TReturnSection kSections[] = {
    {1, 0, "001", "Part-II. Details of outward and inward supplies declared in returns filed during the financial year"},
    {2, 0, "002", "Part-III. Details of tax paid as declared in returns filed during the financial year"},
    {3, 0, "003", "Part-IV. Particulars of the transactions for the previous FY declared in returns of April to "
                  "September of current FY or upto date of filing of annual return of previous FY  whichever is "
                  "earlier"},
    {4, 0, "000", "Part-VI. Other Information"},
    {5, 4, "004", "(15) Particulars of Demands and Refunds"},
    {6, 4, "005", "(16) Details of credit reversed or availed"},
    {7, 4, "006", "(17) Late fee payable and paid"},
    {8, 0, "007", "Verification"},
};
// A page number entered here must also exist in Tables(), or opening the row throws from
// Gstr9aTableOf.
const std::map<std::string, int> kPageOfCode = {{"001", 6},  {"002", 9},  {"003", 10},
                                                {"004", 15}, {"005", 16}, {"006", 17}};

// The columns are numbered as they stand: digit 1 is the first value column.
constexpr const char* kSupplyHeads[] = {"Taxable Value", "CGST", "SGST", "IGST", "Cess"};
constexpr const char* kPaidHeads[] = {"Tax Payable", "Paid"};
constexpr const char* kDemandHeads[] = {"CGST", "SGST", "IGST", "Cess", "Interest", "Penalty", "Late Fee"};
constexpr const char* kCreditHeads[] = {"CGST", "SGST", "IGST", "Cess"};
constexpr const char* kLateFeeHeads[] = {"Payable", "Paid"};

// The last value names the columns a row has boxes for, counted from 1 in kSupplyHeads: 7C with
// 145 gets the cells 7C1, 7C4 and 7C5, which are taxable value, IGST and cess. A line with neither
// row name nor digits is a heading without boxes.
constexpr TGstr9Line kTable6[] = {
    {"", "(6) Details of Outward supplies on which tax is payable as declared in returns filed during the financial "
         "year :-", ""},
    {"6A", "(A) Taxable", "123"},
    {"6B", "(B) Exempted, Nil-rated", "123"},
    {"6C", "(C) Total", "12345"},
    {"", "(7) Details of inward supplies on which tax is payable on reverse charge basis (net of debit/credit notes) "
         "declared in returns filed during the financial year", ""},
    {"7A", "(A) Inward supplies liable to reverse charge received from registered person", "12345"},
    {"7B", "(B) Inward supplies liable to reverse charge received from unregistered person", "12345"},
    {"7C", "(C) Import of services", "145"},
    {"7D", "(D) Net Tax Payable on (A), (B) and (C) above", "12345"},
    {"", "(8) Details of other inward supplies as declared in returns filed during the financial year", ""},
    {"8A", "(A) Inward supplies from registered persons (other than 7A above)", "12345"},
    {"8B", "(B) Import of Goods", "145"},
};
constexpr TGstr9Line kTable9[] = {
    {"A", "(A) IGST", "12"},    {"B", "(B) CGST", "12"},     {"C", "(C) SGST", "12"},    {"D", "(D) Cess", "12"},
    {"E", "(E) Interest", "12"}, {"F", "(F) Late Fee", "12"}, {"G", "(G) Penalty", "12"},
};
// Tables 10 to 13 of their own; table 14 and table 15 as the regular return has them.
constexpr TGstr9Line kAmendments[] = {
    {"_10", "(10) Supplies / tax (outward) declared through Amendments (+) (net of debit notes) ", "12345"},
    {"_11", "(11) Inward supplies liable to reverse charge declared through Amendments (+) (net of debit notes)",
     "12345"},
    {"_12", "(12) Supplies / tax (outward) reduced through Amendments (-) (net of credit notes) ", "12345"},
    {"_13", "(13) Inward supplies liable to reverse charge reduced through Amendments (-) (net of credit notes)",
     "12345"},
};
constexpr TGstr9Line kTable16[] = {
    {"A", "(A) Credit reversed on opting in the composition scheme (-)", "1234"},
    {"B", "(B) Credit availed on opting out of the composition scheme (+)", "1234"},
};
constexpr TGstr9Line kTable17[] = {{"A", "(A) CGST", "12"}, {"B", "(B) SGST", "12"}};

const std::vector<TGstr9Table>& Tables() {
  // Static because the entry for page 10 only views these lines; a local vector would leave that
  // view dangling after the return. It must also be initialised before tables, which refers to it.
  static const std::vector<TGstr9Line> table10 = [] {
    std::vector<TGstr9Line> lines(std::begin(kAmendments), std::end(kAmendments));
    const std::span<const TGstr9Line> regular = Gstr9TableOf(10).lines;
    // Picks table 14 out of the regular page 10: the rows whose name starts with _14, and the
    // heading, which has no row name and is known only by its caption starting with (14).
    // Rewording that caption in the regular return would drop the heading here but keep its rows.
    for (const TGstr9Line& l : regular)
      if (std::string(l.row).rfind("_14", 0) == 0 || (!*l.row && std::string(l.caption).rfind("(14)", 0) == 0))
        lines.push_back(l);
    return lines;
  }();
  static const std::vector<TGstr9Table> tables = {
      {6, nullptr, "Nature of Supplies", kSupplyHeads, kTable6},
      {9, nullptr, "Description", kPaidHeads, kTable9},
      {10, nullptr, "Nature of Supplies", kSupplyHeads, table10},
      {15, nullptr, "Description", kDemandHeads, Gstr9TableOf(15).lines},
      {16, nullptr, "Nature of Supplies", kCreditHeads, kTable16},
      {17, nullptr, "Description", kLateFeeHeads, kTable17},
  };
  return tables;
}

}  // namespace

// Searches by page number, not by position, and throws for a number without a page, such as 7. The
// reference stays valid because the tables are static.
const TGstr9Table& Gstr9aTableOf(int number) {
  for (const TGstr9Table& t : Tables())
    if (t.number == number) return t;
  throw std::out_of_range("no GSTR-9A page " + std::to_string(number));
}

TFormGSTR9A::TFormGSTR9A(QWidget* owner) : T_FormCustomTreeDialogYearly(owner) {
  setObjectName("FormGSTR9A");
  setWindowTitle("GSTR-9A (Yearly)(Composition)");
  _lblTitle = new QLabel("GSTR-9A (Yearly)", _GrpBoxTop);
  _lblTitle->setObjectName("_lblTitle");
  _lblTitle->setStyleSheet("color: red; font-weight: bold; font-size: 16pt;");
  // The title goes in front of what the bar already holds and the gap then follows it at index 1,
  // so these two inserts depend on their order.
  periodBar_->insertWidget(0, _lblTitle);
  periodBar_->insertSpacing(1, 12);
  // The title names the year; the year box shows it without a caption of its own.
  cxLabel19->hide();
  _EditYear->setAccessibleName("Financial Year");
  // OpenSection looks the current row up in the same array, which keeps the tree and the lookup in
  // step.
  AddSectionRows(*this, kSections);
  connect(_TreeList, &QTreeView::doubleClicked, this, [this] { OpenSection(); });
  ActDelete = AddBarAction("&Delete", "btnDelete", btnDelete);
  connect(ActDelete, &QAction::triggered, this, [this] { ActDeleteExecute(); });
  // Stays off until ActGoExecute has run the base Go.
  ActDelete->setEnabled(false);
  resize(900, 420);
}

void TFormGSTR9A::ActGoExecute() {
  T_FormCustomTreeDialogYearly::ActGoExecute();
  ActDelete->setEnabled(true);
  _TreeList->setFocus();
}

void TFormGSTR9A::ActDeleteExecute() {
  // The return keeps nothing: a confirmed Delete only ends itself.
  if (MessageDlg(kSureToDeleteYear, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  ActDelete->setEnabled(false);
  _TreeList->setFocus();
}

void TFormGSTR9A::OpenSection() {
  const TReturnSection* section = CurrentSection(_TreeList, kSections);
  if (!section) return;
  const auto page = kPageOfCode.find(section->code);
  // A part without a page of its own, such as code 000, is passed over silently.
  if (page == kPageOfCode.end()) return;
  const QString name = QString("FormGSTR9A_%1").arg(page->second);
  // The null stands where the regular return passes its year, so typed figures have nowhere to be
  // kept and go with this local form. The one name serves as both object name and window title.
  TFormGSTR9Table form(this, nullptr, Gstr9aTableOf(page->second), name, name);
  form.ShowModal();
  activateWindow();
  _TreeList->setFocus();
}

bool TFormGSTR9A::FormKeyDown(QKeyEvent* key) {
  // Enter opens a section only while the tree has the focus; elsewhere the key keeps its meaning
  // in the base form.
  if (IsEnterKey(key) && _TreeList->hasFocus()) {
    OpenSection();
    return true;
  }
  return T_FormCustomTreeDialogYearly::FormKeyDown(key);
}

void RegisterGSTR9ARunner() {
  RegisterFormRunner("TFormGSTR9A", [](QWidget* owner, const TLaunchArgs&) {
    TFormGSTR9A form(owner);
    FormGSTR9A = &form;
    // Declared after the form and so destroyed before it: the global is null again before the form
    // goes, even if ShowModal throws.
    struct TClear {
      ~TClear() { FormGSTR9A = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
