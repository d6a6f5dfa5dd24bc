/*
 * Shows a reconciled month's summary in a read-only grid and writes its GSTR-2 JSON file from the
 * same compare set. An export passes the pending count, then the entry checks, then the writing,
 * and stops at the first that fails. The form keeps a reference to the caller's compare set, which
 * must outlive it; the runner finds that set and the month's folder through the owner.
 */
#include "gst/monthly/FormGSTR2eFiling.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "gst/monthly/FormGSTR2.h"
#include "gst/monthly/Gstr2Filing.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

namespace tarn {

const char* const kClearPendingEntries = "Please Clear Pending Entries...";

TFormGSTR2_eFiling::TFormGSTR2_eFiling(QWidget* owner, TGstr2CompareSet& compare, std::filesystem::path periodFolder)
    : T_FormCustomPlainDialogNew(owner), compare_(compare), periodFolder_(std::move(periodFolder)) {
  setObjectName("FormGSTR2_eFiling");
  setWindowTitle("GSTR2-eFiling");
  ActExport_JSON = AddBarAction("eFiling &JSON", "btnJSON", btnJSON);
  connect(ActExport_JSON, &QAction::triggered, this, [this] { ActExport_JSONExecute(); });
  // The export stands at the left of the bar, the Close button at its right.
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  bar->removeWidget(btnJSON);
  bar->insertWidget(0, btnJSON);

  auto* body = new QVBoxLayout(cxGroupBox1);
  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->setModel(&summary_);
  summary_.Show(compare_.qSum);
  SetUpGrid(cxGridList, CompareSummaryColumns());
  SetColumnCaption(cxGridList, "Nos", "Total Invoice");
  // Each column as wide as its heading and figures, the last taking the room left.
  cxGridList->horizontalHeader()->setStretchLastSection(true);
  body->addWidget(cxGridList);
  resize(900, 320);
}

// Checks what Gstr2FiledB2B returns, with the return's sections and period. The export hands the
// same input to Gstr2Json, so a change to one call belongs in the other.
bool TFormGSTR2_eFiling::CheckEntries() {
  const TGstr2Return& gstr2 = compare_.Return();
  return ShowGstErrors(CheckGstr2Entries(Gstr2FiledB2B(compare_), gstr2.Sections, gstr2.Period), this);
}

void TFormGSTR2_eFiling::ActExport_JSONExecute() {
  if (compare_.PendingCount > 0) {
    ShowMessage(kClearPendingEntries);
    return;
  }
  if (!CheckEntries()) {
    activateWindow();
    return;
  }
  // Off while the file is made, however that ends.
  ActExport_JSON->setEnabled(false);
  // The destructor runs on the return from the catch too; on success it comes after the message
  // and the folder's opening.
  struct TOn {
    QAction* a;
    ~TOn() { a->setEnabled(true); }
  } on{ActExport_JSON};
  const TGstr2Return& gstr2 = compare_.Return();
  // Report/May splits into Report and May, which with 2019 give Report/May/GSTR2_May_2019.json. A
  // trailing separator would leave the month's name empty.
  const std::filesystem::path file =
      Gstr2JsonFile(periodFolder_.parent_path().string(), periodFolder_.filename().string(), gstr2.Period.PeriodYear);
  try {
    std::error_code ec;
    // With ec neither call throws; an existing folder or an absent old file is no error.
    std::filesystem::create_directory(file.parent_path(), ec);  // the month's folder only
    std::filesystem::remove(file, ec);
    // The file ends with one more line break after the text.
    Gstr2Json(Gstr2FiledB2B(compare_), gstr2.Sections, gstr2.Period, {FirmGSTIN, FirmStateID})
        .SaveToFile(file, "\r\n");
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  LastFile = file;
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  ShellOpen(file.parent_path());
}

void RegisterGstr2eFilingFormRunner() {
  RegisterFormRunner("TFormGSTR2_eFiling", [](QWidget* owner, const TLaunchArgs&) {
    TGstr2CompareSet* compare = Gstr2CompareOf(owner);
    TFormGSTR2* gstr2 = nullptr;
    // Starts at the owner itself and climbs to the nearest TFormGSTR2, which gives the month's
    // folder; without it or the compare set nothing opens.
    for (QWidget* w = owner; w && !gstr2; w = w->parentWidget()) gstr2 = qobject_cast<TFormGSTR2*>(w);
    if (!compare || !gstr2) return;
    TFormGSTR2_eFiling form(owner, *compare, gstr2->PeriodFolder());
    form.ShowModal();
  });
}

}  // namespace tarn
