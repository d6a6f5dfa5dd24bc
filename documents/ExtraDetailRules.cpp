/*
 * Turns a settings row into the list of extra fields a dialog shows. ExtraFieldDefsOf copies
 * switches, headings, master ids and sequences out of the row, and ExtraFieldLayout makes ten
 * ordered panels from them. ExtraDetailWanted answers separately whether the dialog should open,
 * and it goes by other data than the layout does for masters.
 */
#include "documents/ExtraDetailRules.h"

namespace tarn {

namespace {

// A missing column reads like a null one, so rows without some of the columns still work.
std::string Text(TDataSet& row, const std::string& name) {
  TField* f = row.FindField(name);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// The 0 for a missing or null number means no field for a master id, but the topmost position for
// a sequence.
long long Number(TDataSet& row, const std::string& name) {
  TField* f = row.FindField(name);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace

TExtraFieldDefs ExtraFieldDefsOf(TDataSet& row, const std::string& prefix, TExtraFieldCounts counts) {
  TExtraFieldDefs d;
  if (!row.Active() || row.IsEmpty()) return d;
  // The second bound keeps the index inside the arrays even if counts asks for more than four.
  for (int i = 0; i < counts.masters && i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    d.masterYN[i] = Text(row, prefix + "ExMasYN" + n);
    d.masterID[i] = Number(row, prefix + "ExMasID" + n);
    d.seqM[i] = Number(row, prefix + "SeqM" + n);
  }
  for (int i = 0; i < counts.dates && i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    d.dateYN[i] = Text(row, prefix + "ExDateYN" + n);
    d.dateHd[i] = Text(row, prefix + "ExDateHd" + n);
    d.seqD[i] = Number(row, prefix + "SeqD" + n);
  }
  for (int i = 0; i < counts.texts && i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    d.textYN[i] = Text(row, prefix + "ExOthYN" + n);
    d.textHd[i] = Text(row, prefix + "ExOthHd" + n);
    d.seqO[i] = Number(row, prefix + "SeqO" + n);
  }
  d.isMemo = Text(row, prefix + "IsMemo");
  return d;
}

bool ExtraSwitchOn(const std::string& value) { return value == "Yes"; }

bool ExtraDetailWanted(const TExtraFieldDefs& defs, bool withMemo) {
  // Only masterYN counts here, while the layout goes by masterID: a master id without "Yes" shows
  // a field but does not open the dialog.
  for (const auto& s : defs.masterYN)
    if (ExtraSwitchOn(s)) return true;
  for (const auto& s : defs.dateYN)
    if (ExtraSwitchOn(s)) return true;
  for (const auto& s : defs.textYN)
    if (ExtraSwitchOn(s)) return true;
  return withMemo && ExtraSwitchOn(defs.isMemo);
}

void SetExtraItemDefinitionSQL(TQuery& q) { q.SetSQL("SELECT * FROM mst_Item WHERE mainID = :mainID"); }

std::string MissingMasterCaption(int n) { return "Master " + std::to_string(n); }

std::vector<TExtraFieldPanel> ExtraFieldLayout(const TExtraFieldDefs& defs, TExtraFieldCounts counts,
                                               const TMasterNameOf& masterName, int firstTab) {
  // The ten panels in their fixed order.
  std::vector<TExtraFieldPanel> all;
  for (int i = 0; i < 4; ++i) {
    TExtraFieldPanel p;
    p.kind = TExtraFieldKind::Master;
    p.n = i + 1;
    p.panel = "GrpBoxMaster" + std::to_string(p.n);
    p.column = "ExMasID" + std::to_string(p.n);
    // A panel beyond counts is still added, hidden and with sequence 0, so the result has ten
    // entries for every definition.
    if (i < counts.masters) {
      p.seq = defs.seqM[i];
      p.masterID = defs.masterID[i];
      p.shown = p.masterID > 0;
      if (p.shown) {
        const auto name = masterName ? masterName(p.masterID) : std::nullopt;
        p.caption = name ? *name : MissingMasterCaption(p.n);
      }
    }
    all.push_back(p);
  }
  for (int i = 0; i < 2; ++i) {
    TExtraFieldPanel p;
    p.kind = TExtraFieldKind::Date;
    p.n = i + 1;
    p.panel = "GrpBoxDate" + std::to_string(p.n);
    p.column = "ExDate" + std::to_string(p.n);
    if (i < counts.dates) {
      p.seq = defs.seqD[i];
      p.shown = ExtraSwitchOn(defs.dateYN[i]);
      p.caption = defs.dateHd[i];
    }
    all.push_back(p);
  }
  for (int i = 0; i < 4; ++i) {
    TExtraFieldPanel p;
    p.kind = TExtraFieldKind::Text;
    p.n = i + 1;
    p.panel = "GrpBoxOther" + std::to_string(p.n);
    p.column = "ExOth" + std::to_string(p.n);
    if (i < counts.texts) {
      p.seq = defs.seqO[i];
      p.shown = ExtraSwitchOn(defs.textYN[i]);
      p.caption = defs.textHd[i];
    }
    all.push_back(p);
  }

  std::vector<TExtraFieldPanel> out;
  int tab = firstTab;
  // Hidden panels are docked and use up tab positions too: with all sequences 0, date 2 gets
  // position 5 even if it is the only field shown.
  for (long long s = 0; s <= 99; ++s)
    for (TExtraFieldPanel& p : all)
      if (p.seq == s) {
        // The mark is set before the copy goes into out, and the loop below relies on it to pick
        // up the remaining panels.
        p.docked = true;
        p.tabOrder = tab++;
        out.push_back(p);
      }
  for (const TExtraFieldPanel& p : all)
    if (!p.docked) out.push_back(p);
  return out;
}

}  // namespace tarn
