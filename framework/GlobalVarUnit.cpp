#include "framework/GlobalVarUnit.h"

#include "framework/MainConnections.h"

namespace tarn {

std::string AppFolder, LastIniPath, UserIniPath, VersionText, CurrentCustomerID;
int CurrentUserID = 0;
bool IsSuperUser = false, IsAdminUser = false;
std::string CurrentUserName, CurrentSkinName, TaxMode, CurrentDataFile;

int CurrentFirmID = 0, CurrentFinYearID = 0, CurrentFromYear = 0, CurrentToYear = 0;
QDate FinYearStart, FinYearEnd;
std::string CurrentFirmName, FirmFileName, FirmPAN, FirmGSTIN, FirmStateID;
bool IsUTState = false;
std::string FirmAddressLine1, FirmAddressLine2, FirmCityLine, FirmPhoneLine, FirmPANLine;
std::string FirmLogoPath, FirmSignPath;
bool FirmHasLogo = false, FirmHasSign = false, IsCessFirm = false, IsCompositionFirm = false;
double CompositionRate = 0;
std::string FirmFYFrom, ReportFolder;

std::string ReturnCategory;
bool HideAccountBalance = false, IsTCSRequired = false, IsTCSBillWise = false, IsTDSRequired = false,
     IsAgentRequired = false, IsAutoRemarkHelp = false, IsVatOnNonGST = false, IsShareModule = false,
     IsBillToBill = false, IsChallanModule = false, IsCustomListView = false, IsSubStockOn = false,
     IsPurchaseReturnReduced = false, IsRiceMill = false, IsPlywood = false, ComRateFillPending = false;
std::string StockMethod, ItemWiseAcEffect, FirmBusCategory, FreezeFrom, FreezeTo;

int CGSTInputAccountID = 0, CGSTOutputAccountID = 0, SGSTInputAccountID = 0, SGSTOutputAccountID = 0,
    IGSTInputAccountID = 0, IGSTOutputAccountID = 0, CessInputAccountID = 0, CessOutputAccountID = 0,
    CGSTPayableAccountID = 0, SGSTPayableAccountID = 0, IGSTPayableAccountID = 0, GSTInterestAccountID = 0,
    GSTPenaltyAccountID = 0, URDPurchaseAccountID = 0, SalesAccountID = 0, SalesReturnAccountID = 0,
    PurchaseAccountID = 0, PurchaseReturnAccountID = 0, JobworkIncomeAccountID = 0, ServiceIncomeAccountID = 0,
    GTAAccountID = 0, CashAccountID = 0, VATInputAccountID = 0, VATOutputAccountID = 0, AddlVATInputAccountID = 0,
    AddlVATOutputAccountID = 0, CSTPayableAccountID = 0, CashLedgerIGSTAccountID = 0, CashLedgerCGSTAccountID = 0,
    CashLedgerSGSTAccountID = 0, CashLedgerCessAccountID = 0, GSTAdvanceTaxAccountID = 0, TDSPayableAccountID = 0,
    TCSPayableAccountID = 0, TCSReceivableAccountID = 0, CustomDutyAccountID = 0, ProfitLossAccountID = 0,
    InterestExpensesAccountID = 0, RemunerationAccountID = 0, DepreciationExpensesAccountID = 0,
    LongTermCapitalGainAccountID = 0, ShortTermCapitalGainAccountID = 0, ShareSalesAccountID = 0,
    SharePurchaseAccountID = 0, FOProfitLossAccountID = 0, DailyTradingPLAccountID = 0, SuspenseAccountID = 0;

const std::array<TDefaultAccount, kDefaultAccountCount>& DefaultAccountIDs() {
  // The names are the firm's account names as stored, misspellings included.
  static const std::array<TDefaultAccount, kDefaultAccountCount> accounts = {{
      {&CGSTInputAccountID, "CGST Input A/c."},
      {&CGSTOutputAccountID, "CGST Output A/c."},
      {&SGSTInputAccountID, "SGST Input A/c."},
      {&SGSTOutputAccountID, "SGST Output A/c."},
      {&IGSTInputAccountID, "IGST Input A/c."},
      {&IGSTOutputAccountID, "IGST Output A/c."},
      {&CessInputAccountID, "Cess Input A/c."},
      {&CessOutputAccountID, "Cess Output A/c."},
      {&CGSTPayableAccountID, "CGST Payable A/c."},
      {&SGSTPayableAccountID, "SGST Payable A/c."},
      {&IGSTPayableAccountID, "IGST Payable A/c."},
      {&GSTInterestAccountID, "GST Interset A/c."},
      {&GSTPenaltyAccountID, "GST Penalty A/c."},
      {&URDPurchaseAccountID, "URD Purchase A/c."},
      {&SalesAccountID, "Sales A/c."},
      {&SalesReturnAccountID, "Sales Return A/c."},
      {&PurchaseAccountID, "Purchase A/c."},
      {&PurchaseReturnAccountID, "Purchase Return A/c."},
      {&JobworkIncomeAccountID, "Jobwork Income A/c."},
      {&ServiceIncomeAccountID, "Service Income A/c."},
      {&GTAAccountID, "Transportation Charges A/c. (GTA)"},
      {&CashAccountID, "Cash Account"},
      {&VATInputAccountID, "VAT Input A/c."},
      {&VATOutputAccountID, "VAT Output A/c."},
      {&AddlVATInputAccountID, "Additional VAT Input A/c."},
      {&AddlVATOutputAccountID, "Additional VAT Output A/c."},
      {&CSTPayableAccountID, "CST Payable A/c."},
      {&CashLedgerIGSTAccountID, "Cash Ledger A/c. (IGST)"},
      {&CashLedgerCGSTAccountID, "Cash Ledger A/c. (CGST)"},
      {&CashLedgerSGSTAccountID, "Cash Ledger A/c. (SGST)"},
      {&CashLedgerCessAccountID, "Cash Ledger A/c. (Cess)"},
      {&GSTAdvanceTaxAccountID, "GST Advance Tax A/c."},
      {&TDSPayableAccountID, "TDS Payable A/c."},
      {&TCSPayableAccountID, "TCS Payable A/c."},
      {&TCSReceivableAccountID, "TCS Receivable A/c."},
      {&CustomDutyAccountID, "Custom Duty A/c."},
      {&ProfitLossAccountID, "Profit & Loss A/c."},
      {&InterestExpensesAccountID, "Interest Expenses A/c."},
      {&RemunerationAccountID, "Remunaration Expenses A/c."},
      {&DepreciationExpensesAccountID, "Depreciation Expenses A/c."},
      {&LongTermCapitalGainAccountID, "Long Term Capital Gain"},
      {&ShortTermCapitalGainAccountID, "Short Term Capital Gain"},
      {&ShareSalesAccountID, "Share Sales A/c."},
      {&SharePurchaseAccountID, "Share Purchase A/c."},
      {&FOProfitLossAccountID, "F & O Profit Loss A/c."},
      {&DailyTradingPLAccountID, "Daily Trading Profit Loss A/c."},
      {&SuspenseAccountID, "Suspense Account"},
  }};
  return accounts;
}

void ResetDefaultAccountIDs() {
  for (const auto& a : DefaultAccountIDs()) *a.id = 0;
}

std::string OutstandingGroupIDs, CashGroupIDs, GroupIDs_3_5_12_13, GroupIDs_1_4_11, BankGroupIDs, GroupIDs_29,
    GroupIDs_32_38_45, GroupIDs_6, GroupIDs_7, GroupIDs_42, GroupIDs_25_26_43;
std::string CashAccountList;

namespace {

struct TFamily {
  std::string* list;
  std::vector<long long> fixedIDs;  // the reserved groups that head the family
};

// In the order the families are built.
const std::vector<TFamily>& Families() {
  static const std::vector<TFamily> families = {
      {&OutstandingGroupIDs, {25, 26, 27, 42, 43}},
      {&CashGroupIDs, {22}},
      {&GroupIDs_3_5_12_13, {3, 5, 12, 13}},
      {&GroupIDs_1_4_11, {1, 4, 11}},
      {&BankGroupIDs, {18, 19}},
      {&GroupIDs_29, {29}},
      {&GroupIDs_32_38_45, {32, 38, 45}},
      {&GroupIDs_6, {6}},
      {&GroupIDs_7, {7}},
      {&GroupIDs_42, {42}},
      {&GroupIDs_25_26_43, {25, 26, 43}},
  };
  return families;
}

bool IsOneOf(const TValue& v, const std::vector<long long>& ids) {
  long long id = 0;
  if (auto* i = std::get_if<long long>(&v)) id = *i;
  else if (auto* d = std::get_if<double>(&v)) id = static_cast<long long>(*d);
  else return false;
  for (long long f : ids)
    if (f == id) return true;
  return false;
}

size_t ColumnIndex(const std::vector<std::string>& names, const char* name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (CompareTextNoCase(names[i], name) == 0) return i;
  // The program reads the columns its own statements select: a missing one is its own fault.
  throw EDatabaseError(std::string("Field '") + name + "' not found");
}

}  // namespace

void BuildGroupFamilies() {
  TConnection& data = MainConnections().Conn_Data;
  for (const auto& f : Families()) f.list->clear();
  // Rows in the order stored; only direct sub-groups join their parent's family.
  data.ForEachRow("SELECT * FROM mst_Group", {}, [](const auto& names, const auto& values) {
    const TValue& id = values[ColumnIndex(names, "mainID")];
    const TValue& parent = values[ColumnIndex(names, "ParentID")];
    for (const auto& f : Families()) {
      if (!IsOneOf(id, f.fixedIDs) && !IsOneOf(parent, f.fixedIDs)) continue;
      if (!f.list->empty()) *f.list += ",";
      *f.list += ValueToString(id);
    }
  });
  CashAccountList.clear();
  if (CashGroupIDs.empty()) return;
  // The list holds decimal ids that came from the database, never typed text.
  data.ForEachRow("SELECT * from mst_Party WHERE PartyGroupID in (" + CashGroupIDs + ")", {},
                  [](const auto& names, const auto& values) {
                    if (CashAccountList.empty()) CashAccountList = "*";
                    CashAccountList += ValueToString(values[ColumnIndex(names, "mainID")]) + "*";
                  });
}

bool InIdList(const std::string& list, int id) {
  return ("," + list + ",").find("," + std::to_string(id) + ",") != std::string::npos;
}

bool IsOutstandingGroup(int groupID) { return InIdList(OutstandingGroupIDs, groupID); }
bool IsCashGroup(int groupID) { return InIdList(CashGroupIDs, groupID); }
bool IsBankGroup(int groupID) { return InIdList(BankGroupIDs, groupID); }
bool IsGroupFamily_3_5_12_13(int groupID) { return InIdList(GroupIDs_3_5_12_13, groupID); }
bool IsGroupFamily_1_4_11(int groupID) { return InIdList(GroupIDs_1_4_11, groupID); }
bool IsGroupFamily_29(int groupID) { return InIdList(GroupIDs_29, groupID); }
bool IsGroupFamily_32_38_45(int groupID) { return InIdList(GroupIDs_32_38_45, groupID); }
bool IsGroupFamily_6(int groupID) { return InIdList(GroupIDs_6, groupID); }
bool IsGroupFamily_7(int groupID) { return InIdList(GroupIDs_7, groupID); }
bool IsGroupFamily_42(int groupID) { return InIdList(GroupIDs_42, groupID); }
bool IsGroupFamily_25_26_43(int groupID) { return InIdList(GroupIDs_25_26_43, groupID); }

bool IsCashAccount(int accountID) {
  return CashAccountList.find("*" + std::to_string(accountID) + "*") != std::string::npos;
}

void FinancialYearBounds(int fromYear, int toYear, bool isRiceMill, const std::string& fyFrom, QDate& start,
                         QDate& end) {
  int month = 4;
  if (isRiceMill && fyFrom == "OCT") month = 10;
  if (isRiceMill && fyFrom == "NOV") month = 11;
  start = QDate(fromYear, month, 1);
  end = QDate(toYear, month, 1).addDays(-1);
}

std::string ReportFolderFor(const std::string& appFolder, int fromYear, int toYear, const std::string& firmFileName,
                            const std::string& pan) {
  return appFolder + "Report/FY" + std::to_string(fromYear - 2000) + std::to_string(toYear - 2000) + "/" +
         firmFileName + "_" + pan;
}

std::string FirmFileNameOf(const std::string& firmName) {
  std::string out;
  for (char c : firmName)
    if (c != '/' && c != '\\') out += c;
  return out;
}

bool IsUnionTerritoryStateID(const std::string& stateID) {
  // The union territories without a legislature levy UTGST: Ladakh ("38") is
  // one of them; Pondicherry ("25") has its legislature and levies SGST, so
  // its firms' documents name State tax.
  for (const char* ut : {"01", "06", "07", "08", "17", "38"})
    if (stateID == ut) return true;
  return false;
}

std::string JoinedLine(const std::string& label1, const std::string& value1, const std::string& label2,
                       const std::string& value2) {
  std::string line;
  if (!value1.empty()) line = label1 + value1;
  if (!value1.empty() && !value2.empty()) line += ", ";
  if (!value2.empty()) line += label2 + value2;
  return line;
}

}  // namespace tarn
