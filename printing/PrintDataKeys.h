#pragma once
// The keys of the print-data file, spelled as the report printer's templates
// and the users' layouts ask for them. The reader matches keys without case;
// writers still write them exactly so. Keys that come in numbered runs
// (fAdd1 … fAdd5, Ex1, Ex2, …) are built by the functions of their section.
#include <array>
#include <string>

namespace tarn::key {

#define TARN_KEY(name) inline constexpr const char* name = #name
#define TARN_NTH(name) \
  inline std::string name(int k) { return #name + std::to_string(k); }

TARN_KEY(SrNo);  // in every numbered section: blank or missing ends the family

// Tax rates and amounts, of a document and of a line.
namespace taxkeys {
TARN_KEY(CGSTRt);
TARN_KEY(CGSTAmt);
TARN_KEY(SGSTRt);
TARN_KEY(SGSTAmt);
TARN_KEY(IGSTRt);
TARN_KEY(IGSTAmt);
}  // namespace taxkeys

// [Header]: options of the whole run.
namespace header {
TARN_KEY(Output);      // "PDF", "PDF1", "Word", "Excel"; no line for the screen
TARN_KEY(Top);         // top margin in mm of the first page, or empty
TARN_KEY(CustomFile);  // the user layout of the CUSTOM identifiers
}  // namespace header

// [MASTER-<m>]: one document, or one printed copy of it.
namespace master {
using key::SrNo;
TARN_KEY(Format);  // tax layout "1", "2", "3"
TARN_KEY(ReportID);
TARN_KEY(Invoice);  // the printed title
TARN_KEY(Title);    // the firm's bill title line
TARN_KEY(Original);
TARN_KEY(Duplicate);
TARN_NTH(Copy);  // Copy1 … Copy4
TARN_KEY(Copies);
TARN_KEY(FirmName);
TARN_NTH(fAdd);  // fAdd1 … fAdd5
TARN_KEY(fGSTIN);
TARN_KEY(fState);
TARN_KEY(fTIN);
TARN_KEY(Party);
TARN_NTH(Add);  // Add1 … Add5
TARN_KEY(State);
TARN_KEY(GSTIN);
TARN_KEY(TIN);
TARN_NTH(dAdd);  // dAdd1 … dAdd4
TARN_KEY(dGSTIN);
TARN_KEY(dState);
TARN_KEY(InvNo);
TARN_KEY(InvDate);
TARN_KEY(Transporter);
TARN_KEY(LRNo);
TARN_KEY(LRDate);
TARN_KEY(VehicleNo);
TARN_KEY(ShipBillNo);
TARN_KEY(ShipBillDate);
TARN_KEY(eCommParty);
TARN_KEY(eCommGSTN);
TARN_KEY(Agent);
TARN_NTH(Ex);     // extra heading lines from 1 without gaps
TARN_NTH(ExCol);  // captions of the extra line columns from 1 without gaps
TARN_KEY(IsRevCharge);
TARN_KEY(TotQty);
TARN_KEY(TotPcs);
TARN_KEY(TotAmt1);
TARN_KEY(TotAdj);
TARN_KEY(TotAmt2);
TARN_KEY(TotCGST);
TARN_KEY(TotSGST);
TARN_KEY(TotIGST);
TARN_KEY(TotAmt);
using namespace taxkeys;  // CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, IGSTRt, IGSTAmt
TARN_KEY(CGSTTitle);
TARN_KEY(SGSTTitle);
TARN_KEY(IGSTTitle);
TARN_KEY(NetAmt);
TARN_KEY(InWords);
TARN_KEY(InWordsTax);
TARN_KEY(SumHead1);
TARN_KEY(SumHead2);
TARN_NTH(Terms);  // Terms1 … Terms5
TARN_NTH(Bank);   // Bank1 … Bank3
TARN_KEY(BankName);
TARN_KEY(BankBranch);
TARN_KEY(BankAc);
TARN_KEY(BankIFSC);
TARN_KEY(DueDays);
TARN_NTH(Remark);  // Remark1 … Remark3
TARN_KEY(ForName);
TARN_KEY(Person);
TARN_KEY(Desig);
TARN_KEY(Footer);
TARN_KEY(SoftwareBy);
TARN_KEY(Header);
TARN_KEY(IsUT);
TARN_KEY(LogoPrint);
TARN_KEY(LogoFile);
TARN_KEY(SignPrint);
TARN_KEY(SignFile);
TARN_KEY(Heading);
TARN_KEY(Reason);
TARN_KEY(RefNo);
TARN_KEY(RefDate);
TARN_KEY(Subject1);
TARN_KEY(Subject2);
TARN_KEY(PageNo);
TARN_KEY(TotalTaka);
TARN_KEY(TotalMeter);
TARN_KEY(ItemName);
TARN_KEY(Broker);
// Extra fields of challans: ExCol<k>a the caption, ExCol<k>b the value.
inline std::string ExColCaption(int k) { return "ExCol" + std::to_string(k) + "a"; }
inline std::string ExColValue(int k) { return "ExCol" + std::to_string(k) + "b"; }
TARN_KEY(OS);
}  // namespace master

// [DETAIL-<m>-<d>]: one printed line of document m.
namespace detail {
using key::SrNo;
TARN_KEY(SrNo1);  // printed serial of an item line (and the first taka entry's serial)
TARN_KEY(ItemName);
TARN_KEY(ItemName1);
TARN_KEY(HSN);
TARN_KEY(Unit);
TARN_KEY(Qty);
TARN_KEY(Pcs);
TARN_KEY(Pkg);
TARN_KEY(Bags);
TARN_KEY(PSFoot);
TARN_KEY(TFoot);
TARN_KEY(Rate);
TARN_KEY(xRate);
TARN_KEY(GSTRate);
TARN_KEY(Amt);
TARN_NTH(ExCol);  // ExCol1 … ExCol3
TARN_KEY(MRP);
TARN_KEY(RatePer);
TARN_NTH(AddAmt);
TARN_NTH(AddPer);
TARN_NTH(LessAmt);
TARN_NTH(LessPer);
TARN_KEY(Adj);
TARN_KEY(Gross);
using namespace taxkeys;  // CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, IGSTRt, IGSTAmt
TARN_KEY(CGST);
TARN_KEY(SGST);
TARN_KEY(IGST);
TARN_KEY(Net);
TARN_NTH(Taka);   // Taka1 … Taka5
TARN_NTH(Meter);  // Meter1 … Meter5
// The two entries of a taka sheet or jari row: SrNo<k>, LotNo<k>, BoxNo<k>,
// Cheese<k>, Weight<k> with k 1 or 2.
inline std::string SrNoOf(int k) { return "SrNo" + std::to_string(k); }
TARN_NTH(LotNo);
TARN_NTH(BoxNo);
TARN_NTH(Cheese);
TARN_NTH(Weight);
}  // namespace detail

// [SUMMARY-<m>-<s>] and [SUMMARY-<s>]: tax summary rows.
namespace summary {
using key::SrNo;
TARN_KEY(HSN);  // "** Total **" on the last row
TARN_KEY(Gross);
TARN_KEY(Rate1);
TARN_KEY(Amt1);
TARN_KEY(Rate2);
TARN_KEY(Amt2);
}  // namespace summary

// [DETAIL-<n>] of covers and labels: one addressee.
namespace addressee {
using key::SrNo;
TARN_KEY(Name);
TARN_NTH(Address);  // Address1 … Address4
TARN_KEY(CityName);
TARN_KEY(PinCode);
TARN_KEY(PhoneNo);
TARN_KEY(From);
TARN_KEY(fName);
TARN_NTH(fAddress);  // fAddress1 … fAddress4
TARN_KEY(fCityName);
TARN_KEY(fPinCode);
TARN_KEY(fPhoneNo);
}  // namespace addressee

// [Main] of statements.
namespace statement {
TARN_KEY(FirmName);
TARN_NTH(Address);  // Address1 … Address4
TARN_KEY(GSTIN);
TARN_KEY(Title);
TARN_KEY(Period);
TARN_KEY(L_Head1);
TARN_KEY(R_Head1);
TARN_KEY(L_Total);
TARN_KEY(R_Total);
TARN_KEY(SignByFirm);
TARN_KEY(SignByName);
TARN_KEY(SignByDesg);
TARN_KEY(SignaturePanel);
TARN_KEY(ScheduleReq);
TARN_KEY(Period_From);
TARN_KEY(Period_To);
// The VAT account: dLine<k>a amounts and dLine<k>b captions on the debit side,
// cLine<k>a and cLine<k>b on the credit side, k 1 … 4.
inline std::string dLineAmount(int k) { return "dLine" + std::to_string(k) + "a"; }
inline std::string dLineCaption(int k) { return "dLine" + std::to_string(k) + "b"; }
inline std::string cLineAmount(int k) { return "cLine" + std::to_string(k) + "a"; }
inline std::string cLineCaption(int k) { return "cLine" + std::to_string(k) + "b"; }
TARN_KEY(dTotal);
TARN_KEY(cTotal);
}  // namespace statement

// [Group-<g>] of statements.
namespace group {
using key::SrNo;
TARN_KEY(GroupName);
TARN_KEY(PartyName);
TARN_KEY(Address1);
TARN_KEY(Address2);
TARN_KEY(CityName);
TARN_KEY(Mobile);
TARN_KEY(GST);
TARN_KEY(AgentName);
TARN_KEY(Period);
TARN_KEY(AsOn);
TARN_KEY(CF);
TARN_KEY(gTotal);
}  // namespace group

// [LDetail-…] and [RDetail-…]: rows of statements.
namespace row {
using key::SrNo;
TARN_KEY(Desc);
TARN_KEY(Amt);
TARN_KEY(RowID);
TARN_KEY(Date);
TARN_KEY(Type);
TARN_KEY(DocNo);
TARN_KEY(BillNo);
TARN_KEY(AcName);
TARN_KEY(Credit);
TARN_KEY(Debit);
TARN_KEY(Balance);
}  // namespace row

// [SchMain-<s>] and [SchDetail-<s>-<n>]: schedules of the final statements.
namespace schedule {
using key::SrNo;
TARN_KEY(GroupName);
TARN_KEY(Schedule);
TARN_KEY(gTotal);
TARN_KEY(Description);
TARN_KEY(Amount);
TARN_KEY(RowID);
}  // namespace schedule

// [Master] and [Summary-<n>] of the GSTR-3B yearly summary.
namespace taxsummary {
using key::SrNo;
TARN_KEY(FirmName);
TARN_KEY(FirmName2);  // the line under the name: the firm's address
TARN_KEY(GSTIN);
TARN_KEY(FY);
TARN_KEY(Month);  // "TOTAL" on the last row
// The cells of a month row, in the order of the return's tables 3.1, 4A and 5.
inline constexpr std::array<const char*, 35> kCells = {
    "31a_1", "31a_2", "31a_3", "31a_4", "31a_5", "31b_1", "31b_2", "31b_3", "31c_1",
    "31d_1", "31d_2", "31d_3", "31d_4", "31d_5", "31e_1", "4A1_1", "4A1_2", "4A2_1",
    "4A2_2", "4A3_1", "4A3_2", "4A3_3", "4A3_4", "4A4_1", "4A4_2", "4A4_3", "4A4_4",
    "4A5_1", "4A5_2", "4A5_3", "4A5_4", "51_1",  "51_2",  "52_1",  "52_2"};
}  // namespace taxsummary

#undef TARN_KEY
#undef TARN_NTH

}  // namespace tarn::key
