#pragma once
// The short pick lists of the firm-year file (transporters, e-commerce
// operators, agents, areas, other parties, customized masters and their
// values, canned remarks) share one pattern: a list over one table, a row of a
// few text fields, defaults for a new row, at most a name check before the
// save and a refusal to delete a row that documents still point at. Each list
// is a description; these rules work on it without any window.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

extern const char* const kOperatorExists;
extern const char* const kTransportExists;
extern const char* const kGSTNoBlank;
extern const char* const kGSTNoNotRequire;

enum class TListCase { None, Upper, Lower };
enum class TListFieldKind { Text, State, RegType };

struct TSimpleListField {
  const char* name;
  const char* label;  // empty: a further line of the field above ("Address")
  int length;
  TListCase charCase = TListCase::None;
  bool required = false;
  TListFieldKind kind = TListFieldKind::Text;
};

// A column of another table that holds this list's mainID.
struct TListUsage {
  std::string table;
  std::string column;
};

struct TListMasterDef {
  const char* formClass = "";   // "TFormTransportMaster"
  const char* objectName = "";  // "FormTransportMaster"
  const char* caption = "";
  const char* table = "";
  const char* nameField = "";  // the list's order and the duplicate check
  std::vector<TSimpleListField> fields;
  std::vector<std::string> listColumns;
  bool perFirm = false;       // list and new rows carry FirmID
  bool hasIsSelect = false;   // IsSelect = 0 for a new row
  bool byModule = false;      // list of one module code (remarks)
  bool byParent = false;      // values of one customized master
  bool firmState = false;     // StateID = the firm's state for a new row
  bool checkGSTIN = false;    // GSTIN against the registration type
  const char* duplicateMessage = nullptr;  // null: the same name may repeat
  std::vector<TListUsage> usedBy;          // in the firm-year file
  std::vector<TListUsage> usedByFirmSetup; // in the system file, rows of the open firm
};

const TListMasterDef& ItemGroupMasterDef();
const TListMasterDef& TransportMasterDef();
const TListMasterDef& eCommMasterDef();
const TListMasterDef& AgentMasterDef();
const TListMasterDef& AreaMasterDef();
const TListMasterDef& ExPartyMasterDef();
const TListMasterDef& FlexMasterDef();
const TListMasterDef& FlexDetailDef();
const TListMasterDef& RemarksDef();
std::vector<const TListMasterDef*> AllListMasterDefs();

// What the list is opened for: the firm, and the module code or customized master.
struct TListScope {
  long long firmID = 0;
  std::string moduleName;
  long long parentID = 0;
  std::string firmStateID;
};

std::string ListMasterListSQL(const TListMasterDef& def);
std::string ListMasterRowSQL(const TListMasterDef& def);
// The list query's parameters for the scope.
TParams ListMasterListParams(const TListMasterDef& def, const TListScope& scope);
// Display labels and required marks of the fields (the list's column headings too).
void PrepareListMasterFields(const TListMasterDef& def, TDataSet& data);
void NewListMasterRow(const TListMasterDef& def, const TListScope& scope, TDataSet& row);

// Another row of the same firm with the same name, letter case ignored; a row
// without mainID yet is compared with every row.
bool ListMasterNameTaken(const TListMasterDef& def, TConnection& data, const TListScope& scope,
                         const std::string& name, const TValue& ownID);
// The other party's GSTIN against its registration type: the refusal, or "".
std::string OtherPartyGSTRefusal(const std::string& regTypeID, const std::string& gstin);
// Why the row may not be saved ("" when it may).
std::string ListMasterSaveRefusal(const TListMasterDef& def, TConnection& data, const TListScope& scope,
                                  TDataSet& row);
// A document, account, setting or value row still points at the row.
bool ListMasterRowInUse(const TListMasterDef& def, TConnection& data, TConnection* system, const TListScope& scope,
                        const TValue& id);

// The pick lists of the other party's boxes: code and name.
struct TListChoice {
  std::string code, name;
};
std::vector<TListChoice> StateChoices(TConnection& data);
std::vector<TListChoice> RegTypeChoices(TConnection& data);

}  // namespace tarn
