#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QPdfDocument>
#include <QPrintPreviewWidget>

#include "platform/Workbook.h"

#include "platform/Shell.h"
#include "reportprinter/PrintJob.h"
#include "reportprinter/ReportOutputs.h"
#include "testsupport/TestSupport.h"

namespace tarn::rep {
namespace {

// Two pages of one text each, as the engine lays them out.
TReportPages TwoPages() {
  TReportPages report;
  report.title = "GST Invoice";
  for (const char* text : {"Page one {x}", "Page two \\ \xE2\x82\xB9"}) {
    TPage page;
    TPageItem item;
    item.x = 10, item.y = 10, item.w = 80, item.h = 5;
    item.text = text;
    item.font.family = "Book Antiqua";
    page.items.push_back(item);
    TPageItem line;
    line.kind = TItemKind::Line;
    line.x = 10, line.y = 20, line.w = 100;
    page.items.push_back(line);
    report.pages.push_back(page);
  }
  return report;
}

TEST(ReportPreview, ShowsEveryPageInThePrintPreviewWindow) {
  int pages = 0;
  QString title;
  test::WhenDialogShows([&](QWidget* dialog) {
    title = dialog->windowTitle();
    if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) pages = view->pageCount();
    static_cast<QDialog*>(dialog)->reject();
  });
  ShowPreview(TwoPages());
  EXPECT_EQ(title, "GST Invoice");
  EXPECT_EQ(pages, 2);
}

// A layout's zoom opens the preview at that zoom, and its exports write the
// three files under the layout's name into the folder, over older ones; a
// report without either fits the page's width and exports under the name given.
TEST(ReportPreview, OpensAtTheLayoutsZoomAndExportsThePagesToPdfSpreadsheetAndRtf) {
  test::TScratchDir folder;
  folder.Write("Ledger.rtf", "an older export");
  struct Case {
    double zoom;
    const char* layoutName;
    const char* name;  // the files' name
  } cases[] = {{1.5, "Ledger", "Ledger"}, {0, "", "MLEDGER"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportPages report = TwoPages();
    report.previewZoom = c.zoom;
    report.exportName = c.layoutName;
    double zoom = -1;
    QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::CustomZoom;
    QStringList exports;
    test::WhenDialogShows([&](QWidget* dialog) {
      if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
        zoom = view->zoomFactor();
        mode = view->zoomMode();
      }
      for (const char* name : {"ActExportPdf", "ActExportXlsx", "ActExportRtf"})
        if (auto* act = dialog->findChild<QAction*>(name)) {
          exports << act->text();
          act->trigger();
        }
      static_cast<QDialog*>(dialog)->reject();
    });
    ShowPreview(report, folder.path(), "MLEDGER");
    EXPECT_EQ(exports, (QStringList{"Export to PDF", "Export to spreadsheet", "Export to RTF"}));
    if (c.zoom > 0) {
      EXPECT_DOUBLE_EQ(zoom, c.zoom);
      EXPECT_EQ(mode, QPrintPreviewWidget::CustomZoom);
    } else {
      EXPECT_EQ(mode, QPrintPreviewWidget::FitToWidth);
    }
    const std::string base = c.name;
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QString::fromStdString((folder / (base + ".pdf")).string())), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.getAllText(1).text().contains("Page two"));
    const std::string rtf = test::ReadFile(folder / (base + ".rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Page one \\{x\\}"), std::string::npos);
    const TWorkbookReader book(folder / (base + ".xlsx"));
    const TSheetRows sheet = book.Sheet(book.SheetNames().at(0));
    std::vector<std::string> cells = sheet.Headers();
    for (int r = 0; r < sheet.RowCount(); ++r)
      for (int col = 0; col < 5; ++col) cells.push_back(sheet.Cell(r, col));
    EXPECT_NE(std::find(cells.begin(), cells.end(), "Page one {x}"), cells.end());
  }
}

TEST(ReportRtf, PagesBreakAndTextIsEscaped) {
  const std::string rtf = RtfText(TwoPages());
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  EXPECT_NE(rtf.find("{\\f0\\fnil Liberation Serif;}"), std::string::npos);  // the free face of Book Antiqua
  EXPECT_NE(rtf.find("Page one \\{x\\}"), std::string::npos);
  EXPECT_NE(rtf.find("Page two \\\\ \\u8377?"), std::string::npos);  // the rupee sign
  size_t breaks = 0;
  for (size_t at = 0; (at = rtf.find("\\page", at)) != std::string::npos; ++at) ++breaks;
  EXPECT_EQ(breaks, 1u);
  EXPECT_NE(rtf.find("{\\sp{\\sn shapeType}{\\sv 20}}"), std::string::npos);  // the line
}

// An output opened where a program starts for it; where none does, the user
// is told the file's place, not left to look for it.
TEST(ReportOpening, AFileNoProgramOpensIsToldWithItsPath) {
  const std::filesystem::path file = "/work/Report/2026/1/Invoice.pdf";
  for (bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "a viewer starts" : "no viewer starts");
    std::vector<std::filesystem::path> opened;
    const TShellOpener before = SetShellOpener([&](const std::filesystem::path& p) {
      opened.push_back(p);
      return opens;
    });
    {
      test::TExpectBoxes boxes;
      if (!opens) boxes.Expect("No program opened Invoice.pdf. It is saved as\n" + file.string());
      OpenOutput(file);
    }
    SetShellOpener(before);
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{file});
  }
}

}  // namespace
}  // namespace tarn::rep
