#include "masters/BookMasterForm.h"


#include <memory>

#include "framework/GlobalVarUnit.h"
#include "framework/MasterRecordRules.h"
#include "framework/ScreenLayout.h"
#include "masters/BookMasterRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/ConfirmationWords.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"
#include "framework/UserLogin.h"
#include "framework/ValidPasswordForm.h"

namespace tarn {

TFormBookMaster* FormBookMaster = nullptr;

TFormBookMaster::TFormBookMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormBookMaster");
  setWindowTitle("Book Master");
  qMainList.SetSQL("SELECT * FROM mst_Book WHERE FirmID=:FirmID ORDER BY Description");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMain.SetSQL("SELECT * FROM mst_Book WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_Book");
  qMainList.AfterOpen = [](TDataSet& ds) {
    ds.FieldByName("BookCode").SetDisplayLabel("Bill Series (P)");
    ds.FieldByName("BookCodeS").SetDisplayLabel("Bill Series (S)");
  };
  qMain.AfterOpen = [this](TDataSet&) { PrepareFields(); };
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("PreSptr").SetAsString("/");
    ds.FieldByName("SufSptr").SetAsString("/");
    ds.FieldByName("IsManually").SetAsString("No");
  };

  TFieldColumns form(cxGroupBox3, 1);
  EditDescription = new TDBEdit(qMain, "Description", cxGroupBox3);
  EditDescription->setObjectName("EditDescription");
  EditDescription->setMaxLength(50);
  cmbHeadCode = new TBoundComboBox(qMain, "HeadCode", cxGroupBox3);
  cmbHeadCode->setObjectName("cmbHeadCode");
  std::vector<std::pair<std::string, TValue>> heads;
  for (const char* h : {"SALE", "PURC", "SRET", "PRET", "JOBW", "SERV"}) heads.emplace_back(h, TValue{std::string(h)});
  cmbHeadCode->SetChoices(heads);
  auto series = [this](const char* field, const char* name) {
    auto* e = new TDBEdit(qMain, field, cxGroupBox3);
    e->setObjectName(name);
    e->setMaxLength(5);
    SetCharCase(e, TEditCharCase::ecUpperCase);
    return e;
  };
  EditBookCode = series("BookCode", "EditBookCode");
  EditBookCodeS = series("BookCodeS", "EditBookCodeS");
  EditSample = new QLineEdit(cxGroupBox3);
  EditSample->setObjectName("EditSample");
  EditSample->setReadOnly(true);
  EditSample->setFocusPolicy(Qt::NoFocus);
  cmbIsManually = new TBoundComboBox(qMain, "IsManually", cxGroupBox3);
  cmbIsManually->setObjectName("cmbIsManually");
  cmbIsManually->SetChoices({{"Yes", TValue{std::string("Yes")}}, {"No", TValue{std::string("No")}}});
  btnChangeSeries = new QPushButton("Change Series in Transaction", cxGroupBox3);
  btnChangeSeries->setObjectName("btnChangeSeries");
  btnChangeSeries->setAutoDefault(false);
  btnChangeSeries->hide();
  connect(btnChangeSeries, &QPushButton::clicked, this, [this] { ChangeSeriesInTransaction(); });
  form.Add("Book Name", EditDescription, BoxCharsFor(50));
  form.Add("Head", cmbHeadCode, TBoxChars::Code);
  form.Add("Bill Series (Prefix)", EditBookCode, BoxCharsFor(5));
  form.Add("Bill Series (Suffix)", EditBookCodeS, BoxCharsFor(5));
  form.Add("Sample :", EditSample, TBoxChars::Number + 4);
  form.Add("Bill Number Manually Enter ?", cmbIsManually, TBoxChars::Code);
  form.AddRow({btnChangeSeries});
  form.KeepRowsAtTop();

  FormCreate();
  for (size_t c = 0; c < qMainList.FieldCount(); ++c) {
    const std::string& name = qMainList.Fields(c).FieldName();
    const bool shown = name == "Description" || name == "HeadCode" || name == "BookCode" || name == "BookCodeS";
    cxGridList->setColumnHidden(static_cast<int>(c), !shown);
  }
}

std::string TFormBookMaster::Text(const char* field) {
  return qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName(field).AsString() : std::string();
}

void TFormBookMaster::PrepareFields() {
  qMain.FieldByName("Description").SetDisplayLabel("Book Name");
  TField& head = qMain.FieldByName("HeadCode");
  head.SetDisplayLabel("Head");
  head.SetRequired(true);
  head.OnChange = [this](TField&) { ShowSampleAndEnabling(); };
  for (const char* f : {"BookCode", "BookCodeS", "PreSptr", "SufSptr"})
    qMain.FieldByName(f).OnChange = [this](TField&) { SeriesChanged(); };
}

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
  const bool existing = qMain.State() == TDataSetState::dsEdit;
  btnChangeSeries->setVisible(existing && RenumberAllowed(Text("HeadCode")));
}

void TFormBookMaster::ActAddExecute() {
  btnChangeSeries->hide();
  T_FormCustomMasterNew::ActAddExecute();
  ShowSampleAndEnabling();
}

void TFormBookMaster::actEditExecute() {
  btnChangeSeries->hide();
  T_FormCustomMasterNew::actEditExecute();
  ShowSampleAndEnabling();
}

void TFormBookMaster::qMainBeforePost() {
  const long long id = qMain.FieldByName("mainID").IsNull() ? 0 : qMain.FieldByName("mainID").AsInteger();
  const std::string refused =
      CheckBookSave(*data_, CurrentFirmID, id, Text("Description"), Text("BookCode"), Text("BookCodeS"));
  if (!refused.empty()) {
    MessageDlg(refused, TMsgDlgType::mtWarning, mbOK);
    throw EAbort();
  }
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormBookMaster::qMainBeforeDelete() {
  // Bills keep their book by number: a book is never deleted.
  MessageDlg(kBookCanNotDelete, TMsgDlgType::mtWarning, mbOK);
  throw EAbort();
}

void TFormBookMaster::ChangeSeriesInTransaction() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  {
    std::unique_ptr<TFormValidPassword> prompt(TFormValidPassword::CreateWord(this, BillRenumberWord(AppFolder)));
    prompt->ShowModal();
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
      if (qMain.State() != TDataSetState::dsBrowse) qMain.Post();
      RenumberBookBills(*data_, book);
    });
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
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
    struct Clear { ~Clear() { FormBookMaster = nullptr; } } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
