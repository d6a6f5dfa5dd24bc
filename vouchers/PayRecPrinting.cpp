/*
 * Turns one stored payment or receipt voucher into the sections and keys of a print-data file, and
 * runs the report printer on it. The voucher row is read first, and its ids lead to the payee, the
 * opposite account and the bank or cash account. The voucher kind, the payee's state and the tax
 * then pick a layout, which settles the template identifier, the item line and whose address is
 * printed. The firm's id, state, logo and signature come from globals, which must be set for the
 * right firm before a build.
 */
#include "vouchers/PayRecPrinting.h"

#include <filesystem>
#include <map>

#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/ReportPrinterRun.h"
#include "data/PayRecVocabulary.h"

namespace tarn {
namespace {

namespace mk = key::master;
namespace dk = key::detail;

// One row of a query as texts by column, dates as printed; empty when none.
class TRow {
 public:
  // The query runs at once, so the connection must be ready here; the statement has to name its
  // one parameter :id.
  TRow(TConnection& conn, const std::string& sql, long long id) {
    q_.SetConnection(&conn);
    q_.SetSQL(sql);
    q_.SetUpdateMode(TUpdateMode::umMemoryOnly);
    q_.SetParam(":id", TValue{id});
    q_.Open();
  }
  bool Found() { return !q_.IsEmpty(); }
  std::string Text(const char* field) { return Found() ? q_.FieldByName(field).AsString() : std::string(); }
  double Number(const char* field) { return Found() ? q_.FieldByName(field).AsFloat() : 0; }
  // A missing row or a null column gives 0, which goes on as the id of the next look-up: a voucher
  // without a payee looks up payee 0.
  long long Id(const char* field) {
    return Found() && !q_.FieldByName(field).IsNull() ? q_.FieldByName(field).AsInteger() : 0;
  }
  // Null is tested before the conversion, so that a voucher without a cheque date prints nothing
  // after "Date: ".
  std::string Date(const char* field) {
    return Found() && !q_.FieldByName(field).IsNull() ? PrintDate(q_.FieldByName(field).AsDate()) : std::string();
  }

 private:
  TQuery q_;
};

// The voucher's figures as its layouts take them: amounts, and the rates too, with two decimals.
constexpr TFormat kPrintedRate{.figure = TFigure::TaxRate, .picture = "0.00"};
// The print form of a figure, such as 9.0 as "9.00"; amounts need no format argument.
std::string Printed(double value, const TFormat& format = kMoney) {
  return DisplayFigure(value, format, TShownIn::Print);
}

// The left join keeps an account that has no state; only its StateName is then empty.
const char* const kAccountSql =
    "SELECT p.*, s.StateName FROM mst_Party p LEFT JOIN mst_State s ON s.mainID = p.StateID WHERE p.mainID = :id";

// The GST-era and the general form read the opposite account through the
// look-up that checks it, which has no row for these families; the voucher
// then prints without a party block.
bool PartyBlockLeftOut(TVoucherPrintKind kind, int group) {
  if (kind == TVoucherPrintKind::BeforeGST) return false;
  if (IsBankGroup(group) || IsGroupFamily_3_5_12_13(group) || group == 41) return true;
  return kind == TVoucherPrintKind::GSTEra && IsCashGroup(group);
}

// The error_code overload reports an unreadable path as false instead of throwing, so a bad logo
// path cannot stop the voucher. A folder is no regular file and gives false too.
bool FileThere(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

enum class TLayout { Intra, Inter, Plain };

// Plain leaves the switch and shares the last return, which also serves as the function's
// fallback.
const char* IdentifierOf(TLayout layout) {
  switch (layout) {
    case TLayout::Intra: return "PAYVOUCHER_G";
    case TLayout::Inter: return "PAYVOUCHER_I";
    case TLayout::Plain: break;
  }
  return "PAYVOUCHER_S";
}

}  // namespace

// Reads the rows first and writes afterwards. The order of the writes matters: a key belongs to
// the section opened last.
TVoucherPrintData BuildVoucherPrintData(TConnection& system, TConnection& data, long long mainID,
                                        TVoucherPrintKind kind, const std::string& mode) {
  TVoucherPrintData out;
  TRow voucher(data, "SELECT * FROM trn_PayRec WHERE mainID = :id", mainID);
  if (!voucher.Found()) return out;
  out.found = true;
  TRow firm(system, "SELECT * FROM mst_Firm WHERE FirmID = :id", CurrentFirmID);
  const bool general = kind == TVoucherPrintKind::General;
  const bool payment = (kind == TVoucherPrintKind::BeforeGST ? mode : voucher.Text("Tag")) == payrec::kPayment;

  // The tax templates need a payee and tax added to the amount.
  TLayout layout = TLayout::Plain;
  TRow payee(data,
             "SELECT x.*, s.StateName FROM mst_ExParty x LEFT JOIN mst_State s ON s.mainID = x.StateID"
             " WHERE x.mainID = :id",
             voucher.Id("ExPartyID"));
  // State ids are compared as text. With the firm in state 24, a payee in 24 gives Intra and one
  // in 27 gives Inter; the general form stays Plain whatever its payee.
  if (!general && payee.Found()) layout = payee.Text("StateID") == FirmStateID ? TLayout::Intra : TLayout::Inter;
  // Equal figures mean that no tax was added, and this overrides the state: 1000 and 1000 print
  // plain even with a payee, while 1180 on 1000 keeps the tax layout.
  if (voucher.Number("Net") == voucher.Number("Amount")) layout = TLayout::Plain;
  out.identifier = IdentifierOf(layout);

  TRow account(data, kAccountSql, voucher.Id("PartyID"));
  // Without a party block the party keys are still written, with empty values, so the template
  // finds the same keys for every account.
  const bool partyBlock = account.Found() && !PartyBlockLeftOut(kind, static_cast<int>(account.Id("PartyGroupID")));
  auto party = [&](const char* field) { return partyBlock ? account.Text(field) : std::string(); };

  std::string itemName;
  if (layout != TLayout::Plain) {
    // The name is taken from the account itself, not through party(), so it prints here even where
    // the party block is left out.
    itemName = account.Text("PartyName");
  } else {
    TRow bank(data, "SELECT PartyName, PartyGroupID FROM mst_Party WHERE mainID = :id", voucher.Id("BankCashID"));
    const bool cash = bank.Found() && IsCashGroup(static_cast<int>(bank.Id("PartyGroupID")));
    // The labels stay when the voucher has no cheque data: the text is then "No.: , Date: ".
    const std::string cheque = "No.: " + voucher.Text("ChqNo") + ", Date: " + voucher.Date("ChqDate");
    if (payment)
      itemName = cash ? "CASH PAYMENT" : "Cheque of " + bank.Text("PartyName") + ", " + cheque;
    else if (cash)
      itemName = "CASH RECEIVE";
    else
      itemName = "Cheque " + cheque + (general ? ", Bank: " + voucher.Text("BankName") : std::string());
  }

  TPrintDataWriter& w = out.data;
  // Each key is also the name of the voucher column its figure is read from, so a key may only be
  // renamed together with its column.
  const std::pair<const char*, TFormat> taxes[] = {{dk::CGSTRt, kPrintedRate}, {dk::CGSTAmt, kMoney},
                                                   {dk::SGSTRt, kPrintedRate}, {dk::SGSTAmt, kMoney},
                                                   {dk::IGSTRt, kPrintedRate}, {dk::IGSTAmt, kMoney}};
  w.Section(DetailSection(1, 1));
  w.Key(key::SrNo, "1");
  w.Key(dk::SrNo1, "1");
  w.Key(dk::ItemName, itemName);
  w.Key(dk::Gross, Printed(voucher.Number("Amount")));
  // This depends on the kind, not the layout: a GST-era voucher on the plain template still
  // carries the tax keys, with "0.00" where there is no tax.
  if (!general)
    for (const auto& [tax, format] : taxes) w.Key(tax, Printed(voucher.Number(tax), format));
  w.Key(dk::Net, Printed(voucher.Number("Net")));
  w.Blank();
  // A second line with its number only: the template draws it as an empty row.
  w.Section(DetailSection(1, 2));
  w.Key(key::SrNo, "1");

  w.Section(MasterSection(1));
  w.Key(mk::SrNo, "1");
  w.Key(mk::Invoice, payment ? "PAYMENT VOUCHER" : "RECEIPT VOUCHER");
  w.Key(mk::FirmName, firm.Text("FirmName"));
  w.Key(mk::fAdd(1), firm.Text("Address1") + " " + firm.Text("Address2"));
  w.Key(mk::fAdd(2), firm.Text("Address3") + " " + firm.Text("Address4"));
  w.Key(mk::fAdd(3), firm.Text("CityName") + " : " + firm.Text("PinCode"));
  // Parts without a value drop out together with their label, so a firm with only a mobile number
  // gets no leading comma.
  w.Key(mk::fAdd(4),
        JoinPresent({Labelled("Phone No.: ", firm.Text("PhoneNo")), Labelled("Mobile No.: ", firm.Text("MobileNo"))}));
  w.Key(mk::fAdd(5), JoinPresent({Labelled("PAN : ", firm.Text("PAN")), Labelled("EmailID : ", firm.Text("EmailID"))}));
  w.Key(mk::fGSTIN, firm.Text("GSTIN"));
  if (layout != TLayout::Plain) {
    // The payee's address, line by line.
    w.Key(mk::Party, payee.Text("PartyName"));
    // The tax layouts give each address column its own line; the plain one below joins two columns
    // to a line, which frees lines for phone and e-mail.
    for (int i = 1; i <= 4; ++i) w.Key(mk::Add(i), payee.Text(("Address" + std::to_string(i)).c_str()));
    w.Key(mk::Add(5), payee.Text("CityName") + " : " + payee.Text("PinCode"));
    w.Key(mk::State, payee.Text("StateName"));
    w.Key(mk::GSTIN, payee.Text("GSTIN"));
  } else {
    w.Key(mk::Party, party("PartyName"));
    w.Key(mk::Add(1), party("Address1") + " " + party("Address2"));
    w.Key(mk::Add(2), party("Address3") + " " + party("Address4"));
    w.Key(mk::Add(3), party("CityName") + " : " + party("PinCode"));
    w.Key(mk::Add(4), JoinPresent({Labelled("Phone: ", party("PhoneNo")), Labelled("Mobile: ", party("MobileNo"))}));
    w.Key(mk::Add(5), Labelled("EmailID : ", party("EmailID")));
    w.Key(mk::State, party("StateName"));
    w.Key(mk::GSTIN, party("GSTIN"));
  }
  w.Key(mk::InvNo, voucher.Text("SrNo1"));
  w.Key(mk::InvDate, voucher.Date("PayDate"));
  // The path is written in either case; only this flag says whether the logo is to be drawn.
  w.Key(mk::LogoPrint, PrintFlag(FileThere(FirmLogoPath) && FirmHasLogo));
  w.Key(mk::LogoFile, FirmLogoPath);
  w.Key(mk::SignPrint, PrintFlag(FileThere(FirmSignPath) && FirmHasSign));
  w.Key(mk::SignFile, FirmSignPath);
  w.Key(mk::TotAmt2, Printed(voucher.Number("Amount")));
  if (!general) {
    w.Key(mk::TotCGST, Printed(voucher.Number("CGSTAmt")));
    w.Key(mk::TotSGST, Printed(voucher.Number("SGSTAmt")));
    w.Key(mk::TotIGST, Printed(voucher.Number("IGSTAmt")));
  }
  w.Key(mk::NetAmt, Printed(voucher.Number("Net")));
  for (int i = 1; i <= 3; ++i) w.Key(mk::Terms(i), voucher.Text(("Remark" + std::to_string(i)).c_str()));
  // The words follow the net amount, tax included, as NetAmt does: 1180 on an amount of 1000 reads
  // as one thousand one hundred eighty.
  w.Key(mk::InWords, RupeesInWords(voucher.Number("Net")));
  w.Key(mk::ForName, "For " + firm.Text("FirmName"));
  w.Key(mk::Person, firm.Text("SignBy_Name"));
  w.Key(mk::Desig, firm.Text("SignBy_Desig"));
  if (general) w.Key(mk::SoftwareBy, "Software By: Tarn Infotech");
  w.Blank();
  return out;
}

std::optional<std::filesystem::path> PrintPayRecVoucher(TConnection& system, TConnection& data, long long mainID,
                                                        TVoucherPrintKind kind, const std::string& mode) {
  const TVoucherPrintData run = BuildVoucherPrintData(system, data, mainID, kind, mode);
  if (!run.found) return std::nullopt;
  // Reached only with a voucher found, so the printer is never started on empty data.
  return RunReportPrinter(run.data, run.identifier, printdata::PayVou);
}

}  // namespace tarn
