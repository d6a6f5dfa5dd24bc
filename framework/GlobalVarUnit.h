#pragma once
// The state of the running program: program folder and settings files, the
// logged-in user, the open firm and year with the firm's header lines and
// options, the firm's standard accounts, the tax mode and the account-group
// families. The shell writes them; every other unit only reads them.
#include <QDate>

#include <array>
#include <string>

namespace tarn {

// Program, user and mode.
extern std::string AppFolder;  // with a trailing separator
extern std::string LastIniPath;
extern std::string UserIniPath;
extern std::string VersionText;
extern std::string CurrentCustomerID;
extern int CurrentUserID;
extern bool IsSuperUser;
extern bool IsAdminUser;
extern std::string CurrentUserName;
extern std::string CurrentSkinName;
extern std::string TaxMode;  // "GST", "VAT" or "NONE"
extern std::string CurrentDataFile;

// Open firm and year.
extern int CurrentFirmID;
extern int CurrentFinYearID;
extern int CurrentFromYear, CurrentToYear;
extern QDate FinYearStart, FinYearEnd;
extern std::string CurrentFirmName;
extern std::string FirmFileName;
extern std::string FirmPAN, FirmGSTIN;
extern std::string FirmStateID;
extern bool IsUTState;
extern std::string FirmAddressLine1, FirmAddressLine2, FirmCityLine, FirmPhoneLine, FirmPANLine;
extern std::string FirmLogoPath, FirmSignPath;
extern bool FirmHasLogo, FirmHasSign;
extern bool IsCessFirm, IsCompositionFirm;
extern double CompositionRate;
extern std::string FirmFYFrom;
extern std::string ReportFolder;

// Firm options.
extern std::string ReturnCategory;
extern bool HideAccountBalance, IsTCSRequired, IsTCSBillWise, IsTDSRequired, IsAgentRequired, IsAutoRemarkHelp,
    IsVatOnNonGST, IsShareModule, IsBillToBill, IsChallanModule, IsCustomListView, IsSubStockOn,
    IsPurchaseReturnReduced, IsRiceMill, IsPlywood, ComRateFillPending;
extern std::string StockMethod, ItemWiseAcEffect, FirmBusCategory, FreezeFrom, FreezeTo;

// The firm's standard accounts, found by their exact names at firm opening.
extern int CGSTInputAccountID, CGSTOutputAccountID, SGSTInputAccountID, SGSTOutputAccountID, IGSTInputAccountID,
    IGSTOutputAccountID, CessInputAccountID, CessOutputAccountID, CGSTPayableAccountID, SGSTPayableAccountID,
    IGSTPayableAccountID, GSTInterestAccountID, GSTPenaltyAccountID, URDPurchaseAccountID, SalesAccountID,
    SalesReturnAccountID, PurchaseAccountID, PurchaseReturnAccountID, JobworkIncomeAccountID, ServiceIncomeAccountID,
    GTAAccountID, CashAccountID, VATInputAccountID, VATOutputAccountID, AddlVATInputAccountID, AddlVATOutputAccountID,
    CSTPayableAccountID, CashLedgerIGSTAccountID, CashLedgerCGSTAccountID, CashLedgerSGSTAccountID,
    CashLedgerCessAccountID, GSTAdvanceTaxAccountID, TDSPayableAccountID, TCSPayableAccountID, TCSReceivableAccountID,
    CustomDutyAccountID, ProfitLossAccountID, InterestExpensesAccountID, RemunerationAccountID,
    DepreciationExpensesAccountID, LongTermCapitalGainAccountID, ShortTermCapitalGainAccountID, ShareSalesAccountID,
    SharePurchaseAccountID, FOProfitLossAccountID, DailyTradingPLAccountID, SuspenseAccountID;

struct TDefaultAccount {
  int* id;
  const char* name;  // the account's PartyName, exactly as the firm's default accounts spell it
};
constexpr size_t kDefaultAccountCount = 47;
// Every standard account with its name, in a fixed order.
const std::array<TDefaultAccount, kDefaultAccountCount>& DefaultAccountIDs();
void ResetDefaultAccountIDs();

// Account-group families: mainIDs separated by commas, no blanks.
extern std::string OutstandingGroupIDs, CashGroupIDs, GroupIDs_3_5_12_13, GroupIDs_1_4_11, BankGroupIDs, GroupIDs_29,
    GroupIDs_32_38_45, GroupIDs_6, GroupIDs_7, GroupIDs_42, GroupIDs_25_26_43;
// "*12*15*": the cash accounts, each followed by a star, the whole after one star.
extern std::string CashAccountList;

// Rebuilds the families and the cash accounts from the open firm-year data file.
void BuildGroupFamilies();

bool IsOutstandingGroup(int groupID);
bool IsCashGroup(int groupID);
bool IsBankGroup(int groupID);
bool IsGroupFamily_3_5_12_13(int groupID);
bool IsGroupFamily_1_4_11(int groupID);
bool IsGroupFamily_29(int groupID);
bool IsGroupFamily_32_38_45(int groupID);
bool IsGroupFamily_6(int groupID);
bool IsGroupFamily_7(int groupID);
bool IsGroupFamily_42(int groupID);
bool IsGroupFamily_25_26_43(int groupID);
bool IsCashAccount(int accountID);
// The membership rule behind the family tests: ",id," within ",list,".
bool InIdList(const std::string& list, int id);

// The year's first and last day: 1 April to 31 March, or for a rice mill whose
// year starts in October ("OCT") or November ("NOV") from that month on.
void FinancialYearBounds(int fromYear, int toYear, bool isRiceMill, const std::string& fyFrom, QDate& start,
                         QDate& end);
// "Report/FY2122/<firm file name>_<PAN>" under the program folder (not made here).
std::string ReportFolderFor(const std::string& appFolder, int fromYear, int toYear, const std::string& firmFileName,
                            const std::string& pan);
// The firm's name as a file name: without "/" and "\".
std::string FirmFileNameOf(const std::string& firmName);
// Union territories show UTGST in place of SGST.
bool IsUnionTerritoryStateID(const std::string& stateID);
// "Phone No.: 1, Mobile No.: 2" with either part left out when empty.
std::string JoinedLine(const std::string& label1, const std::string& value1, const std::string& label2,
                       const std::string& value2);

}  // namespace tarn
