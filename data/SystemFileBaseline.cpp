/*
 * Builds the contents of a new system file in its delivered state, version 1.001, and the
 * grey-cloth tables of the data files. CreateDeliveredSystemFile runs the delivered schema, then
 * adds the fixed groups, states and invoice types, then the first firm, year, user and setup row,
 * all in one transaction; the step chain that OpenSystemFiles runs next brings that to the newest
 * version. The schema lists and row tables are constants. The grey-cloth tables have a list of
 * their own, which can be run whole or just for the tables a file lacks.
 */
#include "data/SystemFileBaseline.h"

#include <span>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/Errors.h"
#include "platform/JetDDL.h"

namespace tarn {

namespace {

// The delivered tables, each made by its key column and then one column per
// statement, so that the column order is the delivered one and the steps append
// after it. The firm-year data tables lived in this file until the split into
// data files, so they are here with the settings tables. Delivered column types
// are kept where a later step widens or retypes them (bill numbers Text(13),
// the cheque number Text(10), the voucher amount Currency).
// mst_InvType has no key; mst_Setup's SetupID is a plain number (the row is
// found by being the only one); mst_Group, mst_State and mst_FinYear take their
// keys as given, not as autonumbers.
// The relations of trn_Sale and trn_Purc to mst_Firm and of trn_Purc to
// mst_Transport, and the index TransportID, belong to the delivered file only:
// the steps that come later drop them.
const char* const kDeliveredSchema[] = {
    // mst_Setup
    "CREATE TABLE mst_Setup (SetupID INTEGER)",
    "ALTER TABLE mst_Setup ADD COLUMN Version Number",
    "ALTER TABLE mst_Setup ADD COLUMN BackupDays INTEGER",
    "ALTER TABLE mst_Setup ADD COLUMN BackupPath Text(100)",
    "ALTER TABLE mst_Setup ADD COLUMN BackupDate Text(8)",
    "ALTER TABLE mst_Setup ADD COLUMN CustomerID Text(50)",
    // mst_Firm
    "CREATE TABLE mst_Firm (FirmID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_Firm ADD COLUMN FirmName Text(75)",
    "ALTER TABLE mst_Firm ADD COLUMN Address1 Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN Address2 Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN Address3 Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN Address4 Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN CityName Text(30)",
    "ALTER TABLE mst_Firm ADD COLUMN PinCode Text(6)",
    "ALTER TABLE mst_Firm ADD COLUMN StateID Text(2)",
    "ALTER TABLE mst_Firm ADD COLUMN PAN Text(10)",
    "ALTER TABLE mst_Firm ADD COLUMN PhoneNo Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN MobileNo Text(10)",
    "ALTER TABLE mst_Firm ADD COLUMN EmailID Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN GSTIN Text(15)",
    "ALTER TABLE mst_Firm ADD COLUMN SignBy_Name Text(75)",
    "ALTER TABLE mst_Firm ADD COLUMN SignBy_Desig Text(30)",
    "ALTER TABLE mst_Firm ADD COLUMN IsSelect INTEGER",
    "ALTER TABLE mst_Firm ADD COLUMN BillTitle Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN Terms1 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Terms2 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Terms3 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Terms4 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Terms5 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Bank1 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Bank2 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Bank3 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN Bank4 Text(80)",
    "ALTER TABLE mst_Firm ADD COLUMN IsLogo Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN LogoFile Text(50)",
    "ALTER TABLE mst_Firm ADD COLUMN IsCompo Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IseComm Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsRevCharge Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsTransport Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd1 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd2 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd3 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd4 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd5 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsAdd6 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN Add1 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Add2 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Add3 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Add4 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Add5 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Add6 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN IsLess1 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN IsLess2 Text(3)",
    "ALTER TABLE mst_Firm ADD COLUMN Less1 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN Less2 Text(20)",
    "ALTER TABLE mst_Firm ADD COLUMN IsIncludeTax Text(3)",
    // mst_FinYear
    "CREATE TABLE mst_FinYear (FinYearID INTEGER PRIMARY KEY)",
    "ALTER TABLE mst_FinYear ADD COLUMN FromYear INTEGER",
    "ALTER TABLE mst_FinYear ADD COLUMN ToYear INTEGER",
    "ALTER TABLE mst_FinYear ADD COLUMN Description Text(9)",
    // mst_User
    "CREATE TABLE mst_User (UserID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_User ADD COLUMN UserName Text(50)",
    "ALTER TABLE mst_User ADD COLUMN LoginID Text(50)",
    "ALTER TABLE mst_User ADD COLUMN LoginPass Text(50)",
    "ALTER TABLE mst_User ADD COLUMN MobileNo Text(10)",
    "ALTER TABLE mst_User ADD COLUMN EmailID Text(50)",
    "ALTER TABLE mst_User ADD COLUMN IsActive INTEGER",
    // mst_Group
    "CREATE TABLE mst_Group (mainID INTEGER PRIMARY KEY)",
    "ALTER TABLE mst_Group ADD COLUMN GroupName Text(50)",
    "ALTER TABLE mst_Group ADD COLUMN MainGroup Text(50)",
    "ALTER TABLE mst_Group ADD COLUMN Head Text(1)",
    "ALTER TABLE mst_Group ADD COLUMN Seq INTEGER",
    "ALTER TABLE mst_Group ADD COLUMN IsSelect INTEGER",
    // mst_State
    "CREATE TABLE mst_State (mainID Text(2) PRIMARY KEY)",
    "ALTER TABLE mst_State ADD COLUMN StateName Text(50)",
    "ALTER TABLE mst_State ADD COLUMN IsSelect INTEGER",
    // mst_InvType
    "CREATE TABLE mst_InvType (Type Text(1))",
    "ALTER TABLE mst_InvType ADD COLUMN Flag Text(1)",
    "ALTER TABLE mst_InvType ADD COLUMN Code Text(5)",
    "ALTER TABLE mst_InvType ADD COLUMN Name Text(50)",
    // mst_Bank
    "CREATE TABLE mst_Bank (mainID COUNTER PRIMARY KEY)",
    // mst_Book
    "CREATE TABLE mst_Book (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_Book ADD COLUMN Description Text(50)",
    "ALTER TABLE mst_Book ADD COLUMN HeadCode Text(4)",
    "ALTER TABLE mst_Book ADD COLUMN BookCode Text(5)",
    // mst_eComm
    "CREATE TABLE mst_eComm (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_eComm ADD COLUMN PartyName Text(50)",
    "ALTER TABLE mst_eComm ADD COLUMN GSTIN Text(15)",
    // mst_ExParty
    "CREATE TABLE mst_ExParty (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_ExParty ADD COLUMN PartyName Text(75)",
    "ALTER TABLE mst_ExParty ADD COLUMN Address1 Text(50)",
    "ALTER TABLE mst_ExParty ADD COLUMN Address2 Text(50)",
    "ALTER TABLE mst_ExParty ADD COLUMN Address3 Text(50)",
    "ALTER TABLE mst_ExParty ADD COLUMN Address4 Text(50)",
    "ALTER TABLE mst_ExParty ADD COLUMN CityName Text(30)",
    "ALTER TABLE mst_ExParty ADD COLUMN PinCode Text(6)",
    "ALTER TABLE mst_ExParty ADD COLUMN StateID Text(2)",
    "ALTER TABLE mst_ExParty ADD COLUMN GSTIN Text(15)",
    "ALTER TABLE mst_ExParty ADD COLUMN IsSelect INTEGER",
    // mst_ItemGroup
    "CREATE TABLE mst_ItemGroup (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_ItemGroup ADD COLUMN Description Text(50)",
    // mst_Item
    "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_Item ADD COLUMN ItemName Text(50)",
    "ALTER TABLE mst_Item ADD COLUMN ItemGroupID INTEGER",
    "ALTER TABLE mst_Item ADD COLUMN HSNCode Text(8)",
    "ALTER TABLE mst_Item ADD COLUMN GSTRate Number",
    "ALTER TABLE mst_Item ADD COLUMN SaleRate Number",
    "ALTER TABLE mst_Item ADD COLUMN PurcRate Number",
    "ALTER TABLE mst_Item ADD COLUMN SaleUnit Text(10)",
    "ALTER TABLE mst_Item ADD COLUMN PurcUnit Text(10)",
    // mst_Party
    "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_Party ADD COLUMN PartyName Text(75)",
    "ALTER TABLE mst_Party ADD COLUMN PartyGroupID INTEGER",
    "ALTER TABLE mst_Party ADD COLUMN GSTIN Text(15)",
    "ALTER TABLE mst_Party ADD COLUMN PAN Text(10)",
    "ALTER TABLE mst_Party ADD COLUMN Address1 Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN Address2 Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN Address3 Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN Address4 Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN CityName Text(30)",
    "ALTER TABLE mst_Party ADD COLUMN PinCode Text(6)",
    "ALTER TABLE mst_Party ADD COLUMN StateID Text(2)",
    "ALTER TABLE mst_Party ADD COLUMN PhoneNo Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN MobileNo Text(10)",
    "ALTER TABLE mst_Party ADD COLUMN EmailID Text(50)",
    "ALTER TABLE mst_Party ADD COLUMN GSTRate Number",
    "ALTER TABLE mst_Party ADD COLUMN IsFix INTEGER",
    "ALTER TABLE mst_Party ADD COLUMN IsSelect INTEGER",
    // mst_Transport
    "CREATE TABLE mst_Transport (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE mst_Transport ADD COLUMN TransportName Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Address1 Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Address2 Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Address3 Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Address4 Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Person Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN Mobile1 Text(10)",
    "ALTER TABLE mst_Transport ADD COLUMN Mobile2 Text(10)",
    "ALTER TABLE mst_Transport ADD COLUMN Phone Text(10)",
    "ALTER TABLE mst_Transport ADD COLUMN EmailID Text(50)",
    "ALTER TABLE mst_Transport ADD COLUMN IsSelect INTEGER",
    // trn_Sale
    "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_Sale ADD COLUMN FinYearID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN FirmID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN BookID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN DrCr Text(6)",
    "ALTER TABLE trn_Sale ADD COLUMN InvTypeID Text(5)",
    "ALTER TABLE trn_Sale ADD COLUMN BillNo INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN BillNo1 Text(13)",
    "ALTER TABLE trn_Sale ADD COLUMN BillDate DateTime",
    "ALTER TABLE trn_Sale ADD COLUMN PartyID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN Amount Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add1 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add2 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add3 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add4 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add5 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Add6 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Less1 Number",
    "ALTER TABLE trn_Sale ADD COLUMN Less2 Number",
    "ALTER TABLE trn_Sale ADD COLUMN TotalAdjust Number",
    "ALTER TABLE trn_Sale ADD COLUMN Gross Number",
    "ALTER TABLE trn_Sale ADD COLUMN CGST Number",
    "ALTER TABLE trn_Sale ADD COLUMN SGST Number",
    "ALTER TABLE trn_Sale ADD COLUMN IGST Number",
    "ALTER TABLE trn_Sale ADD COLUMN Cess Number",
    "ALTER TABLE trn_Sale ADD COLUMN Net Number",
    "ALTER TABLE trn_Sale ADD COLUMN IsRevCharge Text(3)",
    "ALTER TABLE trn_Sale ADD COLUMN ShipBillNo Text(13)",
    "ALTER TABLE trn_Sale ADD COLUMN ShipBillDate DateTime",
    "ALTER TABLE trn_Sale ADD COLUMN IseComm Text(3)",
    "ALTER TABLE trn_Sale ADD COLUMN eCommID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN TransportID INTEGER",
    "ALTER TABLE trn_Sale ADD COLUMN LRNo Text(15)",
    "ALTER TABLE trn_Sale ADD COLUMN LRDate DateTime",
    "ALTER TABLE trn_Sale ADD COLUMN Remark1 Text(100)",
    "ALTER TABLE trn_Sale ADD COLUMN Remark2 Text(100)",
    "ALTER TABLE trn_Sale ADD COLUMN Remark3 Text(100)",
    "ALTER TABLE trn_Sale ADD CONSTRAINT mst_Firmtrn_Sale FOREIGN KEY (FirmID) REFERENCES mst_Firm (FirmID)",
    // trn_SaleDetail
    "CREATE TABLE trn_SaleDetail (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_SaleDetail ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_SaleDetail ADD COLUMN ItemID INTEGER",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Quantity Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Rate Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Amount Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add1 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add2 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add3 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add4 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add5 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Add6 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Less1 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Less2 Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN TotalAdjust Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Gross Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN CGSTRt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN CGSTAmt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN SGSTRt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN SGSTAmt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN IGSTRt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN IGSTAmt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN CessRt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN CessAmt Number",
    "ALTER TABLE trn_SaleDetail ADD COLUMN Net Number",
    "ALTER TABLE trn_SaleDetail ADD CONSTRAINT FKtrn_Sale_trn_SaleDetail FOREIGN KEY (ParentID) REFERENCES trn_Sale "
    "(mainID) ON UPDATE CASCADE ON DELETE CASCADE",
    // trn_Purc
    "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_Purc ADD COLUMN FinYearID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN FirmID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN BookID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN DrCr Text(6)",
    "ALTER TABLE trn_Purc ADD COLUMN InvTypeID Text(5)",
    "ALTER TABLE trn_Purc ADD COLUMN BillNo INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN BillDate DateTime",
    "ALTER TABLE trn_Purc ADD COLUMN PartyID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN Amount Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add1 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add2 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add3 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add4 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add5 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Add6 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Less1 Number",
    "ALTER TABLE trn_Purc ADD COLUMN Less2 Number",
    "ALTER TABLE trn_Purc ADD COLUMN TotalAdjust Number",
    "ALTER TABLE trn_Purc ADD COLUMN Gross Number",
    "ALTER TABLE trn_Purc ADD COLUMN CGST Number",
    "ALTER TABLE trn_Purc ADD COLUMN SGST Number",
    "ALTER TABLE trn_Purc ADD COLUMN IGST Number",
    "ALTER TABLE trn_Purc ADD COLUMN Cess Number",
    "ALTER TABLE trn_Purc ADD COLUMN Net Number",
    "ALTER TABLE trn_Purc ADD COLUMN IsRevCharge Text(3)",
    "ALTER TABLE trn_Purc ADD COLUMN ShipBillNo Text(13)",
    "ALTER TABLE trn_Purc ADD COLUMN ShipBillDate DateTime",
    "ALTER TABLE trn_Purc ADD COLUMN IseComm Text(3)",
    "ALTER TABLE trn_Purc ADD COLUMN eCommID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN TransportID INTEGER",
    "ALTER TABLE trn_Purc ADD COLUMN LRNo Text(15)",
    "ALTER TABLE trn_Purc ADD COLUMN LRDate DateTime",
    "ALTER TABLE trn_Purc ADD COLUMN Remark1 Text(100)",
    "ALTER TABLE trn_Purc ADD COLUMN Remark2 Text(100)",
    "ALTER TABLE trn_Purc ADD COLUMN Remark3 Text(100)",
    "ALTER TABLE trn_Purc ADD COLUMN BillNo1 Text(13)",
    "ALTER TABLE trn_Purc ADD CONSTRAINT mst_Firmtrn_Purc FOREIGN KEY (FirmID) REFERENCES mst_Firm (FirmID)",
    "ALTER TABLE trn_Purc ADD CONSTRAINT mst_Transporttrn_Purc FOREIGN KEY (TransportID) REFERENCES mst_Transport "
    "(mainID)",
    "CREATE INDEX TransportID ON trn_Purc (TransportID)",
    // trn_PurcDetail
    "CREATE TABLE trn_PurcDetail (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_PurcDetail ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_PurcDetail ADD COLUMN ItemID INTEGER",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Quantity Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Rate Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Amount Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add1 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add2 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add3 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add4 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add5 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Add6 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Less1 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Less2 Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN TotalAdjust Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Gross Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN CGSTRt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN CGSTAmt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN SGSTRt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN SGSTAmt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN IGSTRt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN IGSTAmt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN CessRt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN CessAmt Number",
    "ALTER TABLE trn_PurcDetail ADD COLUMN Net Number",
    "ALTER TABLE trn_PurcDetail ADD CONSTRAINT FKtrn_Purc_trn_PurcDetail FOREIGN KEY (ParentID) REFERENCES trn_Purc "
    "(mainID) ON UPDATE CASCADE ON DELETE CASCADE",
    // trn_PayRec
    "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_PayRec ADD COLUMN FirmID INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN FinYearID INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN Tag Text(1)",
    "ALTER TABLE trn_PayRec ADD COLUMN SrNo INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN SrNo1 Text(10)",
    "ALTER TABLE trn_PayRec ADD COLUMN PayDate DateTime",
    "ALTER TABLE trn_PayRec ADD COLUMN BankCashID INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN PartyID INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN Amount Currency",
    "ALTER TABLE trn_PayRec ADD COLUMN ChqNo Text(10)",
    "ALTER TABLE trn_PayRec ADD COLUMN ChqDate DateTime",
    "ALTER TABLE trn_PayRec ADD COLUMN Remark1 Text(100)",
    "ALTER TABLE trn_PayRec ADD COLUMN Remark2 Text(100)",
    "ALTER TABLE trn_PayRec ADD COLUMN Remark3 Text(100)",
    "ALTER TABLE trn_PayRec ADD COLUMN ExPartyID INTEGER",
    "ALTER TABLE trn_PayRec ADD COLUMN CGSTRt Number",
    "ALTER TABLE trn_PayRec ADD COLUMN SGSTRt Number",
    "ALTER TABLE trn_PayRec ADD COLUMN IGSTRt Number",
    "ALTER TABLE trn_PayRec ADD COLUMN CGSTAmt Number",
    "ALTER TABLE trn_PayRec ADD COLUMN SGSTAmt Number",
    "ALTER TABLE trn_PayRec ADD COLUMN IGSTAmt Number",
};

// The grey-cloth challan tables of the textile registers come only with the
// empty data file: no step makes them, and the system file never held them.
const char* const kGreyClothSchema[] = {
    // trn_GI
    "CREATE TABLE trn_GI (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GI ADD COLUMN FirmID INTEGER",
    "ALTER TABLE trn_GI ADD COLUMN FinYearID INTEGER",
    "ALTER TABLE trn_GI ADD COLUMN PartyID INTEGER",
    "ALTER TABLE trn_GI ADD COLUMN CNo Text(16)",
    "ALTER TABLE trn_GI ADD COLUMN CDate DateTime",
    "ALTER TABLE trn_GI ADD COLUMN BrokerID INTEGER",
    "ALTER TABLE trn_GI ADD COLUMN Taka INTEGER",
    "ALTER TABLE trn_GI ADD COLUMN Meter Number",
    "ALTER TABLE trn_GI ADD COLUMN Remark1 Text(100)",
    "ALTER TABLE trn_GI ADD COLUMN Remark2 Text(100)",
    "ALTER TABLE trn_GI ADD COLUMN Remark3 Text(100)",
    // trn_GIDtl
    "CREATE TABLE trn_GIDtl (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GIDtl ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_GIDtl ADD COLUMN SrNo INTEGER",
    "ALTER TABLE trn_GIDtl ADD COLUMN ItemID INTEGER",
    "ALTER TABLE trn_GIDtl ADD COLUMN LotNo Text(10)",
    "ALTER TABLE trn_GIDtl ADD COLUMN Marka Text(10)",
    "ALTER TABLE trn_GIDtl ADD COLUMN Taka INTEGER",
    "ALTER TABLE trn_GIDtl ADD COLUMN Meter Number",
    "ALTER TABLE trn_GIDtl ADD COLUMN IsDetail Text(3)",
    "ALTER TABLE trn_GIDtl ADD COLUMN IsOver INTEGER",
    "ALTER TABLE trn_GIDtl ADD CONSTRAINT FKtrn_GI_trn_GIDtl FOREIGN KEY (ParentID) REFERENCES trn_GI (mainID) ON "
    "UPDATE CASCADE ON DELETE CASCADE",
    // trn_GITkd
    "CREATE TABLE trn_GITkd (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GITkd ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_GITkd ADD COLUMN SrNo INTEGER",
    "ALTER TABLE trn_GITkd ADD COLUMN Meter Number",
    "ALTER TABLE trn_GITkd ADD CONSTRAINT FKtrn_GI_trn_GITkd FOREIGN KEY (ParentID) REFERENCES trn_GI (mainID) ON "
    "UPDATE CASCADE ON DELETE CASCADE",
    // trn_GR
    "CREATE TABLE trn_GR (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GR ADD COLUMN FirmID INTEGER",
    "ALTER TABLE trn_GR ADD COLUMN FinYearID INTEGER",
    "ALTER TABLE trn_GR ADD COLUMN PartyID INTEGER",
    "ALTER TABLE trn_GR ADD COLUMN CNo1 INTEGER",
    "ALTER TABLE trn_GR ADD COLUMN CNo Text(16)",
    "ALTER TABLE trn_GR ADD COLUMN CDate DateTime",
    "ALTER TABLE trn_GR ADD COLUMN Taka INTEGER",
    "ALTER TABLE trn_GR ADD COLUMN Meter Number",
    "ALTER TABLE trn_GR ADD COLUMN Remark1 Text(100)",
    "ALTER TABLE trn_GR ADD COLUMN Remark2 Text(100)",
    "ALTER TABLE trn_GR ADD COLUMN Remark3 Text(100)",
    // trn_GRDtl
    "CREATE TABLE trn_GRDtl (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GRDtl ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN SrNo INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN LinkID INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN ItemID INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN LotNo Text(10)",
    "ALTER TABLE trn_GRDtl ADD COLUMN Marka Text(10)",
    "ALTER TABLE trn_GRDtl ADD COLUMN IsDetail Text(3)",
    "ALTER TABLE trn_GRDtl ADD COLUMN GTaka INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN GMeter Number",
    "ALTER TABLE trn_GRDtl ADD COLUMN Taka INTEGER",
    "ALTER TABLE trn_GRDtl ADD COLUMN Meter Number",
    "ALTER TABLE trn_GRDtl ADD CONSTRAINT FKtrn_GR_trn_GRDtl FOREIGN KEY (ParentID) REFERENCES trn_GR (mainID) ON "
    "UPDATE CASCADE ON DELETE CASCADE",
    // trn_GRTkd
    "CREATE TABLE trn_GRTkd (mainID COUNTER PRIMARY KEY)",
    "ALTER TABLE trn_GRTkd ADD COLUMN ParentID INTEGER",
    "ALTER TABLE trn_GRTkd ADD COLUMN SrNo INTEGER",
    "ALTER TABLE trn_GRTkd ADD COLUMN GMeter Number",
    "ALTER TABLE trn_GRTkd ADD COLUMN Meter Number",
    "ALTER TABLE trn_GRTkd ADD CONSTRAINT FKtrn_GR_trn_GRTkd FOREIGN KEY (ParentID) REFERENCES trn_GR (mainID) ON "
    "UPDATE CASCADE ON DELETE CASCADE",
};

// One row of mst_Group as delivered. mainGroup is a caption and not a key: group 5, Jobwork
// Income, names Income, which is no group's own name, while group 1 names itself. The head cannot
// be worked out from it either, since groups 3 and 5 both stand under Income, one with head P and
// the other with T, and so each row carries its own. The pointers are to string literals, so the
// rows own nothing and stay valid for the whole run.
struct TGroupRow {
  int id;
  const char* name;
  const char* mainGroup;
  const char* head;  // "T" trading, "S" share, "P" profit and loss, "B" balance sheet
};

// The fixed account groups 1 to 45. Their ids are tested by code everywhere;
// 46 to 48 are inserted by steps and so are not delivered. The steps set the
// side, order and activity of the classified groups and rename 7, 12 and 13.
const TGroupRow kGroups[] = {
    {1, "Expenses (Direct)", "Expenses (Direct)", "T"},
    {2, "Branch / Divisions", "Branch / Divisions", "B"},
    {3, "Income (Indirect)", "Income", "P"},
    {4, "Manufacturing Expenses", "Expenses (Direct)", "T"},
    {5, "Jobwork Income", "Income", "T"},
    {6, "Purchase Accounts", "Purchase Accounts", "T"},
    {7, "Sales Accounts", "Sales Accounts", "T"},
    {8, "Share Purchase", "Share Purchase", "S"},
    {9, "Share Sales", "Share Sales", "S"},
    {10, "Stock Transfer", "Stock Transfer", "B"},
    {11, "Expenses (Indirect)", "Expenses (Indirect)", "P"},
    {12, "Income (Direct)", "Income", "P"},
    {13, "Income (Trade Discount)", "Income", "P"},
    {14, "Expenses (Indirect) (GST)", "Expenses (Indirect)", "P"},
    {15, "Expenses (Direct) (GST)", "Expenses (Direct)", "T"},
    {16, "Reserves (Old)", "Reserves (Old)", "B"},
    {17, "Daily Trading Profit Loss", "Daily Trading Profit Loss", "P"},
    {18, "Bank Accounts", "Current Assets", "B"},
    {19, "Bank OCC A/c", "Loans (Liability)", "B"},
    {20, "Capital Account", "Capital Account", "B"},
    {21, "Electronic Cash Ledger", "Current Assets", "B"},
    {22, "Cash-in-hand", "Current Assets", "B"},
    {23, "Deposits (Asset)", "Current Assets", "B"},
    {24, "Unsecured Loans", "Loans (Liability)", "B"},
    {25, "Debtors (Wholesale)", "Current Assets", "B"},
    {26, "Debtors (Retail)", "Current Assets", "B"},
    {27, "Loans & Advances (Asset)", "Current Assets", "B"},
    {28, "Duties & Taxes", "Current Liabilities", "B"},
    {29, "Fixed Assets", "Fixed Assets", "B"},
    {30, "Investments", "Investments", "B"},
    {31, "Current Assets", "Current Assets", "B"},
    {32, "Provisions", "Current Liabilities", "B"},
    {33, "Misc. Expenses (Asset)", "Misc. Expenses (Asset)", "B"},
    {34, "Opening Difference", "Opening Difference", "B"},
    {35, "Profit & Loss A/c", "Profit & Loss A/c", "B"},
    {36, "Current Liabilities", "Current Liabilities", "B"},
    {37, "Reserves & Surplus", "Capital Account", "B"},
    {38, "Secured Loans", "Loans (Liability)", "B"},
    {39, "F & O Profit Loss", "F & O Profit Loss", "P"},
    {40, "Share (Investment)", "Investments", "S"},
    {41, "Stock-in-hand", "Current Assets", "B"},
    {42, "Sundry Creditors", "Current Liabilities", "B"},
    {43, "Sundry Debtors", "Current Assets", "B"},
    {44, "Suspense Account", "Suspense Account", "B"},
    {45, "Loans (Liability)", "Loans (Liability)", "B"},
};

// The states by their position in the program's state list (the key every
// StateID holds), not by GST code. Position 36 is delivered as Telangana, so the
// step that renames the old placeholder row finds nothing to do; 97 is inserted
// by a data-file step.
const char* const kStates[] = {
    "ANDAMAN & NICOBAR ISLANDS",
    "ANDHRA PRADESH",
    "ARUNACHAL PRADESH",
    "ASSAM",
    "BIHAR",
    "CHANDIGARH",
    "DADRA & NAGAR HAVELI",
    "DAMAN & DIU",
    "DELHI",
    "GOA",
    "GUJARAT",
    "HARYANA",
    "HIMACHAL PRADESH",
    "JAMMU & KASHMIR",
    "KARNATAKA",
    "KERALA",
    "LAKHSWADEEP",
    "MADHYA PRADESH",
    "MAHARASHTRA",
    "MANIPUR",
    "MEGHALAYA",
    "MIZORAM",
    "NAGALAND",
    "ORISSA",
    "PONDICHERRY",
    "PUNJAB",
    "RAJASTHAN",
    "SIKKIM",
    "TAMILNADU",
    "TRIPURA",
    "UTTAR PRADESH",
    "WEST BENGAL",
    "CHHATISHGARH",
    "UTTARANCHAL",
    "JHARKHAND",
    "TELANGANA",
};

// One row of mst_InvType as delivered. A code does not identify a row by itself: GST, IGST and
// NGST each occur once with type S and once with type P, so a lookup needs the type as well. The
// flag is O on every row but the Bill of Supply, which has C. The columns are declared for one
// character of type and flag, five of code and fifty of name.
struct TInvTypeRow {
  const char* type;
  const char* flag;
  const char* code;
  const char* name;
};

// The delivered invoice types. The steps add the others, rename the purchase
// types and delete what the file once held for purchases under ZERO, EXP and
// SEZ; a table without a key would hold a second copy of any row shipped here
// that a step inserts again.
const TInvTypeRow kInvTypes[] = {
    {"S", "O", "GST", "GST Tax Invoice"},
    {"S", "O", "IGST", "IGST Tax Invoice"},
    {"S", "O", "EXP", "Export (Without Tax Payment)"},
    {"S", "O", "ZERO", "Zero Rated Supply"},
    {"S", "O", "NGST", "Non-GST Supply"},
    {"S", "C", "BOS", "Bill of Supply"},
    {"P", "O", "GST", "GST Purchase"},
    {"P", "O", "IGST", "IGST Purchase"},
    {"P", "O", "EXE", "Exempted Purchase"},
    {"P", "O", "NGST", "Non-GST Purchase"},
    {"P", "O", "COM", "Composition Purchase"},
};

// The financial year (1 April to 31 March) that holds the day; it is numbered
// by its starting calendar year.
int StartYearOf(const QDate& day) { return day.month() >= 4 ? day.year() : day.year() - 1; }

// Fills the three tables whose rows are the same on each installation, with the keys of groups and
// states taken from the constants above. It expects the tables to be empty: a second run would
// meet id 1 already in mst_Group and break its primary key. The values are bound as parameters, so
// names such as F & O Profit Loss or Bank OCC A/c need no quoting.
void InsertFixedRows(TConnection& conn) {
  for (const TGroupRow& g : kGroups) {
    // Seq and IsSelect start at 0 for each group; the steps set the order of the classified ones.
    // The int id is widened to long long, the integer type the tests read back from a query, and
    // the names are made std::string so that the value holds text.
    conn.Execute(
        "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect) "
        "VALUES (:id, :name, :main, :head, 0, 0)",
        {{":id", TValue{static_cast<long long>(g.id)}},
         {":name", TValue{std::string(g.name)}},
         {":main", TValue{std::string(g.mainGroup)}},
         {":head", TValue{std::string(g.head)}}});
  }
  // Counts from 1, not 0, because the key of a state is its place in the list. Putting a name in
  // the middle of kStates would shift the key of each state after it, and a StateID already stored
  // for a firm or a party would then point at another state. Only at its end can the list grow
  // without that.
  long long position = 0;
  for (const char* state : kStates) {
    ++position;
    // The key is text of two characters, as mst_State.mainID and the StateID columns are Text(2).
    // Position 7 gives "07" and position 11 gives "11"; without the leading zero, "7" would not
    // equal a stored "07", and as text it would sort after "36". The sum compiles because its
    // right side is a std::string; the choice on the left is only a const char*.
    std::string key = (position < 10 ? "0" : "") + std::to_string(position);
    conn.Execute("INSERT INTO mst_State (mainID, StateName, IsSelect) VALUES (:id, :name, 0)",
                 {{":id", TValue{key}}, {":name", TValue{std::string(state)}}});
  }
  // mst_InvType has neither a key nor a counter, so nothing in the table itself stops a row from
  // going in twice; the rows are single only because this runs once on a new file. The test
  // expects at least these 11 in the template file.
  for (const TInvTypeRow& t : kInvTypes) {
    conn.Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES (:type, :flag, :code, :name)",
                 {{":type", TValue{std::string(t.type)}},
                  {":flag", TValue{std::string(t.flag)}},
                  {":code", TValue{std::string(t.code)}},
                  {":name", TValue{std::string(t.name)}}});
  }
}

// The first firm, year, user and setup row, so that the first start reaches the
// firm selection and runs every step.
void InsertInstallationRows(TConnection& conn, const QDate& firstStart) {
  // FirmID is left out so that the counter gives it, which is 1 in a new table; the data file of
  // the first firm is then named 1.mdf. State 11 is GUJARAT in kStates and is written as text,
  // like the key it refers to. The one parameter :no fills eight columns, IsAdd1 to IsAdd6 with
  // IsLess1 and IsLess2, so that each of these switches holds a definite No. Columns not named
  // here, such as IsLogo and IsCompo, are left null.
  conn.Execute(
      "INSERT INTO mst_Firm (FirmName, StateID, IsSelect, IsAdd1, IsAdd2, IsAdd3, IsAdd4, IsAdd5, IsAdd6, "
      "IsLess1, IsLess2) VALUES (:name, :state, 0, :no, :no, :no, :no, :no, :no, :no, :no)",
      {{":name", TValue{std::string("My Firm")}},
       {":state", TValue{std::string("11")}},
       {":no", TValue{std::string("No")}}});

  // For a first start on 1 May 2024 this is 2024, and on 31 March 2024 it would be 2023, as that
  // day still belongs to the year begun in April 2023. The result depends on the given day alone
  // and not on the clock, so the tests can ask for a fixed year.
  long long from = StartYearOf(firstStart);
  // The starting year serves as the key as well as FromYear, so a second row for the same year
  // would break the primary key. With 2024 the row is 2024, 2024, 2025 and the text 2024-2025,
  // whose nine characters just fill the Text(9) of Description. The same number names the year's
  // folder under DATA once the file is split.
  conn.Execute("INSERT INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:id, :from, :to, :text)",
               {{":id", TValue{from}},
                {":from", TValue{from}},
                {":to", TValue{from + 1}},
                {":text", TValue{std::to_string(from) + "-" + std::to_string(from + 1)}}});

  conn.Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES (:name, :login, :pass, 1)",
               {{":name", TValue{std::string("ADMIN")}},
                {":login", TValue{std::string("ADMIN")}},
                {":pass", TValue{std::string()}}});

  // This number decides where the step chain starts. The test of a fresh installation sees it as
  // the chain's first version, 1.001, before the steps take the file to 4.052. A higher number
  // here would make the chain pass over steps whose changes the delivered schema does not contain.
  // Nothing in the table would refuse a second row, as SetupID is a plain number, so this must not
  // run twice on one file.
  conn.Execute("INSERT INTO mst_Setup (SetupID, Version) VALUES (1, :version)", {{":version", TValue{1.001}}});
}

// The statements in order, each table made whole at once.
void RunSchema(TConnection& conn, std::span<const char* const> statements) {
  // The lists are in Jet's dialect, with types such as COUNTER, Text(13) and Currency, while the
  // file is an SQLite one, so each statement goes through ExecuteJetDDL and not straight to
  // Execute. JoinColumnAdds first gathers a table's column statements, which saves altering
  // mst_Firm dozens of times. The order of the lists matters because foreign keys refer to tables
  // made earlier: trn_SaleDetail needs trn_Sale, and trn_Purc needs both mst_Firm and
  // mst_Transport.
  for (const std::string& statement : JoinColumnAdds({statements.begin(), statements.end()}))
    ExecuteJetDDL(conn, statement);
}

}  // namespace

// Fills an empty file with the delivered tables and rows. The date is used for nothing but the
// first financial year. It is checked before the transaction starts, so a bad one leaves the file
// untouched: an invalid QDate has year 0 and month 0, from which StartYearOf would make the year
// -1. The connection stays the caller's, and OpenSystemFiles runs the step chain on it straight
// after.
void CreateDeliveredSystemFile(TConnection& conn, const QDate& firstStart) {
  // The caller always gives today's date: an invalid one is the program's own fault.
  if (!firstStart.isValid())
    throw EDatabaseError("Cannot create the system file: the day of the first start is not a date");
  // Tables and rows go in as one transaction, so that the file does not end up with only some of
  // its tables, or with tables and no version for the chain to start from.
  conn.InTransaction([&] {
    // The tables have to come before the rows. The schema also makes trn_Sale, trn_Purc and
    // trn_PayRec, though no row is put in them here: the chain still has to work on them up to the
    // split, after which the system file no longer has trn_Sale.
    RunSchema(conn, kDeliveredSchema);
    InsertFixedRows(conn);
    // The firm's state 11 refers to a row InsertFixedRows has just added. No foreign key ties the
    // two, so a state number that kStates does not yield would go in unnoticed.
    InsertInstallationRows(conn, firstStart);
  });
}

// Gives a view of the constant list and not a copy: it stays valid for the whole run, and the
// caller has nothing to free. The statements come out as written, one column at a time and in
// Jet's dialect, so a caller that wants to execute them has to send them through ExecuteJetDDL as
// RunSchema does.
std::span<const char* const> DeliveredSchemaStatements() { return kDeliveredSchema; }
// The same kind of view on the grey-cloth list. The two lists are kept apart so that a system file
// made from the first does not get trn_GI, trn_GR or their line tables.
std::span<const char* const> GreyClothSchemaStatements() { return kGreyClothSchema; }

// Makes all six grey-cloth tables in a file that has none of them, and adds no rows. The
// statements are plain CREATE TABLE, which SQL refuses for a table that is there already;
// CreateMissingGreyClothTables is the one for a file that may hold some.
void CreateGreyClothTables(TConnection& conn) {
  conn.InTransaction([&] {
    // In the list trn_GI comes before trn_GIDtl and trn_GITkd, and trn_GR before trn_GRDtl and
    // trn_GRTkd, since the foreign keys of the line tables name them. Those keys are declared to
    // cascade, so where they are enforced, deleting a challan deletes its lines too.
    RunSchema(conn, kGreyClothSchema);
  });
}

// Brings a file up to the full set of grey-cloth tables without touching the ones it has. It picks
// the statements of the absent tables into a list and hands that to RunSchema, so a second call
// finds nothing left to add. Whether a table is there is judged by its name alone: its columns are
// not compared with the list, and one with fewer columns stays as it is.
void CreateMissingGreyClothTables(TConnection& conn) {
  conn.InTransaction([&] {
    // Each table's statements follow its CREATE TABLE: a table that is there is passed over whole.
    bool skip = false;
    // The trailing space is part of the prefix, so its 13 characters end exactly where the table's
    // name begins.
    const std::string create = "CREATE TABLE ";
    // Holds pointers to the literals in kGreyClothSchema and no copies of them, so it stays good
    // after each s below is gone.
    std::vector<const char*> missing;
    // Each turn settles two things: whether the statement opens a new table, which sets skip anew,
    // and whether it is kept. As the list opens with a CREATE TABLE, skip has been set from the
    // file before any other kind of statement is reached. Nothing is made in this loop, so each
    // answer of TableExists is about the tables as they were before the call.
    for (const char* statement : kGreyClothSchema) {
      const std::string s = statement;
      // rfind from position 0 can match nowhere but at the start, so this asks whether the
      // statement begins with the prefix. The name runs from there to the next space: in "CREATE
      // TABLE trn_GI (mainID" it starts at 13 and the space is at 19, which gives 6 characters,
      // trn_GI. ALTER TABLE statements fail the test and leave skip as the last CREATE TABLE set
      // it. The list must keep a space between name and bracket, or the name would take in the
      // bracket and the first column.
      if (s.rfind(create, 0) == 0) skip = conn.TableExists(s.substr(create.size(), s.find(' ', create.size()) - create.size()));
      // With trn_GI there and trn_GIDtl not, the statements of trn_GI are dropped and those of
      // trn_GIDtl kept, its foreign key included; that key then refers to the trn_GI the file
      // already had.
      if (!skip) missing.push_back(statement);
    }
    // The kept statements are still in list order, so a missing trn_GR is made before the line
    // tables that refer to it. If all six tables are there, the list is empty and RunSchema is
    // given nothing to run.
    RunSchema(conn, missing);
  });
}

}  // namespace tarn
