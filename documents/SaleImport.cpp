#include "documents/SaleImport.h"

#include <QDate>
#include <QString>

#include "framework/SheetImport.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Query.h"

namespace tarn {

const char* const kMissingCRMBand = "Missing CRM Band in setup.ini file";
const char* const kSureToImport = "Sure to Import ?";
const char* const kSuccessfullyImport = "Successfully Import";
const char* const kSaleImportSheet = "Sheet1";

namespace {

// The CRM's accounts sit in this group.
constexpr long long kImportPartyGroupID = 43;
// BillNo1 holds so many characters: a longer number could never be found again.
constexpr int kBillNoLength = 16;

// The system's short date, dd/MM/yyyy (a time after it, as a date-time cell shows, is let go).
QDate ShortDate(const std::string& text) {
  const QString t = QString::fromStdString(text).trimmed();
  QDate d = QDate::fromString(t, "d/M/yyyy");
  if (!d.isValid()) d = QDate::fromString(t.section(' ', 0, 0), "d/M/yyyy");
  // The import stops with the conversion error at its row, as for any cell that is no number or date.
  if (!d.isValid() || (t.contains(' ') && !QTime::fromString(t.section(' ', 1), "H:mm:ss").isValid()))
    throw EDatabaseError("'" + text + "' is not a valid date");
  return d;
}

// The columns the import reads, by header.
struct TColumns {
  int Book, BillNo, BillDate, Product, Qty, Gross, CGST, SGST, IGST, Net, PartyID, CustomerID, PartyName, Address1,
      Address2, Address3, Address4, CityName, PinCode, Phone, Email, GSTIN, StateName, Remark1, Remark2;
  explicit TColumns(const TSheetRows& s)
      : Book(s.RequireColumn("Book")),
        BillNo(s.RequireColumn("BillNo")),
        BillDate(s.RequireColumn("BillDate")),
        Product(s.RequireColumn("Product")),
        Qty(s.RequireColumn("Qty")),
        Gross(s.RequireColumn("Gross")),
        CGST(s.RequireColumn("CGST")),
        SGST(s.RequireColumn("SGST")),
        IGST(s.RequireColumn("IGST")),
        Net(s.RequireColumn("Net")),
        PartyID(s.RequireColumn("PartyID")),
        CustomerID(s.RequireColumn("CustomerID")),
        PartyName(s.RequireColumn("PartyName")),
        Address1(s.RequireColumn("Address1")),
        Address2(s.RequireColumn("Address2")),
        Address3(s.RequireColumn("Address3")),
        Address4(s.RequireColumn("Address4")),
        CityName(s.RequireColumn("CityName")),
        PinCode(s.RequireColumn("PinCode")),
        Phone(s.RequireColumn("Phone")),
        Email(s.RequireColumn("Email")),
        GSTIN(s.RequireColumn("GSTIN")),
        StateName(s.RequireColumn("StateName")),
        Remark1(s.RequireColumn("Remark1")),
        Remark2(s.RequireColumn("Remark2")) {}
};

void SetId(TField& f, long long id) {
  if (id > 0) f.SetAsInteger(id);
  else f.Clear();
}

}  // namespace

std::filesystem::path SaleImportWorkbook(const std::string& appFolder) {
  // The workbook's fixed place: the program folder stands for the drive's root this platform has not.
  return ProgramPath(appFolder, "Sales_bill.xls");
}

std::string MissingWorkbookText(const std::filesystem::path& workbook) {
  return "Missing " + workbook.string() + " file";
}

TCRMSettings TCRMSettings::Read(const std::filesystem::path& setupIni) {
  const TIniFile ini(setupIni);
  TCRMSettings s;
  s.BookID_N = ini.ReadInteger("CRM", "BookID_N", 0);
  s.BookID_U = ini.ReadInteger("CRM", "BookID_U", 0);
  s.BookID_D = ini.ReadInteger("CRM", "BookID_D", 0);
  s.ItemID_Alder = ini.ReadInteger("CRM", "ItemID_Alder", 0);
  s.ItemID_Cedar = ini.ReadInteger("CRM", "ItemID_Cedar", 0);
  s.ItemID_Birch = ini.ReadInteger("CRM", "ItemID_Birch", 0);
  return s;
}

bool TCRMSettings::Complete() const {
  for (long long id : {BookID_N, BookID_U, BookID_D, ItemID_Alder, ItemID_Cedar, ItemID_Birch})
    if (id == 0) return false;
  return true;
}

TSaleImport::TSaleImport(TConnection& data, std::string flag, int firmID, int finYearID)
    : data_(data), flag_(std::move(flag)), firmID_(firmID), finYearID_(finYearID) {}

bool TSaleImport::Run(const std::string& appFolder) {
  const std::filesystem::path workbook = SaleImportWorkbook(appFolder);
  std::error_code ec;
  if (!std::filesystem::exists(workbook, ec)) {
    ShowMessage(MissingWorkbookText(workbook));
    return false;
  }
  const TCRMSettings crm = TCRMSettings::Read(ProgramPath(appFolder, "Setup.ini"));
  if (!crm.Complete()) {
    ShowMessage(kMissingCRMBand);
    return false;
  }
  if (MessageDlg(kSureToImport, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return false;
  std::unique_ptr<TSheetRows> sheet;
  if (!RunOnPickedFile(workbook, [&] {
        sheet = std::make_unique<TSheetRows>(ReadImportSheet(workbook, kSaleImportSheet, appFolder));
        TColumns{*sheet};  // every column there before anything is written
      }))
    return false;
  if (!RunOnPickedFile(workbook, [&] { Import(*sheet, crm); }, TMsgDlgType::mtError)) return false;
  ShowMessage(kSuccessfullyImport);
  return true;
}

void TSaleImport::Import(const TSheetRows& sheet, const TCRMSettings& crm) {
  const TColumns col(sheet);
  auto cell = [&](int row, int column) -> const std::string& { return sheet.Cell(row, column); };
  data_.InTransaction([&] {
    TQuery iSale(&data_, "SELECT * FROM trn_Sale WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND Flag = :Flag");
    iSale.SetParam("FirmID", TValue{static_cast<long long>(firmID_)});
    iSale.SetParam("FinYearID", TValue{static_cast<long long>(finYearID_)});
    iSale.SetParam("Flag", TValue{flag_});
    TQuery iSale_Dtl(&data_, "SELECT * FROM trn_SaleDetail WHERE ParentID = :ParentID");
    iSale_Dtl.SetParam("ParentID", TValue{0LL});
    TQuery iParty(&data_, "SELECT * FROM mst_Party");
    TQuery qState(&data_, "SELECT mainID, StateName FROM mst_State");
    for (TQuery* q : {&iSale, &iSale_Dtl, &iParty, &qState}) q->Open();

    const int rows = sheet.RowCount();
    for (int first = 0; first < rows;) {
      // Consecutive rows of one number are one bill.
      const std::string billNo = cell(first, col.BillNo);
      int end = first + 1;
      while (end < rows && cell(end, col.BillNo) == billNo) ++end;
      AtSheetRow(sheet, first, [&] {
        // A number cut to its column would be saved, and filed, as another bill's.
        if (QString::fromStdString(billNo).size() > kBillNoLength)
          throw EDatabaseError("Bill No. '" + billNo + "' is longer than " + std::to_string(kBillNoLength) +
                               " characters");
      });
      if (iSale.Locate("BillNo1", {TValue{billNo}}, true)) {
        first = end;
        continue;
      }
      // A text longer than its field is refused naming its row; a cell that does not convert stops
      // the import with the conversion's own words.
      auto text = [&](TQuery& q, const char* field, int column) {
        AtSheetRow(sheet, first, [&] { SetSheetText(q[field], cell(first, column), sheet, column); });
      };
      // The customer's account, found by the CRM's number.
      const long long linkID = SheetWholeNumber(cell(first, col.PartyID));
      if (iParty.Locate("LinkID", {TValue{linkID}})) {
        iParty.Edit();
      } else {
        iParty.Append();
        iParty["PartyGroupID"].SetAsInteger(kImportPartyGroupID);
        iParty["IsSelect"].SetAsInteger(0);
        iParty["IsFix"].SetAsInteger(0);
        iParty["FirmID"].SetAsInteger(firmID_);
        iParty["Country"].SetAsString("India");
        iParty["LinkID"].SetAsInteger(linkID);
      }
      text(iParty, "PartyName", col.PartyName);
      text(iParty, "Address1", col.Address1);
      text(iParty, "Address2", col.Address2);
      text(iParty, "Address3", col.Address3);
      text(iParty, "Address4", col.Address4);
      text(iParty, "CityName", col.CityName);
      text(iParty, "PinCode", col.PinCode);
      if (qState.Locate("StateName", {TValue{cell(first, col.StateName)}}, true))
        iParty["StateID"].SetValue(qState["mainID"].Value());
      text(iParty, "PhoneNo", col.Phone);
      text(iParty, "MobileNo", col.CustomerID);
      text(iParty, "EmailID", col.Email);
      const std::string gstin = cell(first, col.GSTIN);
      text(iParty, "GSTIN", col.GSTIN);
      iParty["RegTypeID"].SetAsString(gstin.empty() ? "UE" : "RR");
      iParty.Post();

      // The header; its totals follow from the lines.
      const std::string book = cell(first, col.Book);
      // An amount with paise is as inter-state as a whole one.
      const bool igst = SheetNumber(cell(first, col.IGST)) > 0;
      iSale.Append();
      iSale["FirmID"].SetAsInteger(firmID_);
      iSale["FinYearID"].SetAsInteger(finYearID_);
      SetId(iSale["BookID"], book == "N" ? crm.BookID_N : book == "U" ? crm.BookID_U : book == "D" ? crm.BookID_D : 0);
      iSale["DrCr"].SetAsString("Debit");
      iSale["InvTypeID"].SetAsString(igst ? "IGST" : "GST");
      iSale["IsRevCharge"].SetAsString("No");
      // The printed number's characters 6 to 15 hold the book's own number.
      iSale["BillNo"].SetAsInteger(SheetWholeNumber(QString::fromStdString(billNo).mid(5, 10).toStdString()));
      iSale["BillNo1"].SetAsString(billNo);
      iSale["BillDate"].SetAsDate(ShortDate(cell(first, col.BillDate)));
      iSale["PartyID"].SetValue(iParty["mainID"].Value());
      iSale["Flag"].SetAsString(flag_);
      iSale["EntryMode"].SetAsString("G");
      text(iSale, "Remark1", col.Remark1);
      text(iSale, "Remark2", col.Remark2);
      iSale.Post();
      const TValue saleID = iSale["mainID"].Value();

      double gross = 0, cgst = 0, sgst = 0, igstAmt = 0, net = 0;
      for (int row = first; row < end; ++row) {
        const std::string product = cell(row, col.Product);
        const double lineGross = SheetNumber(cell(row, col.Gross));
        iSale_Dtl.Append();
        iSale_Dtl["ParentID"].SetValue(saleID);
        SetId(iSale_Dtl["ItemID"], product == "3"   ? crm.ItemID_Alder
                                   : product == "4" ? crm.ItemID_Cedar
                                   : product == "6" ? crm.ItemID_Birch
                                                    : 0);
        iSale_Dtl["Quantity"].SetAsInteger(SheetWholeNumber(cell(row, col.Qty)));
        for (const char* f : {"Rate", "Amount", "Gross"}) iSale_Dtl[f].SetAsFloat(lineGross);
        const double c = igst ? 0 : SheetNumber(cell(row, col.CGST));
        const double s = igst ? 0 : SheetNumber(cell(row, col.SGST));
        const double i = igst ? SheetNumber(cell(row, col.IGST)) : 0;
        iSale_Dtl["IGSTRt"].SetAsFloat(igst ? 18 : 0);
        iSale_Dtl["IGSTAmt"].SetAsFloat(i);
        iSale_Dtl["CGSTRt"].SetAsFloat(igst ? 0 : 9);
        iSale_Dtl["SGSTRt"].SetAsFloat(igst ? 0 : 9);
        iSale_Dtl["CGSTAmt"].SetAsFloat(c);
        iSale_Dtl["SGSTAmt"].SetAsFloat(s);
        for (const char* f : {"CessRt", "CessAmt", "ACessRt", "ACessAmt"}) iSale_Dtl[f].SetAsFloat(0);
        const double lineNet = SheetNumber(cell(row, col.Net));
        iSale_Dtl["Net"].SetAsFloat(lineNet);
        iSale_Dtl.Post();
        gross += lineGross;
        cgst += c;
        sgst += s;
        igstAmt += i;
        net += lineNet;
      }

      iSale.Edit();
      iSale["Amount"].SetAsFloat(gross);
      iSale["Gross"].SetAsFloat(gross);
      for (const char* f : {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2", "TotalAdjust", "Cess"})
        iSale[f].SetAsFloat(0);
      iSale["CGST"].SetAsFloat(cgst);
      iSale["SGST"].SetAsFloat(sgst);
      iSale["IGST"].SetAsFloat(igstAmt);
      iSale["Net"].SetAsFloat(net);
      iSale.Post();
      first = end;
    }
  });
}

}  // namespace tarn
