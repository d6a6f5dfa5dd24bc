/*
 * Keeps the figures of a sale, purchase, service or job-work line in step while its fields change.
 * Install hangs handlers on the fields, and an assignment made in one handler starts the next:
 * quantity and rate give Amount, Amount and TotalAdjust give Gross, and Gross gives the taxes and
 * Net. With prices that include tax, the path also runs backward from Net to Amount and Rate. The
 * context and the columns last decided by ShowTaxColumns steer these steps, so that method has to
 * run before lines are computed and again when the bill's type changes.
 */
#include "documents/SaleLineChain.h"

#include "documents/LineTax.h"
#include "framework/DisplayFormat.h"

#include <QString>

#include <cmath>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Query.h"

namespace tarn {

namespace {

// Paired by index with kAddPerFields: AddPer3 is the percentage whose amount goes into Add3.
const char* const kAddFields[] = {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6"};
const char* const kAddPerFields[] = {"AddPer1", "AddPer2", "AddPer3", "AddPer4", "AddPer5", "AddPer6"};

// A column the dataset lacks reads as an empty text, so the same code serves tables with fewer
// fields.
std::string Text(TDataSet& ds, const char* name) {
  TField* f = ds.FindField(name);
  return f ? f->AsString() : std::string();
}
double Number(TDataSet& ds, const char* name) {
  TField* f = ds.FindField(name);
  return f ? f->AsFloat() : 0.0;
}

// While it lives, assignments of Net do not start the backward computation.
// A count rather than taking the field's handler away: the Net handler may be
// the one running when a hold begins.
class THoldNet {
 public:
  // Holds may nest, since one handler sets a field whose handler takes a hold of its own. The
  // backward computation stays off until the outermost hold has gone and the count is back at 0.
  explicit THoldNet(int& held) : held_(held) { ++held_; }
  ~THoldNet() { --held_; }
  THoldNet(const THoldNet&) = delete;
  THoldNet& operator=(const THoldNet&) = delete;

 private:
  int& held_;
};

}  // namespace

// A copy of the item's figures, so it stays valid when a later look-up moves the item dataset to
// another row.
struct TSaleLineChain::TItemRow {
  int mainID = 0;
  double SaleRate = 0, VATRate = 0, AVATRate = 0, CessRate = 0, ACessRate = 0, RatePer = 0, TotalFoot = 0;
  std::string IsAccount, IsTCS, SectionID;
  int decimals = 3;  // the quantity's decimals (ItemDesi "0"-"3"; the usual three otherwise)
};

// Takes the firm's settings as they are at this moment; a later change of a global does not reach
// a context already made.
TSaleLineContext TSaleLineContext::FromGlobals() {
  TSaleLineContext c;
  c.TaxMode = tarn::TaxMode;
  c.IsCessFirm = tarn::IsCessFirm;
  c.TCSRequired = IsTCSRequired;
  c.PlywoodFirm = IsPlywood;
  c.RiceMill = IsRiceMill;
  c.VatOnNonGstGoods = IsVatOnNonGST;
  c.HideBalance = HideAccountBalance;
  return c;
}

// The cess, TCS, plywood and rice mill settings are not copied, so they keep the context's
// defaults for a service bill.
TSaleLineContext TSaleLineContext::ForServiceBill() {
  TSaleLineContext c;
  c.TaxMode = tarn::TaxMode;
  c.HideBalance = HideAccountBalance;
  c.ServiceLine = true;
  return c;
}

TSaleLineContext TSaleLineContext::ForJobworkBill() {
  TSaleLineContext c = ForServiceBill();
  c.JobworkLine = true;
  c.RateFrom.clear();  // the firm's RateFrom is set by the form; unset, the party's last rate
  return c;
}

// Datasets passed in are used but not owned, and must outlive this object. For one left out a
// query of its own is made, which is opened at the first look-up and not here.
TSaleLineChain::TSaleLineChain(TDataSet& qDetail, TSaleLineContext context, TDataSet* qItem, TDataSet* qParty)
    : qDetail_(qDetail), context_(std::move(context)), qItem_(qItem), qParty_(qParty) {
  if (!qItem_) {
    ownItems_ = std::make_unique<TQuery>(&MainConnections().Conn_Data, "SELECT * FROM mst_Item");
    ownItems_->SetUpdateMode(TUpdateMode::umMemoryOnly);
    qItem_ = ownItems_.get();
  }
  if (!qParty_) {
    ownParties_ = std::make_unique<TQuery>(&MainConnections().Conn_Data, "SELECT * FROM mst_Party");
    ownParties_->SetUpdateMode(TUpdateMode::umMemoryOnly);
    qParty_ = ownParties_.get();
  }
}

TSaleLineChain::~TSaleLineChain() {
  // The handlers point at this object: the dataset must not call them afterwards.
  if (!qDetail_.Active()) return;
  // Goes by the names Install recorded, so handlers on other fields are left in place.
  for (const std::string& name : bound_)
    if (TField* f = qDetail_.FindField(name)) f->OnChange = nullptr;
}

// Datasets supplied by the caller are not touched; refreshing them is the caller's affair. An own
// query that is still closed needs nothing, as it reads current rows when first opened.
void TSaleLineChain::RefreshLookups() {
  if (ownItems_ && ownItems_->Active()) ownItems_->Requery();
  if (ownParties_ && ownParties_->Active()) ownParties_->Requery();
}

void TSaleLineChain::Install() {
  // A second Install starts the list afresh, so a name is not recorded twice.
  bound_.clear();
  auto bind = [this](const char* name, void (TSaleLineChain::*handler)(TField&)) {
    // A field the table lacks is passed over, which lets one list of bindings serve the different
    // kinds of line.
    if (TField* f = qDetail_.FindField(name)) {
      f->OnChange = [this, handler](TField& field) { (this->*handler)(field); };
      bound_.push_back(name);
    }
  };
  bind("ItemID", &TSaleLineChain::qDetailItemIDChange);
  bind("ItemCode", &TSaleLineChain::qDetailItemCodeChange);
  bind("Quantity", &TSaleLineChain::qDetailQuantityChange);
  bind("Rate", &TSaleLineChain::qDetailRateChange);
  bind("xRate", &TSaleLineChain::qDetailxRateChange);
  bind("Pcs", &TSaleLineChain::qDetailPcsChange);
  bind("Pkg", &TSaleLineChain::qDetailPkgChange);
  bind("Amount", &TSaleLineChain::qDetailAmountChange);
  // The percentages share one handler because a change in one can alter the base of those after
  // it.
  for (const char* name : kAddPerFields) bind(name, &TSaleLineChain::qDetailAddPer1Change);
  bind("LessPer1", &TSaleLineChain::qDetailAddPer1Change);
  bind("LessPer2", &TSaleLineChain::qDetailAddPer1Change);
  for (const char* name : kAddFields) bind(name, &TSaleLineChain::qDetailAdd1Change);
  bind("Less1", &TSaleLineChain::qDetailAdd1Change);
  bind("Less2", &TSaleLineChain::qDetailAdd1Change);
  bind("TotalAdjust", &TSaleLineChain::qDetailTotalAdjustChange);
  bind("Gross", &TSaleLineChain::qDetailGrossChange);
  bind("CGSTRt", &TSaleLineChain::qDetailCGSTRtChange);
  bind("SGSTRt", &TSaleLineChain::qDetailSGSTRtChange);
  bind("IGSTRt", &TSaleLineChain::qDetailIGSTRtChange);
  bind("CessRt", &TSaleLineChain::qDetailCessRtChange);
  bind("ACessRt", &TSaleLineChain::qDetailACessRtChange);
  bind("CessAmt", &TSaleLineChain::qDetailCessAmtChange);
  bind("ACessAmt", &TSaleLineChain::qDetailACessAmtChange);
  bind("TCSRt", &TSaleLineChain::qDetailTCSRtChange);
  // On a purchase the tax amounts can be typed, and a typed amount renews Net without being
  // computed over. CDuty is not part of the adjustment sum, but going through TotalAdjust and
  // Gross reaches SetNet, which places it in Net1 on an import.
  if (context_.Purchase) {
    bind("CDuty", &TSaleLineChain::qDetailAdd1Change);
    for (const char* name : {"CGSTAmt", "SGSTAmt", "IGSTAmt", "TCSAmt"}) bind(name, &TSaleLineChain::qDetailCessAmtChange);
  }
  // Net is bound apart from the others because its handler must stay quiet while a hold is in
  // force.
  if (TField* f = qDetail_.FindField("Net")) {
    f->OnChange = [this](TField& field) {
      if (netHeld_ == 0) qDetailNetChange(field);
    };
    bound_.push_back("Net");
  }
}

// ---- Lookups ----------------------------------------------------------------

bool TSaleLineChain::LocateItem(int itemID, TItemRow& item) {
  // An ID of 0 or less means that no item is chosen. On a false return the caller's row keeps what
  // it held, so its figures are to be used only after true.
  if (itemID <= 0) return false;
  if (!qItem_->Active()) qItem_->Open();
  if (!qItem_->Locate("mainID", {TValue{static_cast<long long>(itemID)}})) return false;
  item.mainID = itemID;
  // A purchase takes the item's purchase rate into the same member, so the code after this need
  // not ask which kind of bill it is.
  item.SaleRate = Number(*qItem_, context_.Purchase ? "PurcRate" : "SaleRate");
  item.VATRate = Number(*qItem_, "VATRate");
  item.AVATRate = Number(*qItem_, "AVATRate");
  item.CessRate = Number(*qItem_, "CessRate");
  item.ACessRate = Number(*qItem_, "ACessRate");
  item.RatePer = Number(*qItem_, "RatePer");
  item.TotalFoot = Number(*qItem_, "TotalFoot");
  item.IsAccount = Text(*qItem_, "IsAccount");
  item.IsTCS = Text(*qItem_, "IsTCS");
  item.SectionID = Text(*qItem_, "SectionID");
  const std::string desi = Text(*qItem_, "ItemDesi");
  item.decimals = ItemQuantityDecimals(desi);
  return true;
}

bool TSaleLineChain::LocateItemCode(const std::string& code, int& itemID) {
  // An emptied code names no item (items without a code would match it).
  if (code.empty()) return false;
  if (!qItem_->Active()) qItem_->Open();
  if (!qItem_->Locate("ItemCode", {TValue{code}}, true)) return false;
  // The ID is handed back without loading the item's figures; setting ItemID on the line does
  // that.
  itemID = static_cast<int>(qItem_->FieldByName("mainID").AsInteger());
  return true;
}

// statusID is filled in even when the answer is No, so it has meaning for the callers only after
// true.
bool TSaleLineChain::PartyCollectsTCS(std::string& statusID) {
  if (context_.PartyID <= 0) return false;
  if (!qParty_->Active()) qParty_->Open();
  if (!qParty_->Locate("mainID", {TValue{static_cast<long long>(context_.PartyID)}})) return false;
  statusID = Text(*qParty_, "StatusID");
  return Text(*qParty_, "IsTCS") == "Yes";
}

// ---- Decisions --------------------------------------------------------------

TTaxColumns TSaleLineChain::ShowTaxColumns() {
  // Besides returning the columns, this method keeps them in columns_, where the tax handlers look
  // up which rates to clear. Changing InvType or EntryMode without calling it again leaves them
  // working with the old set.
  TTaxColumns c;
  const std::string& type = context_.InvType;
  c.RatesEditable = context_.EntryMode == "V";
  auto vatCaptions = [&c] {
    c.CGSTRateCaption = "VAT Rate";
    c.CGSTAmtCaption = "VAT Amount";
    c.SGSTRateCaption = "A.VAT Rate";
    c.SGSTAmtCaption = "A.VAT Amount";
    c.IGSTRateCaption = "CST Rate";
    c.IGSTAmtCaption = "CST Amount";
  };
  auto asGST = [&] {
    c.CGST = c.SGST = type == "GST" || type == "GSTE";
    if (context_.Purchase) {
      c.IGST = type == "IGST" || type == "IGSTE" || type == "EXP" || type == "ZERO" || type == "IMP";
      c.Cess = c.ACess = context_.IsCessFirm && (type == "GST" || type == "IGST" || type == "GSTE" || type == "IGSTE");
      return;
    }
    c.IGST = type == "IGST" || type == "IGSTE" || type == "ZERO" || type == "WEXP" || type == "SEZ";
    // A deemed export is taxed by the buyer's state (integrated tax wherever
    // the buyer stands would charge the wrong tax within the state).
    if (type == "EXP") {
      c.IGST = context_.InterStateParty;
      c.CGST = c.SGST = !context_.InterStateParty;
    }
    c.Cess = c.ACess = context_.IsCessFirm;
  };
  // A firm that sells non-GST goods under VAT can have both kinds on this entry: the type VAT gets
  // the VAT captions, and another type is treated as on a GST bill.
  if (context_.EntryMode == "V" && context_.VatOnNonGstGoods) {
    if (type == "VAT") {
      vatCaptions();
      c.CGST = c.SGST = true;
    } else {
      asGST();
    }
  } else if (context_.EntryMode == "V") {
    vatCaptions();
    c.CGST = c.SGST = type == "VAT";
    c.IGST = type == "OGS" || type == "OGSC";
  } else if (context_.EntryMode != "N") {
    asGST();
  }
  columns_ = c;
  return c;
}

TLineEditing TSaleLineChain::SetLineEditing(int itemID) {
  TLineEditing e;
  TItemRow item;
  // When the item's IsAccount is No the line is entered by its Gross, with quantity and inclusive
  // rate closed. An item that is not found takes the other branch and is edited like an ordinary
  // one.
  if (LocateItem(itemID, item) && item.IsAccount == "No") {
    e.GrossFocusable = e.GrossEditable = true;
    e.QuantityEditable = false;
    e.xRateEditable = false;
    e.SpareFocusable = false;
  } else {
    e.GrossFocusable = e.GrossEditable = false;
    e.QuantityEditable = true;
    e.xRateEditable = context_.IsIncludeTax;
    e.SpareFocusable = true;
  }
  // Comes after both branches, as this setting opens Gross for either kind of item and leaves the
  // other fields as decided.
  if (context_.GrossEdit) e.GrossFocusable = e.GrossEditable = true;
  return e;
}

// Starts from the item's own rate and replaces it with that of the latest matching bill line. With
// an item rate of 100 and a last sale to this party at 95, Party+Item gives 95. Without such a
// line, or with another RateFrom setting, 100 stays.
double TSaleLineChain::RateInForce(int itemID) {
  TItemRow item;
  double r = LocateItem(itemID, item) ? item.SaleRate : 0.0;
  if (context_.Purchase) return r;  // a purchase is priced from the item alone
  // Sales and sale returns alike (job-work bills among themselves); among bills of one date the one entered last.
  std::string sql = context_.JobworkLine
                        ? "SELECT sd.Rate FROM trn_Job s LEFT JOIN trn_JobDtl sd ON sd.ParentID = s.mainID WHERE "
                        : "SELECT sd.Rate FROM trn_Sale s LEFT JOIN trn_SaleDetail sd ON sd.ParentID = s.mainID WHERE ";
  TQuery last(&MainConnections().Conn_Data);
  // A job-work bill without a setting counts as Party+Item; a sale without one falls through to
  // the item's rate.
  const bool partyItem = context_.RateFrom == "Party+Item" || (context_.JobworkLine && context_.RateFrom.empty());
  if (context_.RateFrom == "Last") {
    sql += "sd.ItemID = :ItemID";
  } else if (partyItem) {
    sql += "s.PartyID = :PartyID AND sd.ItemID = :ItemID";
    last.SetParam("PartyID", TValue{static_cast<long long>(context_.PartyID)});
  } else {
    return r;
  }
  // The party parameter was set only in the branch whose text contains it. ItemID occurs in both
  // texts, so it is set here for either.
  last.SetSQL(sql + " ORDER BY s.BillDate DESC, s.mainID DESC, sd.mainID DESC LIMIT 1");
  last.SetParam("ItemID", TValue{static_cast<long long>(itemID)});
  last.SetUpdateMode(TUpdateMode::umMemoryOnly);
  last.Open();
  if (!last.IsEmpty()) r = last.FieldByName("Rate").AsFloat();
  return r;
}

double TSaleLineChain::StockForBill(int itemID) {
  return context_.StockAsOn ? ItemStockOnDate(itemID, context_.BillDate) : ItemStock(itemID);
}

// ---- Arithmetic helpers -----------------------------------------------------

// A field the line's table does not have (a service line's Add3, TCSAmt) reads 0 and takes nothing.
double TSaleLineChain::F(const char* name) {
  TField* f = qDetail_.FindField(name);
  return f ? f->AsFloat() : 0.0;
}

// The assignment runs the field's handler before it returns, so after a Set the fields further
// down the chain may already have new values. Callers that need an old value read it first.
void TSaleLineChain::Set(const char* name, double value) {
  if (TField* f = qDetail_.FindField(name)) f->SetAsFloat(value);
}

// A purchase line has no sheet columns: it is priced by its quantity in every firm.
bool TSaleLineChain::PricedByFoot() const { return context_.PlywoodFirm && !context_.Purchase; }

// A sale line of no quantity is priced at its rate; a purchase line's amount
// is its quantity times its rate, nothing when no quantity is given.
bool TSaleLineChain::PricedAtRate() { return F("Quantity") == 0 && !context_.Purchase; }

// What the rate is multiplied by. In a plywood firm it is the total area: 10 sheets of 32 give
// 320. When TFoot is 0 the quantity is used instead, so such a line still gets an amount.
long double TSaleLineChain::RateCount() {
  if (PricedByFoot()) {
    const double tFoot = F("TFoot");
    if (tFoot > 0) return tFoot;
  }
  return F("Quantity");
}

double TSaleLineChain::Tax(double rate) {
  return TaxOnBase(context_.O_IsRound, F("Gross"), rate);
}

double TSaleLineChain::LineSum() {
  // The parts are added in long double and rounded once at the end, so the sum does not gather
  // rounding errors from its steps.
  const long double sum = static_cast<long double>(F("Gross")) + F("CGSTAmt") + F("SGSTAmt") + F("IGSTAmt") +
                          F("CessAmt") + F("ACessAmt") + F("TCSAmt");
  return R2(sum);
}

void TSaleLineChain::DeriveRate() {
  // An amount of 1000 for a quantity of 3 gives 333.333. The test of Quantity also guards the
  // division, since RateCount returns either a positive TFoot or that same quantity.
  if (F("Quantity") > 0)
    Set("Rate", R3(static_cast<long double>(F("Amount")) / RateCount()));
  else
    Set("Rate", 0);
}

// ---- Item selection ---------------------------------------------------------

TSaleLineChain::TItemRates TSaleLineChain::ItemRates(int itemID, const TItemRow& item) {
  // The rates are worked out without writing to the line. A type that matches no branch leaves
  // them at 0.
  const std::string& type = context_.InvType;
  double c = 0, s = 0, i = 0, k = 0, a = 0;
  // Under VAT a type either adds both item rates into the one interstate rate or keeps them apart:
  // 12.5 and 2.5 give 15 for OGS, but 12.5 and 2.5 in two columns for VAT.
  if (context_.TaxMode == "VAT") {
    if (type == "OGS") {
      i = item.VATRate + item.AVATRate;
    } else if (type == "OGSC") {
      i = 2;  // CST against a form
    } else if (type == "VAT") {
      c = item.VATRate;
      s = item.AVATRate;
    }
  } else if (context_.TaxMode == "GST" && context_.Purchase) {
    // Every other type takes the item's rate of the bill date; a bill of supply is refused below.
    // A VAT purchase of non-GST goods takes the item's VAT rates, as a sale does: their GST rate
    // (none) would leave the VAT the firm pays on them at nothing.
    if (type == "VAT") {
      c = item.VATRate;
      s = item.AVATRate;
    } else if (type == "OGS") {
      i = item.VATRate + item.AVATRate;
    } else if (type == "OGSC") {
      i = 2;
    } else {
      i = (type == "GSTE" || type == "IGSTE") ? 0.1 : ItemGSTRateOn(itemID, context_.BillDate);
      // An item rate of 18 gives 9, 9 and also 18, that is, both the split tax and the integrated
      // one. The halves keep three decimals, and the set that does not suit the bill is cleared
      // later, in qDetailGrossChange, by the columns shown.
      c = i > 0 ? R3(static_cast<long double>(i) / 2) : 0;
      s = c;
      if (context_.IsCessFirm && (type == "GST" || type == "IGST" || type == "GSTE" || type == "IGSTE")) {
        k = item.CessRate;
        a = item.ACessRate;
      }
    }
  } else if (context_.TaxMode == "GST") {
    if (type == "VAT") {
      c = item.VATRate;
      s = item.AVATRate;
    } else if (type == "OGS") {
      i = item.VATRate + item.AVATRate;
    } else if (type == "OGSC") {
      i = 2;
    } else if (type != "EXE" || context_.ServiceLine) {  // a service brings its rate to be refused
      const bool merchandiseExport = !context_.ServiceLine && (type == "GSTE" || type == "IGSTE");
      // The 0.1 replaces the item's rate for goods of these two types and splits into 0.05 and
      // 0.05. A service line keeps the item's rate even then.
      i = merchandiseExport ? 0.1 : ItemGSTRateOn(itemID, context_.BillDate);
      c = i > 0 ? R3(static_cast<long double>(i) / 2) : 0;
      s = c;
      if (context_.IsCessFirm) {
        k = item.CessRate;
        a = item.ACessRate;
      }
    }
  }
  return TItemRates{c, s, i, k, a};
}

// For use after the bill's type has changed. ShowTaxColumns has to run first, since the rates
// written here are kept or cleared by its columns.
void TSaleLineChain::RetaxLines() {
  if (!qDetail_.Active() || qDetail_.IsEmpty()) return;
  // An edit in progress is stored first, so that the walk through the rows starts from a settled
  // row.
  if (qDetail_.State() != TDataSetState::dsBrowse) qDetail_.Post();
  // The walk moves the current row, so the user's place is remembered and taken up again at the
  // end.
  const TBookmark at = qDetail_.GetBookmark();
  for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
    TItemRow item;
    const int itemID = static_cast<int>(qDetail_.FieldByName("ItemID").AsInteger());
    // A line without a known item has no rates to take and stays as it is.
    if (!LocateItem(itemID, item)) continue;
    qDetail_.Edit();
    // Rates typed on a VAT entry stay; the others are the item's for the new type.
    if (!columns_.RatesEditable) {
      const TItemRates r = ItemRates(itemID, item);
      for (const auto& [field, rate] : {std::pair{"CGSTRt", r.cgst}, std::pair{"SGSTRt", r.sgst},
                                        std::pair{"IGSTRt", r.igst}})
        qDetail_.FieldByName(field).SetAsFloat(rate);
      if (!context_.ServiceLine && qDetail_.FindField("CessRt")) {
        qDetail_.FieldByName("CessRt").SetAsFloat(r.cess);
        if (qDetail_.FindField("ACessRt")) qDetail_.FieldByName("ACessRt").SetAsFloat(r.acess);
      }
    }
    // From the taxable amount on: the taxes the type carries no more are cleared.
    qDetail_.FieldByName("Gross").SetAsFloat(F("Gross"));
    // Posted inside the loop, so a row's new figures are stored before the walk moves on.
    qDetail_.Post();
  }
  if (qDetail_.BookmarkValid(at)) qDetail_.GotoBookmark(at);
}

void TSaleLineChain::qDetailItemIDChange(TField& field) {
  const int itemID = static_cast<int>(field.AsInteger());
  TItemRow item;
  // An item that is not found leaves the line's rates and amounts as they were; the balance below
  // is shown regardless.
  if (LocateItem(itemID, item)) {
    const TLineEditing editing = SetLineEditing(itemID);
    if (OnLineEditing) OnLineEditing(editing);
    if (context_.IsIncludeTax)
      Set("xRate", RateInForce(itemID));
    else
      Set("Rate", RateInForce(itemID));

    // Copied into locals because the assignments that follow run handlers, which clear rates in
    // the line's fields. The check at the end needs the rates as the item gave them.
    const TItemRates r = ItemRates(itemID, item);
    const double c = r.cgst, s = r.sgst, i = r.igst, k = r.cess, a = r.acess;
    const std::string& type = context_.InvType;
    if (context_.Purchase) {
      Set("IGSTRt", i);
      Set("SGSTRt", s);
      Set("CGSTRt", c);
    } else {
      Set("CGSTRt", c);
      Set("SGSTRt", s);
      Set("IGSTRt", i);
    }
    Set("CessRt", k);
    Set("ACessRt", a);

    Set("Rate", RateInForce(itemID));

    // Cleared first, so that the collection rate of an item chosen before does not stay on the
    // line.
    Set("TCSRt", 0);
    if (context_.TCSRequired && !context_.TCSBillWise && item.IsTCS == "Yes") {
      std::string statusID;
      if (PartyCollectsTCS(statusID)) Set("TCSRt", TDSRate(item.SectionID, statusID));
    }

    // The sum only tells whether some rate is above 0; for an 18 percent item it is 9 + 9 + 18 =
    // 36. A sale of goods of type EXE passes, as ItemRates gives it no rates, while services and
    // purchases bring theirs and are stopped. By then the rates are already on the line.
    if (context_.TaxMode == "GST" && c + s + i > 0 && (type == "NGST" || type == "EXE"))
      StopWithMessage("Commodity You selected is taxable, Bill of supply not applicable", TMsgDlgType::mtCustom);
  }
  if (!context_.ServiceLine && !context_.HideBalance && OnItemBalance)
    OnItemBalance(ItemStockText(StockForBill(itemID)));
}

std::string TSaleLineChain::ItemStockText(double stock) { return DisplayQuantity(stock); }

void TSaleLineChain::qDetailItemCodeChange(TField& field) {
  int itemID = 0;
  // Setting ItemID runs its handler, which does the rest. A code that is not found leaves the
  // present item in place.
  if (LocateItemCode(field.AsString(), itemID)) qDetail_.FieldByName("ItemID").SetAsInteger(itemID);
}

// ---- Quantity and rate ------------------------------------------------------

void TSaleLineChain::qDetailQuantityChange(TField&) {
  // A service line is quantity times rate and nothing more: 3 at 250.50 make 751.50. Sheets, rate
  // units and inclusive prices do not enter into it.
  if (context_.ServiceLine) {
    Set("Amount", R2(static_cast<long double>(F("Quantity")) * F("Rate")));
    return;
  }
  TItemRow item;
  const bool found = LocateItem(static_cast<int>(qDetail_.FieldByName("ItemID").AsInteger()), item);
  if (PricedByFoot()) {
    // Area per sheet is taken now, so a later change of the item leaves stored lines alone.
    if (found) qDetail_.FieldByName("PSFoot").SetAsInteger(static_cast<long long>(item.TotalFoot));
    // The quantity is rounded to whole sheets, under the default rounding mode with halves going
    // to the even number, so 2.5 counts as 2. With 32 per sheet, 10 sheets give a TFoot of 320,
    // which RateCount reads below.
    const long long sheets = static_cast<long long>(std::nearbyint(F("Quantity")));
    qDetail_.FieldByName("TFoot").SetAsInteger(qDetail_.FieldByName("PSFoot").AsInteger() * sheets);
  }
  if (!context_.IsIncludeTax) {
    if (PricedAtRate())
      Set("Amount", R2(F("Rate")));
    else
      Set("Amount", R2(RateCount() * F("Rate")));
    // A rate may be quoted for several units. With RatePer 100, a quantity of 250 at 40 first
    // gives 10000 and then 100. Amount is assigned twice, and the second run through the chain
    // settles the figures.
    if (found && item.RatePer > 1 && !context_.Purchase)
      Set("Amount", R2(static_cast<long double>(F("Amount")) / item.RatePer));
  } else {
    // With inclusive prices the total comes first, and the handler of Net works back from it to
    // Amount and the taxes.
    Set("Net", R2(RateCount() * F("xRate")));
  }
}

void TSaleLineChain::qDetailRateChange(TField& field) {
  if (context_.ServiceLine) return qDetailQuantityChange(field);
  // DeriveRate also assigns Rate in this mode. Going on from here would compute Amount again from
  // a rate rounded to three decimals and upset the figures derived from the total.
  if (context_.IsIncludeTax) return;  // the rate before tax is derived there
  if (PricedAtRate()) {
    Set("Amount", R2(F("Rate")));
    return;
  }
  Set("Amount", R2(RateCount() * F("Rate")));
  TItemRow item;
  if (!context_.Purchase && LocateItem(static_cast<int>(qDetail_.FieldByName("ItemID").AsInteger()), item) &&
      item.RatePer > 1)
    Set("Amount", R2(static_cast<long double>(F("Amount")) / item.RatePer));
}

void TSaleLineChain::qDetailxRateChange(TField&) {
  if (!context_.IsIncludeTax) return;
  // Net's handler has already derived Amount when this returns, so the rate can be taken from it
  // on the next line.
  Set("Net", R2(RateCount() * F("xRate")));
  DeriveRate();
}

void TSaleLineChain::qDetailPcsChange(TField&) {
  // Setting Quantity carries the change on to the amount. A quantity typed by hand stays until Pcs
  // or Pkg changes again.
  Set("Quantity", R2(static_cast<long double>(F("Pcs")) * F("Pkg")));
}

void TSaleLineChain::qDetailPkgChange(TField&) {
  Set("Quantity", R2(static_cast<long double>(F("Pcs")) * F("Pkg")));
}

// ---- Additions and deductions -----------------------------------------------

void TSaleLineChain::qDetailAmountChange(TField& field) {
  // The percentages come first, as their amounts make up TotalAdjust. The call after them is made
  // directly because a line without percentages starts no handler here, and Gross would keep the
  // old amount.
  Percentages();
  qDetailTotalAdjustChange(field);
}

void TSaleLineChain::qDetailAddPer1Change(TField&) { Percentages(); }

void TSaleLineChain::Percentages() {
  // A percentage of 0 leaves its amount as typed.
  const double amount = F("Amount");
  // In this mode a percentage works on the running total. With Amount 1000, AddPer1 10 and AddPer2
  // 5, the additions are 100 and 5 percent of 1100, that is 55. In the other mode both are taken
  // of 1000 and give 100 and 50.
  if (context_.ALOn_SL == "Net") {
    long double base = amount;
    for (int i = 0; i < 6; ++i) {
      const double per = F(kAddPerFields[i]);
      if (per > 0) Set(kAddFields[i], R2(per * base * 0.01L));
      // Outside the test above, so an addition typed as an amount without a percentage also raises
      // the base for the next one.
      base += F(kAddFields[i]);
    }
    // The deductions follow the additions. From 1155, a LessPer1 of 10 takes 115.50, and LessPer2
    // is then reckoned on the remaining 1039.50.
    const double less1 = F("LessPer1");
    if (less1 > 0) Set("Less1", R2(less1 * base * 0.01L));
    base -= F("Less1");
    const double less2 = F("LessPer2");
    if (less2 > 0) Set("Less2", R2(less2 * base * 0.01L));
    return;
  }
  for (int i = 0; i < 6; ++i) {
    const double per = F(kAddPerFields[i]);
    if (per > 0) Set(kAddFields[i], PercentOfBase(amount, per));
  }
  const double less1 = F("LessPer1");
  if (less1 > 0) Set("Less1", PercentOfBase(amount, less1));
  const double less2 = F("LessPer2");
  if (less2 > 0) Set("Less2", PercentOfBase(amount, less2));
}

void TSaleLineChain::qDetailAdd1Change(TField&) {
  long double sum = 0;
  for (const char* name : kAddFields) sum += F(name);
  sum -= F("Less1");
  sum -= F("Less2");
  // PlainSums keeps the sum as it is; otherwise it is rounded to two decimals before it goes on to
  // Gross.
  Set("TotalAdjust", PlainSums() ? static_cast<double>(sum) : R2(sum));
}

void TSaleLineChain::qDetailTotalAdjustChange(TField&) {
  const long double gross = static_cast<long double>(F("Amount")) + F("TotalAdjust");
  Set("Gross", PlainSums() ? static_cast<double>(gross) : R2(gross));
}

// ---- Taxes and Net ----------------------------------------------------------

void TSaleLineChain::qDetailGrossChange(TField&) {
  // The steps below assign Net. With inclusive prices that would start the backward computation,
  // which sets Amount and so comes back to Gross, without end.
  THoldNet hold(netHeld_);
  const std::string& mode = context_.TaxMode;
  const bool zero = context_.InvType == "ZERO";
  if (context_.Purchase) {
    // A tax whose column is not shown loses its rate here. On a GST bill the item's 9, 9 and 18
    // become 9, 9 and 0, so a Gross of 1000 gets 90 and 90 and a Net of 1180.
    if (!columns_.CGST || zero) Set("CGSTRt", 0);
    if (!columns_.SGST || zero) Set("SGSTRt", 0);
    if (!columns_.IGST || zero) Set("IGSTRt", 0);
  } else if (mode == "VAT") {
    // In VAT mode the columns are not consulted: the exempt type clears the rates, and the other
    // types keep what the line has.
    if (context_.InvType == "EXE")
      for (const char* name : {"CGSTRt", "SGSTRt", "IGSTRt", "CessRt", "ACessRt"}) Set(name, 0);
  } else if (mode == "NONE") {
    for (const char* name : {"CGSTRt", "SGSTRt", "IGSTRt", "CessRt", "ACessRt"}) Set(name, 0);
  } else {
    if (!columns_.CGST || zero) Set("CGSTRt", 0);
    if (!columns_.SGST || zero) Set("SGSTRt", 0);
    if (!columns_.IGST || zero) Set("IGSTRt", 0);
  }
  if (context_.ServiceLine) {
    // A service line's cess is never set here: it stays as stored.
  } else if (context_.IsCessFirm) {
    if (!columns_.Cess || zero) Set("CessRt", 0);
    if (!columns_.ACess || zero) Set("ACessRt", 0);
  } else {
    Set("CessRt", 0);
    Set("ACessRt", 0);
  }

  // The amounts are computed after the clearing, so a tax that was dropped also gets an amount of
  // 0.
  Set("CGSTAmt", Tax(F("CGSTRt")));
  Set("SGSTAmt", Tax(F("SGSTRt")));
  Set("IGSTAmt", Tax(F("IGSTRt")));
  if (!context_.ServiceLine) {
    Set("CessAmt", Tax(F("CessRt")));
    Set("ACessAmt", Tax(F("ACessRt")));
  }

  if (!context_.TCSColumnShown) Set("TCSRt", 0);
  // TCS is reckoned on Gross alone when TCSOn is G, otherwise on Gross with the taxes. At a rate
  // of 0.1, a Gross of 1000 with 180 of tax gives 1.00 or 1.18 before RoundUpWhole.
  long double base = F("Gross");
  if (context_.TCSOn != "G")
    base = base + F("CGSTAmt") + F("SGSTAmt") + F("IGSTAmt") + F("CessAmt") + F("ACessAmt");
  Set("TCSAmt", RoundUpWhole(context_.O_IsRound, R2(base * F("TCSRt") * 0.01L)));

  SetNet();
  if (context_.IsIncludeTax) DeriveRate();
}

void TSaleLineChain::TaxRateChanged(const char* rateField, const char* amountField, bool deriveRate) {
  // Needed for the same reason as on a change of Gross: SetNet assigns Net, which must not be
  // taken for a total the user typed.
  THoldNet hold(netHeld_);
  // A purchase carries only the taxes its columns show.
  Set(amountField, context_.Purchase && !AmountShown(amountField) ? 0.0 : Tax(F(rateField)));
  SetNet();
  if (deriveRate && context_.IsIncludeTax) DeriveRate();
}

void TSaleLineChain::qDetailCGSTRtChange(TField&) { TaxRateChanged("CGSTRt", "CGSTAmt", true); }
void TSaleLineChain::qDetailSGSTRtChange(TField&) { TaxRateChanged("SGSTRt", "SGSTAmt", true); }
void TSaleLineChain::qDetailIGSTRtChange(TField&) { TaxRateChanged("IGSTRt", "IGSTAmt", true); }
void TSaleLineChain::qDetailCessRtChange(TField& field) {
  if (context_.ServiceLine) return qDetailCessAmtChange(field);  // only Net again
  TaxRateChanged("CessRt", "CessAmt", false);
}
void TSaleLineChain::qDetailACessRtChange(TField&) { TaxRateChanged("ACessRt", "ACessAmt", false); }

// A typed amount is left as it is, and only the total follows it. Install uses this for the typed
// tax amounts of a purchase as well.
void TSaleLineChain::qDetailCessAmtChange(TField&) {
  THoldNet hold(netHeld_);
  SetNet();
}

void TSaleLineChain::qDetailACessAmtChange(TField&) {
  THoldNet hold(netHeld_);
  SetNet();
}

// Names outside the five taxes count as shown, so an amount that no column governs is not
// suppressed.
bool TSaleLineChain::AmountShown(const char* amountField) const {
  const std::string f = amountField;
  if (f == "CGSTAmt") return columns_.CGST;
  if (f == "SGSTAmt") return columns_.SGST;
  if (f == "IGSTAmt") return columns_.IGST;
  if (f == "CessAmt") return columns_.Cess;
  if (f == "ACessAmt") return columns_.ACess;
  return true;
}

void TSaleLineChain::SetNet() {
  // With an amount of 1000, duty of 100 and IGST of 180, Net is 1000 and Net1 is 280. Net is built
  // from Amount and TotalAdjust and leaves out the taxes that LineSum would add.
  if (context_.Purchase && context_.InvType == "IMP") {
    // An import owes the party its amount; the duty and the IGST go to the shipping agency.
    Set("Net1", R2(static_cast<long double>(F("CDuty")) + F("IGSTAmt")));
    Set("Net", R2(static_cast<long double>(F("Amount")) + F("TotalAdjust")));
    return;
  }
  Set("Net", LineSum());
}

void TSaleLineChain::qDetailTCSRtChange(TField&) {
  THoldNet hold(netHeld_);
  // The cess counts in the taxable base here, unlike on a change of Gross.
  long double base = static_cast<long double>(F("Gross")) + F("CessAmt");
  if (context_.TCSOn != "G")
    base = static_cast<long double>(F("Gross")) + F("CGSTAmt") + F("SGSTAmt") + F("IGSTAmt") + F("CessAmt") +
           F("ACessAmt");
  Set("TCSAmt", RoundUpWhole(context_.O_IsRound, R2(base * F("TCSRt") * 0.01L)));
  SetNet();
}

void TSaleLineChain::qDetailNetChange(TField&) {
  if (context_.Purchase) {
    // A line typed by its total alone: Gross takes it untaxed, its own handler held off.
    if (F("Gross") == 0 && F("Rate") == 0) {
      TField& gross = qDetail_.FieldByName("Gross");
      // The handler is put back on both ways out. If the assignment threw without that, Gross
      // would stay cut off from the taxes for as long as the line is edited.
      auto handler = std::move(gross.OnChange);
      gross.OnChange = nullptr;
      try {
        gross.SetAsFloat(F("Net"));
      } catch (...) {
        gross.OnChange = std::move(handler);
        throw;
      }
      gross.OnChange = std::move(handler);
    }
    return;
  }
  // With prices before tax, Net is a result, and a change in it has nothing to work back to.
  if (!context_.IsIncludeTax) return;
  // The typed total is read before anything is assigned. Setting a rate below runs TaxRateChanged,
  // which writes a new sum into Net, so the field no longer holds the user's figure after that.
  const double n = F("Net");
  double c = F("CGSTRt"), s = F("SGSTRt"), i = F("IGSTRt");
  double k = context_.IsCessFirm ? F("CessRt") : 0, a = context_.IsCessFirm ? F("ACessRt") : 0;
  const std::string& mode = context_.TaxMode;
  const bool zero = context_.InvType == "ZERO";
  if (mode == "VAT") {
    if (context_.InvType == "EXE") c = s = i = 0;
    k = a = 0;
  } else if (mode == "NONE") {
    c = s = i = k = a = 0;
  } else {
    // The same clearing as on a change of Gross, done here on the locals because the divisor below
    // needs the final rates. Leaving an unused 18 beside 9 and 9 would divide 1180 by 136 and not
    // by 118.
    if (!columns_.CGST || zero) c = 0;
    if (!columns_.SGST || zero) s = 0;
    if (!columns_.IGST || zero) i = 0;
    if (!columns_.Cess || zero || !context_.IsCessFirm) k = 0;
    if (!columns_.ACess || zero || !context_.IsCessFirm) a = 0;
  }
  Set("CGSTRt", c);
  Set("SGSTRt", s);
  Set("IGSTRt", i);
  Set("CessRt", k);
  Set("ACessRt", a);

  // Stays 0 unless the firm, the item and the party all call for TCS; the backward split then
  // leaves it out.
  double t = 0;
  TItemRow item;
  std::string statusID;
  if (context_.TCSRequired && LocateItem(static_cast<int>(qDetail_.FieldByName("ItemID").AsInteger()), item) &&
      item.IsTCS == "Yes" && PartyCollectsTCS(statusID))
    t = TDSRate(item.SectionID, statusID);

  // Cleared first, as the taxable value below subtracts this field whether or not TCS applies.
  Set("TCSAmt", 0);
  if (t > 0) {
    // The value before TCS, up to a whole amount.
    const double p = RoundUpWhole("Yes", static_cast<double>(static_cast<long double>(n) * 100 / (100 + t)));
    // With a total of 1180 and a rate of 1, the value before TCS is 1168.32, taken up to 1169,
    // which leaves 11 as TCS.
    Set("TCSAmt", RoundUpWhole(context_.O_IsRound, static_cast<double>(static_cast<long double>(n) - p)));
  }
  // Takes the taxes back out of the total: 1180 with rates of 9 and 9 gives 1180 * 100 / 118 =
  // 1000. With the 11 of TCS from above, 1169 gives 990.68.
  const double g =
      R2((static_cast<long double>(n) - F("TCSAmt")) * 100 / (static_cast<long double>(100) + c + s + i + k + a));

  // These still work on the Gross from before. Setting Amount below runs the Gross step, which
  // computes them again from the new value.
  Set("CGSTAmt", Tax(F("CGSTRt")));
  Set("SGSTAmt", Tax(F("SGSTRt")));
  Set("IGSTAmt", Tax(F("IGSTRt")));
  Set("CessAmt", Tax(F("CessRt")));
  Set("ACessAmt", Tax(F("ACessRt")));

  // Starts the forward chain from the derived amount: 1000 gets 90 and 90 and brings Net back to
  // 1180. The hold taken in the Gross step keeps that assignment from starting this method again.
  Set("Amount", g);
  // Follows Amount, from which the rate is taken: 1000 for a quantity of 2 gives 500.
  DeriveRate();
}

}  // namespace tarn
