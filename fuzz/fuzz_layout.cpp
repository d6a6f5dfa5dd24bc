// The layout reader on a user's .tqr file, and a layout it takes drawn over a
// small bill the way TarnRep draws it. Nothing is written.
#include <cstdint>

#include "FuzzSupport.h"
#include "printing/PrintDataFile.h"
#include "reportprinter/Layout.h"
#include "reportprinter/ReportEngine.h"
#include "reportprinter/ReportError.h"

namespace {

using namespace tarn;

// Two documents, lines and tax summaries, the heading's values.
const TPrintDataReader& Bill() {
  static const TPrintDataReader file = [] {
    TPrintDataWriter w;
    w.Section(HeaderSection());
    w.Key("Output", "PDF1");
    w.Key("Top", "12");
    for (int m = 1; m <= 2; ++m) {
      for (int d = 1; d <= 3; ++d) {
        w.Section(DetailSection(m, d));
        w.Key("SrNo", std::to_string(d));
        w.Key("ItemName", d == 2 ? "<b>Silk</b> Saree of a long name that wraps" : "Cotton Shirt");
        w.Key("Amt", "1000.00");
      }
      w.Section(SummarySection(m, 1));
      w.Key("SrNo", "1");
      w.Key("HSN", "6205");
      w.Section(MasterSection(m));
      w.Key("SrNo", std::to_string(m));
      w.Key("InvNo", "G/" + std::to_string(m));
      w.Key("Heading", m == 1 ? "True" : "False");
      w.Key("LogoFile", "");
      w.Key("X", "25");
    }
    TPrintDataReader reader;
    reader.LoadBytes(w.Bytes());
    return reader;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartToolkit();
  Bill();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const rep::TLayout layout = rep::ParseLayout(std::string(reinterpret_cast<const char*>(data), size), "fuzz.tqr");
    const auto sets = rep::DocumentDataSets(Bill(), TRendering::Bill, false);
    rep::PrepareReport(layout, *sets);
  } catch (const rep::EReportError&) {
    // refused, with the file and the place, as TarnRep refuses it
  }
  return 0;
}
