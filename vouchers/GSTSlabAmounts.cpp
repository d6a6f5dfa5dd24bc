/*
 * Takes the GST out of tax-inclusive amounts, slab by slab. SlabNets reads the typed amounts from
 * a row, SplitGSTSlabs works out tax, remainder and totals without touching the row, and
 * WriteSlabSplit puts them back; the caller settles the head beforehand by one of the two IGST
 * rules. The index in kGSTSlabs ties an amount to its rate, the suffix there ties it to its
 * columns.
 */
#include "vouchers/GSTSlabAmounts.h"

#include "platform/DataSet.h"
#include "platform/Rounding.h"
#include "vouchers/FieldWrite.h"

namespace tarn {

const std::array<TGSTSlab, kGSTSlabCount> kGSTSlabs = {{
    {"0", 0, 0},
    {"025", 0.0025, 0.25},
    {"3", 0.03, 3},
    {"5", 0.05, 5},
    {"12", 0.12, 12},
    {"18", 0.18, 18},
    {"28", 0.28, 28},
}};

TGSTSlabSplit SplitGSTSlabs(const std::array<double, kGSTSlabCount>& nets, bool igst) {
  TGSTSlabSplit out;
  for (int i = 0; i < kGSTSlabCount; ++i) {
    TSlabAmounts& s = out.slabs[static_cast<size_t>(i)];
    const double r = kGSTSlabs[static_cast<size_t>(i)].rate;
    s.net = nets[static_cast<size_t>(i)];
    if (r > 0) {
      if (igst) {
        s.igst = R2(static_cast<long double>(s.net) * r / (1.0L + r));
      } else {
        // The half is rounded, not the whole tax halved: 100 at 12 % holds 10.714, so each head
        // gets 5.36.
        s.cgst = R2(static_cast<long double>(s.net) * r / (1.0L + r) * 0.5L);
        s.sgst = s.cgst;
      }
    }
    // Subtraction makes the parts add up to the typed amount whatever the rounding did: 100 - 5.36
    // - 5.36 = 89.28.
    s.amt = s.net - s.cgst - s.sgst - s.igst;
    out.amt += s.amt;
    out.cgst += s.cgst;
    out.sgst += s.sgst;
    out.igst += s.igst;
    out.net += s.net;
  }
  out.tax = out.cgst + out.sgst + out.igst;
  return out;
}

bool AdvanceTaxIsIGST(const TGSTParty& party, const std::string& firmStateID) {
  return party.stateID != firmStateID || party.taxType == "IGST";
}

bool NoteTaxIsIGST(const std::string& noteType, const TGSTParty& party, const std::string& firmStateID) {
  return noteType == "SEZ" || AdvanceTaxIsIGST(party, firmStateID);
}

std::array<double, kGSTSlabCount> SlabNets(const TDataSet& row) {
  std::array<double, kGSTSlabCount> nets{};
  auto& r = const_cast<TDataSet&>(row);
  for (int i = 0; i < kGSTSlabCount; ++i) {
    const TField& f = r.FieldByName(std::string("Net") + kGSTSlabs[static_cast<size_t>(i)].suffix);
    nets[static_cast<size_t>(i)] = f.IsNull() ? 0 : f.AsFloat();
  }
  return nets;
}

void WriteSlabSplit(TDataSet& row, const TGSTSlabSplit& split) {
  // The derived columns are closed to the keyboard; the Net columns' change
  // events are not fired again.
  auto put = [&](const std::string& field, double v) {
    TField& f = row.FieldByName(field);
    // A null column is written even for 0, so an unused slab ends up holding zeros.
    if (!f.IsNull() && f.AsFloat() == v) return;
    WriteByForm(f, TValue{v});
  };
  for (int i = 0; i < kGSTSlabCount; ++i) {
    const std::string sfx = kGSTSlabs[static_cast<size_t>(i)].suffix;
    const TSlabAmounts& s = split.slabs[static_cast<size_t>(i)];
    put("Amt" + sfx, s.amt);
    put("CGST" + sfx, s.cgst);
    put("SGST" + sfx, s.sgst);
    put("IGST" + sfx, s.igst);
  }
  put("Amt", split.amt);
  put("CGST", split.cgst);
  put("SGST", split.sgst);
  put("IGST", split.igst);
  put("Net", split.net);
  put("Tax", split.tax);
}

}  // namespace tarn
