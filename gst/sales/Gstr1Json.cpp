/*
 * Writes one period's GSTR-1 return as the portal's JSON text and, from the same rows, a summary
 * of values and taxes by group and rate. BuildGstr1Json reads the period's G1_ tables through one
 * TWriter, which holds the two things the sections share: the JSON builder and the summary rows.
 * Sections append to the builder in turn, so each must close what it opened before the next
 * begins, and a section whose table has no rows writes nothing. Notes' invoice kinds, small
 * supplies and operators' totals are worked out first by their own type and functions, which the
 * sections then only print.
 */
#include "gst/sales/Gstr1Json.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/JsonBuilder.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

std::string Upper(std::string s) {
  // The lambda takes an unsigned char because toupper is undefined for a negative value, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The portal takes credit and debit notes only: a refund voucher ("03") is
// refused by the checks before any file is written.
std::string NoteType(const std::string& code) {
  // Callers test for the empty result and leave "ntty" out, so a code outside these two puts no
  // note type in the file.
  if (code == "01") return "C";
  if (code == "02") return "D";
  return {};
}

std::string NilSupplyType(const std::string& code) {
  static const char* names[] = {"INTRB2B", "INTRAB2B", "INTRB2C", "INTRAB2C"};
  // The code is the name's place counted from 1 with a leading zero: "03" matches at i = 2 and
  // gives "INTRB2C". Reordering the names would therefore change what each code means. An
  // unmatched code gives an empty string, and the caller then omits the field.
  for (int i = 0; i < 4; ++i)
    if (code == "0" + std::to_string(i + 1)) return names[i];
  return {};
}

// Pairs the reader of the period's rows with the two outputs built from them. The members j and
// summary_ are public because BuildGstr1Json writes to the first directly and moves the second out
// at the end.
class TWriter {
 public:
  TWriter(TConnection& data, const TGstr1Period& period) : rows_(data, period) {}

  std::vector<TGstr1Row> Headers(const std::string& table, const std::string& tag = {}) {
    return rows_.Headers(table, tag);
  }
  const std::vector<TGstr1Row>& Lines(const std::string& table, const TGstr1Row& header) {
    return rows_.Lines(table, header);
  }
  // Adds one line's figures to the summary row of its group and rate, creating the row on first
  // use. Rates are compared exactly, so 18 and 18.5 stay two rows while every 18 of a group falls
  // into one.
  void Summary(const std::string& group, double rate, double tvalue, double cgst, double sgst, double igst,
               double cess) {
    auto row = std::find_if(summary_.begin(), summary_.end(),
                            [&](const TGstr1SummaryRow& r) { return r.GroupName == group && r.Rate == rate; });
    if (row == summary_.end()) {
      summary_.push_back({group, rate});
      // push_back may move the vector's storage, so the iterator found before it can't be used and
      // is taken anew. The new row starts with zero amounts, as only its group and rate were
      // given.
      row = summary_.end() - 1;
    }
    row->TValue += tvalue;
    row->CGST += cgst;
    row->SGST += sgst;
    row->IGST += igst;
    row->Cess += cess;
  }

  TJsonBuilder j;
  std::vector<TGstr1SummaryRow> summary_;

 private:
  TGstr1PeriodReader rows_;
};

void Amount(TJsonBuilder& j, const std::string& name, double v) { AddJsonAmount(j, name, v); }
std::string Pos(const TGstr1Row& r) { return StateCodeOfListIndex(r.S("StateID")); }

// The taxes of a row under the heads its supply bears: central and state tax
// within the firm's state, integrated tax across its border. A document that
// charged the other head is reported under its supply's, its total kept.
void SupplyTaxes(TJsonBuilder& j, bool interState, double igst, double cgst, double sgst) {
  // Only the heads of the supply's side are written: "camt" and "samt" or "iamt", never all three.
  // Cess is left to the callers, as its rule differs between sections.
  const TGstr1Heads heads = Gstr1SupplyHeads(interState, igst, cgst, sgst);
  if (!interState) {
    Amount(j, "camt", heads.cgst);
    Amount(j, "samt", heads.sgst);
  } else {
    Amount(j, "iamt", heads.igst);
  }
}
void SupplyTypeTaxes(TJsonBuilder& j, const std::string& supplyType, double igst, double cgst, double sgst) {
  // Any type other than the portal's intra-state code counts as inter-state, a blank one included.
  SupplyTaxes(j, supplyType != Gstr1Portal().intraState, igst, cgst, sgst);
}

// Rows gathered under their entry's key, in the order each key first appears.
std::vector<std::pair<std::string, std::vector<TGstr1Row>>> Entries(
    const std::vector<TGstr1Row>& rows, const std::function<std::string(const TGstr1Row&)>& key) {
  std::vector<std::pair<std::string, std::vector<TGstr1Row>>> entries;
  std::unordered_map<std::string, size_t> at;  // each key's place among the entries
  for (const TGstr1Row& r : rows) {
    // emplace leaves a known key alone, and for a new one stores the size before the push, which
    // is the index the entry is about to take. With keys A, B, A the places are 0, 1, 0, so A
    // holds the first and third rows. Indexes are kept rather than pointers because the vector
    // moves its entries as it grows.
    auto [found, added] = at.emplace(key(r), entries.size());
    if (added) entries.push_back({found->first, {}});
    entries[found->second].second.push_back(r);
  }
  return entries;
}

}  // namespace

// Loads in one query the type and reverse charge of the sales bills that the period's registered
// notes refer to, for Of to look up. Only notes that name an invoice but carry no type of their
// own are joined, since Of answers for the others without the map.
TGstr1NoteKinds::TGstr1NoteKinds(TConnection& data, const TGstr1Period& period) {
  data.ForEachRow(
      "SELECT n.InvNo, substr(n.InvDt, 1, 10), s.InvTypeID, s.IsRevCharge FROM G1_CnDn n "
      "JOIN trn_Sale s ON s.FirmID = n.FirmID AND s.FinYearID = n.FinYearID AND s.Flag = 'S' "
      "AND s.BillNo1 = n.InvNo AND substr(s.BillDate, 1, 10) = substr(n.InvDt, 1, 10) "
      "WHERE n.FirmID = :FirmID AND n.FinYearID = :FinYearID AND n.iMonth = :iMonth AND n.iYear = :iYear "
      "AND n.Tag = 'R' AND n.InvNo <> '' AND ifnull(n.InvTypeID, '') = '' ORDER BY s.mainID",
      period.Key(), [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        TGstr1NoteKind invoice;
        invoice.invTyp = PortalInvoiceType(B2BInvoiceType("S", ValueToString(v[2])));
        invoice.rchrg = ValueToString(v[3]) == "Yes" ? "Y" : "N";
        // The key is the bill number with the first ten characters of the note's invoice date, the
        // same pair Of builds. emplace ignores a later bill with the same key, so the ORDER BY
        // mainID decides which one counts.
        invoices_.emplace(std::make_pair(ValueToString(v[0]), ValueToString(v[1])), invoice);  // the first bill stays
      });
}

// The note's own type wins, and its reverse charge is then read from the note too. Otherwise the
// invoice loaded by the constructor answers. A note without an invoice number or a full date, or
// whose bill isn't found, gets the default kind.
TGstr1NoteKind TGstr1NoteKinds::Of(const TGstr1Row& note) const {
  if (!note.S("InvTypeID").empty())
    return {PortalInvoiceType(note.S("InvTypeID")), note.S("IsRCharge") == "Yes" ? "Y" : "N"};
  if (note.S("InvNo").empty() || note.S("InvDt").size() < 10) return {};
  const auto found = invoices_.find({note.S("InvNo"), note.S("InvDt").substr(0, 10)});
  return found == invoices_.end() ? TGstr1NoteKind{} : found->second;
}

// Merges rows that agree in state, supply type, type, operator and rate, keeping the order of
// first appearance. Take two rows alike but for the operator, 1000 through one and 500 through
// none: naming operators gives an "E" row of 1000 and an "OE" row of 500, and not naming them
// gives one "OE" row of 1500.
std::vector<TGstr1SmallSupply> Gstr1SmallSupplies(const std::vector<TGstr1Row>& rows, bool namingOperators) {
  std::vector<TGstr1SmallSupply> out;
  for (const TGstr1Row& b : rows) {
    TGstr1SmallSupply s;
    s.supplyType = b.S("SuppTypeID");
    s.stateID = b.S("StateID");
    // The operator is named only when the caller wants it and the row is of type "01". If its
    // GSTIN is blank the row still becomes "OE", because the type on the next line follows the
    // GSTIN and not the row's type.
    s.etin = namingOperators && b.S("InvTypeID") == "01" ? Upper(b.S("eGSTIN")) : std::string();
    s.type = s.etin.empty() ? "OE" : "E";
    s.rate = b.N("Rate");
    auto same = std::find_if(out.begin(), out.end(), [&](const TGstr1SmallSupply& x) {
      return x.stateID == s.stateID && x.supplyType == s.supplyType && x.type == s.type && x.etin == s.etin &&
             x.rate == s.rate;
    });
    // The inserted row brings only its key, and the amounts are added below for new and existing
    // rows alike, so the first row of a key isn't counted twice. The iterator is replaced by the
    // one insert returns, as the old one may no longer be valid.
    if (same == out.end()) same = out.insert(out.end(), s);
    same->tvalue += b.N("TValue");
    same->igst += b.N("IGST");
    same->cgst += b.N("CGST");
    same->sgst += b.N("SGST");
    same->cess += b.N("Cess");
  }
  return out;
}

// Totals the period's supplies per e-commerce operator over the B2B, B2CL and B2CS tables, in
// order of first appearance. The result is empty for a period without the operators' table, and
// the JSON section then disappears with it.
std::vector<TGstr1OperatorSupply> Gstr1OperatorSupplies(TConnection& data, const TGstr1Period& period,
                                                        const std::string& firmGSTIN) {
  std::vector<TGstr1OperatorSupply> operators;
  if (!Gstr1OperatorTable(period)) return operators;
  auto add = [&](const std::string& gstin, double value, const TGstr1Heads& heads, double cess) {
    // Rows sold without an operator have a blank GSTIN and are passed in like the rest; they drop
    // out here.
    if (gstin.empty()) return;
    auto o = std::find_if(operators.begin(), operators.end(),
                          [&](const TGstr1OperatorSupply& x) { return x.gstin == gstin; });
    if (o == operators.end()) {
      o = operators.insert(operators.end(), TGstr1OperatorSupply{});
      o->gstin = gstin;
    }
    o->value += value;
    o->igst += heads.igst;
    o->cgst += heads.cgst;
    o->sgst += heads.sgst;
    o->cess += cess;
  };
  const std::string firmState = Gstr1FirmStateCode(firmGSTIN);
  TGstr1PeriodReader r(data, period);
  for (const TGstr1Row& b : r.Headers("G1_B2B")) {
    // The side is settled once per invoice from its type, place of supply and the firm's state,
    // then applied to all of its lines. It is the same test the "b2b" section makes, so the two
    // sections put a line on the same side.
    const bool interState = Gstr1InterStateSupply(PortalInvoiceType(b.S("InvTypeID")), Pos(b), firmState);
    for (const TGstr1Row& l : r.Lines("G1_B2BDtl", b))
      add(Upper(b.S("eGSTIN")), l.N("TValue"), Gstr1SupplyHeads(interState, l.N("IGST"), l.N("CGST"), l.N("SGST")),
          l.N("Cess"));
  }
  for (const TGstr1Row& b : r.Headers("G1_B2CL"))
    for (const TGstr1Row& l : r.Lines("G1_B2CLDtl", b)) add(Upper(b.S("eGSTIN")), l.N("TValue"), {l.N("IGST"), 0, 0}, l.N("Cess"));
  // B2CS rows carry their amounts themselves, so no lines are read, and the side comes from the
  // stored supply type instead of the place of supply.
  for (const TGstr1Row& b : r.Headers("G1_B2CS"))
    add(Upper(b.S("eGSTIN")), b.N("TValue"),
        Gstr1SupplyHeads(b.S("SuppTypeID") != Gstr1Portal().intraState, b.N("IGST"), b.N("CGST"), b.N("SGST")),
        b.N("Cess"));
  std::map<std::string, std::string> names;  // the firm's operators by GSTIN, the first of each
  data.ForEachRow("SELECT GSTIN, PartyName FROM mst_eComm WHERE FirmID = :FirmID ORDER BY mainID",
                  {{":FirmID", TValue{static_cast<long long>(period.FirmID)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    // Keys are upper-cased as the operators' GSTINs were in the totals above;
                    // without that, a GSTIN typed in small letters would find no name.
                    names.emplace(Upper(ValueToString(v[0])), ValueToString(v[1]));
                  });
  // An operator absent from mst_eComm gets an empty name, as operator[] adds a blank entry for it.
  for (TGstr1OperatorSupply& o : operators) o.name = names[o.gstin];
  return operators;
}

std::string Gstr1ReturnPeriod(const TGstr1Period& period) {
  // The last two digits of the layout period are the month, padded to two places: a layout period
  // of 202404 with the year 2024 gives "042024".
  const int month = Gstr1LayoutPeriod(period) % 100;
  return (QString("%1").arg(month, 2, 10, QChar('0')) + QString::number(period.PeriodYear)).toStdString();
}

std::string PortalInvoiceType(const std::string& code) {
  if (code == "02") return "DE";
  if (code == "03") return "SEWP";
  if (code == "04") return "SEWOP";
  // Any other code, a blank one included, is a regular invoice.
  return "R";
}

std::string PortalDate(const std::string& stored) {
  // The stored text is cut by position, year first, so "2024-07-05 00:00:00" becomes "05-07-2024".
  // Text shorter than ten characters gives an empty string, which also keeps substr from throwing
  // on a start past the end.
  if (stored.size() < 10) return {};
  return stored.substr(8, 2) + "-" + stored.substr(5, 2) + "-" + stored.substr(0, 4);
}

std::string Gstr1JsonFileName(const TGstr1Period& period) {
  return "GSTR1_" + period.PeriodText + "_" + std::to_string(period.PeriodYear) + ".json";
}

// Builds the whole return in one pass and hands back the text with the sorted summary. The period
// decides the layout in several places: the notes' fields, the HSN lists and whether operators are
// named among small supplies or in their own table.
TGstr1Json BuildGstr1Json(TConnection& data, const TGstr1Period& period, const std::string& firmGSTIN) {
  TWriter w(data, period);
  TJsonBuilder& j = w.j;
  // Chooses the version text and the field set of both note sections together, so the two can't
  // disagree within one file.
  const bool from2020 = Gstr1NotesOfTheirOwn(period);
  const TGstr1Turnovers turnovers = Gstr1Turnovers(data, period);
  j.BeginObject();
  j.AddString("gstin", Upper(firmGSTIN));
  j.AddString("fp", Gstr1ReturnPeriod(period));
  j.AddFigure("gt", turnovers.PrecedingYear, MoneyAs("0"));
  j.AddFigure("cur_gt", turnovers.AprilToJune2017, MoneyAs("0"));
  j.AddString("version", from2020 ? "GST2.4" : "GST2.2.2");
  j.AddString("hash", "hash");

  // A note's taxes are the ones its lines store. An invoice's are its rate's
  // on the taxable value of each rate row, rounded half up to the paisa, half
  // of it each for central and state tax, as the portal works them out; a
  // supply to an SEZ unit without payment bears none (the rate's tax would
  // file a tax it never charged). An invoice writes its cess only when there
  // is some, a note always.
  auto taxItems = [&](const char* lineTable, const TGstr1Row& header, bool interState, const char* group,
                      bool invoice, bool withoutPayment) {
    // Writes a document's lines as its "itms" array. It must be called while the document's object
    // is open, and it closes only the objects it opened itself.
    j.BeginNamedArray("itms");
    int num = 0;
    for (const TGstr1Row& l : w.Lines(lineTable, header)) {
      j.BeginObject();
      j.AddInteger("num", ++num);
      j.BeginNamedObject("itm_det");
      Amount(j, "txval", l.N("TValue"));
      j.AddFigure("rt", l.N("Rate"), kPortalRate);
      if (!invoice) {
        SupplyTaxes(j, interState, l.N("IGST"), l.N("CGST"), l.N("SGST"));
      } else if (interState) {
        // Both sides of this choice apply the rate to the row's taxable value, not to the
        // document's total. 5% of 100.55 is 5.0275, written as 5.03.
        Amount(j, "iamt", withoutPayment ? 0.0 : RoundHalfUp(l.N("Rate") * l.N("TValue") * 0.01, -2));
      } else {
        // The half is rounded, not the whole tax, so that central and state tax come out equal. 5%
        // of 100.55 halves to 2.51375, and both heads are written as 2.51.
        const double half = withoutPayment ? 0.0 : RoundHalfUp(l.N("Rate") * l.N("TValue") * 0.01 * 0.5, -2);
        Amount(j, "camt", half);
        Amount(j, "samt", half);
      }
      if (!invoice || l.N("Cess") > 0) Amount(j, "csamt", l.N("Cess"));
      j.EndObject();
      j.EndObject();
      // The summary receives the taxes as the line stores them, even for an invoice whose JSON
      // figures were just worked out from the rate.
      w.Summary(group, l.N("Rate"), l.N("TValue"), l.N("CGST"), l.N("SGST"), l.N("IGST"), l.N("Cess"));
    }
    j.EndArray();
  };
  // A buyer's invoices stand under one entry.
  if (auto rows = w.Headers("G1_B2B"); !rows.empty()) {
    j.BeginNamedArray("b2b");
    // GSTINs are upper-cased in the key, so a buyer entered once in small letters still has a
    // single entry.
    for (const auto& [ctin, invoices] : Entries(rows, [](const TGstr1Row& b) { return Upper(b.S("GSTIN")); })) {
      j.BeginObject();
      j.AddString(Gstr1Portal().b2bEntry, ctin);
      j.BeginNamedArray("inv");
      for (const TGstr1Row& b : invoices) {
        j.BeginObject();
        j.AddString("inum", b.S("InvNo"));
        j.AddString("idt", PortalDate(b.S("InvDt")));
        Amount(j, "val", b.N("InvAmt"));
        j.AddString("pos", Pos(b));
        const std::string invTyp = PortalInvoiceType(b.S("InvTypeID"));
        j.AddString("rchrg", b.S("IsRCharge") == "Yes" ? "Y" : "N");
        j.AddString("inv_typ", invTyp);
        // The last argument is true only for "SEWOP"; an SEZ supply with payment, "SEWP", keeps
        // its tax.
        taxItems("G1_B2BDtl", b, Gstr1InterStateSupply(invTyp, Pos(b), Gstr1FirmStateCode(firmGSTIN)),
                 "01-Business to Business", true, invTyp == "SEWOP");
        j.EndObject();
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_B2CL"); !rows.empty()) {
    j.BeginNamedArray("b2cl");
    // Invoices stand under their place of supply here, not under a buyer.
    for (const auto& [pos, invoices] : Entries(rows, Pos)) {
      j.BeginObject();
      j.AddString(Gstr1Portal().b2clEntry, pos);
      j.BeginNamedArray("inv");
      for (const TGstr1Row& b : invoices) {
        j.BeginObject();
        j.AddString("inum", b.S("InvNo"));
        j.AddString("idt", PortalDate(b.S("InvDt")));
        Amount(j, "val", b.N("InvAmt"));
        j.BeginNamedArray("itms");
        int num = 0;
        for (const TGstr1Row& l : w.Lines("G1_B2CLDtl", b)) {
          j.BeginObject();
          j.AddInteger("num", ++num);
          j.BeginNamedObject("itm_det");
          Amount(j, "txval", l.N("TValue"));
          j.AddFigure("rt", l.N("Rate"), kPortalRate);
          // Unlike the B2B invoices, the integrated tax is the stored one and the cess is written
          // even when it is zero.
          Amount(j, "iamt", l.N("IGST"));
          Amount(j, "csamt", l.N("Cess"));
          j.EndObject();
          j.EndObject();
          w.Summary("02-Business to Customer (Large)", l.N("Rate"), l.N("TValue"), 0, 0, l.N("IGST"), l.N("Cess"));
        }
        j.EndArray();
        j.EndObject();
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_B2CS"); !rows.empty()) {
    j.BeginNamedArray("b2cs");
    // A row of an operator's sales is of the operator's type until the
    // operators' table; from it the row names none, "OE" as every other (the
    // portal refuses an operator there), the operator's sales standing in
    // table 14 as in the CSV file of the month.
    for (const TGstr1SmallSupply& b : Gstr1SmallSupplies(rows, !Gstr1OperatorTable(period))) {
      j.BeginObject();
      j.AddString("sply_ty", b.supplyType);
      j.AddString("pos", StateCodeOfListIndex(b.stateID));
      j.AddString("typ", b.type);
      Amount(j, "txval", b.tvalue);
      if (!b.etin.empty()) j.AddString("etin", b.etin);
      j.AddFigure("rt", b.rate, kPortalRate);
      SupplyTypeTaxes(j, b.supplyType, b.igst, b.cgst, b.sgst);
      Amount(j, "csamt", b.cess);
      j.EndObject();
    }
    // The summary is fed from the table's own rows and not the merged ones. The totals are the
    // same either way, since it distinguishes only the rate.
    for (const TGstr1Row& b : rows)
      w.Summary("03-Business to Customer (Small)", b.N("Rate"), b.N("TValue"), b.N("CGST"), b.N("SGST"), b.N("IGST"),
                b.N("Cess"));
    j.EndArray();
  }
  // A buyer's notes stand under one entry.
  if (auto rows = w.Headers("G1_CnDn", "R"); !rows.empty()) {
    // Built once before the loop, as its constructor queries the whole period; each note then
    // costs only a map lookup.
    const TGstr1NoteKinds noteKinds(data, period);
    j.BeginNamedArray("cdnr");
    for (const auto& [ctin, notes] : Entries(rows, [](const TGstr1Row& n) { return Upper(n.S("GSTIN")); })) {
      j.BeginObject();
      j.AddString(Gstr1Portal().cdnrEntry, ctin);
      j.BeginNamedArray("nt");
      for (const TGstr1Row& n : notes) {
        j.BeginObject();
        j.AddString("nt_num", n.S("VouNo"));
        j.AddString("nt_dt", PortalDate(n.S("VouDt")));
        if (const std::string t = NoteType(n.S("NoteTypeID")); !t.empty()) j.AddString("ntty", t);
        Amount(j, "val", n.N("InvAmt"));
        // A note is of the kind of the invoice it corrects.
        const TGstr1NoteKind invoice = noteKinds.Of(n);
        if (from2020) {
          j.AddString("pos", Pos(n));
          j.AddString("rchrg", invoice.rchrg);
          j.AddString("inv_typ", invoice.invTyp);
        } else {
          j.AddString("inum", n.S("InvNo"));
          j.AddString("idt", PortalDate(n.S("InvDt")));
          j.AddString("p_gst", "N");
        }
        taxItems("G1_CnDnDtl", n, Gstr1InterStateSupply(invoice.invTyp, Pos(n), Gstr1FirmStateCode(firmGSTIN)),
                 "04-Credit/Debit Note (Registered)", false, false);
        j.EndObject();
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_CnDn", "U"); !rows.empty()) {
    j.BeginNamedArray("cdnur");
    // These notes are written one after another, with no entry by buyer around them.
    for (const TGstr1Row& n : rows) {
      j.BeginObject();
      j.AddString("typ", n.S("VouTypeID"));
      if (const std::string t = NoteType(n.S("NoteTypeID")); !t.empty()) j.AddString("ntty", t);
      j.AddString("nt_num", n.S("VouNo"));
      j.AddString("nt_dt", PortalDate(n.S("VouDt")));
      if (from2020) {
        Amount(j, "val", n.N("InvAmt"));
        if (!n.S("StateID").empty()) j.AddString("pos", Pos(n));
      } else {
        j.AddString("p_gst", "N");
        j.AddString("inum", RemoveSpaces(n.S("InvNo")));
        j.AddString("idt", PortalDate(n.S("InvDt")));
        Amount(j, "val", n.N("InvAmt"));
      }
      // An unregistered buyer's note is of a large inter-state supply or an
      // export: integrated tax.
      taxItems("G1_CnDnDtl", n, true, "05-Credit/Debit Note (Un-registered)", false, false);
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_Exp"); !rows.empty()) {
    j.BeginNamedArray("exp");
    // Two keys are possible, so there are at most two entries. Any type other than "01" counts as
    // without payment.
    for (const auto& [type, invoices] :
         Entries(rows, [](const TGstr1Row& e) { return std::string(e.S("TypeID") == "01" ? "WPAY" : "WOPAY"); })) {
      j.BeginObject();
      j.AddString(Gstr1Portal().expEntry, type);
      j.BeginNamedArray("inv");
      for (const TGstr1Row& e : invoices) {
        j.BeginObject();
        j.AddString("inum", e.S("InvNo"));
        j.AddString("idt", PortalDate(e.S("InvDt")));
        // The shipping bill's details are each written only when known.
        if (!e.S("PortCode").empty()) j.AddString("sbpcode", e.S("PortCode"));
        if (!e.S("SBillNo").empty()) j.AddString("sbnum", e.S("SBillNo"));
        if (!e.S("SBillDt").empty()) j.AddString("sbdt", PortalDate(e.S("SBillDt")));
        Amount(j, "val", e.N("InvAmt"));
        j.BeginNamedArray("itms");
        // Export lines have no "num" and no inner "itm_det" object, which is why taxItems isn't
        // used here.
        for (const TGstr1Row& l : w.Lines("G1_ExpDtl", e)) {
          j.BeginObject();
          Amount(j, "txval", l.N("TValue"));
          j.AddFigure("rt", l.N("Rate"), kPortalRate);
          Amount(j, "iamt", l.N("IGST"));
          // The cess an export with payment of integrated tax paid (a fixed 0 lost it).
          Amount(j, "csamt", l.N("Cess"));
          j.EndObject();
          w.Summary("06-Export", l.N("Rate"), l.N("TValue"), 0, 0, l.N("IGST"), l.N("Cess"));
        }
        j.EndArray();
        j.EndObject();
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_HSN"); !rows.empty()) {
    const TGstr1PortalLayout& portal = Gstr1Portal();
    const TGstr1HsnLayout layout = Gstr1HsnLayout(period);
    // Until the layout by rate a row is worth its value, from it it names its rate.
    auto hsnRows = [&](const char* list, const std::vector<TGstr1Row>& of) {
      if (of.empty()) return;
      j.BeginNamedArray(list);
      int num = 0;
      for (const TGstr1Row& h : of) {
        j.BeginObject();
        j.AddInteger("num", ++num);
        const std::string code = KeepDigits(Trim(h.S("HSNCode")));
        const std::string desc =
            Trim(KeepLettersDigitsSpace(QString::fromStdString(h.S("ItemName")).left(30).toStdString()));
        if (!code.empty()) j.AddString("hsn_sc", code);
        // From the split the row's own text is the user's description; the
        // description of its code the portal takes from its own list.
        if (!desc.empty()) j.AddString(layout == TGstr1HsnLayout::ByRateAndBuyer ? "user_desc" : "desc", desc);
        j.AddString("uqc", Gstr1HsnUnit(period, h.S("HSNCode"), h.S("UnitID")));
        // Two decimals, as the portal takes them (three are refused).
        j.AddFigure("qty", Gstr1HsnQuantity(period, h.S("HSNCode"), h.N("Qty")), kPortalHsnQuantity);
        // The value and the rate exclude each other: only the layout by item writes "h.Amount",
        // and every later layout writes the rate in its place.
        if (layout == TGstr1HsnLayout::ByItem)
          Amount(j, portal.hsnValue, h.N("Amount"));
        else
          j.AddFigure(portal.hsnRate, h.N("Rate"), kPortalRate);
        Amount(j, "txval", h.N("TValue"));
        Amount(j, "iamt", h.N("IGST"));
        Amount(j, "camt", h.N("CGST"));
        Amount(j, "samt", h.N("SGST"));
        Amount(j, "csamt", h.N("Cess"));
        j.EndObject();
      }
      j.EndArray();
    };
    j.BeginNamedObject("hsn");
    if (layout == TGstr1HsnLayout::ByRateAndBuyer) {
      std::vector<TGstr1Row> registered, unregistered;
      // Every tag other than "R" goes to the unregistered list, a blank one included, so no row is
      // lost in the split.
      for (const TGstr1Row& h : rows) (h.S("Tag") == "R" ? registered : unregistered).push_back(h);
      hsnRows(portal.hsnRegistered, registered);
      hsnRows(portal.hsnUnregistered, unregistered);
    } else {
      hsnRows(portal.hsnRows, rows);
    }
    j.EndObject();
  }
  if (auto rows = w.Headers("G1_Nil"); !rows.empty()) {
    j.BeginNamedObject("nil");
    j.BeginNamedArray("inv");
    for (const TGstr1Row& n : rows) {
      j.BeginObject();
      if (const std::string t = NilSupplyType(n.S("SuppTypeID")); !t.empty()) j.AddString("sply_ty", t);
      Amount(j, "expt_amt", n.N("ExeAmt"));
      Amount(j, "nil_amt", n.N("NilAmt"));
      Amount(j, "ngsup_amt", n.N("NGSTAmt"));
      j.EndObject();
      // The JSON above carries all three amounts even at zero, while the summary takes only those
      // above zero, at rate 0. One row can thus feed up to three groups.
      if (n.N("ExeAmt") > 0) w.Summary("07-Exempt", 0, n.N("ExeAmt"), 0, 0, 0, 0);
      if (n.N("NilAmt") > 0) w.Summary("08-Nil Rated", 0, n.N("NilAmt"), 0, 0, 0, 0);
      if (n.N("NGSTAmt") > 0) w.Summary("09-Non-GST", 0, n.N("NGSTAmt"), 0, 0, 0, 0);
    }
    j.EndArray();
    j.EndObject();
  }
  // Advances received and advances adjusted share one table and one shape, and differ only in the
  // tag read, the array's name and the summary group.
  for (const auto& [tag, name, group] :
       {std::tuple<const char*, const char*, const char*>{"R", "at", "10-GST Advance Tax"},
        {"A", "txpd", "11-GST Advance Tax (Adjusted)"}}) {
    auto rows = w.Headers("G1_Adv", tag);
    // Skips just this tag; the other may still have rows.
    if (rows.empty()) continue;
    j.BeginNamedArray(name);
    for (const TGstr1Row& a : rows) {
      j.BeginObject();
      j.AddString("pos", Pos(a));
      j.AddString("sply_ty", a.S("SuppTypeID"));
      j.BeginNamedArray("itms");
      for (const TGstr1Row& l : w.Lines("G1_AdvDtl", a)) {
        j.BeginObject();
        j.AddFigure("rt", l.N("Rate"), kPortalRate);
        Amount(j, "ad_amt", l.N("Amount"));
        SupplyTypeTaxes(j, a.S("SuppTypeID"), l.N("IGST"), l.N("CGST"), l.N("SGST"));
        Amount(j, "csamt", l.N("Cess"));
        j.EndObject();
        w.Summary(group, l.N("Rate"), l.N("Amount"), l.N("CGST"), l.N("SGST"), l.N("IGST"), l.N("Cess"));
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
  }
  if (auto rows = w.Headers("G1_Doc"); !rows.empty()) {
    j.BeginNamedObject("doc_issue");
    j.BeginNamedArray("doc_det");
    for (const TGstr1Row& d : rows) {
      j.BeginObject();
      j.AddInteger("doc_num", d.I("InvoiceID"));
      j.BeginNamedArray("docs");
      int num = 0;
      for (const TGstr1Row& l : w.Lines("G1_DocDtl", d)) {
        j.BeginObject();
        j.AddInteger("num", ++num);
        j.AddString("from", l.S("InvFrom"));
        j.AddString("to", l.S("InvTo"));
        j.AddInteger("totnum", l.I("iTotal"));
        j.AddInteger("cancel", l.I("iCancel"));
        // The net count is written as stored, not worked out from the total and the cancelled
        // ones.
        j.AddInteger("net_issue", l.I("iNet"));
        j.EndObject();
      }
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  // Table 14: the supplies made through each operator that collects tax at source.
  if (const auto operators = Gstr1OperatorSupplies(data, period, firmGSTIN); !operators.empty()) {
    j.BeginNamedObject("supeco");
    j.BeginNamedArray("clttx");
    for (const TGstr1OperatorSupply& o : operators) {
      j.BeginObject();
      j.AddString("etin", o.gstin);
      Amount(j, "suppval", o.value);
      // All three heads are written here even when zero, unlike the invoice sections, because one
      // operator's total may mix supplies within the state and across its border.
      Amount(j, "igst", o.igst);
      Amount(j, "cgst", o.cgst);
      Amount(j, "sgst", o.sgst);
      Amount(j, "cess", o.cess);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  // Closes the root object, which has to happen before the text is taken below.
  j.EndObject();

  TGstr1Json out;
  out.Text = j.GetText();
  out.Summary = std::move(w.summary_);
  // Group names begin with a two-digit number, so comparing them as text gives the sections'
  // order: "09-Non-GST" comes before "10-GST Advance Tax". Within a group the rates rise.
  std::stable_sort(out.Summary.begin(), out.Summary.end(), [](const TGstr1SummaryRow& a, const TGstr1SummaryRow& b) {
    return a.GroupName != b.GroupName ? a.GroupName < b.GroupName : a.Rate < b.Rate;
  });
  return out;
}

}  // namespace tarn
