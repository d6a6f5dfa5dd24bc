#include "books/RegisterBook.h"

#include <map>
#include <stdexcept>

#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"

namespace tarn {

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t at = text.find(by, start);
    const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!part.empty()) out.push_back(part);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// The additions and deductions of a document, as columns: "s.Add1, s.Add2".
std::string Adjustments(const char* alias, int additions) {
  std::string out;
  for (int i = 1; i <= additions; ++i) out += std::string(alias) + ".Add" + std::to_string(i) + ", ";
  return out + alias + ".Less1, " + alias + ".Less2, " + alias + ".TotalAdjust, " + alias + ".Gross, ";
}

const char* const kPartyAddress = "p.Address1, p.Address2, p.Address3, p.Address4, p.PinCode, p.PAN, p.MobileNo, p.EmailID";
const char* const kLineTaxes = "sd.CGSTRt, sd.CGSTAmt, sd.SGSTRt, sd.SGSTAmt, sd.IGSTRt, sd.IGSTAmt, ";
const char* const kGSTRate = "sd.CGSTRt + sd.SGSTRt + sd.IGSTRt AS GSTRate";

// The masters every document register joins; a document whose master is
// missing is still listed.
std::string Masters(bool agent) {
  return std::string(" LEFT JOIN mst_Book b ON b.mainID = s.BookID LEFT JOIN mst_Party p ON p.mainID = s.PartyID"
                     " LEFT JOIN mst_Transport t ON t.mainID = s.TransportID") +
         (agent ? " LEFT JOIN mst_Agent a ON a.mainID = s.AgentID" : "") +
         " LEFT JOIN mst_State st ON st.mainID = p.StateID";
}

// The name of a document's invoice type: the first type of the letter with
// the document's code (codes repeat across flags), empty when there is none.
const char* const kInvTypeJoin =
    " LEFT JOIN (SELECT Code, Name FROM mst_InvType WHERE rowid IN (SELECT MIN(rowid) FROM mst_InvType WHERE Type = "
    ":InvTypeLetter GROUP BY Code)) it ON it.Code = s.InvTypeID";
const char* const kInvType = ", IFNULL(it.Name, '') AS InvType";

// Dates are stored as ISO text (a time after the date sorts after it), so the
// day after the period bounds it from above and the column's index can serve.
std::string Period(const char* date) {
  return std::string(" AND ") + date + " >= :FromDate AND " + date + " < :AfterToDate";
}
const char* const kFirmYear = " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID";

// A view from its columns: "Field" or "Field=Header", in order.
void AddColumns(TGridView& view, const std::string& fields, const std::map<std::string, std::string>& labels,
                bool visible = true) {
  for (const std::string& spec : Split(fields, ',')) {
    const size_t eq = spec.find('=');
    const std::string field = spec.substr(0, eq);
    std::string caption = eq == std::string::npos ? std::string() : spec.substr(eq + 1);
    if (caption.empty()) {
      auto label = labels.find(field);
      caption = label == labels.end() ? field : label->second;
    }
    view.Add(field, caption, visible);
  }
}

const std::map<std::string, std::string>& TradeLabels(bool itemWise) {
  static const std::map<std::string, std::string> bill = {
      {"DrCr", "Dr/Cr"},           {"IsRevCharge", "Reverse Charge ?"}, {"BillNo1", "Bill No."},
      {"BillDate", "Bill Date"},   {"ShipBillNo", "Shipping Bill No."}, {"ShipBillDate", "Shipping Bill Date"},
      {"TotalAdjust", "Total Adjust"}, {"LRNo", "LR/RR No"},           {"LRDate", "LR/RR Date"},
      {"VehicleNo", "Vehicle No."}, {"BookName", "Book Name"},         {"PartyName", "Party Name"},
      {"TransportName", "Transport Name"}};
  static const std::map<std::string, std::string> item = [] {
    std::map<std::string, std::string> m = bill;
    m["LRNo"] = "LR/RR No.";
    m.insert({{"CGSTRt", "CGST %"}, {"CGSTAmt", "CGST Amt."}, {"SGSTRt", "SGST %"}, {"SGSTAmt", "SGST Amt."},
              {"IGSTRt", "IGST %"}, {"IGSTAmt", "IGST Amt."}});
    return m;
  }();
  return itemWise ? item : bill;
}

const std::map<std::string, std::string> kNoLabels;

const char* const kSixAdjustments = "Add1,Add2,Add3,Add4,Add5,Add6,Less1,Less2";
const char* const kTwoAdjustments = "Add1,Add2,Less1,Less2";
const char* const kAddressColumns = "Address1,Address2,Address3,Address4,PinCode,PAN,MobileNo,EmailID";

}  // namespace

const std::vector<TRegisterKind>& RegisterKinds() {
  static const std::vector<TRegisterKind> kinds = {
      {"SALE", "Sales Register", 'S', "S"},
      {"SRET", "Sales Return Register", 'S', "R"},
      // "Purhase" as the files of the register have always been named.
      {"PURC", "Purhase Register", 'P', "P"},
      {"PRET", "Purhase Return Register", 'P', "R"},
      {"REC", "Receipt Register", 'R', "R"},
      {"PAY", "Payment Register", 'R', "P"},
      {"JOBW", "Jobwork Register", 'J', "I"},
      {"SERV", "Service Register", 'V', ""},
      {"DC_J", "Delivery Challan (Jobwork_BT)", 'D', "R"},
  };
  return kinds;
}

const TRegisterKind* RegisterKindOf(const std::string& code) {
  for (const TRegisterKind& k : RegisterKinds())
    if (code == k.Code) return &k;
  return nullptr;
}

namespace {
const TRegisterKind& KnownKind(const std::string& code) {
  const TRegisterKind* k = RegisterKindOf(code);
  if (!k) throw std::invalid_argument("No register of the kind " + code);
  return *k;
}
}  // namespace

TRegisterBook::TRegisterBook(TConnection& data, TConnection& system, const std::string& kind)
    : Kind(KnownKind(kind)),
      Register(kind),
      Caption(Kind.Caption),
      BillWise(&data),
      ItemWise(&data),
      data_(data) {
  BillWise.SetSQL(BillWiseSQL());
  if (HasItemWise()) ItemWise.SetSQL(ItemWiseSQL());
  const std::string money = "Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Net;"
                            "CGSTAmt;SGSTAmt;IGSTAmt";
  if (Kind.Family == 'S' || Kind.Family == 'P') {
    BillWise.SetDisplayFormat(money, "0.00");
    ItemWise.SetDisplayFormat(money, "0.00");
  } else if (Kind.Family == 'R') {
    BillWise.SetDisplayFormat("Net;CGSTAmt;SGSTAmt;IGSTAmt", "0.00");
  }
  DefineViews();
  ApplyFirmHeaders(system);
}

std::string TRegisterBook::BillWiseSQL() const {
  switch (Kind.Family) {
    case 'S':
    case 'P': {
      const bool sale = Kind.Family == 'S';
      return std::string("SELECT s.DrCr, s.IsRevCharge, s.BillNo, s.BillNo1, s.BillDate, s.ShipBillNo, s.ShipBillDate, "
                         "s.Amount, ") +
             Adjustments("s", 6) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, s.EntryMode, p.CityName, s.mainID, a.AgentName, "
             "st.StateName, " +
             kPartyAddress + ", s.Remark1, s.Remark2, s.Remark3" + kInvType + " FROM " +
             (sale ? "trn_Sale" : "trn_Purc") + " s" + Masters(true) + kInvTypeJoin + kFirmYear +
             " AND s.Flag = :Flag" + Period("s.BillDate");
    }
    case 'R':
      return "SELECT t.SrNo1, t.PayDate, t.Net, t.CGSTRt, t.CGSTAmt, t.SGSTRt, t.SGSTAmt, t.IGSTRt, t.IGSTAmt, "
             "t.ChqNo, t.ChqDate, c.PartyName AS ContraAc, p.PartyName, p.GSTIN, x.PartyName AS xPartyName, "
             "t.mainID, t.Category, a.AgentName FROM trn_PayRec t LEFT JOIN mst_Party c ON c.mainID = t.BankCashID "
             "LEFT JOIN mst_Party p ON p.mainID = t.PartyID LEFT JOIN mst_ExParty x ON x.mainID = t.ExPartyID "
             "LEFT JOIN mst_Agent a ON a.mainID = t.AgentID WHERE t.FirmID = :FirmID AND t.FinYearID = :FinYearID "
             "AND t.Tag = :Tag" +
             Period("t.PayDate");
    case 'J':
    case 'V':
      return std::string("SELECT s.DrCr, s.BillNo, s.BillNo1, s.BillDate, s.Amount, ") + Adjustments("s", 2) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, s.EntryMode, p.CityName, s.mainID, st.StateName" +
             kInvType + " FROM " + (Kind.Family == 'J' ? "trn_Job" : "trn_Srv") + " s" + Masters(false) +
             kInvTypeJoin + kFirmYear + (Kind.Family == 'J' ? " AND s.Flag = :Flag" : "") + Period("s.BillDate");
    default:
      return std::string("SELECT s.BillNo, s.BillNo1, s.BillDate, s.Amount, ") + Adjustments("s", 6) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, p.CityName, s.mainID, s.Type, st.StateName "
             "FROM trn_DC s" +
             Masters(false) + kFirmYear + " AND s.Tag <> :Tag" + Period("s.BillDate");
  }
}

std::string TRegisterBook::ItemWiseSQL() const {
  auto lines = [](const char* table) {
    return std::string(" LEFT JOIN ") + table +
           " sd ON sd.ParentID = s.mainID LEFT JOIN mst_Item itm ON itm.mainID = sd.ItemID";
  };
  switch (Kind.Family) {
    case 'S':
    case 'P': {
      const bool sale = Kind.Family == 'S';
      return std::string("SELECT s.DrCr, s.IsRevCharge, s.BillNo, s.BillNo1, s.BillDate, s.ShipBillNo, s.ShipBillDate, "
                         "sd.Amount, ") +
             Adjustments("sd", 6) + kLineTaxes +
             "sd.CessRt, sd.CessAmt, sd.ACessRt, sd.ACessAmt, sd.Net, s.LRNo, s.LRDate, s.VehicleNo, "
             "b.Description AS BookName, p.PartyName, p.GSTIN, t.TransportName, itm.ItemName, itm.HSNCode, "
             "itm.SACCode, s.InvTypeID, s.EntryMode, sd.Quantity, p.CityName, s.mainID, " +
             kGSTRate + ", sd.Rate, a.AgentName, " +
             // Purchase lines carry no extra columns of their own.
             (sale ? "sd.IW_Col1, sd.IW_Col2, sd.IW_Col3" : "'' AS IW_Col1, '' AS IW_Col2, '' AS IW_Col3") +
             ", st.StateName, " + kPartyAddress + kInvType + " FROM " + (sale ? "trn_Sale" : "trn_Purc") + " s" +
             lines(sale ? "trn_SaleDetail" : "trn_PurcDetail") +
             Masters(true) + kInvTypeJoin + kFirmYear + " AND s.Flag = :Flag" + Period("s.BillDate");
    }
    case 'J':
    case 'V': {
      const bool job = Kind.Family == 'J';
      return std::string("SELECT s.DrCr, s.BillNo, s.BillNo1, s.BillDate, sd.Amount, ") + Adjustments("sd", 2) +
             kLineTaxes +
             "sd.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, p.PartyName, p.GSTIN, "
             "t.TransportName, itm.ItemName, itm.HSNCode, s.InvTypeID, s.EntryMode, s.mainID, p.CityName, " +
             kGSTRate + ", st.StateName, " + (job ? "sd.Quantity" : "sd.SR_Col1, sd.SR_Col2, sd.SR_Col3") + kInvType +
             " FROM " + (job ? "trn_Job" : "trn_Srv") + " s" + lines(job ? "trn_JobDtl" : "trn_SrvDtl") +
             Masters(false) + kInvTypeJoin + kFirmYear + (job ? " AND s.Flag = :Flag" : "") + Period("s.BillDate");
    }
    case 'D':
      // Every challan's lines, returned ones too: the bill-wise list leaves those out.
      return std::string("SELECT s.BillNo, s.BillNo1, s.BillDate, sd.Amount, ") + Adjustments("sd", 6) + kLineTaxes +
             "sd.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, p.PartyName, p.GSTIN, "
             "t.TransportName, itm.ItemName, itm.HSNCode, s.InvTypeID, s.mainID, p.CityName, sd.Quantity, " +
             kGSTRate + ", st.StateName FROM trn_DC s" + lines("trn_DCDtl") + Masters(false) + kFirmYear +
             Period("s.BillDate");
    default: return {};
  }
}

void TRegisterBook::DefineViews() {
  switch (Kind.Family) {
    case 'S':
    case 'P':
      BillView = TGridView("cxGridListDBTableView1");
      AddColumns(BillView,
                 std::string("BillNo1,BillDate,PartyName,CityName=City Name,AgentName=Agent Name,GSTIN,Amount,") +
                     kSixAdjustments +
                     ",Gross,CGST,SGST,IGST,Cess,TotalAdjust,Net,TransportName,LRNo=LR/RR No.,LRDate,VehicleNo,"
                     "BookName,BillNo=Bill No.,StateName=State Name," +
                     kAddressColumns + ",Remark1,Remark2,Remark3",
                 TradeLabels(false));
      AddColumns(BillView, "DrCr,IsRevCharge,ShipBillNo,ShipBillDate,InvType", TradeLabels(false), false);
      BillView.Sum(std::string("Amount;") + "Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Net");
      ItemView = TGridView("cxGridListDBTableView2");
      AddColumns(ItemView,
                 std::string("BillNo1,BillDate,PartyName,CityName=City Name,GSTIN,AgentName=Agent Name,ItemName,"
                             "HSNCode,SACCode,Quantity,Rate,Amount,") +
                     kSixAdjustments +
                     ",TotalAdjust,Gross,CGSTRt,CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt,CessRt=Cess %,CessAmt=Cess Amt.,"
                     "ACessRt=A.Cess %,ACessAmt=A.Cess Amt.,Net,ShipBillNo,ShipBillDate,IsRevCharge,DrCr,"
                     "TransportName,LRNo,LRDate,VehicleNo,BookName,BillNo=Bill No.,GSTRate=GST %,IW_Col1,IW_Col2,"
                     "IW_Col3,StateName=State Name," +
                     kAddressColumns,
                 TradeLabels(true));
      AddColumns(ItemView, "InvType", TradeLabels(true), false);
      ItemView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net;"
                   "Quantity");
      for (TGridView* v : {&BillView, &ItemView}) {
        v->GroupOn("InvType");
        v->GroupFooters = true;
      }
      break;
    case 'R':
      BillView = TGridView("cxGridListDBTableView3");
      AddColumns(BillView,
                 "SrNo1=Sr.No.,PayDate=Date,PartyName=Opp.Account,GSTIN,Net=Amount,ChqNo=Chq.No.,ChqDate=Chq.Date,"
                 "xPartyName=Payment To,CGSTRt=CGST %,CGSTAmt=CGST Amt.,SGSTRt=SGST %,SGSTAmt=SGST Amt.,"
                 "IGSTRt=IGST %,IGSTAmt=IGST Amt.,AgentName=Agent Name",
                 kNoLabels);
      AddColumns(BillView, "ContraAc=Bank/Cash", kNoLabels, false);
      BillView.Sum("Net;CGSTAmt;SGSTAmt;IGSTAmt");
      BillView.GroupOn("ContraAc");
      BillView.GroupFooters = true;
      break;
    case 'J':
    case 'V': {
      const bool job = Kind.Family == 'J';
      BillView = TGridView(job ? "view_JobWork" : "view_Service");
      const std::string head = std::string("DrCr,BillNo1,BillDate,Amount,") + kTwoAdjustments + ",TotalAdjust,Gross,";
      const std::string tail = "Net,LRNo,LRDate,VehicleNo,BookName,PartyName,CityName=City Name,GSTIN,TransportName";
      AddColumns(BillView, head + "CGST,SGST,IGST,Cess," + tail +
                               ",InvTypeID,EntryMode,InvType,BillNo=Bill No.,StateName=State Name",
                 kNoLabels);
      BillView.Sum("Amount;Add1;Add2;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Cess;Net");
      ItemView = TGridView(job ? "view_JobWorkItemWise" : "view_ServiceItemWise");
      AddColumns(ItemView, head + "CGSTRt,CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt," + tail +
                               ",ItemName,HSNCode,InvTypeID,EntryMode,InvType,BillNo=Bill No.,GSTRate=GST %,"
                               "StateName=State Name," +
                               (job ? "Quantity" : "SR_Col1,SR_Col2,SR_Col3"),
                 kNoLabels);
      ItemView.Sum(std::string("Amount;Add1;Add2;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net") +
                   (job ? ";Quantity" : ""));
      break;
    }
    default:
      BillView = TGridView("view_DC1");
      AddColumns(BillView,
                 std::string("BillNo,BillNo1,BillDate,PartyName,CityName,GSTIN,InvTypeID=Inv.Type,Type,Amount,") +
                     kSixAdjustments +
                     ",TotalAdjust,Gross,CGST,SGST,IGST,Cess,Net,LRNo,LRDate,VehicleNo,BookName,TransportName,"
                     "StateName=State Name",
                 kNoLabels);
      BillView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Cess;Net");
      ItemView = TGridView("view_DC1ItemWise");
      AddColumns(ItemView,
                 std::string("BillNo,BillNo1,BillDate,PartyName,CityName,GSTIN,ItemName,HSNCode,Quantity,GSTRate,"
                             "Amount,") +
                     kSixAdjustments +
                     ",TotalAdjust,Gross,CGSTRt,CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt,Net,LRNo,LRDate,VehicleNo,"
                     "BookName,TransportName,InvTypeID=Inv.Type,StateName=State Name",
                 kNoLabels);
      ItemView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net");
      BillView.GroupFooters = ItemView.GroupFooters = true;
      break;
  }
}

void TRegisterBook::ApplyFirmHeaders(TConnection& system) {
  // One row of a settings table of the firm; empty texts when it has none.
  auto settings = [&](const std::string& table, const std::vector<std::string>& columns) {
    std::map<std::string, std::string> out;
    std::string list;
    for (const std::string& c : columns) {
      list += (list.empty() ? "" : ", ") + c;
      out[c];
    }
    bool first = true;
    system.ForEachRow("SELECT " + list + " FROM " + table + " WHERE FirmID = :FirmID",
                      {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                        if (!first) return;
                        first = false;
                        for (size_t i = 0; i < columns.size(); ++i) out[columns[i]] = ValueToString(v[i]);
                      });
    return out;
  };
  // A named addition or deduction shows under its name in both views; one without a name is hidden.
  auto header = [&](const std::string& field, const std::string& name) {
    for (TGridView* v : {&BillView, &ItemView})
      if (TGridColumn* c = v->Column(field)) {
        if (name.empty()) c->Visible = false;
        else c->Caption = name;
      }
  };
  // An extra line column shows under its title only when the firm asks for it ("Yes" exactly).
  auto extra = [&](const std::string& field, const std::string& required, const std::string& title) {
    if (TGridColumn* c = ItemView.Column(field)) {
      c->Visible = required == "Yes";
      if (c->Visible) c->Caption = title;
    }
  };
  std::vector<std::string> adjustments = Split(Kind.Family == 'J' || Kind.Family == 'V' ? kTwoAdjustments
                                                                                         : kSixAdjustments, ',');
  if (Kind.Family == 'S' || Kind.Family == 'P' || Kind.Family == 'D') {
    auto names = settings(Kind.Family == 'D' ? "mst_Firm5" : "mst_Firm", adjustments);
    for (const std::string& a : adjustments) header(a, names[a]);
  } else if (Kind.Family == 'J' || Kind.Family == 'V') {
    const std::string prefix = Kind.Family == 'J' ? "J_" : "S_";
    std::vector<std::string> columns;
    for (const std::string& a : adjustments) columns.push_back(prefix + a);
    auto names = settings(Kind.Family == 'J' ? "mst_Firm1" : "mst_Firm2", columns);
    for (const std::string& a : adjustments) header(a, names[prefix + a]);
  }
  if (Kind.Family == 'S' || Kind.Family == 'P' || Kind.Family == 'V') {
    const std::string p = Kind.Family == 'V' ? "SR_" : "IW_";
    std::vector<std::string> columns;
    for (int i = 1; i <= 3; ++i) {
      columns.push_back(p + "IsReq" + std::to_string(i));
      columns.push_back(p + "Title" + std::to_string(i));
    }
    auto f4 = settings("mst_Firm4", columns);
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      extra((Kind.Family == 'V' ? "SR_Col" : "IW_Col") + n, f4[p + "IsReq" + n], f4[p + "Title" + n]);
    }
  }
}

std::filesystem::path TRegisterBook::LayoutFile() const { return ProgramPath(AppFolder, "Report/" + Caption + ".grid"); }

std::filesystem::path TRegisterBook::ItemLayoutFile() const {
  return ProgramPath(AppFolder, "Report/" + Caption + "_ItemWise.grid");
}

void TRegisterBook::RestoreLayouts() {
  BillView.RestoreFromIniFile(LayoutFile());
  if (HasItemWise()) ItemView.RestoreFromIniFile(ItemLayoutFile());
}

void TRegisterBook::StoreLayouts() const {
  BillView.StoreToIniFile(LayoutFile());
  if (HasItemWise()) ItemView.StoreToIniFile(ItemLayoutFile());
}

void TRegisterBook::Load(bool itemWise, const QDate& from, const QDate& to) {
  TQuery& q = itemWise && HasItemWise() ? ItemWise : BillWise;
  q.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  q.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  q.SetParam("FromDate", TValue{from.toString("yyyy-MM-dd").toStdString()});
  q.SetParam("AfterToDate", TValue{to.addDays(1).toString("yyyy-MM-dd").toStdString()});
  q.SetParam("InvTypeLetter", TValue{std::string(Kind.Family == 'P' ? "P" : "S")});
  q.SetParam(Kind.Family == 'R' || Kind.Family == 'D' ? "Tag" : "Flag", TValue{std::string(Kind.Selector)});
  if (q.Active()) q.Requery();
  else q.Open();
  q.First();
}

}  // namespace tarn

namespace tarn {

TRegisterDocumentForm DocumentFormOf(const std::string& kind, int fromYear, const std::string& category) {
  if (kind == "SALE" || kind == "SRET") return {"TFormSale", kind == "SALE" ? "S" : "R", false};
  if (kind == "PURC" || kind == "PRET") return {"TFormPurchase", kind == "PURC" ? "P" : "R", false};
  if (kind == "JOBW") return {"TFormJobwork", "I", false};
  if (kind == "SERV") return {"TFormService", "", false};
  if (kind == "PAY" || kind == "REC") {
    if (fromYear < 2019) return {"TFormPayRec", kind == "PAY" ? "P" : "R", true};
    if (category == "GEN") return {"TFormPayRecGen", "", true};
    return {"TFormPayRecGST", "", true};
  }
  return {};
}

}  // namespace tarn
