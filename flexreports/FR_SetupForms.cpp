/*
 * Builds two option dialogs from field tables and stores the edited row as the dialog closes. Each
 * constructor opens its query, has LayOutFields make the boxes from a constexpr table, then looks
 * up by name the boxes that need a list, a state or the focus. Edits reach the query's current
 * row, and the shared done() posts that row through EditedRow(). Control names link the tables to
 * the code, so a name must match wherever it is repeated.
 */
#include "flexreports/FR_SetupForms.h"

#include <QVBoxLayout>

#include <climits>
#include <vector>

#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {
namespace {

const std::vector<std::pair<std::string, TValue>> kYesNo = {{"Yes", std::string("Yes")}, {"No", std::string("No")}};

constexpr THeaderField kGeneralFields[] = {
    {.name = "chkIsFirmName", .caption = "Print Firm Name ?", .field = "IsFirmName", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkIsFirmAdd", .caption = "Print Firm Address ?", .field = "IsFirmAdd", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkIsHeaderAll", .caption = "Print Header in All Page(s) ?", .field = "IsHeaderAll", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkIsFooterAll", .caption = "Print Footer in All Page(s) ?", .field = "IsFooterAll", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkDateReq", .caption = "Print System Date ?", .field = "DateReq", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkTimeReq", .caption = "Print System Time ?", .field = "TimeReq", .box = TBox::Tick,
     .width = TWidth::Code},
    {.name = "chkPageReq", .caption = "Print Page Number ?", .field = "PageReq", .box = TBox::Tick,
     .width = TWidth::Code},
};

// Left column: the texts and the paging; right column (from "Left Margin"):
// the margins, the sort and the rows.
constexpr THeaderField kReportFields[] = {
    {.name = "EditHeader1", .caption = "Header", .field = "Header1", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditHeader2", .field = "Header2", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditHeader3", .field = "Header3", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditFooter1", .caption = "Footer", .field = "Footer1", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditFooter2", .field = "Footer2", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditFooter3", .field = "Footer3", .width = TWidth::Line, .maxLength = 100},
    {.name = "spnLineSpacing", .caption = "Line Spacing between row", .box = TBox::Own, .width = TWidth::Number},
    {.name = "cmbMiddleLine", .caption = "Line between row", .field = "MiddleLine", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "spnColumnSpace", .caption = "Space between column", .box = TBox::Own, .width = TWidth::Number},
    {.name = "EditColumnSeperator", .caption = "Column Seperator Character", .field = "ColumnSeperator",
     .width = TWidth::Code, .maxLength = 1},
    {.name = "cmbPageEject", .caption = "Page Eject Require ?", .field = "PageEject", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "spnEjectEveryPage", .caption = "Page Eject Every ??? Page(s)", .box = TBox::Own,
     .width = TWidth::Number},
    {.name = "cmbSrNoAdd", .caption = "Sr.No.Column Add ?", .field = "SrNoAdd", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbGroupwiseSrNo", .caption = "Groupwise Sr.No. Require ?", .field = "GroupwiseSrNo", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbGroupwiseEject", .caption = "Groupwise Page Eject ?", .field = "GroupwiseEject", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbGroupwisePage", .caption = "Groupwise Page No. ?", .field = "GroupwisePage", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "spnLeftMargin", .caption = "Left Margin", .box = TBox::Own, .width = TWidth::Number,
     .at = TAt::NewRow},
    {.name = "spnTopMargin", .caption = "Top Margin", .box = TBox::Own, .width = TWidth::Number},
    {.name = "spnBottomMargin", .caption = "Bottom Margin", .box = TBox::Own, .width = TWidth::Number},
    {.name = "cmbAscDescReq", .caption = "Ascending/Descending Require ?", .field = "AscDescReq", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "cmbAscDescOn", .caption = "In which column ?", .field = "AscDescOn", .box = TBox::Combo,
     .width = TWidth::Choice},
    {.name = "cmbAscDesc", .caption = "Ascending/Descending ?", .field = "AscDesc", .box = TBox::Combo,
     .width = TWidth::Short},
    {.name = "cmbZeroValueDisplay", .caption = "Row Display if Zero Value found ?", .field = "ZeroValueDisplay",
     .box = TBox::Combo, .width = TWidth::Code},
    {.name = "cmbIsDetSum", .caption = "Detail/Summary Option Require ?", .field = "IsDetSum", .box = TBox::Combo,
     .width = TWidth::Code},
};

// Gives the Yes/No list to every Combo box in the table, the two sort combos included. Those get
// their own lists later, so this call has to come first. The boxes must already be laid out,
// because each is looked up by name.
void GiveYesNo(const THeaderBoxes& boxes, std::span<const THeaderField> fields) {
  for (const THeaderField& f : fields)
    if (f.box == TBox::Combo) boxes.Box<TBoundComboBox>(f.name)->SetChoices(kYesNo);
}

}  // namespace

// In a QDialog accept() and reject() both end in done(), so this one override covers each way of
// closing. The result code plays no part in whether the row is stored.
void TFormFR_RowDialog::done(int result) {
  // No Cancel: a row being edited is stored as the dialog closes, however it closes.
  TDataSet& row = EditedRow();
  // Only a row in dsEdit is posted: a row nobody changed causes no write, and a query that is not
  // open is passed over.
  if (row.Active() && row.State() == TDataSetState::dsEdit) {
    try {
      row.Post();
    } catch (const std::exception& e) {
      // A failed post is reported, then Cancel drops the edits and ends the edit state. The
      // exception stops here, so the dialog still closes.
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      row.Cancel();
    }
  }
  T_FormCustomPlainDialogNew::done(result);
}

TFormFR_Setup_Gen::TFormFR_Setup_Gen(QWidget* owner)
    : TFormFR_RowDialog(owner), qSetup(&MainConnections().Conn, "SELECT * FROM flx_Setup ORDER BY mainID") {
  setObjectName("FormFR_Setup_Gen");
  setWindowTitle("General Setup");
  qSetup.SetUpdateTable("flx_Setup");
  qSetup.Open();
  // Each option a tick: one never set (the time, in a new installation) shows clear.
  Boxes = LayOutFields(cxGroupBox1, qSetup, kGeneralFields, 1);
  Boxes.Box<QWidget>("chkIsFirmName")->setFocus();
}

// mainID picks the one flx_Main row to edit; an ID without a row still builds the form, with its
// boxes disabled. The columns are named one by one, so a field added to kReportFields must be
// added to this SELECT as well.
TFormFR_Setup_Rep::TFormFR_Setup_Rep(QWidget* owner, long long mainID)
    : TFormFR_RowDialog(owner),
      qReport(&MainConnections().Conn,
              "SELECT mainID, ReportGroupID, ReportName, Header1, Header2, Header3, Footer1, Footer2, Footer3, "
              "LineSpacing, MiddleLine, PageEject, LeftMargin, TopMargin, BottomMargin, SrNoAdd, GroupwiseSrNo, "
              "GroupwiseEject, EjectEveryPage, GroupwisePage, ColumnSeperator, ColumnSpace, AscDescReq, AscDesc, "
              "AscDescOn, IsLock, ZeroValueDisplay, ViewName, IsDetSum FROM flx_Main WHERE mainID = :mainID"),
      qReportDtl(&MainConnections().Conn,
                 "SELECT mainID, DisplayLabel FROM flx_Detail WHERE ParentID = :ParentID ORDER BY mainID"),
      mainID_(mainID) {
  setObjectName("FormFR_Setup_Rep");
  setWindowTitle("Flexible Report Setup");
  // Names the table that edits are written to. qReportDtl gets none because it is only read, for
  // the field labels.
  qReport.SetUpdateTable("flx_Main");
  qReport.SetParam("mainID", mainID_);
  qReport.Open();
  // An empty qReport has no mainID to read, so 0 is passed then.
  qReportDtl.SetParam("ParentID", qReport.IsEmpty() ? 0LL : qReport["mainID"].AsInteger());
  qReportDtl.Open();

  // Holds the spin boxes by control name. The rows marked TBox::Own in kReportFields name no
  // field, so their controls are made and bound here, and LayOutFields receives them through this
  // map.
  std::map<std::string, QWidget*> spins;
  // Binds a new spin box to a qReport field and files it under its name in kReportFields, for
  // example spnLeftMargin for LeftMargin. All six have to exist before LayOutFields runs.
  auto spin = [&](const char* name, const char* field, int lowest, int highest) {
    auto* box = new TDBSpinEdit(qReport, field, lowest, highest);
    box->setObjectName(name);
    spins[name] = box;
  };
  spin("spnLineSpacing", "LineSpacing", INT_MIN + 1, INT_MAX);
  spin("spnColumnSpace", "ColumnSpace", INT_MIN + 1, INT_MAX);
  // The lowest value is 1, so an eject after every 0 pages can not be chosen here.
  spin("spnEjectEveryPage", "EjectEveryPage", 1, 9999);
  spin("spnLeftMargin", "LeftMargin", INT_MIN + 1, INT_MAX);
  spin("spnTopMargin", "TopMargin", INT_MIN + 1, INT_MAX);
  spin("spnBottomMargin", "BottomMargin", INT_MIN + 1, INT_MAX);
  Boxes = LayOutFields(cxGroupBox1, qReport, kReportFields, 2, TFill::Down, spins);
  GiveYesNo(Boxes, kReportFields);
  // Any field of the report may be the sort field, whether listed or not.
  std::vector<std::pair<std::string, TValue>> labels;
  // The label is both the text shown and the value stored, so AscDescOn keeps the label itself and
  // not the mainID of the detail row.
  for (qReportDtl.First(); !qReportDtl.Eof(); qReportDtl.Next()) {
    const std::string label = qReportDtl["DisplayLabel"].AsString();
    labels.emplace_back(label, label);
  }
  Boxes.Box<TBoundComboBox>("cmbAscDescOn")->SetChoices(labels);
  // The order is kept as its letter and read as its word.
  Boxes.Box<TBoundComboBox>("cmbAscDesc")
      ->SetChoices({{"Ascending", std::string("A")}, {"Descending", std::string("D")}});
  for (const THeaderField& f : kReportFields) {
    if (f.box == TBox::Combo) _CmbBox_OnEnter(Boxes.Box<QComboBox>(f.name));
    // Without a report there is nothing to edit.
    Boxes.Box<QWidget>(f.name)->setEnabled(!qReport.IsEmpty());
  }
  Boxes.Box<QWidget>("EditHeader1")->setFocus();
}

}  // namespace tarn
