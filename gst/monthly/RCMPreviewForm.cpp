/*
 * Runs a dialog around one query, qMain, which holds the self invoices of the month chosen in the
 * box and feeds the grid. A refresh sets the query's parameters, runs it and hands the rows to the
 * grid; it comes with showing the dialog, a month change or the button. Preview and Delete take
 * their invoices from qMain by moving its current record, so they act on the rows last read. A
 * successful delete closes the dialog and reaches the launcher through IsSaved.
 */
#include "gst/monthly/RCMPreviewForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "books/BookScreen.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "gst/monthly/SelfBillScreen.h"
#include "gst/monthly/SelfInvoices.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

// Set only while the registered runner has its dialog open, null otherwise.
TFormRCMPreview* FormRCMPreview = nullptr;

namespace {

constexpr TColumnDef kColumns[] = {
    {.field = "BillNo1", .caption = "Bill No.", .width = TWidth::Code},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "Gross", .caption = "Gross Amount", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Net", .caption = "Net Amount", .format = kMoney},
};

}  // namespace

TFormRCMPreview::TFormRCMPreview(QWidget* owner, int month)
    : T_FormCustomPlainDialogNew(owner), PreviewMonth(month), qMain(&MainConnections().Conn_Data),
      View("cxGridListDBTableView1") {
  setObjectName("FormRCMPreview");
  setWindowTitle("Reverse Charge Bill Preview...");
  qMain.SetSQL(SelfInvoiceListSQL());
  qMain.SetUpdateMode(TUpdateMode::umMemoryOnly);
  DeclareColumns(View, qMain, kColumns);
  View.Sum("Gross;CGST;SGST;IGST;Net");
  View.SumFormat = kMoney;
  View.Footer = true;

  const TMonthTop screen = LayOutMonthTop(cxGroupBox1, qMain, true, month);
  CmbMonth = screen.month;
  QVBoxLayout* body = screen.body;
  QHBoxLayout* top = screen.row;
  ActRefresh = AddPanelAction(cxGroupBox1, "&Refresh", "btnRefresh", btnRefresh);
  ActPreview = AddPanelAction(cxGroupBox1, "&Preview", "btnPreview", btnPreview);
  ActDelete = AddPanelAction(cxGroupBox1, "&Delete", "btnDelete", btnDelete);
  for (QPushButton* b : {btnRefresh, btnPreview, btnDelete}) top->addWidget(b);
  top->addStretch(1);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  connect(ActDelete, &QAction::triggered, this, [this] { ActDeleteExecute(); });
  ActPreview->setEnabled(false);

  cxGridList = new TGroupGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->SetUserArranges(false);
  cxGridList->OnOpenRow = [this] {
    // The grid calls this directly, past the action's own enabled check, so it is tested here:
    // Enter on an empty list prints nothing.
    if (ActPreview->isEnabled()) ActPreviewExecute();
  };
  body->addWidget(cxGridList, 1);
  // Another month is read at once, so the list deleted and the month freed are always the same.
  connect(CmbMonth, &QComboBox::currentIndexChanged, this, [this] {
    // While the dialog is hidden a change of month reads nothing; showEvent makes the first read
    // with the month the box then holds.
    if (isVisible()) ActRefreshExecute();
  });
  resize(760, 480);
}

void TFormRCMPreview::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  ActRefreshExecute();
}

int TFormRCMPreview::ChosenMonth() const { return CmbMonth->currentData().toInt(); }

void TFormRCMPreview::ActRefreshExecute() {
  // A month chosen in the box keeps the keyboard there; Refresh hands it to the list.
  const bool fromMonthBox = CmbMonth->hasFocus();
  ActPreview->setEnabled(false);
  // After a database error Refresh and Preview stay off: the form is closed and opened again.
  const bool read = RunBookRefresh(
      ActRefresh,
      [this] {
        for (const auto& [name, value] : SelfInvoiceListParams(ChosenMonth())) qMain.SetParam(name, value);
        // The first read opens the query; later ones run it again with the new parameters.
        if (qMain.Active()) qMain.Requery();
        else qMain.Open();
      },
      true);
  cxGridList->Show(&qMain, &View);
  cxGridList->FocusRow(0);
  if (!fromMonthBox) cxGridList->Table->setFocus();
  // An empty month leaves Preview off, but Delete stays available, since it also frees the month's
  // vouchers.
  ActPreview->setEnabled(read && qMain.Active() && qMain.RecordCount() > 0);
}

void TFormRCMPreview::ActPreviewExecute() {
  const TBookmark row = cxGridList->FocusedBookmark();
  // A negative bookmark means that no invoice is focused.
  if (row < 0) return;
  // Fields are read from the query's current record, which need not be the focused row until it is
  // moved there.
  qMain.GotoBookmark(row);
  const long long invoice = qMain["mainID"].AsInteger();
  try {
    const TPrintDataWriter data =
        SelfInvoicePrintData(MainConnections().Conn_Data, MainConnections().Conn, invoice);
    // Without a result from the printer, PrintedFile keeps its earlier value.
    if (auto printed = RunReportPrinter(data, kSelfInvoiceReport, printdata::GSTBill)) PrintedFile = *printed;
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  activateWindow();
}

// Deletes the whole list, not just the focused invoice: May showing RCM-3 and RCM-2 passes two
// entries and month 5. An empty July passes no entries and month 7, which still frees July's
// vouchers.
void TFormRCMPreview::ActDeleteExecute() {
  std::vector<TListedSelfInvoice> listed;
  if (qMain.Active())
    for (int i = 0; i < qMain.RecordCount(); ++i) {
      qMain.GotoBookmark(qMain.BookmarkAt(i));
      listed.push_back({qMain["mainID"].AsInteger(), qMain["BillDate"].AsDate()});
    }
  if (MessageDlg(kSelfInvoiceSureToDelete, TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk) return;
  try {
    DeleteSelfInvoices(MainConnections().Conn_Data, listed, ChosenMonth());
  } catch (const std::exception& e) {
    // Nothing was deleted or freed: the list stays as it is.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  // Set before closing, because the runner reads it as soon as ShowModal returns.
  IsSaved = true;
  ActClose->trigger();
}

void RegisterRCMPreviewFormRunner() {
  RegisterFormRunner("TFormRCMPreview", [](QWidget* owner, const TLaunchArgs& args) {
    auto form = std::make_unique<TFormRCMPreview>(owner, args.Number);
    FormRCMPreview = form.get();
    // Declared after the form, so it is destroyed first: the global is null before the form goes,
    // even when an exception leaves the runner.
    struct TClear {
      ~TClear() { FormRCMPreview = nullptr; }
    } clear;
    form->ShowModal();
    // Saved is optional; a launcher that passes none is told nothing.
    if (args.Saved) *args.Saved = form->IsSaved;
  });
}

}  // namespace tarn
