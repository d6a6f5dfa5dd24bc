/*
 * Reads the open firm's row into ready-joined heading lines, writes them as print keys, and turns
 * numbers into printed text. WriteFirmHeading leaves out the PAN line, logo and signatory that
 * ReadStatementFirm also fills.
 */
#include "books/StatementPrint.h"

#include <filesystem>

#include "books/PostingChart.h"
#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

TStatementFirm ReadStatementFirm() {
  TStatementFirm firm;
  MainConnections().Conn.ForEachRow(
      "SELECT FirmName, Address1, Address2, Address3, Address4, CityName, PinCode, PhoneNo, MobileNo, GSTIN, "
      "SignBy_Name, SignBy_Desig, PAN, EmailID, IsLogo, LogoFile FROM mst_Firm WHERE FirmID = :FirmID",
      {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // The numbers passed to text follow the SELECT's column order, so a column added in the
        // middle shifts those after it.
        auto text = [&](size_t i) { return TextOrEmpty(v[i]); };
        firm.FirmName = text(0);
        firm.Address1 = text(1) + " " + text(2);
        firm.Address2 = text(3) + " " + text(4);
        firm.Address3 = text(5) + " : " + text(6);
        std::string contact;
        if (!text(7).empty()) contact = "Phone No.: " + text(7);
        // The comma comes only after a phone: "Phone No.: 1, Mobile No.: 2", but "Mobile No.: 2"
        // alone.
        if (!text(8).empty()) contact += (contact.empty() ? "" : ", ") + ("Mobile No.: " + text(8));
        firm.Address4 = contact;
        firm.GSTIN = text(9);
        firm.SignByName = text(10);
        firm.SignByDesig = text(11);
        firm.PANLine = JoinedLine("PAN : ", text(12), "EmailID : ", text(13));
        const std::string logo = AppFolder + "Image/" + text(15);
        // With ec, a path that cannot be examined counts as no logo instead of throwing.
        std::error_code ec;
        if (text(14) == "Yes" && !text(15).empty() && std::filesystem::is_regular_file(logo, ec)) firm.LogoFile = logo;
      });
  return firm;
}

void WriteFirmHeading(TPrintDataWriter& out, const TStatementFirm& firm) {
  out.Key("FirmName", firm.FirmName);
  out.Key("Address1", firm.Address1);
  out.Key("Address2", firm.Address2);
  out.Key("Address3", firm.Address3);
  out.Key("Address4", firm.Address4);
  // The label is added here because the field holds the bare number.
  if (!firm.GSTIN.empty()) out.Key("GSTIN", "GST No. : " + firm.GSTIN);
}

std::string StatementAmount(double amount, bool indian) {
  const std::string text = DisplayFigure(amount, kMoney, TShownIn::Print);
  // Grouping works on the finished two-decimal text: 1234567.5 becomes "1234567.50", then
  // "12,34,567.50".
  return indian ? IndianGrouping(text) : text;
}

std::string PlainNumber(double value) { return DisplayFigure(value, kText, TShownIn::Print); }

}  // namespace tarn
