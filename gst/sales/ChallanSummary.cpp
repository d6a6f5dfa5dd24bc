/*
 * Fills an existing workbook with the firm's header cells and one row per GST tax payment, in the
 * order the query returns them. The file is saved once, after the last row, so an exception on the
 * way skips the save.
 */
#include "gst/sales/ChallanSummary.h"

#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "gst/sales/Gstr1Sections.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/WorkbookEditor.h"

namespace tarn {

std::string ChallanYearText(int fromYear, int toYear) {
  // Gives two digits for end years 2010 to 2099; smaller remainders are not padded.
  return std::to_string(fromYear) + "-" + std::to_string(toYear - 2000);
}

void FillChallanWorkbook(TConnection& data, const TChallanHeader& header, const std::filesystem::path& file) {
  TWorkbookEditor book(file);
  book.SetText(1, 2, 2, header.FirmName);
  book.SetText(1, 3, 2, header.GSTIN);
  book.SetText(1, 4, 2, ChallanYearText(header.FromYear, header.ToYear));
  // The open data file holds one firm and one year: every tax-payment challan of it.
  const std::vector<TGstr1Row> challans =
      Gstr1Rows(data,
                "SELECT * FROM trn_PayRec WHERE Tag = 'P' AND TaxType = 'Tax' AND Category = 'GST'"
                " ORDER BY DateKey(PayDate), mainID",
                {});
  int row = 8;
  for (const TGstr1Row& c : challans) {
    const std::string date = c.S("PayDate");
    // Turns "2019-07-05" into "05/07/2019"; a text shorter than ten characters, such as an empty
    // one, is written unchanged.
    book.SetText(1, row, 1,
                 date.size() >= 10 ? date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4) : date);
    book.SetText(1, row, 2, DisplayFigure(c.N("Net"), kMoney, TShownIn::Export));
    // Five prefixes by four heads fill columns 3 to 22, so the loop order fixes the sheet's column
    // order.
    int column = 3;
    for (const char* prefix : {"T_", "I_", "P_", "F_", "O_"})
      for (const char* head : {"IGST", "CGST", "SGST", "Cess"})
        book.SetText(1, row, column++, DisplayFigure(c.N(std::string(prefix) + head), kMoney, TShownIn::Export));
    ++row;
  }
  book.Save();
}

}  // namespace tarn
