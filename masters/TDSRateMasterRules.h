#pragma once
// The TDS and TCS sections of the reference file with their dated rates per
// deductee status. The sections are read only; rate rows are added and
// changed, each written when the user leaves it, never deleted. The reference
// file is shared: a rate changed here applies to every firm at once.
#include <string>

#include "platform/Query.h"

namespace tarn {

// "TDS Rate Master" for kind "D", "TCS Rate Master" for "C".
std::string TDSRateMasterCaption(const std::string& type);

class TTDSRateMaster {
 public:
  // lib: the reference file; data: the open firm-year file (the statuses).
  TTDSRateMaster(TConnection& lib, TConnection& data, std::string type);
  TTDSRateMaster(const TTDSRateMaster&) = delete;
  TTDSRateMaster& operator=(const TTDSRateMaster&) = delete;

  const std::string& Type() const { return type_; }
  // The sections of the kind by name; the rates of the current one, by status
  // and date; the deductee statuses by name.
  TQuery qMainList, qDetail, qStatus;

  void Open();
  // Ends the rate row being typed: one typed into is written, a new one left
  // untouched is dropped.
  void LeaveRate();

 private:
  void ShowRatesOfSection();
  std::string type_;
};

}  // namespace tarn
