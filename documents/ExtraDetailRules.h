#pragma once
// The extra detail fields of bill lines and headers: up to four fields picked
// from a customized master, two dates and four texts. Their switches, captions
// and order are settings of the item (line fields) or of the firm (header
// fields); these rules say which fields show, with which captions, in which order.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DataSet.h"
#include "platform/Query.h"

namespace tarn {

// How many fields of each kind a definition offers: the job-work and service
// headers have two masters, two dates and three texts.
struct TExtraFieldCounts {
  int masters = 4;
  int dates = 2;
  int texts = 4;
};

// The definitions read from an item row or a firm settings row.
struct TExtraFieldDefs {
  std::array<std::string, 4> masterYN;  // the field is required: decides whether the line dialog opens
  std::array<long long, 4> masterID{};  // the customized master (mst_FlexMas) offered; 0: no field
  std::array<std::string, 2> dateYN, dateHd;
  std::array<std::string, 4> textYN, textHd;
  std::array<long long, 4> seqM{};
  std::array<long long, 2> seqD{};
  std::array<long long, 4> seqO{};
  std::string isMemo;  // items only: the line takes a description
};

// Reads the definitions from the current row of row, whose columns carry prefix
// ("", "J_", "S_"); fields beyond counts and columns the row lacks read empty.
TExtraFieldDefs ExtraFieldDefsOf(TDataSet& row, const std::string& prefix = "", TExtraFieldCounts counts = {});

// A switch is on only when it reads exactly "Yes".
bool ExtraSwitchOn(const std::string& value);

// The document opens its dialog when any master, date or text switch (and, on
// lines taking a description, IsMemo) is on.
bool ExtraDetailWanted(const TExtraFieldDefs& defs, bool withMemo);

enum class TExtraFieldKind { Master, Date, Text };

struct TExtraFieldPanel {
  TExtraFieldKind kind = TExtraFieldKind::Master;
  int n = 1;              // 1-based within its kind
  std::string panel;      // GrpBoxMaster1, GrpBoxDate1, GrpBoxOther1 ...
  std::string column;     // the row's column: ExMasID1, ExDate1, ExOth1 ...
  long long seq = 0;
  bool shown = false;
  std::string caption;
  long long masterID = 0;  // masters: the customized master whose values are offered
  bool docked = false;     // sequence 0..99: stands in sequence order at the top
  int tabOrder = -1;       // docked panels only
};

// The name of a customized master by its id; none when it no longer exists.
using TMasterNameOf = std::function<std::optional<std::string>(long long masterID)>;

// Every panel, top to bottom: the docked ones by ascending sequence, ties in
// the order master 1-4, date 1-2, text 1-4, taking tab positions from firstTab
// on; then the panels whose sequence lies outside 0..99, in that fixed order.
// Panels beyond counts are never shown and keep sequence 0.
std::vector<TExtraFieldPanel> ExtraFieldLayout(const TExtraFieldDefs& defs, TExtraFieldCounts counts,
                                               const TMasterNameOf& masterName, int firstTab = 0);

// The caption of a master field whose master is gone.
std::string MissingMasterCaption(int n);

// One item's row with its extra field definitions (parameter mainID).
void SetExtraItemDefinitionSQL(TQuery& q);

}  // namespace tarn
