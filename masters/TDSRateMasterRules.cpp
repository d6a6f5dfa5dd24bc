/*
 * Keeps the dated rates in step with the section list. Each scroll of qMainList runs
 * ShowRatesOfSection, which settles the pending rate row and then runs qDetail again for the new
 * section. The event handlers capture this, so the object has to stay where it was built.
 */
#include "masters/TDSRateMasterRules.h"

namespace tarn {

std::string TDSRateMasterCaption(const std::string& type) {
  return type == "C" ? "TCS Rate Master" : "TDS Rate Master";
}

TTDSRateMaster::TTDSRateMaster(TConnection& lib, TConnection& data, std::string type)
    : qMainList(&lib, "SELECT SectionName, SectionID, SectionCode, eFilingCode, Type FROM lib_Section WHERE Type = :Type "
                          "ORDER BY SectionName"),
      qDetail(&lib, "SELECT * FROM lib_TDSRate WHERE SectionID = :SectionID ORDER BY StatusID, WEFDate"),
      qStatus(&data, "SELECT * FROM mst_Status ORDER BY StatusName"),
      type_(std::move(type)) {
  qMainList.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qStatus.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qMainList.SetParam("Type", TValue{type_});
  qDetail.SetParam("SectionID", TValue{std::string()});
  qDetail.SetUpdateTable("lib_TDSRate");
  qMainList.AfterScroll = [this](TDataSet&) { ShowRatesOfSection(); };
  qDetail.OnNewRecord = [this](TDataSet& rates) {
    // The key comes from the current section, so the user never types it. With no section the
    // field is left unset.
    if (qMainList.Active() && !qMainList.IsEmpty()) rates["SectionID"].SetValue(qMainList["SectionID"].Value());
  };
}

void TTDSRateMaster::Open() {
  qStatus.Open();
  qMainList.Open();
  ShowRatesOfSection();
}

void TTDSRateMaster::LeaveRate() {
  if (!qDetail.Active() || qDetail.State() == TDataSetState::dsBrowse) return;
  if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified())
    qDetail.Cancel();
  else
    qDetail.Post();
}

void TTDSRateMaster::ShowRatesOfSection() {
  // Must come before the requery, which would replace the rows. The list has already moved, but a
  // pending new row took its SectionID when it was started and is still stored under the section
  // left behind.
  LeaveRate();
  const bool any = qMainList.Active() && !qMainList.IsEmpty();
  qDetail.SetParam("SectionID", any ? qMainList["SectionID"].Value() : TValue{std::string()});
  qDetail.Requery();
  if (!qDetail.Active()) qDetail.Open();
}

}  // namespace tarn
