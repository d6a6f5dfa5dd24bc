/*
 * Shows the CMP-08 statement of a quarter as a grid of boxes, lets the user correct it and writes
 * it to a workbook. Go computes Figures from the database, and ShowStatement carries them into
 * Statement and the boxes. From then on the boxes lead: typing reads them back into Statement and
 * refreshes the total rows. The export reads the boxes once more and hands Statement, not Figures,
 * to the workbook.
 */
#include "gst/annual/FormCMP08.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/WaitMessageForm.h"
#include "gst/monthly/MonthlyBoxTable.h"
#include "platform/Paths.h"

namespace tarn {

namespace {

constexpr TFormat kBoxFigure = MoneyAs("0.00");
constexpr const char* kColumnHeads[kCmp08Columns] = {"Taxable Value", "IGST", "CGST", "SGST", "Cess"};
struct TStatementLine {
  const char* caption;
  // Decides whether a row's boxes take typing with a number validator, or are disabled and filled
  // from the totals.
  bool typed;
};
constexpr TStatementLine kLines[] = {
    {"01.Outward supplies (including exempt supplies)", true},
    {"02.Inward supplies attracting reverse charge including import of services", true},
    {"03.Tax payable (1+2)", false},
    {"04.Interest payable", true},
    {"05.Tax and Interest paid", false},
};
constexpr int kCaptionWidth = 470;

// Text that is no complete number, such as an empty box or a lone minus sign, counts as 0. The
// conversion uses the C locale, so the decimal sign is a point whatever the system's settings.
double Typed(const QLineEdit* box) {
  bool ok = false;
  const double value = box->text().trimmed().toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace

TFormCMP08::TFormCMP08(QWidget* owner, const QDate& today) : T_FormCustomTreeDialogQuarterly(owner, today) {
  setObjectName("FormCMP08");
  setWindowTitle("CMP-08");
  _lblTitle = PutTitle(" CMP-08 ", "red");
  LayOutStatement();
  ActExport_Excel = AddBarAction("&Excel Export", "btnExcel", btnExcel);
  connect(ActExport_Excel, &QAction::triggered, this, [this] { ActExport_ExcelExecute(); });
  ActExport_Excel->setEnabled(false);
  // Needs the boxes that LayOutStatement makes. They are still empty here, so the interest row
  // reads as 0 and the whole statement starts at zero.
  ShowStatement();
  resize(1000, 400);
}

// Rows 1 and 2 fill indexes 0 to 9; rows 3 to 5 follow with four each and no taxable value, for
// which the result is null. Row 4 IGST is 10 + 4 + 1 - 1 = 14, the box named cxSpinEdit15.
// LayOutStatement must create the boxes in this same order.
QLineEdit* TFormCMP08::Box(int row, int column) const {
  if (row <= 2) return cxSpinEdit.at(static_cast<size_t>((row - 1) * kCmp08Columns + column));
  if (column == kCmp08Value) return nullptr;
  return cxSpinEdit.at(static_cast<size_t>(2 * kCmp08Columns + (row - 3) * (kCmp08Columns - 1) + column - 1));
}

void TFormCMP08::LayOutStatement() {
  // The statement takes the tree's place: the tree has no rows here.
  _TreeList->hide();
  Statement_Area = new QWidget(_GrpBoxMiddle);
  Statement_Area->setObjectName("Statement_Area");
  _GrpBoxMiddle->layout()->addWidget(Statement_Area);
  auto* grid = new QGridLayout(Statement_Area);
  grid->setVerticalSpacing(6);
  for (int c = 0; c < kCmp08Columns; ++c) AddColumnHead(grid, 0, 1 + c, kColumnHeads[c]);
  int index = 0;
  for (int r = 1; r <= 5; ++r) {
    const TStatementLine& line = kLines[r - 1];
    // A dotted leader from the caption to its figures.
    QString caption = QString(line.caption) + QChar(0x00A0);
    while (fontMetrics().horizontalAdvance(caption + ".") < kCaptionWidth - 8) caption += ".";
    auto* label = new QLabel(caption, Statement_Area);
    label->setFixedWidth(kCaptionWidth);
    grid->addWidget(label, r, 0);
    for (int c = r <= 2 ? kCmp08Value : kCmp08IGST; c < kCmp08Columns; ++c) {
      auto* box = new QLineEdit(Statement_Area);
      cxSpinEdit[static_cast<size_t>(index)] = box;
      // The index is raised here, after the box is stored, so names count from 1 while the array
      // counts from 0.
      box->setObjectName(QString("cxSpinEdit%1").arg(++index));
      box->setAlignment(Qt::AlignRight);
      SetBoxChars(box, TBoxChars::Amount);
      box->setAccessibleName(QString("%1 %2").arg(QString(line.caption).left(2), kColumnHeads[c]));
      if (line.typed) {
        auto* validator = new QDoubleValidator(box);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        box->setValidator(validator);
        // textEdited fires for the user's typing only, not for setText. With textChanged,
        // ShowStatement would set off a recalculation from half-filled boxes.
        connect(box, &QLineEdit::textEdited, this, [this, box] { cxSpinEdit1PropertiesChange(box); });
        // Left: the typed figure in the statement's shape.
        connect(box, &QLineEdit::editingFinished, this, [box] {
          box->setText(QString::fromStdString(DisplayFigure(Typed(box), kBoxFigure)));
        });
      } else {
        box->setEnabled(false);
        box->setStyleSheet("QLineEdit:disabled { color: black; }");
      }
      grid->addWidget(box, r, 1 + c);
    }
  }
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(kCmp08Columns + 1, 1);
}

void TFormCMP08::ActGoExecute() {
  T_FormCustomTreeDialogQuarterly::ActGoExecute();
  std::error_code ec;
  // The form taking an error code does not throw, so a folder that cannot be made does not stop
  // the computation.
  std::filesystem::create_directories(std::filesystem::path(ReportFolder) / ("Q" + std::to_string(QuarterNo)), ec);
  {
    // The inner block ends the wait window before the focus moves to the first box.
    TFormWaitMessage wait(this);
    wait.ShowNow();
    ComputeStatement();
  }
  ActExport_Excel->setEnabled(true);
  Box(1, kCmp08Value)->setFocus();
  Box(1, kCmp08Value)->selectAll();
}

void TFormCMP08::ActCancelExecute() {
  T_FormCustomTreeDialogQuarterly::ActCancelExecute();
  ActExport_Excel->setEnabled(false);
  Figures = {};
}

void TFormCMP08::ComputeStatement() {
  // Cleared first, so that a computation that throws leaves zeros and not the figures of an
  // earlier quarter.
  Figures = {};
  Figures = ComputeCmp08(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, FromDate, ToDate);
  ShowStatement();
}

void TFormCMP08::ShowStatement() {
  Statement.Take(Figures);
  // Interest is not among the computed figures: it is taken from what the user typed, and so
  // survives another Go. It must be in place before Total().
  for (int c = kCmp08IGST; c < kCmp08Columns; ++c) Statement.rows[3][static_cast<size_t>(c)] = Typed(Box(4, c));
  Statement.Total();
  for (int r = 1; r <= 5; ++r)
    for (int c = r <= 2 ? kCmp08Value : kCmp08IGST; c < kCmp08Columns; ++c)
      Box(r, c)->setText(QString::fromStdString(DisplayFigure(Statement.Row(r)[static_cast<size_t>(c)], kBoxFigure)));
}

// Reads all the typed rows again, whichever box changed, which is why the argument is unused and
// may be null. Only rows 3 and 5 are written back, so the text and cursor in the box being typed
// in are left alone.
void TFormCMP08::cxSpinEdit1PropertiesChange(const QLineEdit*) {
  for (int r : {1, 2, 4})
    for (int c = r <= 2 ? kCmp08Value : kCmp08IGST; c < kCmp08Columns; ++c)
      Statement.rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)] = Typed(Box(r, c));
  Statement.Total();
  for (int r : {3, 5})
    for (int c = kCmp08IGST; c < kCmp08Columns; ++c)
      Box(r, c)->setText(QString::fromStdString(DisplayFigure(Statement.Row(r)[static_cast<size_t>(c)], kBoxFigure)));
}

void TFormCMP08::ActExport_ExcelExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kCmp08Template);
  const std::filesystem::path target = std::filesystem::path(ReportFolder) / Cmp08WorkbookName(QuarterNo);
  // The workbook takes the statement as the boxes show it, corrections included.
  cxSpinEdit1PropertiesChange(nullptr);
  // Disabled while the workbook is being filled so that a second export cannot start. LastWorkbook
  // changes only when the filling reports success.
  ActExport_Excel->setEnabled(false);
  if (FillReturnWorkbook(templ, target, [this](TWorkbookEditor& book) {
        FillCmp08Workbook(book, Statement, FirmGSTIN, CurrentFirmName, QuarterNo, CurrentFromYear, CurrentToYear);
      }))
    LastWorkbook = target;
  ActExport_Excel->setEnabled(true);
}

void RegisterCMP08Runner() {
  RegisterFormRunner("TFormCMP08", [](QWidget* owner, const TLaunchArgs&) {
    TFormCMP08 form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
