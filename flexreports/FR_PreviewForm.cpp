/*
 * Builds the report window, fills it with laid-out lines and sends those lines on to files and the
 * report printer. Fill stores the lines and page set-up, then paints a coloured copy into the text
 * box; export and print read the stored lines, never the text box. Refresh and the options dialog
 * act on the filters form through the reference kept at construction, so that form must outlive
 * this window.
 */
#include "flexreports/FR_PreviewForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "flexreports/FR_PrepareForm.h"
#include "flexreports/FR_SetupForms.h"
#include "flexreports/ReportOutput.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

TFormFR_Preview::TFormFR_Preview(TFormFR_Prepare& prepare) : TFormFR_SideActions(&prepare), prepare_(prepare) {
  setObjectName("FormFR_Preview");
  setWindowTitle("Report View");
  setModal(false);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* body = new QVBoxLayout(cxGroupBox1);
  body->setContentsMargins(4, 4, 4, 4);
  auto* fontBar = new QHBoxLayout;
  auto* fontLabel = new QLabel("Font", cxGroupBox1);
  CmbFontName = new QComboBox(cxGroupBox1);
  CmbFontName->setObjectName("CmbFontName");
  CmbFontName->addItems({"Courier New", "Fixedsys"});
  SpinEditFontSize = new QSpinBox(cxGroupBox1);
  SpinEditFontSize->setObjectName("SpinEditFontSize");
  SpinEditFontSize->setRange(4, 72);
  SpinEditFontSize->setValue(12);
  fontLabel->setBuddy(CmbFontName);
  auto* sizeLabel = new QLabel("Size", cxGroupBox1);
  sizeLabel->setBuddy(SpinEditFontSize);
  for (QWidget* w : std::initializer_list<QWidget*>{fontLabel, CmbFontName, sizeLabel, SpinEditFontSize})
    fontBar->addWidget(w);
  fontBar->addStretch(1);
  body->addLayout(fontBar);
  auto* middle = new QHBoxLayout;
  RichEditReport = new QTextEdit(cxGroupBox1);
  RichEditReport->setObjectName("RichEditReport");
  RichEditReport->setReadOnly(true);
  RichEditReport->setLineWrapMode(QTextEdit::NoWrap);
  RichEditReport->setFrameShape(QFrame::NoFrame);
  RichEditReport->setStyleSheet("QTextEdit { background: white; color: black; }");
  middle->addWidget(RichEditReport, 1);
  QWidget* side = NewSidePanel(cxGroupBox1);
  ActSetup_Gen = AddSideAction(side, "Setup (General)", "ActSetup_Gen");
  ActSetup_Report = AddSideAction(side, "Setup (Options)", "ActSetup_Report");
  ActSetup_Design = AddSideAction(side, "Setup (Design)", "ActSetup_Design");
  ActRefresh = AddSideAction(side, "&Refresh", "ActRefresh");
  ActPrint = AddSideAction(side, "&Print", "ActPrint");
  ActExport_Txt = AddSideAction(side, "Export (Text)", "ActExport_Txt");
  ActExport_rtf = AddSideAction(side, "Export (Word)", "ActExport_rtf");
  QPushButton* close = nullptr;
  QAction* closeAction = AddPanelAction(side, "Close", "btnSideClose", close);
  side->layout()->addWidget(close);
  qobject_cast<QVBoxLayout*>(side->layout())->addStretch(1);
  middle->addWidget(side);
  body->addLayout(middle, 1);
  // The close button is on the side.
  btnClose->hide();
  cxGroupBox2->hide();
  // Called once by hand because the font boxes got their starting values before their signals were
  // connected below.
  ApplyFont();

  connect(closeAction, &QAction::triggered, this, [this] { ActCloseExecute(); });
  connect(CmbFontName, &QComboBox::currentIndexChanged, this, [this] { ApplyFont(); });
  connect(SpinEditFontSize, &QSpinBox::valueChanged, this, [this] { ApplyFont(); });
  connect(ActExport_Txt, &QAction::triggered, this, [this] { ExportReport("TXT"); });
  connect(ActExport_rtf, &QAction::triggered, this, [this] { ExportReport("RTF"); });
  connect(ActRefresh, &QAction::triggered, this, [this] { prepare_.ActPreviewExecute(); });
  connect(ActPrint, &QAction::triggered, this, [this] { ActPrintExecute(); });
  connect(ActSetup_Gen, &QAction::triggered, this, [this] {
    TFormFR_Setup_Gen setup(this);
    setup.ShowModal();
  });
  connect(ActSetup_Report, &QAction::triggered, this, [this] {
    // Taken before the dialog opens, to compare with the row read after it closes; no loaded
    // report counts as no.
    const bool detSum = prepare_.Report && prepare_.Report->isDetSum;
    {
      TFormFR_Setup_Rep setup(this, prepare_.mainID);
      setup.ShowModal();
    }
    // A report that now offers Detail and Summary (or no longer does) starts its filters again.
    const auto now = ReadReport(MainConnections().Conn, prepare_.mainID);
    // Rebuilding the filters drops what the user entered, so it happens only when this flag
    // changed: going from No to Yes puts an end date of 30 April back to the default. If the
    // report can no longer be read, the filters stay as they are.
    if (now && now->isDetSum != detSum) {
      prepare_.Report = now;
      prepare_.BuildFilters();
    }
  });
  connect(ActSetup_Design, &QAction::triggered, this, [this] {
    TLaunchArgs a;
    a.RecordID = static_cast<int>(prepare_.mainID);
    RunForm("TFormFR_Setup_Design", this, a);
  });
  resize(900, 600);
}

// Sets only the document's default font. Fill's character formats carry colour, weight and slant
// but no family or size, so lines already shown follow the change and keep their styling.
void TFormFR_Preview::ApplyFont() {
  QFont font(CmbFontName->currentText(), SpinEditFontSize->value());
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  RichEditReport->document()->setDefaultFont(font);
}

// The lines are taken by value and moved into the member, so the loop must read OutputLines; the
// parameter is spent by then.
void TFormFR_Preview::Fill(std::vector<TReportLine> lines, const TPageSetup& page) {
  OutputLines = std::move(lines);
  OutputPage = page;
  RichEditReport->clear();
  QTextCursor cursor(RichEditReport->document());
  bool first = true;
  for (const TReportLine& l : OutputLines) {
    const TLineStyle s = StyleOf(l.kind);
    QTextCharFormat f;
    f.setForeground(s.color);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    // A cleared document still has one empty block, which the first line uses. Breaking only
    // before later lines gives 3 blocks for 3 lines, so block numbers match line indexes.
    if (!first) cursor.insertBlock();
    first = false;
    // A page break shows as a blank line here but stays in OutputLines for export and print.
    cursor.insertText(l.text == kFormFeed ? QString() : QString::fromStdString(l.text), f);
  }
  // Inserting text carries the box's own cursor to the end; this brings the view back to the top.
  RichEditReport->moveCursor(QTextCursor::Start);
}

// Any kind other than "TXT" is written as rich text. Characters a file name can't hold are
// replaced, so "Sales/Register" becomes "Sales_Register.txt".
void TFormFR_Preview::ExportReport(const std::string& kind) {
  const bool text = kind == "TXT";
  const std::filesystem::path file = ReportFileName(ReportFolder, prepare_.ReportName, text ? ".txt" : ".rtf");
  try {
    WriteReportFile(file, text ? ReportText(OutputLines) : ReportRtf(OutputLines, OutputPage.fontSize));
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    // Leaves before ExportedFile is set, so after a failed write it still names the last
    // successful export, and nothing is opened.
    return;
  }
  ExportedFile = file;
  ShellOpen(file);
}

void TFormFR_Preview::ActPrintExecute() {
  if (MessageDlg("Sure To Print", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  // Cleared only after the user agrees: cancelling keeps the earlier path, while a run that
  // returns no file leaves it empty.
  PrintedFile.clear();
  if (auto printed = RunReportPrinter(ReportPrintData(OutputLines, OutputPage), ReportPrintIdentifier(OutputPage),
                                      printdata::FlexReport, prepare_.ReportName))
    PrintedFile = *printed;
}

// Hides without destroying, so the lines and chosen font are still there when the window is shown
// again.
void TFormFR_Preview::ActCloseExecute() { hide(); }

}  // namespace tarn
