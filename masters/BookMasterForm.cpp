/*
 * Edits the books of the open firm: one query fills the list, and qMain holds the single book
 * shown in the boxes. OnChange handlers, set whenever qMain opens, refresh the sample number,
 * enable boxes by the book's head and offer the renumber button. A save passes through
 * qMainBeforePost, which asks CheckBookSave and stops on a refusal. ChangeSeriesInTransaction
 * posts the book and rewrites its bills together, so the same checks stand in front of that path.
 * The runner at the end opens the form modally and keeps FormBookMaster set meanwhile.
 */
#include "masters/GridDelegates.h"
#include "masters/BookMasterForm.h"

#include <QStyledItemDelegate>

#include <memory>
#include <utility>

#include "framework/GlobalVarUnit.h"
#include "framework/MasterRecordRules.h"
#include "framework/ScreenLayout.h"
#include "masters/BookMasterRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/ConfirmationWords.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/UserLogin.h"
#include "framework/ValidPasswordForm.h"

namespace tarn {

// Set by the registered runner while its form is open, null otherwise. It does not own the form.
TFormBookMaster* FormBookMaster = nullptr;

namespace {

// The modules a book may belong to: the code the book keeps, the words it shows.
constexpr std::pair<const char*, const char*> kHeads[] = {
    {"SALE", "Sales"},    {"PURC", "Purchase"}, {"SRET", "Sales Return"},
    {"PRET", "Purchase Return"}, {"JOBW", "Jobwork"}, {"SERV", "Service"},
};

// The .name strings are the keys by which the constructor fetches the boxes, so a rename here must
// be made there too. Rows with TBox::Own have no .field: the constructor makes those widgets and
// hands them to LayOutFields.
constexpr THeaderField kBookFields[] = {
    {.name = "EditDescription", .caption = "Book Name", .field = "Description", .width = TWidth::Name, .maxLength = 50},
    {.name = "cmbHeadCode", .caption = "Head", .field = "HeadCode", .box = TBox::Combo, .width = TWidth::Choice},
    // The series is printed as typed, small letters too.
    {.name = "EditBookCode", .caption = "Bill Series (Prefix)", .field = "BookCode", .width = TWidth::Code,
     .maxLength = 5},
    {.name = "EditBookCodeS", .caption = "Bill Series (Suffix)", .field = "BookCodeS", .width = TWidth::Code,
     .maxLength = 5},
    {.name = "EditSample", .caption = "Sample :", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "cmbIsManually", .caption = "Bill Number Manually Enter ?", .field = "IsManually", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "btnChangeSeries", .box = TBox::Own, .at = TAt::OwnRow},
};

constexpr TColumnDef kBookList[] = {
    {.field = "Description", .caption = "Book Name", .width = TWidth::Description},
    {.field = "HeadCode", .caption = "Head"},
    {.field = "BookCode", .caption = "Bill Series (P)"},
    {.field = "BookCodeS", .caption = "Bill Series (S)"},
};

}  // namespace

TFormBookMaster::TFormBookMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormBookMaster");
  setWindowTitle("Book Master");
  qMainList.SetSQL("SELECT * FROM mst_Book WHERE FirmID=:FirmID ORDER BY Description");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMain.SetSQL("SELECT * FROM mst_Book WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_Book");
  // PrepareFields reaches the fields by name, so it waits for the query to open instead of running
  // here.
  qMain.AfterOpen = [this](TDataSet&) { PrepareFields(); };
  // With "/" on both sides, prefix inv and suffix 24 show as inv/012578/24; with empty separators
  // they would run together as inv01257824.
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("PreSptr").SetAsString("/");
    ds.FieldByName("SufSptr").SetAsString("/");
    ds.FieldByName("IsManually").SetAsString("No");
  };

  EditSample = new QLineEdit;
  EditSample->setReadOnly(true);
  EditSample->setFocusPolicy(Qt::NoFocus);
  btnChangeSeries = new QPushButton("Change Series in Transaction");
  btnChangeSeries->setAutoDefault(false);
  btnChangeSeries->hide();
  connect(btnChangeSeries, &QPushButton::clicked, this, [this] { ChangeSeriesInTransaction(); });
  const THeaderBoxes boxes = LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kBookFields, 1, TFill::Across,
                                          {{"EditSample", EditSample}, {"btnChangeSeries", btnChangeSeries}});
  EditDescription = boxes.Box<TDBEdit>("EditDescription");
  cmbHeadCode = boxes.Box<TBoundComboBox>("cmbHeadCode");
  // The heads in words; the book keeps the head's code.
  std::vector<std::pair<std::string, TValue>> heads;
  // kHeads is code first. The combo takes the words first with the code as value, while the list's
  // delegate below takes the code first.
  for (const auto& [code, words] : kHeads) heads.emplace_back(words, TValue{std::string(code)});
  cmbHeadCode->SetChoices(heads);
  EditBookCode = boxes.Box<TDBEdit>("EditBookCode");
  EditBookCodeS = boxes.Box<TDBEdit>("EditBookCodeS");
  cmbIsManually = boxes.Box<TBoundComboBox>("cmbIsManually");
  cmbIsManually->SetChoices({{"Yes", TValue{std::string("Yes")}}, {"No", TValue{std::string("No")}}});

  FormCreate();
  SetUpGrid(cxGridList, kBookList);
  // The list names each book's head in words too.
  if (const int head = GridColumnOf(cxGridList, "HeadCode"); head >= 0) {
    std::vector<std::pair<std::string, std::string>> words;
    for (const auto& [code, word] : kHeads) words.emplace_back(code, word);
    // A Qt view does not take ownership of a column delegate, so the grid is handed to the
    // constructor as well.
    cxGridList->setItemDelegateForColumn(head, new TLookupDelegate(std::move(words), cxGridList));
  }
}

// Gives an empty string when no row is open, so the sample and the enabling can be worked out
// without a book.
std::string TFormBookMaster::Text(const char* field) {
  return qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName(field).AsString() : std::string();
}

// A change of head refreshes the sample and the enabling; a change of prefix, suffix or separator
// goes through SeriesChanged, which also decides on the renumber button.
void TFormBookMaster::PrepareFields() {
  qMain.FieldByName("Description").SetDisplayLabel("Book Name");
  TField& head = qMain.FieldByName("HeadCode");
  head.SetDisplayLabel("Head");
  head.OnChange = [this](TField&) { ShowSampleAndEnabling(); };
  for (const char* f : {"BookCode", "BookCodeS", "PreSptr", "SufSptr"})
    qMain.FieldByName(f).OnChange = [this](TField&) { SeriesChanged(); };
}

// The head decides what can be typed: JOBW opens the prefix and suffix but locks the manual number
// choice, PURC locks all three.
void TFormBookMaster::ShowSampleAndEnabling() {
  EditSample->setText(QString::fromStdString(
      BookSample(Text("BookCode"), Text("PreSptr"), Text("BookCodeS"), Text("SufSptr"))));
  const std::string head = Text("HeadCode");
  cmbIsManually->setEnabled(ManualNumberAllowed(head));
  EditBookCode->setEnabled(SeriesAllowed(head));
  EditBookCodeS->setEnabled(SeriesAllowed(head));
}

void TFormBookMaster::SeriesChanged() {
  ShowSampleAndEnabling();
  // dsEdit means the book is already stored and may have bills; a book being added gets no button.
  // The series is not compared with the stored one, so typing the old value back leaves the button
  // showing.
  const bool existing = qMain.State() == TDataSetState::dsEdit;
  btnChangeSeries->setVisible(existing && RenumberAllowed(Text("HeadCode")));
}

void TFormBookMaster::ActAddExecute() {
  // One button serves whichever book is open, so what an earlier edit left visible is hidden
  // before the next row comes up.
  btnChangeSeries->hide();
  T_FormCustomMasterNew::ActAddExecute();
  // Must follow the base call, so that Text reads the new row and not the one before it.
  ShowSampleAndEnabling();
}

void TFormBookMaster::actEditExecute() {
  btnChangeSeries->hide();
  T_FormCustomMasterNew::actEditExecute();
  ShowSampleAndEnabling();
}

// An edited book passes its own mainID, so CheckBookSave does not take it for its own duplicate; a
// book without an id yet passes 0. A refusal ends the post before the base class's step.
void TFormBookMaster::qMainBeforePost() {
  const long long id = qMain.FieldByName("mainID").IsNull() ? 0 : qMain.FieldByName("mainID").AsInteger();
  const std::string refused =
      CheckBookSave(*data_, CurrentFirmID, id, Text("Description"), Text("BookCode"), Text("BookCodeS"));
  if (!refused.empty()) StopWithMessage(refused);
  T_FormCustomMasterNew::qMainBeforePost();
}

// Stops ahead of the usual delete question, so the user sees the refusal alone.
void TFormBookMaster::AskBeforeDelete() {
  // Bills keep their book by number: a book is never deleted.
  StopWithMessage(kBookCanNotDelete);
}

// Asks for the confirmation word, then saves the book and renumbers its bills. On a wrong word, a
// refused save or a failed rewrite, the typed series stays in the boxes unsaved.
void TFormBookMaster::ChangeSeriesInTransaction() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  {
    // The inner block frees the prompt before the saving begins.
    std::unique_ptr<TFormValidPassword> prompt(
        TFormValidPassword::CreateWord(this, BillRenumberWord(AppFolder), "Change Series in Transaction"));
    prompt->ShowModal();
    // Without the word, typed wrong or not at all, nothing changes and the user is told.
    if (!prompt->IsValid) {
      MessageDlg(kInvalidPassword, TMsgDlgType::mtWarning, mbOK);
      return;
    }
  }
  // The book's new series is saved with the bills it renumbers, as one whole:
  // bills never carry a series the book does not have.
  TBookRenumber book;
  book.BookID = qMain.FieldByName("mainID").AsInteger();
  book.HeadCode = Text("HeadCode");
  book.Prefix = Text("BookCode");
  book.Suffix = Text("BookCodeS");
  book.FirmID = CurrentFirmID;
  book.FinYearID = CurrentFinYearID;
  try {
    SaveAsOneWhole(*data_, SavedDataSets(), [&] {
      // The post comes first because it runs the save checks: a suffix such as "F J" is refused
      // before a bill is touched. In dsBrowse the book is already stored and the bills alone are
      // rewritten.
      if (qMain.State() != TDataSetState::dsBrowse) qMain.Post();
      RenumberBookBills(*data_, book);
    });
  } catch (const EAbort&) {
    // The refusal has already shown its own message, so a second box would repeat it.
    return;
  } catch (const std::exception& e) {
    // Shows, for example, that a printed number is too long. The button stays visible, so the
    // series can be shortened and tried again.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  btnChangeSeries->hide();
  MessageDlg(kSuccessfullyUpdate, TMsgDlgType::mtInformation, mbOK);
}

void RegisterBookMasterRunner() {
  RegisterFormRunner("TFormBookMaster", [](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TFormBookMaster>(owner);
    FormBookMaster = form.get();
    // Declared after form, so it is destroyed first: the global is null before the form is freed,
    // also when ShowModal throws.
    struct Clear { ~Clear() { FormBookMaster = nullptr; } } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
