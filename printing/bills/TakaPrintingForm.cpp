/*
 * Runs the dialog that prints one challan. The constructor lists the sorted layouts and restores
 * the last choice; the Process action stores the choice and then builds and prints. qFormat holds
 * the chosen layout and follows CmbFormat by index, so both have to list the same rows in the same
 * order.
 */
#include "printing/bills/TakaPrintingForm.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include <algorithm>

#include "framework/ScreenLayout.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

namespace {
const char* const kSection = "Grey_Issue";
}  // namespace

// A space sorts before a letter, so the IDs come out as 1, 3, 2, 4, 5: Format-1a stands second
// although its ID is 3. A row's position is therefore not its ID.
std::vector<TFormatRow> TakaFormatRows() {
  std::vector<TFormatRow> rows = {{1, "Format-1 (Taka Challan) - Half Page", {}},
                                  {2, "Format-2 (Taka Challan, Pre-Printed) - Half Page", {}},
                                  {3, "Format-1a (Taka Challan) - Full Page", {}},
                                  {4, "Format-2a (Taka Challan, Pre-Printed) - Full Page", {}},
                                  {5, "Format-3 (Jari Challan) - Full Page", {}}};
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TFormatRow& a, const TFormatRow& b) { return a.Description < b.Description; });
  return rows;
}

TFormTakaPrinting::TFormTakaPrinting(QWidget* owner, int mainID)
    : T_FormCustomPlainDialogNew(owner), MainID(mainID), qFormat(TakaFormatRows(), {}) {
  setObjectName("FormTakaPrinting");
  setWindowTitle("Delivery Challan Printing");
  resize(420, 160);
  auto* form = NewFieldRows(cxGroupBox1);
  CmbFormat = NewFormatCombo(cxGroupBox1);
  form->addRow("Format", CmbFormat);
  CmbOutput = NewOutputCombo(cxGroupBox1, false);
  form->addRow("Output", CmbOutput);
  // The cast is unchecked: cxGroupBox2's layout has to be a QHBoxLayout.
  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) { qFormat.SetCurrentIndex(index); });
  qFormat.Choose(1);
  if (!LastIniPath.empty()) {
    const TIniFile last(LastIniPath);
    qFormat.Choose(static_cast<int>(last.ReadInteger(kSection, "Format", 1)));
    // A stored number outside the four outputs goes to the nearest end: 7 selects index 3, -1
    // selects index 0.
    CmbOutput->setCurrentIndex(static_cast<int>(std::clamp(last.ReadInteger(kSection, "Output", 0), 0LL, 3LL)));
  }
  ShowFormatRows(CmbFormat, qFormat);
  CmbFormat->setFocus();
}

TTakaChallanPrintChoices TFormTakaPrinting::Choices() const {
  TTakaChallanPrintChoices c;
  c.mainID = MainID;
  c.formatID = qFormat.Current().ID;
  c.output = CmbOutput->currentIndex();
  return c;
}

// The choice is stored before printing, so it is remembered even when the print then fails.
void TFormTakaPrinting::ActPreviewExecute() {
  if (!LastIniPath.empty()) {
    TIniFile last(LastIniPath);
    last.SetAutoSave(false);
    last.WriteInteger(kSection, "Format", qFormat.Current().ID);
    last.WriteInteger(kSection, "Output", CmbOutput->currentIndex());
    last.UpdateFile();
  }
  BuildPrintData();
}

bool TFormTakaPrinting::BuildPrintData() {
  const TTakaChallanPrintChoices choices = Choices();
  const auto data = WriteOrTell(
      [&](TConnection& system, TConnection& firmData) { return BuildTakaChallanPrintData(choices, system, firmData); });
  // Without data the && stops before the report printer is run; true means that both steps
  // succeeded.
  return data && RunReportPrinter(*data, TakaReportIdentifier(choices.formatID), printdata::TakaChallan).has_value();
}

}  // namespace tarn
