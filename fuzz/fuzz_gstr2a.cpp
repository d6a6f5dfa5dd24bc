// The GSTR-2/2A reader on a portal download a user picks: a .json, or a .zip
// holding one when the input begins as a zip does (its entry named
// R2A_fuzz.json, as the seeds' is). Only read, for the firm of the seeds.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "gst/monthly/Gstr2PortalImport.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool zip = size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
  const auto file = fuzz::NamedInputFile(data, size, zip ? "R2A_fuzz.zip" : "R2A_fuzz.json");
  const TGstr2PortalLoad load = LoadGstr2PortalFile(file, "24AAACS1234F1ZY");
  // A file read whole gives dated items; a refused one gives none.
  for (const TGstr2PortalItem& item : load.items)
    if (!load.refusal.empty() || !item.InvDate.isValid()) __builtin_trap();
  return 0;
}
