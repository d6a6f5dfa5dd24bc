/*
 * Edits one mst_Group row at a time in qMain, picked from the active groups in qMainList, and
 * links it with a parent out of qGroup. Choosing a parent copies its codes into the row, and an
 * observer turns those codes into words in two read-only boxes. Reserved groups are stopped at
 * edit and at delete. A new row gets its number while it is being saved, and the group families
 * are built again once the form has closed.
 */
#include "masters/SubGroupMasterForm.h"

#include <QCloseEvent>

#include <memory>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "masters/SubGroupMasterRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormSubGroupMaster* FormSubGroupMaster = nullptr;

TFormSubGroupMaster::TFormSubGroupMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormSubGroupMaster");
  setWindowTitle("Sub-Group Master Form");
  qMainList.SetSQL("SELECT * FROM mst_Group WHERE IsActive = 1 ORDER BY GroupName");
  qMain.SetSQL("SELECT * FROM mst_Group WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_Group");
  qGroup.SetConnection(data_);
  qGroup.SetSQL(SubGroupParentListSQL());
  // qGroup only supplies the choices and the codes to copy, so nothing in it goes back to
  // mst_Group. It must be open before the parent box is filled from it.
  qGroup.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qMainList.AfterOpen = [](TDataSet& ds) {
    ds.FieldByName("GroupName").SetDisplayLabel("Group Name");
    ds.FieldByName("MainGroup").SetDisplayLabel("Main Group");
  };
  qMain.AfterOpen = [this](TDataSet&) { PrepareFields(); };
  qMain.OnNewRecord = [](TDataSet& ds) { SetNewSubGroupDefaults(ds); };
  // The program's own groups are never changed, whatever path starts the edit.
  qMain.BeforeEdit = [](TDataSet& ds) {
    if (IsReservedGroup(ds.FieldByName("mainID").AsInteger())) throw EDatabaseError(kReserveGroupModify);
  };
  qGroup.Open();

  TFieldColumns form(cxGroupBox3, 1);
  EditGroupName = new TDBEdit(qMain, "GroupName", cxGroupBox3);
  EditGroupName->setObjectName("EditGroupName");
  EditGroupName->setMaxLength(50);
  cmbParentID = new TBoundComboBox(qMain, "ParentID", cxGroupBox3);
  cmbParentID->setObjectName("cmbParentID");
  std::vector<std::pair<std::string, TValue>> parents;
  for (qGroup.First(); !qGroup.Eof(); qGroup.Next())
    parents.emplace_back(qGroup.FieldByName("GroupName").AsString(), qGroup.FieldByName("mainID").Value());
  cmbParentID->SetChoices(parents);
  EditIE = new QLineEdit(cxGroupBox3);
  EditIE->setObjectName("EditIE");
  EditHead = new QLineEdit(cxGroupBox3);
  EditHead->setObjectName("EditHead");
  for (QLineEdit* shown : {EditIE, EditHead}) {
    shown->setReadOnly(true);
    shown->setFocusPolicy(Qt::NoFocus);
  }
  form.Add("Sub-Group Name", EditGroupName, TBoxChars::Name);
  form.Add("Link with", cmbParentID, TBoxChars::Name);
  form.Add("LAIE", EditIE, TBoxChars::Short);
  form.Add("Show Under", EditHead, TBoxChars::Choice);
  form.KeepRowsAtTop();
  // EditIE and EditHead are not bound to qMain; without this observer they would keep the words of
  // an earlier row or parent.
  qMain.AddObserver([this] { ShowCodes(); });

  // The loop after this call needs the list's fields. It takes a field's index as its grid column
  // and hides what SELECT * brings in beyond the four named ones.
  FormCreate();
  for (size_t c = 0; c < qMainList.FieldCount(); ++c) {
    const std::string& name = qMainList.Fields(c).FieldName();
    const bool shown = name == "GroupName" || name == "MainGroup" || name == "Head" || name == "IE";
    cxGridList->setColumnHidden(static_cast<int>(c), !shown);
  }
}

void TFormSubGroupMaster::PrepareFields() {
  qMain.FieldByName("GroupName").SetDisplayLabel("Sub-Group Name");
  TField& parent = qMain.FieldByName("ParentID");
  parent.SetDisplayLabel("Link with");
  parent.SetRequired(true);
  // The user picks only ParentID; the other codes follow from the parent's row. Linking with group
  // 22 gives MainGroup "Current Assets", Head B and Seq 0.
  parent.OnChange = [this](TField&) { CopyParentToSubGroup(qMain, qGroup); };
}

void TFormSubGroupMaster::ShowCodes() {
  const bool row = qMain.Active() && !qMain.IsEmpty();
  EditIE->setText(QString::fromStdString(row ? SideText(qMain.FieldByName("IE").AsString()) : ""));
  EditHead->setText(QString::fromStdString(row ? StatementText(qMain.FieldByName("Head").AsString()) : ""));
}

void TFormSubGroupMaster::actEditExecute() {
  // Tested on the list row, so the user gets a plain message before the record opens; the
  // exception in BeforeEdit covers the other ways in.
  if (qMainList.Active() && !qMainList.IsEmpty() && IsReservedGroup(qMainList.FieldByName("mainID").AsInteger())) {
    MessageDlg(kReserveGroupModify, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  T_FormCustomMasterNew::actEditExecute();
}

// Only an inserted row is numbered. An edited one keeps its mainID, because accounts point at it
// through PartyGroupID.
void TFormSubGroupMaster::qMainBeforePost() {
  // The name is the user's: neither a blank nor another group's name is refused.
  const bool isNew = qMain.State() == TDataSetState::dsInsert;
  T_FormCustomMasterNew::qMainBeforePost();
  // Read inside the save's transaction, which holds the file's write lock:
  // two computers cannot take the same number.
  if (isNew) qMain.FieldByName("mainID").SetAsInteger(NextSubGroupID(*data_));
}

// A reserved group is refused before the question is asked, a group in use only after the user has
// confirmed.
void TFormSubGroupMaster::AskBeforeDelete() {
  const long long id = qMain.FieldByName("mainID").AsInteger();
  if (IsReservedGroup(id)) StopWithMessage(kReserveGroupDelete);
  T_FormCustomMasterNew::AskBeforeDelete();  // "Sure To Delete"
  // A group that accounts or sub-groups still name is refused, as the database refuses a row its
  // relations keep: its accounts would drop out of every statement.
  if (GroupInUse(*data_, id)) StopWithMessage(kRelatedRecordsExist);
}

void TFormSubGroupMaster::closeEvent(QCloseEvent* event) {
  T_FormCustomMasterNew::closeEvent(event);
  // New sub-groups count in their parent's families for the rest of the run.
  if (event->isAccepted()) BuildGroupFamilies();
}

void RegisterSubGroupMasterRunner() {
  RegisterFormRunner("TFormSubGroupMaster", [](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TFormSubGroupMaster>(owner);
    FormSubGroupMaster = form.get();
    // Declared after form and so destroyed first: the global is null before the form is freed,
    // even if ShowModal throws.
    struct Clear { ~Clear() { FormSubGroupMaster = nullptr; } } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
