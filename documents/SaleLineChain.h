#pragma once
// The arithmetic of one sale (or sale return) line, without widgets.
//
// A sale line is not computed by one routine: every field of the line dataset
// has a change handler that assigns further fields, and TDataSet fires OnChange
// on every assignment (also of an unchanged value), so one entry ripples through
// the chain to the line's Net. TSaleLineChain installs those handlers on the
// line dataset (qDetail of the sale form, a TQuery over trn_SaleDetail) and
// answers the item-selection questions of the form: the proposed rate, which tax
// columns show, which line fields may be typed, the item's stock.
//
// Use from the form:
//   TSaleLineChain chain(qDetail, TSaleLineContext::FromGlobals(), &qItem, &qParty);
//   chain.Install();                       // binds the handlers to the fields
//   chain.Context().BillDate = ...;        // keep the context current as the
//   chain.Context().InvType = "GST";       //   header changes
//   TTaxColumns cols = chain.ShowTaxColumns();   // on edit / invoice-type change
//   chain.OnLineEditing = [&](const TLineEditing& e) { ...apply to the grid... };
//   chain.OnItemBalance = [&](const std::string& text) { lblItemBalance->setText(...); };
// Then the grid only assigns fields (ItemID, Quantity, Rate, xRate, AddPer1...)
// while the line is in edit or insert state; the chain does the rest.
//
// Item and party lookups: the chain locates the line's item in qItem by mainID
// (and by ItemCode) and the bill's party in qParty by mainID, moving their
// cursors as the form's lookup lists do. qItem needs the columns mainID,
// ItemCode, SaleRate, VATRate, AVATRate, CessRate, ACessRate, IsAccount, IsTCS,
// SectionID, RatePer, TotalFoot, ItemDesi; qParty mainID, IsTCS, StatusID (a missing
// column reads as 0 / empty). When the form passes none, the chain opens its
// own `SELECT * FROM mst_Item` and `SELECT * FROM mst_Party` on Conn_Data.
//
// An item that is no longer in qItem computes with RatePer 1 and keeps the
// line's stored PSFoot.
#include <QDate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

class TQuery;

// What the line chain reads outside the line: the bill header, the firm's
// options and the open firm's globals. The form keeps it current.
struct TSaleLineContext {
  // Bill header.
  QDate BillDate;
  int PartyID = 0;
  std::string PartyStateID;     // kept for the form's state rules; the line arithmetic does not read it
  // The buyer stands in another state than the firm, or is billed with IGST
  // wherever it stands: a deemed export ("EXP") then bears integrated tax,
  // else central and state tax, as a regular sale to that buyer.
  bool InterStateParty = false;
  std::string InvType;          // mst_InvType.Code of the bill: "GST", "IGST", "NGST", "VAT", "OGS", ...
  std::string EntryMode = "G";  // "G", "V" or "N"
  std::string TCSOn = "N";      // "G": TCS on the taxable value; anything else: on the value with taxes
  bool TCSColumnShown = false;  // the party collects TCS, so the TCS columns show

  // Firm options.
  bool IsIncludeTax = false;        // mst_Firm.IsIncludeTax "Yes": lines are priced including tax
  std::string O_IsRound = "No";     // mst_Firm4.O_IsRound: tax amounts raised to a whole amount
  std::string ALOn_SL = "Gross";    // mst_Firm5.ALOn_SL: "Net" compounds the additions and deductions
  std::string RateFrom = "Master";  // mst_Firm4.RateFrom: "Master", "Party+Item" or "Last"
  bool StockAsOn = false;           // Setup.ini [Stock] AsOn: stock on the bill date, not at year end
  bool GrossEdit = false;           // Setup.ini [Sale] GrossEdit: Gross typed for every item
  // A purchase line: priced from the item's PurcRate, taxed by the columns it
  // shows in every tax mode, its tax amounts may be typed, an import carries
  // its custom duty, and a line typed by its Net alone stays untaxed.
  bool Purchase = false;

  // Globals of the open firm (FromGlobals copies them).
  std::string TaxMode = "GST";  // "GST", "VAT", "NONE"
  bool IsCessFirm = false;
  bool TCSRequired = false;
  bool TCSBillWise = false;  // TCS is typed on the bill, never on its lines
  bool PlywoodFirm = false;
  bool RiceMill = false;
  bool VatOnNonGstGoods = false;
  bool HideBalance = false;

  // A service bill's line (trn_SrvDtl): two additions and two deductions
  // (ALOn_SL then holds the firm's ALOn_SR), no stock, Amount always Quantity
  // x Rate, TotalAdjust and Gross plain sums, the rate in force also on the
  // export types, and a cess that stays as stored.
  bool ServiceLine = false;
  // A job-work bill's line (trn_JobDtl): the service line, with TotalAdjust
  // and Gross rounded to 2 decimals and the rate proposed from the job-work
  // bills, where an empty RateFrom means "Party+Item".
  bool JobworkLine = false;

  // TaxMode, IsCessFirm, IsTCSRequired, IsPlywood, IsRiceMill, IsVatOnNonGST and
  // HideAccountBalance of GlobalVarUnit; the rest at the defaults above.
  static TSaleLineContext FromGlobals();
  // The service bill's: TaxMode and HideAccountBalance of GlobalVarUnit, the
  // sale's cess, TCS, plywood and VAT-goods options off.
  static TSaleLineContext ForServiceBill();
  // The job-work bill's: the service bill's with JobworkLine on.
  static TSaleLineContext ForJobworkBill();
};

// Which tax columns of the line grid show (an amount column shows exactly when
// its rate column does) and their captions. A rate applies only while its
// column shows.
struct TTaxColumns {
  bool CGST = false, SGST = false, IGST = false, Cess = false, ACess = false;
  bool RatesEditable = false;  // the CGST, SGST and IGST rate columns may be typed (VAT entries)
  std::string CGSTRateCaption = "CGST Rate", CGSTAmtCaption = "CGST Amount";
  std::string SGSTRateCaption = "SGST Rate", SGSTAmtCaption = "SGST Amount";
  std::string IGSTRateCaption = "IGST Rate", IGSTAmtCaption = "IGST Amount";
};

// Which line fields may be focused and typed for the line's item.
struct TLineEditing {
  bool GrossFocusable = false, GrossEditable = false;
  bool QuantityEditable = true;
  bool xRateEditable = false;
  bool SpareFocusable = true;
};

class TSaleLineChain {
 public:
  // qDetail: the line dataset (open, with the trn_SaleDetail columns). qItem and
  // qParty: the form's lookup lists, or null for lookups of the chain's own.
  TSaleLineChain(TDataSet& qDetail, TSaleLineContext context, TDataSet* qItem = nullptr,
                 TDataSet* qParty = nullptr);
  ~TSaleLineChain();
  TSaleLineChain(const TSaleLineChain&) = delete;
  TSaleLineChain& operator=(const TSaleLineChain&) = delete;

  // Binds every handler below to its field's OnChange (call again after the
  // line dataset was reopened: its fields are new then).
  void Install();

  TSaleLineContext& Context() { return context_; }
  const TSaleLineContext& Context() const { return context_; }

  // Decides the tax columns from EntryMode, InvType, VatOnNonGstGoods and
  // IsCessFirm and keeps them as the columns that apply from now on.
  TTaxColumns ShowTaxColumns();
  const TTaxColumns& TaxColumns() const { return columns_; }

  // The editable fields for an item (as located in qItem); for an item that is
  // not there the defaults of TLineEditing with the GrossEdit rule applied.
  TLineEditing SetLineEditing(int itemID);
  // The proposed rate of an item: its SaleRate, or by RateFrom the rate of the
  // latest sale of the item ("Last") or of the item to the bill's party
  // ("Party+Item").
  double RateInForce(int itemID);
  // The item's stock for this bill: on the bill date with StockAsOn, else at
  // the year's end.
  double StockForBill(int itemID);
  // An item's stock as the stock label shows it: three decimals whatever the
  // item's own, so that a part of a unit shows (7.5 of a whole-number item is 7.500).
  static std::string ItemStockText(double stock);
  // Item list, party list or sales changed: the chain's own lookups read again.
  void RefreshLookups();
  // After the invoice type (and ShowTaxColumns) changed: every line takes its
  // item's rates for the new type, as choosing the item would give them
  // (rates typed on a VAT entry stay), and is computed again from its taxable
  // amount, so no line keeps a tax its bill no longer carries. Each line is
  // posted; the current line stays current.
  void RetaxLines();

  // Told to the form: the editable fields after an item was chosen, and the
  // item's stock (ItemStockText) after an item was chosen.
  std::function<void(const TLineEditing&)> OnLineEditing;
  std::function<void(const std::string&)> OnItemBalance;

  // The handlers, bound by Install; the form may call them as the grid's own.
  // qDetailItemIDChange shows "Commodity You selected is taxable, Bill of
  // supply not applicable" and throws EAbort for a taxable item on a bill of
  // supply (the rates are already written then and the item stays).
  void qDetailItemIDChange(TField& field);
  // Locates the typed code in qItem (any letter case); an empty or unknown code leaves the line alone.
  void qDetailItemCodeChange(TField& field);
  void qDetailQuantityChange(TField& field);
  void qDetailRateChange(TField& field);
  void qDetailxRateChange(TField& field);
  void qDetailPcsChange(TField& field);
  void qDetailPkgChange(TField& field);
  void qDetailAmountChange(TField& field);
  void qDetailAddPer1Change(TField& field);  // any of AddPer1-6, LessPer1-2
  void qDetailAdd1Change(TField& field);     // any of Add1-6, Less1-2
  void qDetailTotalAdjustChange(TField& field);
  void qDetailGrossChange(TField& field);
  void qDetailCGSTRtChange(TField& field);
  void qDetailSGSTRtChange(TField& field);
  void qDetailIGSTRtChange(TField& field);
  void qDetailCessRtChange(TField& field);
  void qDetailACessRtChange(TField& field);
  void qDetailCessAmtChange(TField& field);
  void qDetailACessAmtChange(TField& field);
  void qDetailTCSRtChange(TField& field);
  void qDetailNetChange(TField& field);

 private:
  struct TItemRow;
  struct TItemRates {
    double cgst = 0, sgst = 0, igst = 0, cess = 0, acess = 0;
  };
  bool LocateItem(int itemID, TItemRow& item);
  // The item's rates by the tax mode, invoice type and bill date.
  TItemRates ItemRates(int itemID, const TItemRow& item);
  bool LocateItemCode(const std::string& code, int& itemID);
  bool PartyCollectsTCS(std::string& statusID);
  double F(const char* name);
  void Set(const char* name, double value);
  long double RateCount();
  bool PricedByFoot() const;
  bool PricedAtRate();
  double Tax(double rate);
  double LineSum();
  void Percentages();
  void DeriveRate();
  void TaxRateChanged(const char* rateField, const char* amountField, bool deriveRate);
  void SetNet();
  bool AmountShown(const char* amountField) const;
  // A service line keeps TotalAdjust and Gross as plain sums; every other line rounds them.
  bool PlainSums() const { return context_.ServiceLine && !context_.JobworkLine; }

  TDataSet& qDetail_;
  TSaleLineContext context_;
  TDataSet* qItem_;
  TDataSet* qParty_;
  std::unique_ptr<TQuery> ownItems_, ownParties_;
  TTaxColumns columns_;
  std::vector<std::string> bound_;  // fields whose OnChange this chain set
  int netHeld_ = 0;  // handlers holding Net: its assignments do not run the backward computation
};

}  // namespace tarn
