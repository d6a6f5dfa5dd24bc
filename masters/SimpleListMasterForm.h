#pragma once
// One list master over one table of the firm-year file, built from its
// description: the list, a box per field, the defaults of a new row, the
// check before the save and the refusal to delete a row still in use. The
// masters that differ only in table, fields and captions are this form.
#include <QComboBox>

#include <map>
#include <memory>
#include <string>

#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/SimpleListMasterRules.h"

namespace tarn {

class TFormSimpleListMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  TFormSimpleListMaster(QWidget* owner, const TListMasterDef& def, TListScope scope);

  const TListMasterDef& Def() const { return def_; }
  const TListScope& Scope() const { return scope_; }
  // The box of a field of the table (TDBEdit or the lookup combo box).
  QWidget* FieldControl(const std::string& field) const;
  TDBEdit* FieldEdit(const std::string& field) const;

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;

 private:
  const TListMasterDef& def_;
  TListScope scope_;
  std::map<std::string, QWidget*> controls_;
};

// A combo box that shows and sets one field of a dataset by a code, with an
// empty first entry for no choice.
class TListLookupBox : public QComboBox {
  Q_OBJECT
 public:
  TListLookupBox(TDataSet& dataSet, std::string fieldName, const std::vector<TListChoice>& choices,
                 QWidget* parent = nullptr);

 private:
  void Show();
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool showing_ = false;
};

// The masters of the main window's menu.
class TFormItemGroupMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormItemGroupMaster(QWidget* owner = nullptr);
};
class TFormTransportMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormTransportMaster(QWidget* owner = nullptr);
};
class TFormeCommMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormeCommMaster(QWidget* owner = nullptr);
};
class TFormAgentMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormAgentMaster(QWidget* owner = nullptr);
};
class TFormAreaMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormAreaMaster(QWidget* owner = nullptr);
};
class TFormExPartyMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormExPartyMaster(QWidget* owner = nullptr);
};
class TFormFlexMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormFlexMaster(QWidget* owner = nullptr);
};
// The values of one customized master; the caller sets the caption to the
// master's name, shows it and re-reads its own value list afterwards.
class TFormFlexDetail : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  TFormFlexDetail(QWidget* owner, int MasterID);
  int MasterID() const { return static_cast<int>(Scope().parentID); }
};

// Each form while it is shown by its launcher.
extern TFormItemGroupMaster* FormItemGroupMaster;
extern TFormTransportMaster* FormTransportMaster;
extern TFormeCommMaster* FormeCommMaster;
extern TFormAgentMaster* FormAgentMaster;
extern TFormAreaMaster* FormAreaMaster;
extern TFormExPartyMaster* FormExPartyMaster;
extern TFormFlexMaster* FormFlexMaster;

// Makes the launchers open these masters and the remarks list.
void RegisterSimpleListMasterRunners();

}  // namespace tarn
