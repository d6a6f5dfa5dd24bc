#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintPreviewWidget>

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

}  // namespace
}  // namespace tarn::rep
