/*
 * Describes the firm's settings as pages of captioned cells and carries their values between those
 * cells and the option rows in the database. A cell names a table and a column, and DataSetOf
 * turns the table into the query that holds the row, so the same few methods serve the cells of
 * different pages. Open must run first, since it fills the rows, creates missing ones and notes
 * the TCS choice that Save later compares with. SetValue puts a row into edit, Changed reports it,
 * Save posts the rows together, and RefreshGlobals then hands the stored options to the rest of
 * the program.
 */
#include "shell/FirmSetup.h"

#include <QString>

#include <algorithm>
#include <set>

#include "framework/FirmGlobals.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "shell/FirmDefaults.h"
#include "shell/MainFormState.h"

namespace tarn {

// SetValue returns this text as its refusal when the challan module type is changed while challans
// exist.
const char* const kChallanRecordsFound = "Record found in issue/received, please delete first";

namespace {

namespace fs = std::filesystem;
using K = TSettingKind;
using T = TSettingTable;

// The closing false is followsOnlyAfterChange, which the two round-method cells turn on after the
// cell is made. enabledBy names a switch column in the same table as the cell, because Editable
// looks it up in the cell's own row; left empty, the cell does not depend on a switch.
TSettingCell Cell(T table, std::string column, K kind, std::vector<std::string> choices = {},
                  std::string enabledBy = {}) {
  return {table, std::move(column), kind, std::move(choices), std::move(enabledBy), false};
}
TSettingCell YesNo(T table, std::string column) { return Cell(table, std::move(column), K::YesNo); }
TSettingCell Text(T table, std::string column, std::string enabledBy = {}) {
  return Cell(table, std::move(column), K::Text, {}, std::move(enabledBy));
}
// The closing false is onlyBefore2019. An empty cell list is allowed and makes the row a plain
// note, such as the hint below the logo and sign.
TSettingRow Row(std::string caption, std::vector<TSettingCell> cells) { return {std::move(caption), std::move(cells), false}; }
TSettingRow One(std::string caption, TSettingCell cell) { return Row(std::move(caption), {std::move(cell)}); }

// Numbered columns share one naming scheme: prefix, name, then number, so N("S_", "IsAdd", 2)
// gives S_IsAdd2. With an empty prefix the same call gives IsAdd2.
std::string N(const std::string& prefix, const char* name, int i) { return prefix + name + std::to_string(i); }

// What differs between the user-field pages. The values are given by position in BuildPages, so a
// member that is added or moved here must be added or moved in each of those lists too. The text
// pointers are tested by their first character and so must point to an empty text, never to null,
// when a part is not wanted.
struct TUserFields {
  const char* caption;
  T table;
  std::string prefix;
  int adds, lesses;
  T titleTable;
  const char* titleFlag;  // "IW_IsReq": IW_IsReq1 to 3; empty: no line title fields
  const char* title;
  int masters, dates, others;
  const char* extraHeading;
  const char* addLessColumn;  // empty: no "Add/Less Calculation on"
  std::vector<std::string> addLessChoices;
  bool servicewise;
};

// Builds one page from its description, leaving out the groups that the description turns off. The
// groups come in a fixed order: adjustments, line titles, extra fields, then the single choices.
TSettingPage UserFieldsPage(const TUserFields& u) {
  TSettingPage page{u.caption, {}};
  TSettingGroup adjust{u.servicewise ? "Pre-Adjustment Require (Servicewise) :-" : "Pre-Adjustment Require (Itemwise) :-",
                       {}, {}};
  // Each row pairs a Yes/No switch with a text that the switch enables, and only the first row
  // carries the caption. For Jobwork with two adds the rows are J_IsAdd1 with J_Add1 under "Add:
  // Expense(s)", then J_IsAdd2 with J_Add2 under an empty caption.
  auto addRows = [&](int count, const char* flag, const char* text, const char* caption) {
    for (int i = 1; i <= count; ++i) {
      const std::string f = N(u.prefix, flag, i);
      adjust.rows.push_back(
          Row(i == 1 ? caption : "", {YesNo(u.table, f), Text(u.table, N(u.prefix, text, i), f)}));
    }
  };
  addRows(u.adds, "IsAdd", "Add", "Add: Expense(s)");
  addRows(u.lesses, "IsLess", "Less", "Less: Discount, etc.");
  page.groups.push_back(std::move(adjust));
  // The title columns do not take the page's prefix: Services uses S_ for its adjustments but
  // SR_IsReq1 and SR_Title1 here. They may also sit in another table than the rest of the page,
  // hence the separate titleTable.
  if (*u.titleFlag) {
    TSettingGroup titles{"Extra fields require :-", {}, {}};
    for (int i = 1; i <= 3; ++i) {
      const std::string f = std::string(u.titleFlag) + std::to_string(i);
      titles.rows.push_back(Row(std::to_string(i), {YesNo(u.titleTable, f), Text(u.titleTable, u.title + std::to_string(i), f)}));
    }
    page.groups.push_back(std::move(titles));
  }
  if (u.masters + u.dates + u.others > 0) {
    TSettingGroup extra{u.extraHeading, {"", "Require ?", "Sequence", "Select Which Master"}, {}};
    // The sequence and the master or heading hang on the same switch, so one Yes opens both. The
    // last cell's kind is passed in, because master fields choose from a list while date and other
    // fields take a typed heading.
    auto extraRows = [&](int count, const char* flag, const char* seq, const char* field, K kind, const char* caption) {
      for (int i = 1; i <= count; ++i) {
        const std::string f = N(u.prefix, flag, i);
        extra.rows.push_back(Row(i == 1 ? caption : "", {YesNo(u.table, f), Cell(u.table, N(u.prefix, seq, i), K::Sequence, {}, f),
                                                         Cell(u.table, N(u.prefix, field, i), kind, {}, f)}));
      }
    };
    extraRows(u.masters, "ExMasYN", "SeqM", "ExMasID", K::Master, "Master Type Fields");
    extraRows(u.dates, "ExDateYN", "SeqD", "ExDateHd", K::Text, "Date Type Fields");
    extraRows(u.others, "ExOthYN", "SeqO", "ExOthHd", K::Text, "Other Fields");
    page.groups.push_back(std::move(extra));
  }
  TSettingGroup last{"", {}, {}};
  // The calculation choice is kept in T::Firm5 whatever table the page itself uses, so Sales, with
  // its fields in T::Firm, still stores ALOn_SL there.
  if (*u.addLessColumn) last.rows.push_back(One("Add/Less Calculation on", Cell(T::Firm5, u.addLessColumn, K::Choice, u.addLessChoices)));
  // Jobwork is servicewise as well, so the table test is what limits the quantity switch to the
  // Services page.
  if (u.servicewise && u.table == T::Firm2) last.rows.push_back(One("Quantity/Rate Require ?", YesNo(T::Firm4, "IsQty")));
  if (!last.rows.empty()) page.groups.push_back(std::move(last));
  return page;
}

// Lists the pages in the order they are returned. Column names are plain text here and are first
// looked up when a cell is read or written, so a misspelt one is not noticed while the pages are
// built.
std::vector<TSettingPage> BuildPages() {
  std::vector<TSettingPage> pages;
  const std::vector<std::string> yes{"Yes", "No"};

  TSettingGroup terms{"", {}, {One("Bill Title", Text(T::Firm, "BillTitle"))}};
  for (int i = 1; i <= 5; ++i) terms.rows.push_back(One(i == 1 ? "Bill Terms" : "", Text(T::Firm, N("", "Terms", i))));
  terms.rows.push_back(One("Bank Name", Text(T::Firm, "Bank1")));
  terms.rows.push_back(One("Branch Name", Text(T::Firm, "Bank2")));
  terms.rows.push_back(One("A/c.No.", Text(T::Firm, "Bank3")));
  terms.rows.push_back(One("IFSC Code", Text(T::Firm, "Bank4")));
  pages.push_back({"Bill Terms", {terms}});

  TSettingGroup pictures{"", {}, {}};
  pictures.rows.push_back(Row("Print Logo ?", {YesNo(T::Firm, "IsLogo"), Cell(T::Firm, "LogoFile", K::Picture, {}, "IsLogo")}));
  pictures.rows.push_back(Row("Print Sign ?", {YesNo(T::Firm, "IsSign"), Cell(T::Firm, "SignFile", K::Picture, {}, "IsSign")}));
  pictures.rows.push_back(Row("(Double click on logo to select logo file)", {}));
  TSettingGroup copies{"BILL COPY :-", {}, {}};
  const char* ordinals[] = {"1st", "2nd", "3rd", "4th"};
  for (int i = 1; i <= 4; ++i) copies.rows.push_back(One(ordinals[i - 1], Text(T::Firm, N("", "Copy", i))));
  TSettingGroup titles{"INVOICE TITLE :-", {}, {}};
  for (auto [caption, column] :
       {std::pair{"Tax Invoice (Debit)", "BillTitle_Tax"}, std::pair{"Tax Invoice (Cash)", "BillTitle_TaxC"},
        std::pair{"Bill of Supply (Debit)", "BillTitle_BOS"}, std::pair{"Bill of Supply (Cash)", "BillTitle_BOSC"},
        std::pair{"Credit Note (Sale Return)", "BillTitle_CN"}, std::pair{"Debit Note (Purchase Return)", "BillTitle_DN"},
        std::pair{"Proforma Invoice", "BillTitle_PR"}})
    titles.rows.push_back(One(caption, Text(T::Firm4, column)));
  pages.push_back({"Bill Printing Settings", {pictures, copies, titles}});

  TSettingGroup general{"", {}, {}};
  // Appends to the general group, so a flag set through rows.back() must follow its own add
  // directly; a row put between them would take the flag instead.
  auto add = [&general](const char* caption, TSettingCell cell) { general.rows.push_back(One(caption, std::move(cell))); };
  auto choice = [](T table, const char* column, std::vector<std::string> words) {
    return Cell(table, column, K::Choice, std::move(words));
  };
  add("Composition Levy Apply ?", YesNo(T::Firm, "IsCompo"));
  add("eCommerce Transaction ?", YesNo(T::Firm, "IseComm"));
  add("Transport Details ?", YesNo(T::Firm, "IsTransport"));
  add("Rate is including tax ?", YesNo(T::Firm, "IsIncludeTax"));
  add("Cess Require ?", YesNo(T::Firm, "IsCess"));
  add("HSN/SAC Code Input Manually ?", YesNo(T::Firm, "IsHSNEdit"));
  add("Item Code Require in Sales ?", YesNo(T::Firm4, "IsItemCode"));
  add("Round off require in BIll ?", YesNo(T::Firm, "IsRound"));
  TSettingCell round = Cell(T::Firm, "RoundType", K::RoundType, {}, "IsRound");
  // Until IsRound is set through SetValue the method can be changed whatever IsRound holds; see
  // Editable.
  round.followsOnlyAfterChange = true;
  add("Round Methd", round);
  add("Remark Help Auto Pop-up ?", YesNo(T::Firm4, "IsAutoRem"));
  add("Vat Payable on Non-GST Goods ?", YesNo(T::Firm4, "IsPP"));
  add("Share Module Require ?", YesNo(T::Firm4, "IsShare"));
  add("Challan Module Require ?", YesNo(T::Firm4, "Ch_IsReq"));
  add("Challan Module Type", choice(T::Firm4, "IR_RI", {"Issue-Receive", "Receive-Issue"}));
  add("Challan Pickup in Sales ?", YesNo(T::Firm4, "Ch_Pickup"));
  add("Which Item Rate Pickup in Sales ?", choice(T::Firm4, "RateFrom", {"Master", "Party+Item", "Last"}));
  add("Purchase Return Reduced From All Other ITC ?", YesNo(T::FirmYear, "PR_Red"));
  // The switch and the note below it are flagged separately, since the mark belongs to a row and
  // not to a stretch of rows.
  general.rows.back().onlyBefore2019 = true;
  general.rows.push_back(Row("Note: As per 3B Form Instruction, we Add Purchase return To Outward Supply", {}));
  general.rows.back().onlyBefore2019 = true;
  add("Delivery other than billing address ?", YesNo(T::Firm4, "O_IsDeliv"));
  add("Hide Online A/c.Balance ?", YesNo(T::Firm4, "IsHideBal"));
  add("TDS Require ?", YesNo(T::Firm4, "IsTDS"));
  add("TCS Require ?", YesNo(T::Firm4, "IsTCS"));
  add("In Purchase TCS (Itemwise/Billwise) ?", choice(T::Firm4, "TCSPos", {"Item-Wise", "Bill-Wise"}));
  add("Category (M=Monthly, Q=Quarterly)", choice(T::Firm4, "MQ", {"M", "Q"}));
  add("Stock Method", choice(T::FirmYear, "StkMethod", {"None", "FIFO", "Stock Rate", "Average"}));
  add("Itemwise A/c. Effect Require ?", YesNo(T::Firm4, "IsItemWiseAc"));
  add("Barcode Require in Sales ?", YesNo(T::Firm4, "IsBarCode"));
  add("Purchase Adjustment Require (Add) ?", YesNo(T::Firm4, "IsPurAdd"));
  add("Purchase Adjustment Require (Less) ?", YesNo(T::Firm4, "IsPurLess"));
  add("Bill To Bill Adjustment Require ?", YesNo(T::Firm4, "IsB2B"));
  add("Business Category", choice(T::Firm4, "BusCategory", {"General", "Textile_Trading", "Hotel", "Plywood", "Rice Mill"}));
  add("Cr./Dr. Display as", choice(T::Firm4, "CrDr", {"Credit-Debit", "Debit-Credit"}));
  add("Agent Require ?", YesNo(T::Firm4, "IsAgent"));
  add("List View Style", choice(T::Firm4, "ListView", {"Simple", "Custom"}));
  pages.push_back({"General Settings-1", {general}});

  TSettingGroup subStock{"", {}, {One("Is Sub-Stock Maintain ? (like Batch, Godown, Size, Serial Number, IMEI)",
                                      YesNo(T::Firm5, "IsSubStock"))}};
  TSettingGroup levels{"Name of Sub-Stock :", {}, {}};
  // A fixed cell has no column, so Value answers with its first choice, "Item Name", and SetValue
  // and Editable return before any column is looked up.
  levels.rows.push_back(One("Level-1", Cell(T::Firm5, "", K::Fixed, {"Item Name"})));
  levels.rows.push_back(One("Level-2", Text(T::Firm5, "SubStockName", "IsSubStock")));
  levels.rows.push_back(One("Level-3", Text(T::Firm5, "SubStockName2", "IsSubStock")));
  TSettingGroup stock{"", {}, {}};
  stock.rows.push_back(One("Negative Stock Effect", choice(T::Firm5, "NegStock", {"None", "Warning", "Stop"})));
  stock.rows.push_back(One("Pcs x Packing = Qty. Require ?", YesNo(T::Firm5, "QtyAuto")));
  pages.push_back({"General Settings-2", {subStock, levels, stock}});

  pages.push_back({"Outward Settings", {{"", {}, {One("Tax Round off require ?", YesNo(T::Firm4, "O_IsRound"))}}}});
  TSettingCell purchaseRound = Cell(T::Firm4, "P_RoundType", K::RoundType, {}, "P_IsRound");
  purchaseRound.followsOnlyAfterChange = true;
  pages.push_back({"Inward Settings",
                   {{"",
                     {},
                     {One("Tax Round off require ?", YesNo(T::Firm4, "I_IsRound")),
                      One("Round off require in Purchase ?", YesNo(T::Firm4, "P_IsRound")),
                      One("Round Methd", purchaseRound)}}}});

  const std::vector<std::string> grossNet{"Gross", "Net"};
  // The numbers are six adds and two lesses, then four master, two date and four other fields. The
  // empty prefix gives plain names such as IsAdd1, which Purchase and Delivery Challan repeat in
  // their own tables.
  pages.push_back(UserFieldsPage({"User Fields (Sales)", T::Firm, "", 6, 2, T::Firm4, "IW_IsReq", "IW_Title", 4, 2, 4,
                                  "Extra fields require in sales (Billwise) :-", "ALOn_SL", grossNet, false}));
  pages.push_back(UserFieldsPage({"User Fields (Purchase)", T::Firm3, "", 6, 2, T::Firm4, "IW_PIsReq", "IW_PTitle", 4, 2,
                                  4, "Extra fields require in purchase (Billwise) :-", "ALOn_PU", grossNet, false}));
  pages.push_back(UserFieldsPage({"User Fields (Jobwork)", T::Firm1, "J_", 2, 2, T::Firm4, "IW_JIsReq", "IW_JTitle", 2, 2,
                                  3, "Extra fields require in Jobwork (Billwise) :-", "ALOn_JW", yes, true}));
  pages.push_back(UserFieldsPage({"User Fields (Services)", T::Firm2, "S_", 2, 2, T::Firm4, "SR_IsReq", "SR_Title", 2, 2,
                                  3, "Extra fields require in Services (Billwise) :-", "ALOn_SR", yes, true}));
  pages.push_back(UserFieldsPage({"Delivery Challan (Job)", T::Firm5, "", 6, 2, T::Firm5, "DC_IsReq", "DC_Title", 4, 2, 4,
                                  "Extra fields require in Delivery Challan (Challanwise) :-", "", {}, false}));
  // With no title flag, no extra fields and no add/less column, this page ends up with the
  // adjustment group alone.
  pages.push_back(UserFieldsPage({"Other Inward Supply", T::Firm4, "OI_", 2, 2, T::Firm4, "", "", 0, 0, 0, "", "", {}, false}));
  return pages;
}

std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The file name as the column keeps it: a name longer than the column is
// shortened before its extension, so the stored name is the copy's.
std::string FittingName(const fs::path& chosen, int size) {
  std::string name = chosen.filename().string();
  // A size of zero or less means no limit. Length is counted in QString units and not in UTF-8
  // bytes, so an accented letter that takes two bytes in the std::string does not use up the
  // column twice as fast.
  if (size <= 0 || static_cast<int>(QString::fromStdString(name).size()) <= size) return name;
  const QString ext = QString::fromStdString(chosen.extension().string());
  const QString stem = QString::fromStdString(chosen.stem().string());
  // For "companylogo.png" and size 10 the extension takes 4, the stem keeps 6 and the result is
  // "compan.png". The stem keeps at least one character, because left() with a negative count
  // would return it whole; the last left(size) then cuts an extension that is itself too long for
  // the column.
  return (stem.left(std::max<qsizetype>(1, size - ext.size())) + ext).left(size).toStdString();
}

}  // namespace

// Built on the first call and kept until the program ends, so references to pages and cells stay
// valid. The list is the same for every firm and year; what depends on them is asked of
// TFirmSetup.
const std::vector<TSettingPage>& FirmSettingPages() {
  static const std::vector<TSettingPage> pages = BuildPages();
  return pages;
}

const std::vector<std::string>& RoundTypeNames() {
  static const std::vector<std::string> names{"Method-1  ( 123.45 as 123.00 )", "Method-2  ( 123.45 as 124.00 )",
                                              "Method-3  ( 123.99 as 123.00 )"};
  return names;
}

// Sets connections and statements only; no query runs before Open. The option rows come from the
// system connection, while the master list comes from the firm's data file and is kept in memory
// only.
TFirmSetup::TFirmSetup() {
  auto& c = MainConnections();
  auto query = [&c](TQuery& q, const char* sql) {
    q.SetConnection(&c.Conn);
    q.SetSQL(sql);
  };
  query(qMain, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  query(qJobwork, "SELECT * FROM mst_Firm1 WHERE FirmID = :FirmID");
  query(qService, "SELECT * FROM mst_Firm2 WHERE FirmID = :FirmID");
  query(qPurc, "SELECT * FROM mst_Firm3 WHERE FirmID = :FirmID");
  query(qInOut, "SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  query(qDC, "SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  query(qFirmYear, "SELECT * FROM mst_FirmYear WHERE FirmID = :FirmID AND FinYearID=:FinYearID");
  qExMaster.SetConnection(&c.Conn_Data);
  qExMaster.SetSQL("SELECT * FROM mst_FlexMas ORDER BY Description");
  qExMaster.SetUpdateMode(TUpdateMode::umMemoryOnly);
}

// The default branch is the T::FirmYear row. A new table needs its own case here, or its cells
// would silently read and write that row.
TQuery& TFirmSetup::DataSetOf(TSettingTable table) {
  switch (table) {
    case T::Firm: return qMain;
    case T::Firm1: return qJobwork;
    case T::Firm2: return qService;
    case T::Firm3: return qPurc;
    case T::Firm4: return qInOut;
    case T::Firm5: return qDC;
    default: return qFirmYear;
  }
}

// The rows that Save posts and restores. Changed is const and keeps its own list of the same
// queries, so a row added here must be added there as well.
std::vector<TQuery*> TFirmSetup::Rows() { return {&qMain, &qJobwork, &qService, &qPurc, &qInOut, &qFirmYear, &qDC}; }

// Makes sure the firm has its row in this table. If the query finds none, a row is appended with
// its keys and starting values, posted, and then read again so the query stands on the stored row.
// An existing row is left as it is, so the starting values never overwrite a user's choice.
void TFirmSetup::OpenOptionRow(TQuery& q, TSettingTable table) {
  q.SetParam("FirmID", static_cast<long long>(CurrentFirmID));
  // Only the T::FirmYear statement has a FinYearID parameter; the other tables are keyed by firm
  // alone.
  if (table == T::FirmYear) q.SetParam("FinYearID", static_cast<long long>(CurrentFinYearID));
  q.Requery();
  if (!q.IsEmpty()) return;
  q.Append();
  q.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
  if (table == T::Firm4) {
    for (auto [column, title] : {std::pair{"BillTitle_Tax", "Tax Invoice - Debit Memo"},
                                 std::pair{"BillTitle_TaxC", "Tax Invoice - Cash Memo"},
                                 std::pair{"BillTitle_BOS", "Bill of Supply - Debit Memo"},
                                 std::pair{"BillTitle_BOSC", "Bill of Supply - Cash Memo"},
                                 std::pair{"BillTitle_CN", "Sales Return (Credit Note)"},
                                 std::pair{"BillTitle_DN", "Purchase Return (Debit Note)"}})
      q.FieldByName(column).SetAsString(title);
    q.FieldByName("IR_RI").SetAsString("Issue-Receive");
    q.FieldByName("IsHideBal").SetAsString("Yes");
    q.FieldByName("IsItemWiseAc").SetAsString("No");
  }
  if (table == T::FirmYear) {
    q.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
    // A new year's row takes its stock method from the firm's T::Firm4 row, so qInOut must already
    // be open. Open keeps that order, and moving T::FirmYear ahead of T::Firm4 would break it.
    q.FieldByName("StkMethod").SetValue(qInOut.FieldByName("StkMethod").Value());
  }
  q.Post();
  q.Requery();
}

// The main firm row must exist and is never created here: without it an EDatabaseError is thrown
// before any option row is added. The option rows are then opened or created in one transaction,
// and the switch history starts afresh.
void TFirmSetup::Open() {
  qMain.SetParam("FirmID", static_cast<long long>(CurrentFirmID));
  qMain.Requery();
  if (qMain.IsEmpty()) throw EDatabaseError("Firm " + std::to_string(CurrentFirmID) + " not found");
  // The new rows of the options stay even when the form saves nothing.
  MainConnections().Conn.InTransaction([&] {
    OpenOptionRow(qJobwork, T::Firm1);
    OpenOptionRow(qService, T::Firm2);
    OpenOptionRow(qPurc, T::Firm3);
    OpenOptionRow(qInOut, T::Firm4);
    OpenOptionRow(qFirmYear, T::FirmYear);
    OpenOptionRow(qDC, T::Firm5);
  });
  // Save compares the TCS choice with this value to decide whether the parties must be updated
  // too.
  openingTCS_ = qInOut.FieldByName("IsTCS").AsString();
  changedSwitches_.clear();
  qExMaster.Open();
}

// Tells whether the rows flagged onlyBefore2019 apply: a year starting in 2018 shows them, one
// starting in 2019 does not.
bool TFirmSetup::PurchaseReturnOptionShown() const { return CurrentFromYear < 2019; }

TValue TFirmSetup::Value(const TSettingCell& cell) {
  if (cell.kind == K::Fixed) return TValue{cell.choices.empty() ? std::string() : cell.choices.front()};
  return DataSetOf(cell.table).FieldByName(cell.column).Value();
}

std::string TFirmSetup::Text(const TSettingCell& cell) { return ValueToString(Value(cell)); }

// Returns an empty text when the value was taken, or the message to show when it was refused. The
// value stays in the edited row until Save posts it.
std::string TFirmSetup::SetValue(const TSettingCell& cell, const TValue& value) {
  if (cell.kind == K::Fixed) return {};
  TQuery& row = DataSetOf(cell.table);
  TField& field = row.FieldByName(cell.column);
  // The challans are counted only when the text really differs, so setting the same type again is
  // never refused. The refusal comes before Edit, so it does not make an unchanged row count as
  // changed.
  if (cell.table == T::Firm4 && cell.column == "IR_RI" && ValueToString(field.Value()) != ValueToString(value)) {
    const TValue challans = MainConnections().Conn_Data.Scalar("SELECT Count(*) as iCount FROM trn_DC");
    // Only this choice goes back: the other changes of the row stay.
    if (ValueToInteger(challans) > 0) return kChallanRecordsFound;
  }
  if (row.State() == TDataSetState::dsBrowse) row.Edit();
  field.SetValue(value);
  // The table number is part of the key because tables share column names: IsAdd1 exists in
  // T::Firm, T::Firm3 and T::Firm5. Setting a switch twice adds its key twice, which the search in
  // Editable does not mind.
  if (cell.kind == K::YesNo) changedSwitches_.push_back(std::to_string(static_cast<int>(cell.table)) + ":" + cell.column);
  return {};
}

// A cell with a switch is open while the switch holds exactly "Yes"; another text, an empty one
// included, closes it. A cell that follows only after a change is open at first: with IsRound at
// "No" on opening, RoundType can be edited until IsRound is set, and from then on it follows the
// switch.
bool TFirmSetup::Editable(const TSettingCell& cell) {
  if (cell.kind == K::Fixed) return false;
  if (cell.enabledBy.empty()) return true;
  if (cell.followsOnlyAfterChange &&
      std::find(changedSwitches_.begin(), changedSwitches_.end(),
                std::to_string(static_cast<int>(cell.table)) + ":" + cell.enabledBy) == changedSwitches_.end())
    return true;
  return DataSetOf(cell.table).FieldByName(cell.enabledBy).AsString() == "Yes";
}

// Walks qExMaster to its end, so the query's position is not kept. Before Open has run, the query
// is inactive and the list comes back empty.
std::vector<std::pair<long long, std::string>> TFirmSetup::Masters() {
  std::vector<std::pair<long long, std::string>> masters;
  if (!qExMaster.Active()) return masters;
  for (qExMaster.First(); !qExMaster.Eof(); qExMaster.Next())
    masters.emplace_back(qExMaster.FieldByName("mainID").AsInteger(), qExMaster.FieldByName("Description").AsString());
  return masters;
}

void TFirmSetup::RequeryMasters() { qExMaster.Requery(); }

// Gives an empty path when no name is stored or the file is not there, so a caller has one case to
// test. The error code keeps a file system failure from throwing; it too ends in an empty path.
fs::path TFirmSetup::PicturePath(TFirmPicture which) {
  const std::string name = qMain.FieldByName(which == TFirmPicture::Logo ? "LogoFile" : "SignFile").AsString();
  if (Trimmed(name).empty()) return {};
  const fs::path file = ProgramPath(AppFolder, "Image") / name;
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

// The file is copied into the Image folder at once, replacing one of the same name, while the
// column only changes in the edited row and waits for Save. Returns an empty text on success; when
// the copy fails, the message is returned and the column keeps its old name.
std::string TFirmSetup::PickPicture(TFirmPicture which, const fs::path& chosen) {
  TField& field = qMain.FieldByName(which == TFirmPicture::Logo ? "LogoFile" : "SignFile");
  const std::string name = FittingName(chosen, field.Size());
  const fs::path folder = ProgramPath(AppFolder, "Image");
  const fs::path copy = folder / name;
  std::error_code ec;
  // A failure here is not tested on its own: copying into a folder that does not exist fails as
  // well, and that error is the one reported.
  fs::create_directories(folder, ec);
  // Picking the picture that already lies in the Image folder must skip the copy, because copying
  // a file onto itself is an error. Existence is asked first, since the comparison needs the
  // target to be there.
  if (!fs::exists(copy, ec) || !fs::equivalent(chosen, copy, ec)) {
    fs::copy_file(chosen, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return "Cannot copy " + chosen.string() + " to " + copy.string() + ": " + ec.message();
  }
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  field.SetAsString(name);
  return {};
}

// Goes by the state of the rows and not by their values, so setting a cell to the value it already
// had also counts as a change.
bool TFirmSetup::Changed() const {
  for (const TQuery* q : {&qMain, &qJobwork, &qService, &qPurc, &qInOut, &qFirmYear, &qDC})
    if (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert) return true;
  return false;
}

// Posts the edited rows in one transaction and, when the TCS choice has changed, passes it on to
// the parties. On an exception the rows go back to their snapshots and the exception goes on to
// the caller, who has to tell the user.
void TFirmSetup::Save() {
  auto& c = MainConnections();
  std::vector<std::pair<TQuery*, std::shared_ptr<TDataSet::TSnapshot>>> before;
  // Taken before the first Post, so that a failure on a later row can also put back the rows
  // already posted.
  for (TQuery* q : Rows()) before.emplace_back(q, q->SaveSnapshot());
  const std::string tcs = qInOut.FieldByName("IsTCS").AsString();
  try {
    c.Conn.InTransaction([&] {
      for (TQuery* q : Rows())
        if (q->State() != TDataSetState::dsBrowse) q->Post();
      // The parties are touched only if TCS differs from its value at Open or at the last
      // successful Save. An empty group list would leave nothing between the brackets of the SQL,
      // and without a connected data file there is no mst_Party to write to.
      if (tcs != openingTCS_ && !OutstandingGroupIDs.empty() && c.Conn_Data.Connected()) {
        // The group list is the program's own list of numbers.
        c.Conn_Data.InTransaction([&] {
          c.Conn_Data.Execute("UPDATE mst_Party SET IsTCS = :IsTCS WHERE FirmID = :FirmID AND PartyGroupID in (" +
                                  OutstandingGroupIDs + ")",
                              {{":IsTCS", TValue{tcs}}, {":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}});
        });
      }
    });
  } catch (...) {
    for (auto& [q, snapshot] : before) q->RestoreSnapshot(snapshot);
    throw;
  }
  // Reached only after success: a failed save keeps the old value, so a second try still sees the
  // TCS change and updates the parties.
  openingTCS_ = tcs;
}

// Reads the rows as they stand, so it belongs after a successful Save; edits still waiting would
// reach the globals too. The menus are applied and the main form is notified last, once the new
// options are in place.
void TFirmSetup::RefreshGlobals() {
  // The returned function holds a reference to the query and not a copy, which works because the
  // queries are members that outlive these calls.
  auto columns = [](TQuery& q) { return [&q](const char* column) { return q.FieldByName(column).AsString(); }; };
  SetFirmGlobalsFromRow(qMain, "FirmID");
  SetFirm4OptionGlobals(columns(qInOut), false);
  SetFirmYearOptionGlobals(columns(qFirmYear));
  SetFirm5OptionGlobals(columns(qDC));
  ApplyFirmMenus();
  MainFormState().Changed();
}

}  // namespace tarn
