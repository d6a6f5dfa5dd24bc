/*
 * Describes each list master as data and turns such a description into SQL, parameters, defaults
 * and checks. The flags perFirm, byModule and byParent steer the list's condition, its parameters
 * and the columns filled in a new row, and these three must stay in step. The save rules answer
 * with a message text, where an empty one lets the row through, and the delete rule counts the
 * rows that still point at it.
 */
#include "masters/SimpleListMasterRules.h"

#include <QString>

#include "framework/GeneralFunctionTax.h"

namespace tarn {

const char* const kOperatorExists = "This Operator Already Exists";
const char* const kTransportExists = "This Transport Already Exists";
const char* const kGSTNoBlank = "GST No. Blank";
const char* const kGSTNoNotRequire = "GST No. Not Require";

namespace {

using C = TListCase;
using K = TListFieldKind;

// Lists numbered columns, counting from 1: the table mst_Firm1 with the prefix J_ExMasID and a
// count of 2 gives J_ExMasID1 and J_ExMasID2. The defaults give ExMasID1 to ExMasID4 for each
// table.
std::vector<TListUsage> ExMasColumns(std::initializer_list<const char*> tables, const char* prefix = "ExMasID",
                                     int count = 4) {
  std::vector<TListUsage> out;
  for (const char* t : tables)
    for (int k = 1; k <= count; ++k) out.push_back({t, prefix + std::to_string(k)});
  return out;
}

// The first list comes in by value, so it can be extended and returned without touching the
// caller's.
std::vector<TListUsage> Join(std::vector<TListUsage> a, const std::vector<TListUsage>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fills in what each definition has to have; flags, fields and usages are left for the caller to
// set.
TListMasterDef NewDef(const char* formClass, const char* objectName, const char* caption, const char* table,
                      const char* nameField) {
  TListMasterDef d;
  d.formClass = formClass;
  d.objectName = objectName;
  d.caption = caption;
  d.table = table;
  d.nameField = nameField;
  return d;
}

// Text made up of nothing but blanks counts as blank.
bool Blank(const std::string& text) { return QString::fromStdString(text).trimmed().isEmpty(); }

}  // namespace

// Like the other definitions, this is built on the first call and the same object is returned from
// then on. Forms hold a reference to it, so it must stay a static.
const TListMasterDef& ItemGroupMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormItemGroupMaster", "FormItemGroupMaster", "Item/Service Group Master",
                              "mst_ItemGroup", "Description");
    // The closing true makes the name required, so a blank one is cleared and refused at the save.
    d.fields = {{"Description", "Item/Service Group", 50, C::None, true}};
    d.listColumns = {"Description"};
    d.perFirm = d.hasIsSelect = true;
    // The items of a group keep their group.
    d.usedBy = {{"mst_Item", "ItemGroupID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& TransportMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormTransportMaster", "FormTransportMaster", "Transport Master", "mst_Transport",
                     "TransportName");
    // An empty label continues the field above it: Address2 to Address4 belong to Address, and
    // Mobile2 to Mobile No.
    d.fields = {{"TransportName", "Transport Name", 50, C::Upper},
                {"Address1", "Address", 50}, {"Address2", "", 50}, {"Address3", "", 50}, {"Address4", "", 50},
                {"Person", "Contact Person", 50},
                {"Mobile1", "Mobile No.", 10}, {"Mobile2", "", 10},
                {"Phone", "Phone No.", 10},
                {"EmailID", "Email ID", 50, C::Lower},
                {"TrID", "Transporter ID", 15, C::Upper}};
    d.listColumns = {"TransportName", "Person", "Mobile1", "TrID"};
    d.perFirm = d.hasIsSelect = true;
    d.duplicateMessage = kTransportExists;
    // Documents that name a transporter. A new table with such a column must be added here, or its
    // rows will not hold back a delete.
    d.usedBy = {{"trn_Sale", "TransportID"}, {"trn_Purc", "TransportID"}, {"trn_Job", "TransportID"},
                {"trn_Srv", "TransportID"}, {"trn_DC", "TransportID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& eCommMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormeCommMaster", "FormeCommMaster", "eCommerce Operator Master", "mst_eComm", "PartyName");
    // There is no registration type here, so checkGSTIN stays unset; the check character is still
    // tested because the table has a GSTIN column.
    d.fields = {{"PartyName", "Operator Name", 50, C::Upper}, {"GSTIN", "GSTIN", 15, C::Upper}};
    d.listColumns = {"PartyName", "GSTIN"};
    d.perFirm = true;
    d.duplicateMessage = kOperatorExists;
    d.usedBy = {{"trn_Sale", "eCommID"}, {"trn_Purc", "eCommID"}};
    return d;
  }();
  return def;
}

// Not perFirm: the list shows agents without regard to the open firm, and a new row gets no
// FirmID.
const TListMasterDef& AgentMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormAgentMaster", "FormAgentMaster", "Agent Master", "mst_Agent", "AgentName");
    d.fields = {{"AgentName", "Agent Name", 50},
                {"Add1", "Address", 50}, {"Add2", "", 50}, {"Add3", "", 50}, {"Add4", "", 50},
                {"City", "City", 30}, {"Mobile", "Mobile No.", 10}, {"Phone", "Phone No.", 50}};
    d.listColumns = {"AgentName", "City", "Mobile"};
    d.hasIsSelect = true;
    d.usedBy = {{"trn_Sale", "AgentID"}, {"trn_Purc", "AgentID"}, {"trn_PayRec", "AgentID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& AreaMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormAreaMaster", "FormAreaMaster", "Area Master", "mst_Area", "AreaName");
    d.fields = {{"AreaName", "Area Name", 50}};
    d.listColumns = {"AreaName"};
    d.hasIsSelect = true;
    d.usedBy = {{"mst_Party", "AreaID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& ExPartyMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormExPartyMaster", "FormExPartyMaster", "Other Party Master", "mst_ExParty", "PartyName");
    d.fields = {{"PartyName", "Party Name", 75, C::None, true},
                {"Address1", "Address", 50}, {"Address2", "", 50}, {"Address3", "", 50}, {"Address4", "", 50},
                {"CityName", "City Name", 30},
                {"PinCode", "Pincode", 6, C::Upper},
                {"StateID", "State Name", 2, C::None, false, K::State},
                {"GSTIN", "GSTIN", 15, C::Upper},
                {"RegTypeID", "Registration Type", 2, C::None, false, K::RegType}};
    d.listColumns = {"PartyName", "CityName", "PinCode", "GSTIN"};
    // firmState relies on a StateID column, and checkGSTIN on both RegTypeID and GSTIN; the rules
    // fetch these by name.
    d.perFirm = d.hasIsSelect = d.firmState = d.checkGSTIN = true;
    d.usedBy = {{"trn_PayRec", "ExPartyID"}, {"trn_OIS", "ExPartyID"}, {"trn_OOS", "ExPartyID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& FlexMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormFlexMaster", "FormFlexMaster", "Customized Master", "mst_FlexMas", "Description");
    d.fields = {{"Description", "Master Name", 50}};
    d.listColumns = {"Description"};
    // Its values, and the items whose line fields offer it.
    d.usedBy = Join({{"trn_FlexMas", "ParentID"}}, ExMasColumns({"mst_Item"}));
    // These settings are looked up in the system connection and for the open firm: three tables
    // with four columns each and two tables with two, 16 columns in all.
    d.usedByFirmSetup = Join(Join(ExMasColumns({"mst_Firm", "mst_Firm3", "mst_Firm5"}),
                                  ExMasColumns({"mst_Firm1"}, "J_ExMasID", 2)),
                             ExMasColumns({"mst_Firm2"}, "S_ExMasID", 2));
    return d;
  }();
  return def;
}

const TListMasterDef& FlexDetailDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormFlexDetail", "FormFlexDetail", "Customized Detail", "trn_FlexMas", "Description");
    // The column holds 30 characters: the box takes no more, so nothing typed is cut unseen.
    d.fields = {{"Description", "Description", 30}};
    d.listColumns = {"Description"};
    d.byParent = true;
    // Ten tables with four columns each, so deleting an unused value runs 40 counts.
    d.usedBy = ExMasColumns({"trn_Sale", "trn_Purc", "trn_Job", "trn_Srv", "trn_DC", "trn_SaleDetail",
                             "trn_PurcDetail", "trn_JobDtl", "trn_SrvDtl", "trn_DCDtl"});
    return d;
  }();
  return def;
}

// With no usages named, a remark can be deleted at any time; vouchers hold its text, not its id.
const TListMasterDef& RemarksDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d = NewDef("TFormRemarks", "FormRemarks", "Remarks", "trn_Remark", "Remark");
    d.fields = {{"Remark", "Remark", 50}};
    d.listColumns = {"Remark"};
    d.perFirm = d.byModule = true;
    return d;
  }();
  return def;
}

// The pointers lead to the statics above, so the caller must not delete them.
std::vector<const TListMasterDef*> AllListMasterDefs() {
  return {&ItemGroupMasterDef(), &TransportMasterDef(), &eCommMasterDef(), &AgentMasterDef(), &AreaMasterDef(),
          &ExPartyMasterDef(),   &FlexMasterDef(),  &FlexDetailDef(),  &RemarksDef()};
}

// For the remarks this gives SELECT mainID, Remark FROM trn_Remark WHERE FirmID = :FirmID AND
// ModuleName = :ModuleName ORDER BY Remark, mainID.
std::string ListMasterListSQL(const TListMasterDef& def) {
  std::string sql = "SELECT mainID";
  for (const std::string& c : def.listColumns) sql += ", " + c;
  sql += std::string(" FROM ") + def.table;
  std::vector<std::string> where;
  if (def.perFirm) where.push_back("FirmID = :FirmID");
  if (def.byModule) where.push_back("ModuleName = :ModuleName");
  if (def.byParent) where.push_back("ParentID = :ParentID");
  for (size_t i = 0; i < where.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + where[i];
  // mainID settles the order of equal names, which several masters allow; without it they could
  // change places between reads.
  return sql + " ORDER BY " + def.nameField + ", mainID";
}

// Takes all columns, because a new row also sets some that have no box, such as FirmID and
// IsSelect.
std::string ListMasterRowSQL(const TListMasterDef& def) {
  return std::string("SELECT * FROM ") + def.table + " WHERE mainID = :mainID";
}

// Must test the same flags as ListMasterListSQL, so that each placeholder gets a value and no
// value is left without one.
TParams ListMasterListParams(const TListMasterDef& def, const TListScope& scope) {
  TParams p;
  if (def.perFirm) p[":FirmID"] = scope.firmID;
  if (def.byModule) p[":ModuleName"] = scope.moduleName;
  if (def.byParent) p[":ParentID"] = scope.parentID;
  return p;
}

// Serves both the list and the row. The list holds just some of the fields, so one that is not
// found is skipped.
void PrepareListMasterFields(const TListMasterDef& def, TDataSet& data) {
  const char* label = "";
  for (const TSimpleListField& f : def.fields) {
    // The last label is carried forward: Address2 has none of its own, so a message about it says
    // "Address".
    if (*f.label) label = f.label;
    if (TField* field = data.FindField(f.name)) {
      field->SetDisplayLabel(label);
      if (f.required) field->SetRequired(true);
    }
  }
}

// Columns the user has no say in come from the scope, so a saved row turns up in the list it was
// entered from.
void NewListMasterRow(const TListMasterDef& def, const TListScope& scope, TDataSet& row) {
  if (def.perFirm) row.FieldByName("FirmID").SetAsInteger(scope.firmID);
  if (def.hasIsSelect) row.FieldByName("IsSelect").SetAsInteger(0);
  if (def.byModule) row.FieldByName("ModuleName").SetAsString(scope.moduleName);
  if (def.byParent) row.FieldByName("ParentID").SetAsInteger(scope.parentID);
  // An unknown firm state leaves StateID unset rather than storing an empty code.
  if (def.firmState && !scope.firmStateID.empty()) row.FieldByName("StateID").SetAsString(scope.firmStateID);
}

// ownID is null for a new row; for a stored row it keeps the row from being compared with itself.
bool ListMasterNameTaken(const TListMasterDef& def, TConnection& data, const TListScope& scope,
                         const std::string& name, const TValue& ownID) {
  // Compared here rather than in SQL: the file folds only ASCII letters.
  const QString wanted = QString::fromStdString(name).trimmed();
  std::string sql = std::string("SELECT mainID, ") + def.nameField + " FROM " + def.table;
  TParams params;
  // Without perFirm the name is compared with the whole table.
  if (def.perFirm) {
    sql += " WHERE FirmID = :FirmID";
    params[":FirmID"] = scope.firmID;
  }
  // The flag is needed besides the number, since the 0 standing in for a new row is no real id.
  const bool isNew = std::holds_alternative<std::monostate>(ownID);
  const long long own = isNew ? 0 : ValueToInteger(ownID);
  bool taken = false;
  data.ForEachRow(sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
    if (!isNew && ValueToInteger(row[0]) == own) return;
    // Both names are trimmed and compared without regard to case, so " ümit roadways" meets "Ümit
    // Roadways".
    if (QString::fromStdString(ValueToString(row[1])).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
      taken = true;
  });
  return taken;
}

// RR and RC count as registered, in either case and with blanks around them; any other code, or
// none, counts as unregistered and must not carry a GSTIN.
std::string OtherPartyGSTRefusal(const std::string& regTypeID, const std::string& gstin) {
  const QString type = QString::fromStdString(regTypeID).trimmed().toUpper();
  const bool registered = type == "RR" || type == "RC";
  if (registered && Blank(gstin)) return kGSTNoBlank;
  if (!registered && !Blank(gstin)) return kGSTNoNotRequire;
  return {};
}

// The first refusal wins, in this order: a repeated name, a GSTIN that does not suit the
// registration type, a wrong check character.
std::string ListMasterSaveRefusal(const TListMasterDef& def, TConnection& data, const TListScope& scope,
                                  TDataSet& row) {
  // A null message means that names may repeat, and the table is then not read at all.
  if (def.duplicateMessage &&
      ListMasterNameTaken(def, data, scope, row.FieldByName(def.nameField).AsString(), row.FieldByName("mainID").Value()))
    return def.duplicateMessage;
  if (def.checkGSTIN) {
    const std::string refusal =
        OtherPartyGSTRefusal(row.FieldByName("RegTypeID").AsString(), row.FieldByName("GSTIN").AsString());
    if (!refusal.empty()) return refusal;
  }
  // Tests for the column instead of a flag, so masters without a GSTIN pass straight through.
  if (TField* gstin = row.FindField("GSTIN")) {
    // A GSTIN whose check character fails is refused too: the portal refuses every return that names it.
    // The GSTIN as stored before this edit: one kept as it was is not refused.
    const TValue id = row.FieldByName("mainID").Value();
    // A new row has nothing stored, so its GSTIN is compared with an empty text and no query is
    // run.
    const std::string stored =
        std::holds_alternative<std::monostate>(id)
            ? std::string()
            : ValueToString(data.Scalar(std::string("SELECT GSTIN FROM ") + def.table + " WHERE mainID = :id",
                                        {{":id", id}}));
    return GSTINCheckRefusal(gstin->AsString(), stored);
  }
  return {};
}

bool ListMasterRowInUse(const TListMasterDef& def, TConnection& data, TConnection* system, const TListScope& scope,
                        const TValue& id) {
  // For an item group this asks SELECT count(*) FROM mst_Item WHERE ItemGroupID = :id; any count
  // above zero means in use.
  auto used = [&](TConnection& conn, const TListUsage& u, bool ofFirm) {
    std::string sql = "SELECT count(*) FROM " + u.table + " WHERE " + u.column + " = :id";
    TParams params{{":id", id}};
    // Settings of several firms share these tables while ids are local to a firm's file, so
    // another firm's equal number must not count.
    if (ofFirm) {
      sql += " AND FirmID = :FirmID";
      params[":FirmID"] = scope.firmID;
    }
    return ValueToInteger(conn.Scalar(sql, params)) > 0;
  };
  for (const TListUsage& u : def.usedBy)
    if (used(data, u, false)) return true;
  // Firm settings are looked at last, and are left out when there is no open system connection.
  if (system && system->Connected())
    for (const TListUsage& u : def.usedByFirmSetup)
      if (used(*system, u, true)) return true;
  return false;
}

// Code first, then name, the order TListChoice takes them in. mainID is the code here, so StateID
// stores a value such as "24".
std::vector<TListChoice> StateChoices(TConnection& data) {
  std::vector<TListChoice> out;
  data.ForEachRow("SELECT mainID, StateName FROM mst_State ORDER BY StateName", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                    out.push_back({ValueToString(r[0]), ValueToString(r[1])});
                  });
  return out;
}

// Sorted by code, where the states are sorted by name; the lookup box keeps the order it is given.
std::vector<TListChoice> RegTypeChoices(TConnection& data) {
  std::vector<TListChoice> out;
  data.ForEachRow("SELECT Code, Name FROM mst_RegType ORDER BY Code", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                    out.push_back({ValueToString(r[0]), ValueToString(r[1])});
                  });
  return out;
}

}  // namespace tarn
