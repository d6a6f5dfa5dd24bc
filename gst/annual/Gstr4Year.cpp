/*
 * Turns a firm-year's purchase bills, other inward supplies, payments and sale bills into the rows
 * of the yearly GSTR-4, and then writes those rows to workbook cells. ProcessGstr4Year drives one
 * run object, which loads the party and item masters first and then makes four passes over the
 * documents. The passes share one result: an amount goes to the row its key names, a new key opens
 * a row, and documents or lines with a problem are noted in the error list. The result is moved
 * out at the end, so it is taken once, after the last pass. FillGstr4YWorkbook relies on the sheet
 * order and columns that Gstr4YTemplateSheets lays down, so the two must change together.
 */
#include "gst/annual/Gstr4Year.h"

#include <QString>

#include <algorithm>
#include <map>

#include "framework/GeneralFunctionTax.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// One row a query gave, its values by column name.
struct TRecord {
  // A column the query did not select reads as an empty value, just like one that was selected but
  // holds nothing. Code that must tell the two apart looks in the map itself, as PartyOf does for
  // SrNo1.
  std::map<std::string, TValue> v;
  TValue At(const std::string& name) const {
    const auto found = v.find(name);
    return found == v.end() ? TValue{} : found->second;
  }
  std::string S(const std::string& name) const {
    const TValue value = At(name);
    return std::holds_alternative<std::monostate>(value) ? std::string() : ValueToString(value);
  }
  double N(const std::string& name) const { return ValueToDouble(At(name)); }
  long long I(const std::string& name) const { return ValueToInteger(At(name)); }
};

// Reads the whole result into memory before returning, so a pass can query the lines of one
// document while it is still going through the list of documents.
std::vector<TRecord> Records(TConnection& data, const std::string& sql, const TParams& params) {
  std::vector<TRecord> rows;
  data.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    TRecord r;
    for (size_t i = 0; i < names.size(); ++i) r.v[names[i]] = values[i];
    rows.push_back(std::move(r));
  });
  return rows;
}

// Used for purchase bills. Other inward supplies treat these three types differently from one
// another and sort them out in OtherInward.
bool RegisteredType(const std::string& t) { return t == "RR" || t == "RC" || t == "TR"; }

// The running sum goes through R2 after each addition, not once at the end, so a row's stored
// amounts are already rounded whenever they are read.
void Add(double& sum, long double amount) { sum = R2(static_cast<long double>(sum) + amount); }

// The party of the document being added.
struct TParty {
  // TaxType is filled from the party master alone and stays empty for a walk-in party.
  std::string RegTypeID, StateID, GSTIN, PAN, TaxType;
  bool cash = false;        // a walk-in party typed on the document
  bool interState = false;  // of a purchase bill
};

// The amounts a line or a payment adds to its row.
struct TAmounts {
  double gross = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// Holds the firm and the progress callback by reference, so both must outlive the run; in
// ProcessGstr4Year they are the caller's arguments and do. The passes add to the same year_, so
// their order decides the order of rows and errors.
class TGstr4Run {
 public:
  TGstr4Run(TConnection& data, const TGstr4Firm& firm, const std::function<void(const std::string&)>& progress)
      : data_(data), firm_(firm), progress_(progress),
        params_{{":FirmID", TValue{static_cast<long long>(firm.firmID)}},
                {":FinYearID", TValue{static_cast<long long>(firm.finYearID)}}} {
    // The masters are read once, here, so that judging a document needs no further query for its
    // party or item rate.
    for (const TRecord& p :
         Records(data_, "SELECT mainID, RegTypeID, StateID, GSTIN, PAN, TaxType FROM mst_Party WHERE FirmID = :FirmID",
                 params_))
      parties_[p.I("mainID")] = p;
    for (const TRecord& i : Records(data_, "SELECT mainID, Com_Rate FROM mst_Item", {}))
      comRates_[i.I("mainID")] = i.N("Com_Rate");
  }

  void Purchases() {
    // The IFNULL keeps bills with no InvTypeID: a null compared with 'URD' would give null, and
    // the row would drop out of the result.
    const auto bills = Records(
        data_,
        "SELECT mainID, PartyID, InvTypeID, BillNo1, ROff, IGST, CGST, SGST, cRegTypeID, cStateID, cGSTIN FROM "
        "trn_Purc WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND IFNULL(InvTypeID, '') <> 'URD' AND Flag = 'P' "
        "ORDER BY mainID",
        params_);
    Pass("Purchase=", bills, [&](const TRecord& bill) {
      const std::string type = bill.S("InvTypeID");
      // These bills are left out after Pass has told their progress, so they still count in the
      // "Purchase=" total.
      if (type == "COM" || type == "EXE" || type == "NGST" || type == "IMP") return;
      TParty party;
      if (!PartyOf(bill, true, "Purchase", party)) return;
      // A supplier in the firm's own state still counts as inter-state when its master record says
      // IGST.
      party.interState = party.StateID != firm_.stateID || (!party.cash && party.TaxType == "IGST");
      const double tax = static_cast<double>(static_cast<long double>(bill.N("CGST")) + bill.N("SGST") + bill.N("IGST"));
      // A registered supplier's bill is judged as a whole by its header tax: none, and the bill
      // adds nothing; some, and its untaxed lines count too, under rate 00.00. For other suppliers
      // PurchaseLines judges line by line instead.
      if (RegisteredType(party.RegTypeID)) {
        if (tax > 0) PurchaseLines(bill, party, false);
      } else {
        PurchaseLines(bill, party, true);
      }
    });
  }

  void OtherInward() {
    const auto docs = Records(data_,
                              "SELECT mainID, PartyID, InvTypeID, BillNo1, IsLock, cRegTypeID, cStateID, cGSTIN FROM "
                              "trn_OI WHERE FirmID = :FirmID AND FinYearID = :FinYearID ORDER BY mainID",
                              params_);
    Pass("Other Inward=", docs, [&](const TRecord& doc) {
      TParty party;
      if (!PartyOf(doc, true, "Other Inward", party)) return;
      const std::string type = doc.S("InvTypeID"), reg = party.RegTypeID;
      enum { kSkip, kRegistered, kUnregistered, kImport } kind = kUnregistered;
      // The document type is looked at before the supplier's registration, so an IOS document is
      // an import even from an RR supplier, and a URD one counts when locked whatever the
      // supplier. A TR party goes by whether it has a GSTIN. Combinations not named here stay at
      // the starting value, unregistered.
      if (type == "URD") kind = doc.I("IsLock") == 1 ? kUnregistered : kSkip;
      else if (type == "IOS") kind = kImport;
      else if (reg == "RR") kind = kRegistered;
      else if (reg == "RC") kind = kSkip;
      else if (reg == "TR") kind = party.GSTIN.empty() ? kUnregistered : kRegistered;
      if (kind == kSkip) return;
      // The state alone decides here; the party's TaxType, which purchase bills also consult,
      // plays no part.
      const std::string supply = party.StateID == firm_.stateID ? "INTRA" : "INTER";
      for (const TRecord& line : Records(data_,
                                         "SELECT Gross, GSTRate, IGSTAmt, CGSTAmt, SGSTAmt, CessAmt FROM trn_OIDtl "
                                         "WHERE ParentID = :ParentID ORDER BY mainID",
                                         {{":ParentID", doc.At("mainID")}})) {
        const double rate = line.N("GSTRate");
        const TAmounts a{line.N("Gross"), line.N("IGSTAmt"), line.N("CGSTAmt"), line.N("SGSTAmt"), line.N("CessAmt")};
        if (kind == kImport) {
          // The key is state and rate, so state 19 at 18 % gives "1918.00" and imports from
          // different suppliers in one state share a row. AddTo is not used because these rows
          // carry no supplier, supply type, CGST or SGST.
          TGstr4Row& row = RowOf(year_.tIOS, party.StateID + Gstr4RateKey(rate), [&](TGstr4Row& r) {
            r.StateID = party.StateID;
            r.Rate = rate;
          });
          Add(row.Gross, a.gross);
          Add(row.IGST, a.igst);
          Add(row.Cess, a.cess);
        } else if (kind == kRegistered) {
          // Runs for each line, so a document with two lines gives two errors. The line is added
          // to its row either way.
          CheckGSTIN(party, "Other Inward", doc.S("BillNo1"));
          AddTo(year_.tB2BR2, party.GSTIN + Gstr4RateKey(rate), party, supply, rate, a, true);
        } else {
          AddTo(year_.tB2BU, UnregisteredKey(party, rate), party, supply, rate, a, false);
        }
      }
    });
  }

  void Payments() {
    const auto payments =
        Records(data_,
                "SELECT mainID, PartyID, SrNo1, Amount, CGSTRt, SGSTRt, IGSTRt, CGSTAmt, SGSTAmt, IGSTAmt FROM trn_PayRec "
                "WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND Tag = 'P' AND TaxType = 'GST' AND R_U = 'U' "
                "ORDER BY mainID",
                params_);
    Pass("Payment=", payments, [&](const TRecord& pay) {
      TParty party;
      // The payments query selects no walk-in party columns, so false is passed and the party
      // comes from the masters even for a cash account.
      if (!PartyOf(pay, false, "Payment", party)) return;
      // The three part rates make up the full rate, 2.5 + 2.5 + 0 = 5, which gives the same key as
      // a 5 % bill line; a payment therefore joins the row of the same supplier's unregistered
      // purchases.
      const double rate =
          static_cast<double>(static_cast<long double>(pay.N("CGSTRt")) + pay.N("SGSTRt") + pay.N("IGSTRt"));
      const TAmounts a{pay.N("Amount"), pay.N("IGSTAmt"), pay.N("CGSTAmt"), pay.N("SGSTAmt"), 0};
      AddTo(year_.tB2BU, UnregisteredKey(party, rate), party, party.StateID == firm_.stateID ? "INTRA" : "INTER",
            rate, a, false);
    });
  }

  void Sales() {
    const auto bills = Records(data_,
                               "SELECT mainID, BillNo1 FROM trn_Sale WHERE FirmID = :FirmID AND FinYearID = :FinYearID "
                               "AND EntryMode = 'G' AND Flag = 'S' ORDER BY mainID",
                               params_);
    Pass("Sale=", bills, [&](const TRecord& bill) {
      for (const TRecord& line : Records(data_,
                                         "SELECT ItemID, Net FROM trn_SaleDetail WHERE ParentID = :ParentID "
                                         "ORDER BY mainID",
                                         {{":ParentID", bill.At("mainID")}})) {
        const auto item = comRates_.find(line.I("ItemID"));
        // A line whose item is gone is told and counted at no rate, rather than at another item's.
        if (item == comRates_.end()) year_.errors.Add("Sale", "Item Not Found | " + bill.S("BillNo1"));
        const double rate = item == comRates_.end() ? 0 : item->second;
        // Rows are matched on the exact rate. The rates come from comRates_ or are the plain 0, so
        // items given the same rate meet in one row.
        auto row = std::find_if(year_.tOutward.begin(), year_.tOutward.end(),
                                [rate](const TGstr4OutwardRow& r) { return r.Rate == rate; });
        // Inserting may move the vector's storage, so the iterator must be taken again from
        // insert's result before the row is used.
        if (row == year_.tOutward.end()) row = year_.tOutward.insert(row, TGstr4OutwardRow{rate});
        row->TOver += line.N("Net");
        // The tax of the rate's whole turnover, not a sum of the lines' taxes.
        row->CGST = row->SGST = R2(static_cast<long double>(row->TOver * rate * 0.5 * 0.01));
      }
    });
  }

  // Moves the rows out and leaves the run without them, so nothing may be added or read
  // afterwards.
  TGstr4Year Result() { return std::move(year_); }

 private:
  // Counts from 0 and tells progress before the document is handled, so two sales end at
  // "Sale=1/2". The callback may be empty and is tested before it is called.
  void Pass(const char* prefix, const std::vector<TRecord>& docs, const std::function<void(const TRecord&)>& add) {
    const std::string count = "/" + std::to_string(docs.size());
    for (size_t i = 0; i < docs.size(); ++i) {
      if (progress_) progress_(prefix + std::to_string(i) + count);
      add(docs[i]);
    }
  }

  // The party data of a document: a cash bill's walk-in party is typed on
  // it. A party no longer in the masters is told and the document left out,
  // rather than be judged by whatever party came before.
  bool PartyOf(const TRecord& doc, bool cashColumns, const char* group, TParty& party) {
    const int id = static_cast<int>(doc.I("PartyID"));
    // Without an isCashAccount function every party is looked up in the masters.
    if (cashColumns && firm_.isCashAccount && firm_.isCashAccount(id)) {
      party.RegTypeID = doc.S("cRegTypeID");
      party.StateID = doc.S("cStateID");
      party.GSTIN = doc.S("cGSTIN");
      // Characters 3 to 12 of a GSTIN are the PAN: "24AAACK4444D1Z4" gives "AAACK4444D". The
      // length test keeps substr from starting past the end of a shorter text, which would throw.
      party.PAN = party.GSTIN.size() > 2 ? party.GSTIN.substr(2, 10) : std::string();
      party.cash = true;
      return true;
    }
    // A party gone from the masters has no party data to report: said in the error list, its row left out.
    if (!parties_.count(id)) {
      // Tests whether the column was selected, not whether it has a value: payments carry SrNo1,
      // while bills and supplies carry BillNo1.
      year_.errors.Add(group, "Party Not Found | " + (doc.v.count("SrNo1") ? doc.S("SrNo1") : doc.S("BillNo1")));
      return false;
    }
    const TRecord& p = parties_.at(id);
    party.RegTypeID = p.S("RegTypeID");
    party.StateID = p.S("StateID");
    party.GSTIN = p.S("GSTIN");
    party.PAN = p.S("PAN");
    party.TaxType = p.S("TaxType");
    return true;
  }

  // Adds a bill's lines to 4C when unregistered is true and to 4A otherwise. The caller has
  // already decided which table applies and set party.interState.
  void PurchaseLines(const TRecord& bill, const TParty& party, bool unregistered) {
    const std::string supply = party.interState ? "INTER" : "INTRA";
    bool roundOffTaken = false;
    for (const TRecord& line : Records(data_,
                                       "SELECT Gross, IGSTAmt, CGSTAmt, SGSTAmt, CessAmt, ACessAmt, CGSTRt, SGSTRt, "
                                       "IGSTRt FROM trn_PurcDetail WHERE ParentID = :ParentID ORDER BY mainID",
                                       {{":ParentID", bill.At("mainID")}})) {
      const long double taxes = static_cast<long double>(line.N("IGSTAmt")) + line.N("CGSTAmt") + line.N("SGSTAmt") +
                                line.N("CessAmt") + line.N("ACessAmt");
      // Must come before the round-off is handed out, so that it lands on a line that counts. With
      // a round-off of 0.10, an untaxed 50 and a taxed 400, the 50 is passed over and the row
      // gains 400.10.
      if (unregistered && !(taxes > 0)) continue;
      // Summed from the line's own rates, so one bill can feed several rows. Lines at 12 and at 0
      // go under "12.00" and "00.00".
      const double rate =
          static_cast<double>(static_cast<long double>(line.N("CGSTRt")) + line.N("SGSTRt") + line.N("IGSTRt"));
      // The bill's round-off goes with its first line taken.
      TAmounts a{static_cast<double>(static_cast<long double>(line.N("Gross")) + (roundOffTaken ? 0 : bill.N("ROff"))),
                 line.N("IGSTAmt"), line.N("CGSTAmt"), line.N("SGSTAmt"),
                 static_cast<double>(static_cast<long double>(line.N("CessAmt")) + line.N("ACessAmt"))};
      roundOffTaken = true;
      if (unregistered) {
        AddTo(year_.tB2BU, UnregisteredKey(party, rate), party, supply, rate, a, false);
      } else {
        CheckGSTIN(party, "Purchase", bill.S("BillNo1"));
        AddTo(year_.tB2BR1, party.GSTIN + Gstr4RateKey(rate), party, supply, rate, a, true);
      }
    }
  }

  // Bills, supplies and payments build their 4C key here, which is what brings one supplier's
  // documents together: PAN ABCPR1234K in state 11 at 5 % gives "ABCPR1234K1105.00". Suppliers
  // without a PAN share a row for each state and rate.
  static std::string UnregisteredKey(const TParty& party, double rate) {
    return party.PAN + party.StateID + Gstr4RateKey(rate);
  }

  void CheckGSTIN(const TParty& party, const char* group, const std::string& billNo) {
    if (!IsValidGSTIN(party.GSTIN, party.StateID)) year_.errors.Add(group, "Invalid GSTIN | " + billNo);
  }

  // Finds the row by key or appends one, so rows stay in the order their keys were first met.
  // identify runs for a new row only; later documents add amounts but leave its identity and
  // supply type as they were. The reference points into the vector and holds only until the next
  // row is appended, so use it at once.
  static TGstr4Row& RowOf(std::vector<TGstr4Row>& table, const std::string& key,
                          const std::function<void(TGstr4Row&)>& identify) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const TGstr4Row& r) { return r.sKey == key; });
    if (found != table.end()) return *found;
    TGstr4Row& row = table.emplace_back();
    row.sKey = key;
    identify(row);
    return row;
  }

  // byGSTIN chooses which identity a new row gets, the GSTIN for 4A and 4B or the PAN for 4C; the
  // other stays empty.
  static void AddTo(std::vector<TGstr4Row>& table, const std::string& key, const TParty& party,
                    const std::string& supply, double rate, const TAmounts& a, bool byGSTIN) {
    TGstr4Row& row = RowOf(table, key, [&](TGstr4Row& r) {
      if (byGSTIN) r.GSTIN = party.GSTIN;
      else r.PAN = party.PAN;
      r.StateID = party.StateID;
      r.SupplyType = supply;
      r.Rate = rate;
    });
    Add(row.Gross, a.gross);
    Add(row.IGST, a.igst);
    Add(row.CGST, a.cgst);
    Add(row.SGST, a.sgst);
    Add(row.Cess, a.cess);
  }

  TConnection& data_;
  const TGstr4Firm& firm_;
  const std::function<void(const std::string&)>& progress_;
  TParams params_;
  std::map<long long, TRecord> parties_;
  std::map<long long, double> comRates_;
  TGstr4Year year_;
};

}  // namespace

// The keys are joined without separators, so the fixed two digits on each side keep the rate a
// five-character tail. Rates that format alike share a key.
std::string Gstr4RateKey(double rate) { return FormatFloat("00.00", rate); }

TGstr4Year ProcessGstr4Year(TConnection& data, const TGstr4Firm& firm,
                            const std::function<void(const std::string&)>& progress) {
  TGstr4Run run(data, firm, progress);
  run.Purchases();
  run.OtherInward();
  run.Payments();
  run.Sales();
  return run.Result();
}

TGstr4Totals SumGstr4Rows(const std::vector<TGstr4Row>& rows) {
  TGstr4Totals t;
  for (const TGstr4Row& r : rows) t.TValue += r.Gross, t.IGST += r.IGST, t.CGST += r.CGST, t.SGST += r.SGST, t.Cess += r.Cess;
  return t;
}

// Outward rows have no IGST or cess, so those two totals stay 0.
TGstr4Totals SumGstr4Rows(const std::vector<TGstr4OutwardRow>& rows) {
  TGstr4Totals t;
  for (const TGstr4OutwardRow& r : rows) t.TValue += r.TOver, t.CGST += r.CGST, t.SGST += r.SGST;
  return t;
}

namespace {

std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

// Table 6 of the workbook: one row for each composition rate.
constexpr std::pair<double, int> kOutwardRows[] = {{0, 18}, {1, 19}, {2, 20}, {5, 21}, {6, 22}};

}  // namespace

// The position in this list is the sheet number FillGstr4YWorkbook writes to: "4A" is third and so
// sheet 3, "6" is eighth and so sheet 8. The empty first heading stands for column A, which puts
// the first real heading in column 2. Moving a sheet or a heading means changing the numbers there
// as well.
std::vector<TTemplateSheet> Gstr4YTemplateSheets() {
  const std::vector<std::string> registered = {"",         "GSTIN of supplier", "Place of supply", "Supply type",
                                               "Taxable value", "Rate (%)", "Integrated tax", "Central tax",
                                               "State/UT tax", "Cess", "Action"};
  // The rates are numbers in the rate column, as the turnover beside them.
  std::vector<std::vector<std::string>> rates;
  std::vector<TTemplateNumber> rateCells;
  for (const auto& [rate, row] : kOutwardRows) {
    // Sheet row 18 gives serial number 1 and row 22 gives 5. The texts stop at column 3, leaving
    // column 4 to the numeric rate and column 5 to the turnover.
    rates.push_back({"", std::to_string(row - 17), "Turnover at the composition rate"});
    rateCells.push_back({row, 4, rate});
  }
  return {
      {"Help Instruction", "GSTR-4 (Annual Return) Excel Workbook Template", {}},
      {"Taxpayer Details", "GSTR-4: Annual return for a taxpayer who has opted for the composition levy",
       {"", "GSTIN", "Financial Year"}, 6},
      {"4A", "4A. Inward supplies received from a registered supplier (other than reverse charge)", registered, 6},
      {"4B", "4B. Inward supplies received from a registered supplier (attracting reverse charge)", registered, 6},
      {"4C", "4C. Inward supplies received from an unregistered supplier",
       {"", "PAN of supplier", "Is supplier registered?", "Place of supply", "Supply type", "Taxable value",
        "Rate (%)", "Integrated tax", "Central tax", "State/UT tax", "Cess", "Action"},
       6},
      {"4D", "4D. Import of service",
       {"", "Place of supply", "Taxable value", "Rate (%)", "Integrated tax", "Cess", "Action"}, 6},
      {"5", "5. Summary of self-assessed liability as per FORM GST CMP-08", {}},
      {"6", "6. Tax rate wise details of outward supplies / inward supplies attracting reverse charge during the year",
       {"", "Sr. No.", "Description", "Rate of tax (%)", "Turnover"}, 17, {}, rates, rateCells},
  };
}

std::vector<TGstr4OutwardRow> FillGstr4YWorkbook(TWorkbookEditor& book, const TGstr4Year& year,
                                                 const std::string& firmGSTIN, const std::string& firmStateID,
                                                 int fromYear, int toYear,
                                                 const std::function<void(const std::string&)>& progress) {
  auto tell = [&](const char* prefix, size_t done, size_t count) {
    if (progress) progress(prefix + std::to_string(done) + "/" + std::to_string(count));
  };
  book.SetText(2, 7, 2, Upper(firmGSTIN));
  // Years 2019 and 2020 give "2019-20".
  book.SetText(2, 7, 3, std::to_string(fromYear) + "-" + std::to_string(toYear - 2000));
  // Used as the place of supply throughout 4A to 4C, since the goods come to the firm; 4D shows
  // the row's own state instead.
  const std::string firmPlace = StateLabelOfListIndex(firmStateID);
  // 4A and 4B: the supplier's GSTIN, the firm's place of supply.
  for (const auto& [sheet, rows] : {std::pair{3, &year.tB2BR1}, std::pair{4, &year.tB2BR2}}) {
    int at = 7;
    for (const TGstr4Row& r : *rows) {
      tell(sheet == 3 ? "B2B=" : "B2BRC=", static_cast<size_t>(at - 7), rows->size());
      book.SetText(sheet, at, 2, Upper(r.GSTIN));
      book.SetText(sheet, at, 3, firmPlace);
      book.SetText(sheet, at, 4, SupplyTypeText(r.SupplyType));
      int column = 5;
      // The order of the values must follow the headings from column 5: taxable value, rate, the
      // three taxes, cess.
      for (double v : {r.Gross, r.Rate, r.IGST, r.CGST, r.SGST, r.Cess}) book.SetNumber(sheet, at, column++, v);
      // The row number advances in this last write, so anything more for the same row has to go
      // above it.
      book.SetText(sheet, at++, 11, "Add");
    }
  }
  int at = 7;
  for (const TGstr4Row& r : year.tB2BU) {
    tell("B2BUR=", static_cast<size_t>(at - 7), year.tB2BU.size());
    book.SetText(5, at, 2, Upper(r.PAN));
    book.SetText(5, at, 3, "No");
    book.SetText(5, at, 4, firmPlace);
    book.SetText(5, at, 5, SupplyTypeText(r.SupplyType));
    // One column further right than in 4A and 4B, because 4C has the extra "Is supplier
    // registered?" column.
    int column = 6;
    for (double v : {r.Gross, r.Rate, r.IGST, r.CGST, r.SGST, r.Cess}) book.SetNumber(5, at, column++, v);
    book.SetText(5, at++, 12, "Add");
  }
  at = 7;
  for (const TGstr4Row& r : year.tIOS) {
    book.SetText(6, at, 2, StateLabelOfListIndex(r.StateID));
    int column = 3;
    // CGST and SGST are left out because 4D has no columns for them.
    for (double v : {r.Gross, r.Rate, r.IGST, r.Cess}) book.SetNumber(6, at, column++, v);
    book.SetText(6, at++, 7, "Add");
  }
  std::vector<TGstr4OutwardRow> left;
  for (const TGstr4OutwardRow& r : year.tOutward) {
    // Needs an exact match with a rate the sheet has a row for. Turnover at 1 % goes to row 19,
    // while turnover at 3 % finds no row and is handed back to the caller unwritten. Sales whose
    // item was not found carry rate 0 and so land in row 18.
    const auto row = std::find_if(std::begin(kOutwardRows), std::end(kOutwardRows),
                                  [&](const auto& k) { return k.first == r.Rate; });
    if (row == std::end(kOutwardRows)) left.push_back(r);
    else book.SetNumber(8, row->second, 5, r.TOver);
  }
  return left;
}

}  // namespace tarn
