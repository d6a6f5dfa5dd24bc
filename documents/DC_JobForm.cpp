/*
 * Runs the entry form for delivery challans in two directions, issue and receipt, on top of the
 * general challan form, with Receive() choosing the path at almost every step. An issue takes a
 * book, gets a proposed running number and has its number text composed from the two; a change of
 * book or tax type on a new challan starts that chain again through field handlers. A receipt gets
 * its content from btnGoClick, which copies the header and the pending lines of an issue challan.
 * Writing or deleting a receipt posts its quantities to the issued lines, and an issue challan
 * with receipts then refuses edits and deletion. The form also serves as the document behind the
 * e-way bill dialog, so a challan has to be loaded into qMain before that dialog runs.
 */
#include "documents/DC_JobForm.h"

#include <filesystem>

#include "documents/BillAdjustment.h"
#include "documents/BillFormParts.h"
#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/DC_JobHeaderForm.h"
#include "documents/DC_JobItemDetailForm.h"
#include "documents/DocumentServices.h"
#include "documents/ExtraDetailRules.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

namespace tarn {

TFormDC_Job* FormDC_Job = nullptr;

namespace {
TValue Id(long long v) { return TValue{v}; }
// Section of the last-selection file; NewChallanDefaults reads the tax type from it and
// actSaveExecute writes it there, so both must use the same name.
const char* const kIssueSection = "Issue";

constexpr THeaderField kJobWorkerField = {.name = "cmbJobType", .caption = "Job Worker", .field = "JobType",
                                          .box = TBox::Combo, .width = TWidth::Short};
// These names, like those in kIssueChallanFields, must match the keys given to LayOutHeader in the
// constructor, which pair each entry with a widget the form made itself.
constexpr THeaderField kChallanGroups[] = {
    {.name = "GrpBoxDelivery", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "GrpBoxTransport", .box = TBox::Own, .at = TAt::OwnRow},
};
constexpr THeaderField kIssueChallanFields[] = {
    {.name = "EditChallanNo", .caption = "Issue Challan No.", .box = TBox::Own, .width = TWidth::Number},
    {.name = "btnGo", .box = TBox::Own, .at = TAt::Beside},
};
}  // namespace

// Any ir other than the receive code counts as issue, and any headCode other than branch transfer
// counts as job work, so an unknown code still opens a working form. IR and HeadCode are copied
// from the base's Tag and Type, which exist by then because a base class is constructed first.
TFormDC_Job::TFormDC_Job(QWidget* owner, const std::string& ir, const std::string& headCode)
    : TFormChallan(owner, ir == kChallanReceive ? kChallanReceive : kChallanIssue,
                   headCode == kChallanBranchTransfer ? kChallanBranchTransfer : kChallanJobWork),
      IR(Tag), HeadCode(Type) {
  setObjectName("FormDC_Job");
  // The issue challan a receipt answers, typed and brought in with "Go".
  EditChallanNo = new QLineEdit(cxGroupBox3);
  EditChallanNo->setObjectName("EditChallanNo");
  EditChallanNo->setStyleSheet("background: #ffffa0;");
  EditChallanNo->setMaxLength(16);
  btnGo = new QPushButton("Go", cxGroupBox3);
  btnGo->setObjectName("btnGo");
  // In a dialog Qt lets Enter press an auto-default button. With that off, Enter brings the
  // challan in only from EditChallanNo, through returnPressed below.
  btnGo->setAutoDefault(false);
  connect(btnGo, &QPushButton::clicked, this, [this] { btnGoClick(); });
  connect(EditChallanNo, &QLineEdit::returnPressed, this, [this] { btnGoClick(); });
  std::vector<THeaderField> own;
  // The job worker box belongs to job work alone and the issue challan number to receipts alone,
  // so a branch transfer issue adds neither.
  if (HeadCode == kChallanJobWork) own.push_back(kJobWorkerField);
  if (Receive()) own.insert(own.end(), std::begin(kIssueChallanFields), std::end(kIssueChallanFields));
  GrpBoxDelivery = NewFieldGroup(cxGroupBox3, "GrpBoxDelivery");
  GrpBoxTransport = NewFieldGroup(cxGroupBox3, "GrpBoxTransport");
  LayOutHeader(own,
               {{"EditChallanNo", EditChallanNo}, {"btnGo", btnGo}, {"GrpBoxDelivery", GrpBoxDelivery},
                {"GrpBoxTransport", GrpBoxTransport}},
               kChallanGroups);
  CreateTransportBoxes();
  if (HeadCode == kChallanJobWork) {
    cmbJobType = header_.Box<TBoundComboBox>("cmbJobType");
    cmbJobType->SetChoices({{"Non-SEZ", TValue{std::string("Non-SEZ")}}, {"SEZ", TValue{std::string("SEZ")}}});
  } else {
    // A branch transfer has no job worker: the box stands outside the header, never shown.
    cmbJobType = new TBoundComboBox(qMain, "JobType", this);
    // The box is created even though it is hidden, because LinesCounted, ActAddExecute and
    // actEditExecute use cmbJobType without testing it for null.
    cmbJobType->hide();
  }
  if (!Receive()) {
    EditChallanNo->hide();
    btnGo->hide();
    NumberBoxTypesBillNo(this, EditBillNo1, [] { return true; });
  }
  // Attaches the form's rules to the fields of the open header. It needs an open dataset, so it
  // runs after each open and, further down, at once if qMain is already open.
  auto bind = [this](TDataSet& ds) {
    ds.FieldByName("BookID").SetRequired(true);  // labelled "Book" by the challan's header
    ds.FieldByName("BookID").OnChange = [this](TField&) { BookChanged(); };
    // A receipt's number is typed whole; an issue's running number composes it.
    ds.FieldByName("BillNo").OnChange = [this](TField&) {
      if (!Receive()) ComposeNumber();
    };
    ds.FieldByName("JobType").OnChange = [this](TField&) { JobTypeChanged(); };
    // A new challan's tax type numbers it again, as its book does.
    auto taxType = std::move(ds.FieldByName("InvTypeID").OnChange);
    // The handler found on the field is kept and runs first, so its work on the tax type is done
    // before the number is proposed again.
    ds.FieldByName("InvTypeID").OnChange = [this, taxType](TField& f) {
      if (taxType) taxType(f);
      if (!Receive()) ProposeNumber();
    };
    ds.FieldByName("IsDAdd").OnChange = [this](TField&) { EnableConsignee(); };
  };
  // The AfterOpen handler set earlier runs before bind, so that an InvTypeID handler it may attach
  // is in place when bind wraps it. An empty result or a challan without a book leaves lastBookID_
  // as it was.
  qMain.AfterOpen = [this, bind, previous = qMain.AfterOpen](TDataSet& ds) {
    if (previous) previous(ds);
    bind(ds);
    // The book list follows the challan shown: the next new challan takes its book.
    if (!ds.IsEmpty() && ds.FieldByName("BookID").AsInteger() > 0) lastBookID_ = ds.FieldByName("BookID").AsInteger();
  };
  if (qMain.Active()) bind(qMain);
  CreateOutputs();
  if (Receive()) {
    // A receipt takes its party, book and tax type from the issue challan.
    for (QWidget* w : {static_cast<QWidget*>(cmbParty), static_cast<QWidget*>(cmbInvType),
                       static_cast<QWidget*>(cmbJobType), static_cast<QWidget*>(cmbBook)})
      w->setEnabled(false);
    ActPreview->setVisible(false);
    btnPreview->hide();
  }
  FinishCreate();
}

// Fills the two group boxes, which the constructor must have created first, and loads the
// consignee and transporter lists of the current firm. The boxes are built on a receipt as well
// and merely hidden, so their pointers can be used in both directions.
void TFormDC_Job::CreateTransportBoxes() {
  const THeaderBoxes delivery = LayOutFieldGroup(GrpBoxDelivery, qMain, kDeliveryFields);
  const THeaderBoxes transport = LayOutFieldGroup(GrpBoxTransport, qMain, kTransportFields);
  CmbDelivery = delivery.Box<TBoundComboBox>("cmbIsDAdd");
  CmbDelivery1 = delivery.Box<TBoundComboBox>("cmbDelivery");
  CmbTransport = transport.Box<TBoundComboBox>("cmbTransport");
  EditLRNo = transport.Box<TDBEdit>("EditLRNo");
  EditLRDate = transport.Box<TDBDateEdit>("EditLRDate");
  EditVehicleNo = transport.Box<TDBEdit>("EditVehicleNo");
  CmbDelivery->SetChoices({{"No", TValue{std::string("No")}}, {"Yes", TValue{std::string("Yes")}}});
  masterLookups_ = {CmbDelivery1, CmbTransport};
  // A receipt delivers nowhere: the goods come back to the firm.
  GrpBoxDelivery->setVisible(!Receive() && Yes(qInOut, "O_IsDeliv"));
  GrpBoxTransport->setVisible(!Receive() && Yes(qFirm, "IsTransport"));
  SetConsigneeLookupSQL(qExParty);
  SetTransportLookupSQL(qTransport);
  // Both queries take the same FirmID parameter, and they must be open before LookupChoices reads
  // their rows below.
  for (TQuery* q : {&qExParty, &qTransport}) {
    q->SetConnection(data_);
    q->SetParam("FirmID", Id(CurrentFirmID));
    q->Open();
  }
  CmbDelivery1->SetChoices(LookupChoices(qExParty, "PartyName", "mainID", true));
  CmbTransport->SetChoices(LookupChoices(qTransport, "TransportName", "mainID", true));
  CmbDelivery1->setEnabled(false);
}

// Opens the consignee box only while the header is being entered or changed and IsDAdd is "Yes".
// It runs when IsDAdd changes, and again from actEditExecute, because starting an edit alters the
// state without changing that field.
void TFormDC_Job::EnableConsignee() {
  CmbDelivery1->setEnabled(qMain.Active() && qMain.State() != TDataSetState::dsBrowse &&
                           qMain.FieldByName("IsDAdd").AsString() == "Yes");
}

// Builds the output actions and their buttons. All four are made in both directions and hidden on
// a receipt, so SetPrintActionStates can use ActeWayBill1 without a null test.
void TFormDC_Job::CreateOutputs() {
  ActeWayBill = AddFormAction(this, "eWay JSON", "ActeWayBill", [this] { ActeWayBillExecute(); });
  ActDigitalSign = AddFormAction(this, "Digi&tal Sign", "ActDigitalSign", [this] { PrintChallan(true); });
  btneWayBill = AddActionButton(ActeWayBill, cxGroupBox1, "btneWayBill");
  btnDigitalSign = AddActionButton(ActDigitalSign, cxGroupBox1, "btnDigitalSign");
  // Inserting at count - 1 puts each button just ahead of the row's last item, so Digital Sign
  // comes before eWay JSON. In a row of three items that holds neither yet, they go in at
  // positions 2 and 3.
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout()))
    for (QPushButton* b : {btnDigitalSign, btneWayBill}) top->insertWidget(top->count() - 1, b);
  AddSaveAndPrint();
  // Saves first and goes on to the e-way bill only with an id above zero, so a save that yields no
  // id produces no bill.
  ActeWayBill1 = AddFormAction(this, "Save && eWay &JSON", "ActeWayBill1", [this] {
    const long long saved = SavedForOutput(*data_, "trn_DC", qMain, lastPostedID_, [this] { actSaveExecute(); });
    if (saved > 0)
      eWayBillOfSaved(qMain, saved, [this](long long id) { eWayBillOf(id); }, [this] { return ProcessTabShowing(); },
                      ActAdd);
  });
  btneWayBill1 = AddActionButton(ActeWayBill1, cxGroupBox4, "btneWayBill1");
  InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint, btneWayBill1}, nullptr);
  // A receipt is neither printed, signed nor carried under an e-way bill.
  for (QAction* a : {ActeWayBill, ActDigitalSign, ActSaveNPrint, ActeWayBill1}) a->setVisible(!Receive());
  // The observer keeps the action in step with later changes of qMain; the direct call below sets
  // it for the state the form starts in.
  qMain.AddObserver([this] { SetPrintActionStates(); });
  SetPrintActionStates();
}

// Saving with an e-way bill makes sense only while a challan is being entered or changed, so every
// state but insert and edit switches the action off.
void TFormDC_Job::SetPrintActionStates() {
  const TDataSetState state = qMain.State();
  const bool entering = state == TDataSetState::dsInsert || state == TDataSetState::dsEdit;
  ActeWayBill1->setEnabled(entering);
}

// Works on the challan of the current list row, not on the one in the entry boxes; with no row
// there is nothing to do.
void TFormDC_Job::ActeWayBillExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  eWayBillOf(qMainList.FieldByName("mainID").AsInteger());
}

// The load has to come before the dialog, because eWayHeader, eWayLines and eWayPostHeader work on
// whatever record the form holds. An id of zero or less is ignored.
void TFormDC_Job::eWayBillOf(long long mainID) {
  if (mainID <= 0) return;
  // The dialog edits the transport and e-way fields of the header the form has loaded.
  OpenMainRecord(TValue{mainID});
  RuneWayBill(TeWayBillOf::DC, this);
}

// When the focus is in the consignee or transport box, opens the master of that box instead of the
// usual insert. The combo boxes hold lists built from the queries, so both are filled again
// afterwards to show a new entry.
void TFormDC_Job::_ActInsertExecute() {
  if (ProcessTabShowing() &&
      OpenLookupMaster(focusWidget(), {{{CmbDelivery1}, "TFormExPartyMaster", &qExParty},
                                       {{CmbTransport}, "TFormTransportMaster", &qTransport}})) {
    CmbDelivery1->SetChoices(LookupChoices(qExParty, "PartyName", "mainID", true));
    CmbTransport->SetChoices(LookupChoices(qTransport, "TransportName", "mainID", true));
    return;
  }
  TFormChallan::_ActInsertExecute();
}

// Gives a new issue challan its starting values. A receipt gets none here, because btnGoClick
// copies them from the issue challan.
void TFormDC_Job::NewChallanDefaults(TDataSet& ds) {
  if (Receive()) return;
  ds.FieldByName("IsDAdd").SetAsString("No");
  ds.FieldByName("JobType").SetAsString("Non-SEZ");
  if (qBook.Active() && !qBook.IsEmpty()) {
    // Takes the book used last if it is still in the list, otherwise the first one. With
    // lastBookID_ at 0, as on a freshly opened form, Locate is skipped.
    if (lastBookID_ <= 0 || !qBook.Locate("mainID", {Id(lastBookID_)})) qBook.First();
    ds.FieldByName("BookID").SetAsInteger(qBook.FieldByName("mainID").AsInteger());
  }
  // The error_code form of exists reports a path that cannot be examined as false instead of
  // throwing, so a bad path only means that no tax type is proposed.
  std::error_code ec;
  if (LastIniPath.empty() || !std::filesystem::exists(LastIniPath, ec)) return;
  std::string invType = TIniFile(LastIniPath).ReadString(kIssueSection, "InvTypeID", "");
  // Goods sent to a branch of the firm stay within its state.
  if (HeadCode == kChallanBranchTransfer && invType == "IGST") invType = "GST";
  // An empty string means the file held no tax type; the field then keeps the value it has.
  if (!invType.empty()) ds.FieldByName("InvTypeID").SetAsString(invType);
}

// Reacts only on a new challan, so changing the book of a stored one neither renumbers it nor
// alters the book offered next.
void TFormDC_Job::BookChanged() {
  if (qMain.State() != TDataSetState::dsInsert) return;
  if (qMain.FieldByName("BookID").AsInteger() > 0) lastBookID_ = qMain.FieldByName("BookID").AsInteger();
  ProposeNumber();
}

// Asks for the next number of the book within the current firm, year and direction, and does
// nothing until a book is chosen. This has no test for a receipt, so a book set by btnGoClick also
// comes through here.
void TFormDC_Job::ProposeNumber() {
  if (!qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  const long long book = qMain.FieldByName("BookID").AsInteger();
  if (book <= 0) return;
  qMain.FieldByName("BillNo").SetAsInteger(NextChallanBillNo(*data_, CurrentFirmID, CurrentFinYearID, book, Tag));
  // Needed when the book changes, since BillNo1 must take the new book's codes along with the new
  // number.
  ComposeNumber();
}

// Builds BillNo1 from the book's two codes and BillNo. In browse state the record is left
// untouched, and a null BillNo leaves the existing text alone.
void TFormDC_Job::ComposeNumber() {
  if (!qMain.Active() || qMain.IsEmpty() || qMain.State() == TDataSetState::dsBrowse) return;
  const TField& no = qMain.FieldByName("BillNo");
  if (no.IsNull()) return;
  std::string code, codeS;
  ChallanBookCodes(*data_, qMain.FieldByName("BookID").AsInteger(), code, codeS);
  qMain.FieldByName("BillNo1").SetAsString(ComposeChallanNo(code, no.AsInteger(), codeS));
}

// Choosing "SEZ" sets the tax type to IGST, whose own handler then proposes the number again, and
// closes the tax type box. Going back to "Non-SEZ" leaves IGST in the field and just reopens the
// box, provided there are no lines.
void TFormDC_Job::JobTypeChanged() {
  if (Receive()) return;
  // A job worker in a special economic zone is always billed IGST.
  const bool sez = qMain.FieldByName("JobType").AsString() == "SEZ";
  if (sez) qMain.FieldByName("InvTypeID").SetAsString("IGST");
  cmbInvType->setEnabled(TaxTypeOpen() && qDetail.IsEmpty());
}

// Tells whether the user may choose the tax type, apart from the question of lines. A closed
// header or one without a JobType field counts as open; a receipt does not, as its tax type comes
// from the issue challan.
bool TFormDC_Job::TaxTypeOpen() {
  if (Receive()) return false;
  const TField* type = qMain.Active() ? qMain.FindField("JobType") : nullptr;
  return !type || type->AsString() != "SEZ";
}

// Once a new challan has its first line both boxes close, and deleting the last line opens them
// again, except that the tax type stays closed for "SEZ".
void TFormDC_Job::LinesCounted() {
  if (!qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  // The tax type is chosen before the lines, and so is the job worker's type, which taxes them too.
  cmbInvType->setEnabled(qDetail.RecordCount() == 0 && TaxTypeOpen());
  if (!Receive()) cmbJobType->setEnabled(qDetail.RecordCount() == 0);
}

// Returns the refusal text, or an empty string to let the number pass. A new challan has no id yet
// and passes 0, while a stored one passes its own mainID, so that it is not taken for its own
// duplicate. A receipt's number is not tested.
std::string TFormDC_Job::DuplicateRefusal() {
  if (Receive()) return {};
  const long long id = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  const long long others = DuplicateChallanCount(*data_, qMain.FieldByName("BillNo1").AsString(), CurrentFirmID,
                                                 CurrentFinYearID, qMain.FieldByName("BookID").AsInteger(), Tag, id);
  return others > 0 ? kDuplicateChallanNo : std::string();
}

// A receipt can't be edited at all, which ChallanWritten relies on: a second write would add the
// same quantities to the issued totals again.
std::string TFormDC_Job::EditRefusal() {
  if (Receive()) return kReceiptNoEdit;
  return ChallanHasReceipts(*data_, qMain.FieldByName("mainID").AsInteger()) ? kReceivedNoEdit : std::string();
}

// Unlike editing, deleting a receipt is allowed, because ChallanDeleting takes its quantities back
// first.
std::string TFormDC_Job::DeleteRefusal() {
  if (Receive()) return {};
  return ChallanHasReceipts(*data_, qMain.FieldByName("mainID").AsInteger()) ? kReceivedNoDelete : std::string();
}

// Adds the receipt to the issued lines' totals, with 1 as the sign. The lines are read back from
// the database, not from the grid, so they must be written before this runs.
void TFormDC_Job::ChallanWritten() {
  if (Receive()) PostReceipts(*data_, StoredReceiptLines(*data_, qMain.FieldByName("mainID").AsInteger()), 1);
}

// Takes the receipt's quantities back with the sign -1. It must run while the lines are still
// stored, since StoredReceiptLines reads them to know what to reverse.
void TFormDC_Job::ChallanDeleting() {
  // Inside the delete's transaction: the issued totals go back with the receipt, or not at all.
  if (Receive()) PostReceipts(*data_, StoredReceiptLines(*data_, qMain.FieldByName("mainID").AsInteger()), -1);
}

// Checks a receipt line against bQty, the pending quantity btnGoClick stored on it. All three
// arguments are floating-point numbers, so swapping them would compile and quietly test the wrong
// limit.
void TFormDC_Job::LineBeforePost() {
  if (!Receive()) return;
  StopOn(ReceiptLimitRefusal(qDetail.FieldByName("bQty").AsFloat(), qDetail.FieldByName("Quantity").AsFloat(),
                             qDetail.FieldByName("wQty").AsFloat()));
}

// Puts the wastage column directly after the quantity on a receipt. The base's list must contain
// Quantity, because the position is counted from it.
std::vector<std::string> TFormDC_Job::LineColumns() {
  std::vector<std::string> c = TFormChallan::LineColumns();
  if (Receive()) c.insert(std::find(c.begin(), c.end(), "Quantity") + 1, "wQty");
  return c;
}

// On a receipt the user states just what came back and what was wasted; the other columns hold
// what was copied from the issued line.
bool TFormDC_Job::LineColumnTypable(const std::string& field) {
  if (Receive()) return field == "Quantity" || field == "wQty";
  return TFormChallan::LineColumnTypable(field);
}

// Starts a new challan. The boxes that actEditExecute closes are opened again before the base
// call, and the rest is set after it, so that it holds whatever the base did to the same boxes.
void TFormDC_Job::ActAddExecute() {
  if (!Receive()) cmbJobType->setEnabled(true);
  CmbDelivery1->setEnabled(false);
  EditChallanNo->clear();
  btnGo->setEnabled(true);
  EditChallanNo->setEnabled(true);
  TFormChallan::ActAddExecute();
  if (Receive()) {
    cmbInvType->setEnabled(false);
    cmbBook->setEnabled(false);
    EditChallanNo->setFocus();
  } else {
    // The new challan's job worker type was set while the last challan's lines
    // were still loaded: the type opens now, on no lines.
    cmbInvType->setEnabled(TaxTypeOpen() && qDetail.IsEmpty());
  }
}

// The number box and "Go" are closed because bringing in lines applies only to a new receipt.
// EnableConsignee must follow the base call: it looks at qMain's state, and if the edit was
// refused that is still browse and the box stays closed.
void TFormDC_Job::actEditExecute() {
  cmbJobType->setEnabled(false);
  btnGo->setEnabled(false);
  EditChallanNo->setEnabled(false);
  TFormChallan::actEditExecute();
  EnableConsignee();
  SetPrintActionStates();
}

// Saves, then remembers an issue challan's tax type as the proposal for the next one. The type is
// read beforehand because the save may already have opened the next challan in qMain. Setting
// lastPostedID_ to 0 first means a value above zero afterwards comes from this save and not an
// earlier one.
void TFormDC_Job::actSaveExecute() {
  const bool issue = !Receive() && qMain.Active() && qMain.State() != TDataSetState::dsBrowse;
  const std::string invType = issue ? qMain.FieldByName("InvTypeID").AsString() : std::string();
  lastPostedID_ = 0;
  TFormChallan::actSaveExecute();
  // Only a challan saved is remembered: a declined or refused save leaves the
  // proposal as it was. The next challan the save opened keeps what it was offered.
  if (!issue || saveRefused_ || lastPostedID_ <= 0 || LastIniPath.empty()) return;
  try {
    TIniFile(LastIniPath).WriteString(kIssueSection, "InvTypeID", invType);
  } catch (const std::exception&) {
    // A last-selection file that cannot be written only loses the proposal.
  }
}

// Offers the dialog that belongs to the cell just left: additions and deductions after the column
// SaleAdjustmentColumn names, which depends on whether rates include tax, or extra fields after
// the item. The early returns skip the focus call at the end, since no dialog took the focus.
void TFormDC_Job::LineCellLeft(const std::string& field) {
  if (Receive() || !qDetail.Active() || qDetail.IsEmpty()) return;
  if (field == SaleAdjustmentColumn(IncludeTax())) {
    if (!AdjustmentDialogWanted(qFirm5, qDetail, kDC_JobAdjustments)) return;
    TFormDC_JobAdjustment dialog(this, qDetail, qFirm5);
    dialog.ShowModal();
  } else if (field == "ItemID") {
    qItemExtra.SetConnection(data_);
    SetExtraItemDefinitionSQL(qItemExtra);
    // Closed before the parameter changes, so that Open fetches the definitions of this line's
    // item and not those of the item before.
    qItemExtra.Close();
    qItemExtra.SetParam("mainID", Id(qDetail.FieldByName("ItemID").AsInteger()));
    qItemExtra.Open();
    if (qItemExtra.IsEmpty() || !ExtraDetailWanted(ExtraFieldDefsOf(qItemExtra), true)) return;
    TFormDC_JobItemDetail dialog(this, qDetail, qItemExtra, data_);
    dialog.ShowModal();
  } else {
    return;
  }
  cxGrid1->FocusBackFromDialog();
}

void TFormDC_Job::BillDateLeftTo() {
  if (Receive() || !ProcessTabShowing() || !qFirm5.Active() || qFirm5.IsEmpty()) return;
  if (!ExtraDetailWanted(ExtraFieldDefsOf(qFirm5), false)) return;
  {
    TFormDC_JobHeader dialog(this, qMain, qFirm5, data_);
    dialog.ShowModal();
  }
  // The braces above destroy the dialog before the form is made the active window again.
  activateWindow();
}

// Fills a new receipt from an issue challan. Everything is looked up and read into memory first,
// so an unknown number or a challan with nothing pending leaves the receipt as it was.
void TFormDC_Job::btnGoClick() {
  if (!Receive() || !qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  // The typed number is trimmed and put in capitals, so " ab/12 " is looked up as "AB/12".
  // HeadCode goes along, so a job work receipt asks for a job work challan.
  const long long issue = FindIssueChallan(*data_, EditChallanNo->text().trimmed().toUpper().toStdString(),
                                           CurrentFirmID, CurrentFinYearID, HeadCode);
  if (issue <= 0) {
    ShowMessage(kChallanNotFound);
    return;
  }
  struct TIssued {
    long long id;
    std::map<std::string, TValue> v;
    double pending;
  };
  std::vector<TIssued> lines;
  const char* const copied[] = {"ItemID", "Rate", "Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2",
                                "ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4", "ExDate1", "ExDate2",
                                "ExOth1", "ExOth2", "ExOth3", "ExOth4", "ItemDesc", "IW_Col1", "IW_Col2", "IW_Col3"};
  // Keeps each issued row whole, by column name, together with its id and what is still pending
  // after earlier receipts and wastage. Lines with nothing pending are dropped, so a partly
  // received challan brings back just the rest.
  data_->ForEachRow("SELECT * FROM trn_DCDtl WHERE ParentID = :id ORDER BY mainID", {{":id", Id(issue)}},
                    [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
                      TIssued l;
                      for (size_t i = 0; i < names.size(); ++i) l.v[names[i]] = values[i];
                      l.id = ValueToInteger(l.v["mainID"]);
                      l.pending = PendingQuantity(ValueToDouble(l.v["Quantity"]), ValueToDouble(l.v["rQty"]),
                                                  ValueToDouble(l.v["wQty"]));
                      if (l.pending > 0) lines.push_back(std::move(l));
                    });
  if (lines.empty()) {
    ShowMessage(kNoItemPending);
    return;
  }
  std::map<std::string, TValue> head;
  data_->ForEachRow("SELECT * FROM trn_DC WHERE mainID = :id", {{":id", Id(issue)}},
                    [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
                      for (size_t i = 0; i < names.size(); ++i) head[names[i]] = values[i];
                    });
  // Pressed again, it starts over.
  if (qDetail.State() != TDataSetState::dsBrowse) qDetail.Cancel();
  // Each delete shortens the set, so the first row is always the next one to go, until none is
  // left.
  while (!qDetail.IsEmpty()) {
    qDetail.First();
    qDetail.Delete();
  }
  // Copies a value through the field, so change handlers run. On a receipt this form's handlers
  // for InvTypeID and JobType neither renumber nor force IGST, so the issue challan's tax type
  // stands.
  auto set = [](TDataSet& ds, const char* field, const TValue& v) { ds.FieldByName(field).SetValue(v); };
  set(qMain, "Type", head["Type"]);
  set(qMain, "InvTypeID", head["InvTypeID"]);
  set(qMain, "BookID", head["BookID"]);
  set(qMain, "oBillNo", head["BillNo1"]);
  set(qMain, "oBillDt", head["BillDate"]);
  // Must come after BookID is set: that change runs BookChanged, which proposes a number and
  // composes BillNo1 from it. A receipt's number is typed by the user, so the text is emptied
  // here.
  qMain.FieldByName("BillNo1").SetAsString("");
  // Today, even past the year's end: the save then asks for a date within the year.
  qMain.FieldByName("BillDate").SetAsDate(QDate::currentDate());
  set(qMain, "PartyID", head["PartyID"]);
  set(qMain, "Remark", head["Remark"]);
  // Unset ids and, below, empty texts are skipped, so the receipt keeps what it has in those
  // fields.
  for (const char* f : {"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"})
    if (ValueToInteger(head[f]) > 0) set(qMain, f, head[f]);
  for (const char* f : {"ExDate1", "ExDate2", "ExOth1", "ExOth2", "ExOth3", "ExOth4"})
    if (!ValueToString(head[f]).empty()) set(qMain, f, head[f]);
  set(qMain, "JobType", head["JobType"]);
  // A receipt's lines can't be appended by hand; LinesAppendable allows it only while this flag is
  // up. The catch lowers it as well, otherwise a failed line would leave the receipt open to typed
  // lines.
  bringing_ = true;
  try {
    for (TIssued& l : lines) {
      qDetail.Append();
      set(qDetail, "ItemID", l.v["ItemID"]);  // the item's rates in force on the receipt's date
      qDetail.FieldByName("Quantity").SetAsFloat(l.pending);
      qDetail.FieldByName("wQty").SetAsFloat(0);
      for (const char* f : copied) {
        // The item went in first, so that the issued line's own values, copied after it, win over
        // whatever choosing the item filled in.
        if (std::string(f) == "ItemID") continue;
        const TValue& v = l.v[f];
        // True for names that start with Add, Less or ExMasID, whose values are copied only when
        // above zero. Rate is copied even at 0, and the remaining fields when not empty. So an
        // Add1 of 0 is skipped, while a Rate of 0 replaces the item's current rate.
        const bool amount = std::string(f).rfind("Add", 0) == 0 || std::string(f).rfind("Less", 0) == 0 ||
                            std::string(f).rfind("ExMasID", 0) == 0;
        if (amount ? ValueToDouble(v) > 0 : (std::string(f) == "Rate" || !ValueToString(v).empty())) set(qDetail, f, v);
      }
      // Ties the receipt line to the issued line it answers.
      qDetail.FieldByName("LinkID").SetAsInteger(l.id);
      // Holds the limit apart from Quantity, which the user may change. With 6 pending the line
      // starts at Quantity 6, wQty 0 and bQty 6; typing 5 and 1 leaves bQty at 6 for
      // LineBeforePost to compare with.
      qDetail.FieldByName("bQty").SetAsFloat(l.pending);
      qDetail.Post();
    }
  } catch (...) {
    bringing_ = false;
    throw;
  }
  bringing_ = false;
  cxGrid1->setFocus();
  // Puts the cursor on the quantity of the first line, the first figure the user may need to
  // correct. The field's index in the dataset serves as the model's column number.
  if (DetailModel() && DetailModel()->rowCount() > 0)
    cxGrid1->setCurrentIndex(DetailModel()->index(0, static_cast<int>(qDetail.FieldByName("Quantity").Index())));
}

}  // namespace tarn
