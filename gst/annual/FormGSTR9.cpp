/*
 * Runs the annual return screen: a tree of sections from which each numbered table opens on its
 * own modal page. Go reads the year's rows into Year, and the table pages edit that same object in
 * place, so a typed figure reaches the database only when PostYearTables runs. The HSN pages work
 * differently: they read and write their own database table directly, so the workbook and JSON
 * exports read those lines afresh. Database work started from the screen mostly goes through Told,
 * which shows a failure and returns normally, so code after it relies on flags or on values
 * assigned last. The pick-up, JSON, delete and HSN actions stay usable only after YearOpen is set.
 */
#include "gst/annual/FormGSTR9.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cctype>
#include <optional>

#include "documents/SaleImport.h"
#include "framework/BoundComboBox.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/DisplayFormat.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/WaitMessageForm.h"
#include "gst/annual/Gstr9Json.h"
#include "gst/annual/Gstr9Workbook.h"
#include "gst/monthly/MonthlyBoxTable.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope is otherwise local to its source file.
const char* const kSureToDeleteYear = "Sure To Delete ?";
const char* const kHsnOrDescription = "Either HSN Code or Description require compulsory";

// Set by the runner for as long as its form is on screen, and null again afterwards.
TFormGSTR9* FormGSTR9 = nullptr;

namespace {

// Parent 0 puts a row at the top level; any other parent is the id of the row it hangs under, so
// id 5 with parent 4 sits below Part-III. Codes "000" and "013" have no entry in kPageOfCode, so
// those rows open nothing. CurrentSection finds a row by its description, so two rows must not
// share one.
constexpr TReturnSection kSections[] = {
    {1, 0, "000", "Part-II. Details of Outward and inward supplies declared during the financial year"},
    {2, 1, "001", "(04) Details of advances, inward and outward supplies on which tax is payable as declared in returns "
                  "filed during the financial year"},
    {3, 1, "002", "(05) Details of Outward supplies on which tax is not payable as declared in returns filed during "
                  "the financial year"},
    {4, 0, "000", "Part-III. Details of ITC as declared in returns filed during the financial year"},
    {5, 4, "003", "(06) Details of ITC availed as declared in returns filed during the financial year"},
    {6, 4, "004", "(07) Details of ITC Reversed and  Ineligible ITC as declared in returns filed during the financial "
                  "year"},
    {7, 4, "005", "(08) Other ITC related information"},
    {8, 0, "006", "Part-IV. Details of tax paid as declared in returns filed during the financial year"},
    {9, 0, "007", "Part-V. Particulars of the transactions for the previous FY declared in returns of April to "
                  "September of current FY or upto date of filing of annual return of previous FY whichever is "
                  "earlier"},
    {10, 0, "000", "Part-VI. Other Information"},
    {11, 10, "008", "(15) Particulars of Demands and Refunds"},
    {12, 10, "009", "(16) Information on supplies received from composition taxpayers, deemed supply under section 143 "
                    "and goods sent on approval basis"},
    {13, 10, "010", "(17) HSN Wise Summary of outward supplies"},
    {14, 10, "011", "(18) HSN Wise Summary of inward supplies"},
    {16, 0, "013", "Verification"},
};
// The page a section's code opens: a table's number, 17 and 18 the HSN pages.
const std::map<std::string, int> kPageOfCode = {{"001", 4}, {"002", 5},  {"003", 6},  {"004", 7},
                                                {"005", 8}, {"006", 9},  {"007", 10}, {"008", 15},
                                                {"009", 16}, {"010", 17}, {"011", 18}};

// The captions' column, in pixels: beyond it a caption wraps.
constexpr int kCaptionWidth = 540;

// A cell shows its figure in the amount shape; a cell never typed stays empty.
constexpr TFormat kCellFigure = kMoney;

// The figure typed into a box, or none when the box is empty or holds no number.
std::optional<double> TypedFigure(const QLineEdit* box) {
  bool ok = false;
  const double value = box->text().trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// The columns of the list on both HSN pages; the field names are columns of the table behind
// qMainList.
constexpr TColumnDef kHsnColumns[] = {
    {.field = "HSN", .caption = "HSN Code", .width = TWidth::Code},
    {.field = "ItemName", .caption = "Description", .width = TWidth::Description},
    {.field = "UQC", .caption = "Unit", .width = TWidth::Code},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
    {.field = "Rate", .caption = "Tax Rate", .format = kTaxRate},
    {.field = "Amt", .caption = "Taxable Value", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};

// The entry boxes bound to qMain. The page's constructor looks up "cmbUQC" by this name to fill
// its choices, so the two must change together.
constexpr THeaderField kHsnFields[] = {
    {.name = "EditHSN", .caption = "HSN Code", .field = "HSN", .width = TWidth::Code, .upperCase = true},
    {.name = "EditItemName", .caption = "Description", .field = "ItemName", .width = TWidth::Name, .upperCase = true},
    {.name = "cmbUQC", .caption = "Unit", .field = "UQC", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditQty", .caption = "Quantity", .field = "Qty", .width = TWidth::Quantity, .format = kQuantity},
    {.name = "EditRate", .caption = "Tax Rate", .field = "Rate", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditAmt", .caption = "Taxable Value", .field = "Amt", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditIGST", .caption = "IGST", .field = "IGST", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditCGST", .caption = "CGST", .field = "CGST", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditSGST", .caption = "SGST", .field = "SGST", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditCess", .caption = "Cess", .field = "Cess", .width = TWidth::Amount, .format = kMoney},
};

// Database faults of an action are told and leave the screen as it was.
template <class F>
void Told(F&& work) {
  try {
    // Told returns normally even when the work threw. A caller that must know the outcome sets a
    // flag as the last step inside the work, as ActeFilingExecute and done do. EAbort ends the
    // work without a message.
    work();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

}  // namespace

// ---- The return ---------------------------------------------------------------

const TReturnSection* CurrentSection(const QTreeView* tree, std::span<const TReturnSection> sections) {
  // Matching goes by the text in column 0, compared with the whole description. Null comes back
  // both for no current row and for a text that is not in the given list.
  const QModelIndex at = tree->currentIndex();
  if (!at.isValid()) return nullptr;
  // The descriptions of a return's sections are all different.
  const std::string description = at.siblingAtColumn(0).data().toString().toStdString();
  for (const TReturnSection& s : sections)
    if (description == s.description) return &s;
  return nullptr;
}

void AddSectionRows(T_FormCustomTreeDialog& form, std::span<const TReturnSection> sections) {
  for (const TReturnSection& s : sections) form.AddTreeRow(s.id, s.parent, s.code, s.description, "");
  form._TreeList->setColumnHidden(1, true);
  // Making the first row current gives CurrentSection a row to answer with before the user has
  // clicked anything.
  form._TreeList->setCurrentIndex(form.treeModel.index(0, 0));
}

TFormGSTR9::TFormGSTR9(QWidget* owner, TGstr9TaxPaidSource taxPaid)
    : T_FormCustomTreeDialogYearly(owner), taxPaid_(std::move(taxPaid)) {
  setObjectName("FormGSTR9");
  setWindowTitle("GSTR-9 (Yearly)(Regular)");
  // An empty source falls back to the year's GSTR-3B. This is settled once here, so both pick-up
  // paths can pass taxPaid_ on without checking it.
  if (!taxPaid_) taxPaid_ = YearGstr3bSource(MainConnections().Conn_Data);
  _lblTitle = new QLabel("GSTR-9 (Yearly)", _GrpBoxTop);
  _lblTitle->setObjectName("_lblTitle");
  _lblTitle->setStyleSheet("color: red; font-weight: bold; font-size: 16pt;");
  // Title at position 0 and the gap at position 1 put both ahead of what the base already placed
  // on the bar; the stretch added later pushes lblLast to the right end.
  periodBar_->insertWidget(0, _lblTitle);
  periodBar_->insertSpacing(1, 12);
  lblLast = new QLabel("Last Updated on 99/99/9999", _GrpBoxTop);
  lblLast->setObjectName("lblLast");
  periodBar_->addStretch(1);
  periodBar_->addWidget(lblLast);
  AddSectionRows(*this, kSections);
  // Double-click and the Enter key, handled in FormKeyDown, meet in OpenSectionPage.
  connect(_TreeList, &QTreeView::doubleClicked, this, [this] { OpenSectionPage(); });
  ActPickup = AddBarAction("Pickup From Transaction", "btnPickup", btnPickup);
  connect(ActPickup, &QAction::triggered, this, [this] { ActPickupExecute(); });
  ActPreview = AddBarAction("E&xport to Dept.Excel", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  ActeFiling = AddBarAction("&eFiling", "btnEFiling", btnEFiling);
  connect(ActeFiling, &QAction::triggered, this, [this] { ActeFilingExecute(); });
  ActDelete = AddBarAction("&Delete", "btnDelete", btnDelete);
  connect(ActDelete, &QAction::triggered, this, [this] { ActDeleteExecute(); });
  // The actions work on Year and on the year's rows, so they wait for Go to open a year.
  EnableYearActions(false);
  resize(900, 560);
}

void TFormGSTR9::ActGoExecute() {
  T_FormCustomTreeDialogYearly::ActGoExecute();
  bool made = false;
  Told([&] {
    // YearOpen is set only after the tables have opened. If the first opening throws, it stays
    // false, the check below returns, and the actions remain off.
    made = OpenYearTables();
    YearOpen = true;
  });
  if (!YearOpen) return;
  EnableYearActions(true);
  _TreeList->setFocus();
  // Figures are picked up by themselves only when table 4's row was just made. A year that already
  // had it keeps its saved and hand-corrected figures until the user asks for a pick-up.
  if (made) PickupFromTransactions();
}

void TFormGSTR9::EnableYearActions(bool on) {
  for (QAction* a : {ActPickup, ActPreview, ActeFiling, ActDelete}) a->setEnabled(on);
}

bool TFormGSTR9::OpenYearTables() {
  // Read into a local first, so an opening that throws leaves Year as it was.
  TGstr9Year year;
  const bool made = OpenGstr9Year(MainConnections().Conn_Data, CurrentFinYearID, year);
  Year = std::move(year);
  ShowLastDate();
  return made;
}

QString TFormGSTR9::LastDateText(const std::optional<QDateTime>& date) {
  return QString::fromStdString("Last Updated On " + (date ? DisplayDate(date->date()) : ""));
}

void TFormGSTR9::ShowLastDate() { lblLast->setText(LastDateText(Year.LastDate)); }

void TFormGSTR9::PostYearTables() {
  // The flags are cleared after the write has returned. If the write throws, they stay set and the
  // next attempt still finds the changed tables marked. With no year open nothing is written.
  if (YearOpen) PostGstr9Year(MainConnections().Conn_Data, Year);
  for (auto& [table, dirty] : Year.Dirty) dirty = false;
}

void TFormGSTR9::PickupFromTransactions() {
  Told([&] {
    // Into a copy: a pick-up cut short leaves the rows as they were.
    TGstr9Year work = Year;
    TGstr9Pickup result;
    {
      // The inner block closes the wait window before AfterPickup may show a message, and also
      // when the pick-up throws.
      TFormWaitMessage wait(this);
      wait.show();
      // The tarn:: prefix is needed: inside the class the plain name finds this member function,
      // which hides the free function.
      result = tarn::PickupFromTransactions(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, work, taxPaid_);
    }
    Year = std::move(work);
    AfterPickup(result);
  });
}

void TFormGSTR9::AfterPickup(const TGstr9Pickup& result) {
  // The label keeps the date the year's rows had when they were opened; the
  // pick-up's date shows at the next opening.
  // A refused GSTR-3B is told in its own words; its zeros are never shown as the tax paid.
  if (!result.Table9Refusal.empty()) ShowMessage(result.Table9Refusal);
  activateWindow();
  _TreeList->setFocus();
}

void TFormGSTR9::ActPickupExecute() {
  // Unlike the pick-up after Go, this one starts the year again through PickUpYearAfresh, hence
  // the question first.
  if (MessageDlg(kSureToImport, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  Told([&] {
    // Pending edits are saved first. If that save throws, Told ends the action here, before any
    // row has been replaced.
    PostYearTables();
    TGstr9Pickup result;
    {
      TFormWaitMessage wait(this);
      wait.show();
      result = PickUpYearAfresh(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, Year, taxPaid_);
    }
    // The year is opened afresh as by Go, its fresh rows without a date:
    // Delete, taken once, is offered again.
    lblLast->setText(LastDateText(std::nullopt));
    EnableYearActions(true);
    AfterPickup(result);
  });
}

void TFormGSTR9::ActDeleteExecute() {
  if (MessageDlg(kSureToDeleteYear, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  Told([&] {
    // A failed save of pending edits stops the action before anything is deleted.
    PostYearTables();
    TConnection& data = MainConnections().Conn_Data;
    TGstr9Year fresh;
    // The year's rows go and empty ones come as one whole.
    data.InTransaction([&] {
      DeleteGstr9Year(data, CurrentFinYearID);
      OpenGstr9Year(data, CurrentFinYearID, fresh);
    });
    // Reached only when the transaction went through; after a failure Year still holds the rows
    // that are still in the database.
    Year = std::move(fresh);
    ShowLastDate();
    // The year now has only fresh rows, so Delete goes off. EnableYearActions turns it on again
    // after the next Go or Pickup.
    ActDelete->setEnabled(false);
  });
  _TreeList->setFocus();
}

void TFormGSTR9::ActPreviewExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kGstr9Template);
  const std::filesystem::path target = std::filesystem::path(ReportFolder) / kGstr9Workbook;
  // Off while the workbook is being filled. Told swallows the failure, so the line after it turns
  // the action on again in either case.
  ActPreview->setEnabled(false);
  Told([&] {
    TConnection& data = MainConnections().Conn_Data;
    // HSN lines are not part of Year; their pages save them straight to the database, so they are
    // read from there.
    const std::vector<TGstr9HsnLine> outward = ReadGstr9Hsn(data, kGstr9Outward, CurrentFinYearID);
    const std::vector<TGstr9HsnLine> inward = ReadGstr9Hsn(data, kGstr9Inward, CurrentFinYearID);
    // An HSN line keeps its unit as the mainID of mst_Unit. This map, keyed by that id as text,
    // gives the workbook the unit's name.
    std::map<std::string, std::string> units;
    data.ForEachRow("SELECT mainID, UnitName FROM mst_Unit", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                      units[ValueToString(r[0])] = ValueToString(r[1]);
                    });
    TFormWaitMessage wait(this);
    wait.show();
    // A template that cannot be filled is told; nothing unfilled is opened.
    if (FillReturnWorkbook(templ, target, [&](TWorkbookEditor& book) {
          FillGstr9Workbook(book, Year, outward, inward, units, FirmGSTIN, CurrentFromYear, CurrentToYear);
        }))
      LastWorkbook = target;
  });
  ActPreview->setEnabled(true);
}

void TFormGSTR9::ActeFilingExecute() {
  const std::filesystem::path file = Gstr9JsonFile(ReportFolder, CurrentFromYear, CurrentToYear);
  // Turned on again at the end of a successful run, or by EnableYearActions when Go or Pickup
  // runs.
  ActeFiling->setEnabled(false);
  bool written = false;
  // The file is written beside the last one and takes its place only whole.
  Told([&] {
    // Saving first keeps the database in step with the file, which is built from Year as it stands
    // in memory. If the save throws, no file is written.
    PostYearTables();
    TConnection& data = MainConnections().Conn_Data;
    Gstr9Json(Year, ReadGstr9Hsn(data, kGstr9Outward, CurrentFinYearID),
              ReadGstr9Hsn(data, kGstr9Inward, CurrentFinYearID), FirmGSTIN, CurrentToYear)
        .SaveToFile(file);
    written = true;
  });
  // A failed write leaves eFiling off until the form is opened again.
  if (!written) return;
  LastJson = file;
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  OpenContainingFolder(file);
  ActeFiling->setEnabled(true);
}

void TFormGSTR9::OpenSectionPage() {
  if (!YearOpen) return;
  const TReturnSection* section = CurrentSection(_TreeList, kSections);
  if (!section) return;
  const auto page = kPageOfCode.find(section->code);
  // Part headings and the verification row end here without a message.
  if (page == kPageOfCode.end()) return;
  // An HSN page gets only its table's name and works on the database; other pages get Year itself
  // and change it while they are open.
  if (page->second == 17 || page->second == 18) {
    TFormGSTR9Hsn hsn(this, page->second == 17 ? kGstr9Outward : kGstr9Inward);
    hsn.ShowModal();
  } else {
    TFormGSTR9Table form(this, Year, page->second, QString::fromStdString(section->description));
    form.ShowModal();
  }
  activateWindow();
  _TreeList->setFocus();
}

bool TFormGSTR9::FormKeyDown(QKeyEvent* key) {
  // Enter opens a page only while the tree has the focus; elsewhere the base decides what the key
  // does.
  if (IsEnterKey(key) && _TreeList->hasFocus()) {
    OpenSectionPage();
    return true;
  }
  return T_FormCustomTreeDialogYearly::FormKeyDown(key);
}

void TFormGSTR9::done(int result) {
  // What the pages hold is saved without a question; a failed save is told
  // and the screen stays with it.
  bool saved = false;
  Told([&] {
    PostYearTables();
    saved = true;
  });
  // With no year open PostYearTables writes nothing and cannot fail on the database, so an
  // untouched screen closes normally.
  if (saved) T_FormCustomTreeDialogYearly::done(result);
}

// ---- A table's page -----------------------------------------------------------

TFormGSTR9Table::TFormGSTR9Table(QWidget* owner, TGstr9Year& year, int table, const QString& title)
    : TFormGSTR9Table(owner, &year, Gstr9TableOf(table), QString("FormGSTR9_%1").arg(table), title) {}

// A null year gives a page that is only laid out. The page keeps the pointer and a reference to
// the table, not copies, so both must outlive it.
TFormGSTR9Table::TFormGSTR9Table(QWidget* owner, TGstr9Year* year, const TGstr9Table& table, const QString& name,
                                 const QString& title)
    : T_FormCustomPlainDialogNew(owner), year_(year), table_(table) {
  setObjectName(name);
  setWindowTitle(title);
  // LayOut fills boxes_, which ShowFigures walks, so it must come first.
  LayOut();
  ShowFigures();
  // As wide as the table's columns, as high as a laptop's screen allows.
  resize(std::min(1340, scroll->widget()->sizeHint().width() + 40), 620);
}

void TFormGSTR9Table::LayOut() {
  auto* outer = new QVBoxLayout(cxGroupBox1);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll = new QScrollArea(cxGroupBox1);
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(3);
  // The heads, a group's under its own head.
  int row = 0;
  // With a group head the heads take two grid rows. Columns before groupFrom span both; the rest
  // sit in the lower row under the group head. With five heads and groupFrom 2, column 1 is two
  // rows high and the group head covers 5 - 2 + 1 = 4 columns, 2 to 5.
  const bool grouped = table_.groupHead != nullptr;
  AddColumnHead(grid, row, 0, table_.firstHead, 1, grouped ? 2 : 1)->setAlignment(Qt::AlignLeft);
  for (size_t c = 0; c < table_.heads.size(); ++c) {
    const int column = static_cast<int>(c) + 1;
    if (grouped && column >= table_.groupFrom) AddColumnHead(grid, row + 1, column, table_.heads[c]);
    else AddColumnHead(grid, row, column, table_.heads[c], 1, grouped ? 2 : 1);
  }
  if (grouped)
    AddColumnHead(grid, row, table_.groupFrom, table_.groupHead,
                  static_cast<int>(table_.heads.size()) - table_.groupFrom + 1);
  row += grouped ? 2 : 1;
  const bool dotted = table_.dotted;
  for (const TGstr9Line& line : table_.lines) {
    // Dots are added only to a caption narrower than 500 pixels (540 less 40), and stop before the
    // text would reach 532. A wider caption is left to wrap without dots.
    QString caption = line.caption;
    // On tables 4 and 5 a run of dots leads from a one-line caption to its figures.
    if (dotted && fontMetrics().horizontalAdvance(caption) < kCaptionWidth - 40) {
      caption += QChar(0x00A0);  // the dots stay on the caption's line
      while (fontMetrics().horizontalAdvance(caption + ".") < kCaptionWidth - 8) caption += ".";
    }
    if (!*line.digits) {
      // A heading over sub-rows; table 14's names its two columns.
      QLabel* heading = AddGroupHeading(grid, row, caption);
      heading->setWordWrap(true);
      // This heading stays in the caption column, leaving columns 1 and 2 of its row free for the
      // two names.
      if (caption.startsWith("(14)")) {
        AddColumnHead(grid, row, 1, "Payable");
        AddColumnHead(grid, row, 2, "Paid");
      } else {
        grid->addWidget(heading, row, 0, 1, static_cast<int>(table_.heads.size()) + 1);  // over the whole line
      }
      ++row;
      continue;
    }
    auto* label = new QLabel(caption, page);
    label->setWordWrap(true);
    if (std::islower(static_cast<unsigned char>(line.row[1]))) label->setIndent(24);  // a sub-row ("Ba") under its heading
    if (dotted) label->setFixedWidth(kCaptionWidth);
    else label->setMaximumWidth(kCaptionWidth);
    grid->addWidget(label, row, 0);
    // Each character of digits is the number of a column that gets a box, so "2345" leaves column
    // 1 empty and puts boxes in 2 to 5.
    for (const char* d = line.digits; *d; ++d) {
      const std::string cell = Gstr9Cell(line, *d);
      auto* box = new QLineEdit(page);
      box->setObjectName(QString::fromStdString("Edit" + cell));
      box->setAlignment(Qt::AlignRight);
      SetBoxChars(box, TBoxChars::Amount);
      // Column 0 holds the caption, so grid columns count from 1 and heads from 0: digit '3' is
      // grid column 3 and heads[2]. A digit must lie between 1 and the number of heads.
      const int column = *d - '0';
      QString head = table_.heads[static_cast<size_t>(column - 1)];
      // Rows of table 14 take their two column names from their own heading, not from the table's
      // heads, so a screen reader hears the same words that are shown.
      if (std::string(line.row).rfind("_14", 0) == 0) head = column == 1 ? "Payable" : "Paid";
      box->setAccessibleName(QString("%1 %2").arg(QString(line.row).remove('_'), head));
      if (!year_) {
        box->setValidator(new QDoubleValidator(box));  // typing is allowed; nothing keeps it
        // Left, the typed figure takes the amount shape.
        connect(box, &QLineEdit::editingFinished, this, [box] {
          if (const std::optional<double> v = TypedFigure(box))
            box->setText(QString::fromStdString(DisplayFigure(*v, kCellFigure)));
        });
      } else if (line.computed) {
        // A computed cell cannot be typed in; ShowFigures fills it from the year.
        box->setEnabled(false);
        box->setStyleSheet("QLineEdit:disabled { color: black; }");
      } else {
        auto* validator = new QDoubleValidator(box);
        // The C locale makes the validator accept the same decimal point that TypedFigure reads.
        // Standard notation keeps out exponents such as 1e5.
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        box->setValidator(validator);
        // textEdited fires for the user's typing and not for setText, so the refresh in
        // ShowFigures does not come back into Take. The cell and box are captured by value because
        // both are locals of this loop.
        connect(box, &QLineEdit::textEdited, this, [this, cell, box] { Take(cell, box); });
        // Left, the box shows the figure kept, in its shape.
        connect(box, &QLineEdit::editingFinished, this, [this] { ShowFigures(); });
      }
      grid->addWidget(box, row, column);
      boxes_[cell] = box;
    }
    ++row;
  }
  // The empty last row takes up spare height, so the lines stay together at the top.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);
  scroll->setWidget(page);
}

void TFormGSTR9Table::Take(const std::string& cell, QLineEdit* box) {
  // The figure is stored before the refresh, so the other boxes are drawn from the year with it
  // already in place. An emptied box stores none, not zero.
  year_->Set(table_.number, cell, TypedFigure(box));
  ShowFigures(box);
}

void TFormGSTR9Table::ShowFigures(const QLineEdit* typing) {
  if (!year_) return;
  for (const auto& [cell, box] : boxes_) {
    // Rewriting the box being typed in would reshape a half-typed figure and move the cursor; it
    // gets its shape when it is left.
    if (box == typing) continue;
    const std::optional<double> v = year_->Get(table_.number, cell);
    box->setText(v ? QString::fromStdString(DisplayFigure(*v, kCellFigure)) : QString());
  }
}

// ---- The HSN pages ------------------------------------------------------------

TFormGSTR9Hsn::TFormGSTR9Hsn(QWidget* owner, const char* table) : T_FormCustomMasterNew(owner), Table(table) {
  // Table is a std::string, so this compares the text and not the pointers. The name also goes
  // straight into the SQL below, where a table cannot be a parameter, so callers pass one of the
  // two constants.
  setObjectName(Table == kGstr9Outward ? "FormGSTR9_17" : "FormGSTR9_18");
  setWindowTitle("HSN Summary");
  qMainList.SetSQL("SELECT * FROM " + Table + " WHERE FinYearID = :FinYearID ORDER BY mainID");
  qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  qMain.SetSQL("SELECT * FROM " + Table + " WHERE mainID = :mainID");
  qMain.SetUpdateTable(Table);
  // Without the year on a new row, the list above, which filters on FinYearID, would not show it.
  qMain.OnNewRecord = [](TDataSet& row) { row.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID); };
  qUnit.SetConnection(data_);
  qUnit.SetSQL("SELECT mainID, UnitName FROM mst_Unit ORDER BY UnitName");
  // The unit list only feeds the choices below; its query is not meant to write to mst_Unit.
  qUnit.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qUnit.Open();

  const THeaderBoxes boxes = LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kHsnFields, 2);
  auto* unit = boxes.Box<TBoundComboBox>("cmbUQC");
  std::vector<std::pair<std::string, TValue>> units;
  // The user sees the unit's name while UQC stores its mainID, the same id that the workbook
  // export turns back into a name.
  for (qUnit.First(); !qUnit.Eof(); qUnit.Next())
    units.emplace_back(qUnit.FieldByName("UnitName").AsString(), qUnit.FieldByName("mainID").Value());
  unit->SetChoices(units);
  DropDownOnEnter(unit);

  ActDeleteAll = new QAction("Delete All", this);
  connect(ActDeleteAll, &QAction::triggered, this, [this] { ActDeleteAllExecute(); });
  btnDeleteAll = NewActionButton(ActDeleteAll, cxGroupBox1, "btnDeleteAll");
  // The cast is unchecked: the base must give this box a horizontal layout. The button goes in
  // just before Close.
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox1->layout());
  bar->insertWidget(bar->indexOf(btnClose), btnDeleteAll);

  FormCreate();
  SetUpGrid(cxGridList, kHsnColumns);
  resize(1020, 600);
}

void TFormGSTR9Hsn::BeforeSaveTransaction() {
  T_FormCustomMasterNew::BeforeSaveTransaction();
  // Trimming makes a value of spaces count as blank. One of the two fields is enough: an empty HSN
  // with a description passes.
  auto blank = [this](const char* field) { return QString::fromStdString(qMain.FieldByName(field).AsString()).trimmed().isEmpty(); };
  if (blank("HSN") && blank("ItemName")) StopWithMessage(kHsnOrDescription);
}

void TFormGSTR9Hsn::ActDeleteAllExecute() {
  if (MessageDlg(kSureToDeleteYear, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  Told([&] {
    // Clears the current year's lines of this page's table only, and at once; closing the return
    // screen has no part in it. The message and the refreshed list follow only when the delete
    // went through.
    data_->InTransaction([&] {
      data_->Execute("DELETE FROM " + Table + " WHERE FinYearID = :year",
                     {{":year", TValue{static_cast<long long>(CurrentFinYearID)}}});
    });
    ShowMessage("Successfully Delete");
    qMainList.Requery();
  });
}

void RegisterGSTR9Runner() {
  RegisterFormRunner("TFormGSTR9", [](QWidget* owner, const TLaunchArgs&) {
    TFormGSTR9 form(owner);
    FormGSTR9 = &form;
    // Locals are destroyed in reverse order, so the pointer is cleared before the form goes, even
    // when ShowModal throws.
    struct TClear {
      ~TClear() { FormGSTR9 = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
