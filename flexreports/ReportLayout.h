#pragma once
// The text of a flexible report, without widgets: the rows of the report
// query laid out as fixed-width lines in pages of a fixed length. Each page
// has its header (the firm, the report's header lines, the title, the caption
// block), its body (group headings, detail rows, group totals, the grand
// total) and its footer (date, time, page number), followed by a separator
// line: a form feed, or an empty text on the pages that do not eject.
//
// Every line carries its kind, which the shown copy paints and the printed
// and exported copies style by.
#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

#include "flexreports/ReportQuery.h"
#include "platform/DataSet.h"

namespace tarn {

enum class TLineKind {
  Firm = 1,
  Header = 2,
  Title = 3,
  Caption = 4,
  GroupHeading = 5,
  Detail = 6,
  GroupTotal = 7,
  GrandTotal = 8,
  Footer = 9,
};

struct TReportLine {
  std::string text;
  TLineKind kind;
  bool operator==(const TReportLine&) const = default;
};

// The page separator line.
inline const std::string kFormFeed(1, '\f');

// The paper the report is printed on, chosen by its line width.
struct TPageSetup {
  bool landscape = false;
  int fontSize = 10;
  int linesPerPage = 65;
};
// Portrait up to 150 characters a line, or landscape when the user takes it
// (asked above 90) and always above 150; above 200 the user is told that the
// report does not fit, and the smallest print is used.
TPageSetup SetupPrinter(int lineWidth);

// The open firm as its report header shows it.
struct TFirmDetails {
  std::string name, address1, address2, address3, address4, city, pin, phone, mobile, pan, email, gstin;
};
TFirmDetails ReadFirm(TConnection& sys, int firmID);

struct TLayoutInput {
  const TReportDefinition& report;
  TReportQuery& query;
  TDataSet& rows;  // the opened query; rows the tests drop are deleted from it
  TFirmDetails firm;
  TFilterSlots filters;  // the dates and the number ranges chosen
  int fromPage = 1, toPage = 9999;
  QDateTime now;
  std::function<void(int rows, int row)> progress;
};

class TReportLayout {
 public:
  explicit TReportLayout(TLayoutInput input);

  // The caption block and the page geometry; the set-up of the printer.
  int LineWidth() const { return static_cast<int>(captionLine1_.size()); }
  int HeaderHeight() const { return headerHeight_; }
  int BodyLines() const { return bodyLines_; }
  const TPageSetup& Page() const { return page_; }

  // Lays the report out: the lines of the pages in range.
  std::vector<TReportLine> Render();

 private:
  void BuildFrame();
  void EmitLine(const std::string& text, TLineKind kind);
  void WriteLine(const std::string& text, TLineKind kind);
  void CheckPageBreak(int lines);
  void PageHeader();
  void PageFooter(bool isLast);
  bool InRange() const { return pageNo_ >= in_.fromPage && pageNo_ <= in_.toPage; }

  double FieldNumber(size_t column);
  size_t ColumnIndex(const TColumnRecord& column) const;
  double RowFormula(const TColumnRecord& column);
  double TotalFormula(const TColumnRecord& column, int level);
  bool RowHasValue();
  bool RowPassesFormulaFilters();
  void DropRows();
  void Headings(bool& headingWritten);
  bool LastRowOfGroup();
  void DetailRow(bool headingWritten, bool lastRowOfGroup);
  int DetectChanges();
  void TotalLines(int firstChangedLevel, bool lastRow);
  std::string TotalLine(int level, const std::string& label, bool labelLeft);
  std::string Sr(const std::string& line) const;

  TLayoutInput in_;
  const TReportDefinition& r_;
  TReportQuery& q_;
  std::vector<std::string> firmLines_, headerLines_, footerLines_;
  std::string captionLine1_, captionLine2_, groupCaptionLine_, subGroupCaptionLine_, totalUnderline_, blankRow_,
      ruleSingle_, ruleDouble_;
  TPageSetup page_;
  int headerHeight_ = 0, footerHeight_ = 0, bodyLines_ = 0;
  int lineNo_ = 1, pageNo_ = 1, srNo_ = 1;
  bool firstPage_ = true, restartPages_ = false;
  std::vector<double> runningSums_;  // the "Display data on" sums, by column
  // The query's fields of the columns and the group levels, found once.
  std::vector<const TField*> columnFields_, groupFields_;
  std::vector<TReportLine> lines_;
};

}  // namespace tarn
