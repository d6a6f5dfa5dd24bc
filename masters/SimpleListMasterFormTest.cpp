/*
 * Drives the real forms with key presses and clicks on a firm-year database, then compares what
 * the tables hold with what the form shows. Masters() describes the forms as cases, and several
 * tests loop over them, letting the flags of each definition decide what is expected. The
 * fixture's helpers insert rows directly, show a form, type a name and save with the message boxes
 * that must appear. Rows have to be inserted before the form is made, because its list is read
 * during construction.
 */
#include "masters/SimpleListMasterForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

#include "framework/GlobalVarUnit.h"
#include "framework/NarrationRemarks.h"
#include "masters/RemarksForm.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// One form under test. make is a factory, so that a test can insert its rows first and then get a
// fresh form that lists them.
struct TMasterCase {
  const TListMasterDef* def;
  std::function<std::unique_ptr<TFormSimpleListMaster>()> make;
  const char* caption;
  bool upper;  // the name box upper-cases what is typed
};

const int kMasterID = 7;  // the customized master whose values are edited


// The order matters: ARowStillPointedAtIsNeverDeleted picks transport, agent, area, customized
// master and item group by the indexes 0, 2, 3, 5 and 8. Add new cases at the end.
std::vector<TMasterCase> Masters() {
  return {
      {&TransportMasterDef(), [] { return std::make_unique<TFormTransportMaster>(); }, "Transport Master", true},
      {&eCommMasterDef(), [] { return std::make_unique<TFormeCommMaster>(); }, "eCommerce Operator Master", true},
      {&AgentMasterDef(), [] { return std::make_unique<TFormAgentMaster>(); }, "Agent Master", false},
      {&AreaMasterDef(), [] { return std::make_unique<TFormAreaMaster>(); }, "Area Master", false},
      {&ExPartyMasterDef(), [] { return std::make_unique<TFormExPartyMaster>(); }, "Other Party Master", false},
      {&FlexMasterDef(), [] { return std::make_unique<TFormFlexMaster>(); }, "Customized Master", false},
      {&FlexDetailDef(), [] { return std::make_unique<TFormFlexDetail>(nullptr, kMasterID); }, "Customized Detail",
       false},
      {&RemarksDef(), [] { return std::make_unique<TFormRemarks>(nullptr, "SALE"); }, "Remarks", false},
      {&ItemGroupMasterDef(), [] { return std::make_unique<TFormItemGroupMaster>(); }, "Item/Service Group Master",
       false},
  };
}

class ListMasters : public test::TFirmYearFixture {
 protected:
  // The state must be set before a form is made, because the scope copies it in the constructor.
  // The other party test expects this "24" in its state box.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    FirmStateID = "24";
  }
  // Waits for the window to be active, since a box in an inactive window does not report focus and
  // TypeName checks for it. The search box is where the key sequences start.
  template <class F>
  F& Shown(F& f) {
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f._EditSearch->setFocus();
    return f;
  }
  // A row put in the way a form of the given scope would put it.
  long long AddRow(const TListMasterDef& def, const std::string& name, long long firm = 1,
                   const std::string& module = "SALE", long long parent = kMasterID) {
    // The definition's flags choose the columns, so an argument the table has no use for is
    // ignored. For the remarks the statement becomes INSERT INTO trn_Remark (Remark, FirmID,
    // ModuleName) VALUES (:n, :f, :m); for the agents just AgentName is set, whatever firm was
    // passed.
    std::string cols = def.nameField, vals = ":n";
    TParams p{{":n", name}};
    if (def.perFirm) cols += ", FirmID", vals += ", :f", p[":f"] = firm;
    if (def.byModule) cols += ", ModuleName", vals += ", :m", p[":m"] = module;
    if (def.byParent) cols += ", ParentID", vals += ", :p", p[":p"] = parent;
    Data().Execute(std::string("INSERT INTO ") + def.table + " (" + cols + ") VALUES (" + vals + ")", p);
    return Data().LastInsertRowId();
  }
  // Without a condition it counts the whole table, rows of other firms and masters included.
  long long Count(const std::string& table, const std::string& where = "1=1", const TParams& p = {}) {
    return ValueToInteger(Data().Scalar("SELECT count(*) FROM " + table + " WHERE " + where, p));
  }
  // The save question comes first in every case, and a refusal follows it as a second box. A null
  // refusal means that the question is the one box expected.
  void Save(TFormSimpleListMaster& f, const char* refusal = nullptr) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    if (refusal) boxes.Expect(refusal, mrOk);
    f.btnSave->click();
  }
  // Ctrl+A selects the old text so that typing replaces it. The focus check is a test in itself:
  // the name box must have the focus after an insert, after opening a row and after a save,
  // refused or not.
  void TypeName(TFormSimpleListMaster& f, const QString& text) {
    TDBEdit* name = f.FieldEdit(f.Def().nameField);
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    test::TypeText(name, text);
  }
};

// Takes each master through a full round: insert, save, search, rename, a cancelled delete and a
// confirmed one. Two rows seeded beforehand must survive it.
TEST_F(ListMasters, EachMasterAddsFindsEditsAndDeletesByKeysWithAQuoteAPercentAndAccentsKept) {
  // The quote would break SQL put together from text, the percent sign is a LIKE wildcard, and Ü
  // and Ñ lie outside ASCII case folding.
  const QString typed = QString::fromUtf8("Shah's 5% Ümit Ñagar");
  for (const TMasterCase& m : Masters()) {
    const TListMasterDef& def = *m.def;
    SCOPED_TRACE(def.table);
    AddRow(def, "S 5 UMIT NAGAR");  // a near name the search must not show
    AddRow(def, "Other Scope Row", 2, "PURC", kMasterID + 1);  // another firm, module or master
    auto form = m.make();
    Shown(*form);
    EXPECT_EQ(form->windowTitle(), m.caption);
    const long long listed = form->qMainList.RecordCount();
    // With a firm or parent filter the second seeded row is hidden, which leaves 1. Agents, areas
    // and customized masters have neither filter and list both.
    EXPECT_EQ(listed, def.perFirm || def.byParent ? 1 : 2);

    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    TypeName(*form, typed);
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);  // Enter moves on
    EXPECT_NE(form->focusWidget(), form->FieldEdit(def.nameField));
    // Each master's own picture: TFormAgentMaster, TFormAreaMaster, ...
    test::SaveScreen(form.get(), QString(form->metaObject()->className()).section("::", -1).toStdString(), true);
    Save(*form);
    // An upper-casing box stores SHAH'S 5% ÜMIT ÑAGAR; the others store the text as typed.
    const std::string stored = (m.upper ? typed.toUpper() : typed).toStdString();
    ASSERT_EQ(Count(def.table, std::string(def.nameField) + " = :n", {{":n", stored}}), 1);
    // The id is kept because the name changes further down, while the later checks must still find
    // the same row.
    const TValue id = Data().Scalar(std::string("SELECT mainID FROM ") + def.table + " WHERE " + def.nameField +
                                    " = :n", {{":n", stored}});
    // The defaults of a new row.
    auto value = [&](const char* col) {
      // Reads one column of the saved row afresh from the table at each call, so it also serves
      // after the rename.
      return Data().Scalar(std::string("SELECT ") + col + " FROM " + def.table + " WHERE mainID = :id", {{":id", id}});
    };
    // The seeded rows got their firm, module and parent from AddRow; here the form itself must
    // have filled them in from its scope.
    if (def.perFirm) {
      EXPECT_EQ(ValueToInteger(value("FirmID")), 1);
    }
    if (def.hasIsSelect) {
      EXPECT_EQ(ValueToInteger(value("IsSelect")), 0);
    }
    if (def.byModule) {
      EXPECT_EQ(ValueToString(value("ModuleName")), "SALE");
    }
    if (def.byParent) {
      EXPECT_EQ(ValueToInteger(value("ParentID")), kMasterID);
    }
    if (def.firmState) {
      EXPECT_EQ(ValueToString(value("StateID")), "24");
    }
    // After a new row the form is ready for the next; going back asks first.
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    {
      TExpectBoxes boxes;
      // The new one nobody typed into goes without a question.
      QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    }
    ASSERT_FALSE(form->ProcessTabShowing());

    // The search finds it as typed, quote and percent and accents included.
    test::TypeText(form->_EditSearch, QString::fromUtf8("'s 5% ü"));
    // The search text is in lower case, so finding 'S 5% Ü in an upper-cased name shows that case
    // is ignored for the accented letter too. The count of 1 shows that "S 5 UMIT NAGAR" is not
    // taken for a match.
    ASSERT_EQ(form->qMainList.RecordCount(), 1);
    EXPECT_EQ(form->qMainList.FieldByName(def.nameField).AsString(), stored);
    // Enter opens the row; on the remarks Enter picks, and the open button opens.
    if (def.byModule) form->btnOpen->click();
    else QTest::keyClick(form->_EditSearch, Qt::Key_Return);
    ASSERT_TRUE(form->ProcessTabShowing());
    TypeName(*form, QString::fromUtf8("Dévi 100%"));
    Save(*form);
    // Saving a changed row returns to the list, unlike saving a new row, which opens the next one.
    EXPECT_FALSE(form->ProcessTabShowing());
    const std::string renamed = (m.upper ? QString::fromUtf8("DÉVI 100%") : QString::fromUtf8("Dévi 100%")).toStdString();
    EXPECT_EQ(ValueToString(value(def.nameField)), renamed);

    // Delete asks; Cancel keeps the row, OK removes it and nothing else.
    ASSERT_EQ(form->qMainList.FieldByName("mainID").Value(), id);
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToDelete, mrCancel);
      form->btnDelete->click();
    }
    EXPECT_EQ(Count(def.table, "mainID = :id", {{":id", id}}), 1);
    // Finds the row again, so the second delete does not depend on where the cancelled one left
    // the cursor.
    form->qMainList.Locate("mainID", {id});
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToDelete, mrOk);
      form->btnDelete->click();
    }
    EXPECT_EQ(Count(def.table, "mainID = :id", {{":id", id}}), 0);
    // What remains are the two rows seeded at the start.
    EXPECT_EQ(Count(def.table), 2);
    EXPECT_EQ(form->qMainList.RecordCount(), listed);
  }
}

// A definition with a duplicateMessage must refuse the repeated name; for the others the message
// is null and Save then expects no refusal.
TEST_F(ListMasters, OperatorsAndTransportersRefuseANameOfTheFirmInAnyCaseOthersRepeat) {
  for (const TMasterCase& m : Masters()) {
    const TListMasterDef& def = *m.def;
    SCOPED_TRACE(def.table);
    AddRow(def, "Ümit Roadways", 1);
    AddRow(def, "Other Firm Co", 2, "PURC", kMasterID + 1);
    auto form = m.make();
    Shown(*form);
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    // Differs from the seeded name in case alone, with a letter that an ASCII comparison would
    // treat as different.
    TypeName(*form, QString::fromUtf8("ümit roadways"));
    Save(*form, def.duplicateMessage);
    const std::string firstName = m.upper ? "ÜMIT ROADWAYS" : "ümit roadways";
    if (def.duplicateMessage) {
      // Refused: the row stays in edit with what was typed.
      EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
      EXPECT_EQ(form->FieldEdit(def.nameField)->text().toStdString(), firstName);
      EXPECT_EQ(Count(def.table), 2);
      // A name of another firm is free; so is the row's own name when it is edited.
      TypeName(*form, "other firm co");
      // "Other Firm Co" exists in firm 2, so firm 1 may use it: its own count goes from 1 to 2.
      Save(*form);
      EXPECT_EQ(Count(def.table, "FirmID = 1"), 2);
      TExpectBoxes boxes;
      // The new one nobody typed into goes without a question.
      form->btnBack->click();
      form->_EditSearch->setText("ÜMIT");
      QTest::keyClick(form->_EditSearch, Qt::Key_Return);
      ASSERT_TRUE(form->ProcessTabShowing());
      QTest::keyClick(form->FieldEdit(def.nameField), Qt::Key_End);
      // The added blank gives the save a real change, while the trimmed comparison still sees the
      // same name. It passes because the row is not compared with itself.
      test::TypeText(form->FieldEdit(def.nameField), " ");
      Save(*form);
      // The box upper-cases what is typed and leaves the loaded text alone, so the stored name
      // keeps its mixed case and gains the blank.
      EXPECT_EQ(Count(def.table, std::string(def.nameField) + " = 'Ümit Roadways '"), 1);
    } else {
      // Two seeded rows and the repeated name.
      EXPECT_EQ(Count(def.table), 3);
    }
  }
}

// Tries every reference named in the definitions one at a time against the rule, and then a few of
// them through the form's delete button.
TEST_F(ListMasters, ARowStillPointedAtIsNeverDeleted) {
  auto* conn = &Data();
  for (const TMasterCase& m : Masters()) {
    const TListMasterDef& def = *m.def;
    SCOPED_TRACE(def.table);
    auto inUse = [&](long long id) {
      // The scope is given as firm, module, parent and state.
      return ListMasterRowInUse(def, Data(), &System(), {1, "SALE", kMasterID, "24"}, TValue{id});
    };
    for (const TListUsage& u : def.usedBy) {
      SCOPED_TRACE(u.table + "." + u.column);
      const std::vector<std::string> cols = conn->ColumnNames(u.table);
      // A misspelt column in a definition fails here under its own name, before the insert below
      // would fail in SQL.
      ASSERT_NE(std::find(cols.begin(), cols.end(), u.column), cols.end());
      const long long id = AddRow(def, "USED " + u.column);
      EXPECT_FALSE(inUse(id));
      Data().Execute("INSERT INTO " + u.table + " (" + u.column + ") VALUES (:id)", {{":id", id}});
      EXPECT_TRUE(inUse(id));
      // Emptied again, so that the next column of the same table is tested by itself.
      Data().Execute("DELETE FROM " + u.table);
    }
    for (const TListUsage& u : def.usedByFirmSetup) {
      SCOPED_TRACE(u.table + "." + u.column);
      const long long id = AddRow(def, "SET " + u.column);
      // The update below needs a settings row for firm 1; without one it would change nothing and
      // the reference would never exist.
      if (ValueToInteger(System().Scalar("SELECT count(*) FROM " + u.table + " WHERE FirmID = 1")) == 0)
        System().Execute("INSERT INTO " + u.table + " (FirmID) VALUES (1)");
      System().Execute("UPDATE " + u.table + " SET " + u.column + " = :id WHERE FirmID = 1", {{":id", id}});
      EXPECT_TRUE(inUse(id));
      // Another firm's setting points into its own file.
      EXPECT_FALSE(ListMasterRowInUse(def, Data(), &System(), {2, "SALE", kMasterID, ""}, TValue{id}));
      System().Execute("UPDATE " + u.table + " SET " + u.column + " = NULL WHERE FirmID = 1");
    }
  }
  EXPECT_TRUE(RemarksDef().usedBy.empty());  // a chosen remark is copied as text

  // Through the form: a transporter on a bill, an area on an account, an agent on a receipt.
  struct Used { const TMasterCase* m; const char* sql; };
  // Kept in a variable because Used holds pointers to its elements; pointers into a temporary list
  // would dangle.
  const std::vector<TMasterCase> masters = Masters();
  for (auto [m, sql] : {Used{&masters[0], "INSERT INTO trn_Sale (TransportID, FirmID) VALUES (:id, 1)"},
                        Used{&masters[3], "INSERT INTO mst_Party (AreaID, FirmID, PartyName) VALUES (:id, 1, 'A')"},
                        Used{&masters[2], "INSERT INTO trn_PayRec (AgentID, FirmID) VALUES (:id, 1)"},
                        Used{&masters[5], "INSERT INTO trn_FlexMas (ParentID, Description) VALUES (:id, 'RED')"},
                        Used{&masters[8], "INSERT INTO mst_Item (ItemGroupID, FirmID, ItemName) VALUES (:id, 1, 'I')"}}) {
    SCOPED_TRACE(m->def->table);
    const long long id = AddRow(*m->def, "IN USE");
    Data().Execute(sql, {{":id", id}});
    auto form = m->make();
    Shown(*form);
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{id}}));
    // Asked first, as every delete is; then refused.
    {
      // Cancelling brings up the question and nothing more: the refusal appears only after an OK.
      TExpectBoxes boxes;
      boxes.Expect(kSureToDelete, mrCancel);
      form->btnDelete->click();
    }
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk).Expect(kRelatedRecordsExist, mrOk);
    form->btnDelete->click();
    EXPECT_EQ(Count(m->def->table, "mainID = :id", {{":id", id}}), 1);
  }
}

TEST_F(ListMasters, AnOtherPartysGSTINMustSuitItsRegistrationType) {
  // A null refusal means that the pair is accepted; the rule itself returns an empty text for
  // that.
  struct GstCase { const char* regType; const char* gstin; const char* refusal; };
  // RR and RC need a GSTIN, and a single blank does not count as one. UE, TR and no type at all
  // must go without.
  for (GstCase c : {GstCase{"UE", "24AAACR5055K1Z5", kGSTNoNotRequire}, GstCase{"RC", "", kGSTNoBlank},
                    GstCase{"RR", " ", kGSTNoBlank}, GstCase{"", "24AAACR5055K1Z5", kGSTNoNotRequire},
                    GstCase{"", "", nullptr}, GstCase{"RR", "24AAACR5055K1Z5", nullptr},
                    GstCase{"TR", "", nullptr}}) {
    SCOPED_TRACE(std::string(c.regType) + "/" + c.gstin);
    EXPECT_EQ(OtherPartyGSTRefusal(c.regType, c.gstin), c.refusal ? c.refusal : "");
  }

  TFormExPartyMaster form;
  Shown(form);
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);
  TypeName(form, "Kiran Stores");
  auto* reg = qobject_cast<QComboBox*>(form.FieldControl("RegTypeID"));
  auto* state = qobject_cast<QComboBox*>(form.FieldControl("StateID"));
  ASSERT_TRUE(reg && state);
  EXPECT_EQ(state->currentData().toString(), "24");  // the firm's state
  reg->setFocus();
  // Changing the index runs the box's own handler, so RegTypeID is written just as by a user's
  // choice.
  reg->setCurrentIndex(reg->findData("UE"));
  test::TypeText(form.FieldEdit("GSTIN"), "24aaacr5055k1z5");
  Save(form, kGSTNoNotRequire);
  EXPECT_EQ(Count("mst_ExParty"), 0);
  // RC turns the rule around: the same form now needs a GSTIN, and the box is emptied to provoke
  // the other refusal.
  reg->setCurrentIndex(reg->findData("RC"));
  form.FieldEdit("GSTIN")->selectAll();
  QTest::keyClick(form.FieldEdit("GSTIN"), Qt::Key_Delete);
  Save(form, kGSTNoBlank);
  // Index 0 is the empty entry. It clears the type, and a row with neither type nor GSTIN may be
  // saved.
  reg->setCurrentIndex(0);
  Save(form);
  // The two empty places at the end are the cleared type and the GSTIN; the state is the default
  // nobody touched.
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, StateID, RegTypeID, GSTIN FROM mst_ExParty"), "Kiran Stores|24||");

  // A blank party name is a missing one.
  TypeName(form, "   ");
  Save(form, "Field 'Party Name' must have a value");
  EXPECT_EQ(Count("mst_ExParty"), 1);
}

// An operator's or other party's GSTIN typed with a wrong check character is
// refused, naming the right one; a row whose stored GSTIN fails it still
// saves a change of its other fields, its GSTIN left as it was.
TEST_F(ListMasters, ATypedGSTINMustEndInItsCheckCharacter) {
  TFormeCommMaster operators;
  Shown(operators);
  QTest::keyClick(operators._EditSearch, Qt::Key_Insert);
  TypeName(operators, "ShopKart");
  // Typed in lower case and upper-cased by the box; the last character is wrong on purpose.
  test::TypeText(operators.FieldEdit("GSTIN"), "24aaacs4444s1c9");
  Save(operators, "Invalid GSTIN: the last character should be 8");
  EXPECT_EQ(Count("mst_eComm"), 0);
  // Exchanging just the last character for the one named in the message must be enough to save.
  QTest::keyClick(operators.FieldEdit("GSTIN"), Qt::Key_Backspace);
  test::TypeText(operators.FieldEdit("GSTIN"), "8");
  Save(operators);
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, GSTIN FROM mst_eComm"), "SHOPKART|24AAACS4444S1C8");

  // Inserted directly because the form would refuse this GSTIN: it ends in 5 where D is due.
  Data().Execute("INSERT INTO mst_ExParty (PartyName, FirmID, StateID, RegTypeID, GSTIN) VALUES"
                 " ('Kiran Stores', 1, '24', 'RR', '24AAACR5055K1Z5')");
  TFormExPartyMaster others;
  Shown(others);
  others._EditSearch->setText("Kiran");
  QTest::keyClick(others._EditSearch, Qt::Key_Return);
  ASSERT_TRUE(others.ProcessTabShowing());
  // Only the name changes, so the GSTIN still equals the stored one and is let through.
  TypeName(others, "Kiran Stores Surat");
  Save(others);
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, GSTIN FROM mst_ExParty"), "Kiran Stores Surat|24AAACR5055K1Z5");
  QTest::keyClick(others.FieldEdit("GSTIN"), Qt::Key_End);
  QTest::keyClick(others.FieldEdit("GSTIN"), Qt::Key_Backspace);
  // Replacing 5 by 6 makes the GSTIN differ from the stored one, so the check applies now, and the
  // table keeps the old value.
  test::TypeText(others.FieldEdit("GSTIN"), "6");
  Save(others, "Invalid GSTIN: the last character should be D");
  EXPECT_EQ(test::RowsText(Data(), "SELECT GSTIN FROM mst_ExParty"), "24AAACR5055K1Z5");
}

TEST_F(ListMasters, AgentsAndAreasListEveryRowCustomizedValuesStayWithTheirMaster) {
  AddRow(AgentMasterDef(), "A1");
  AddRow(AgentMasterDef(), "A2");
  TFormAgentMaster agents;
  // This form was not shown: the list is already open once the constructor is done.
  EXPECT_EQ(agents.qMainList.RecordCount(), 2);

  const long long colour = AddRow(FlexMasterDef(), "Colour");
  const long long size = AddRow(FlexMasterDef(), "Size");
  // The value goes under Size, so the form opened for Colour must start out empty.
  AddRow(FlexDetailDef(), "RED", 1, "", size);
  TFormFlexDetail values(nullptr, static_cast<int>(colour));
  Shown(values);
  EXPECT_EQ(values.qMainList.RecordCount(), 0);
  QTest::keyClick(values._EditSearch, Qt::Key_Insert);
  TypeName(values, "RED");
  Save(values);
  test::TypeText(values.focusWidget(), QString(35, 'x'));  // the next row: the box holds 30
  EXPECT_EQ(values.FieldEdit("Description")->text().size(), 30);
  // Both masters now hold a RED of their own, as values have no duplicate rule; one of the two
  // belongs to Colour.
  EXPECT_EQ(Count("trn_FlexMas", "Description = 'RED'"), 2);
  EXPECT_EQ(Count("trn_FlexMas", "ParentID = :p", {{":p", colour}}), 1);
  EXPECT_EQ(values.qMainList.RecordCount(), 1);
}

TEST_F(ListMasters, EnterPicksARemarkOfTheModuleAndEscLeavesWithoutOne) {
  AddRow(RemarksDef(), "Paid in cash", 1, "PAY");
  AddRow(RemarksDef(), "Received in cash", 1, "REC");
  AddRow(RemarksDef(), "Other firm", 2, "PAY");
  // A known text on the clipboard makes it visible whether leaving with Esc changes it.
  QApplication::clipboard()->setText("before");
  {
    TFormRemarks form(nullptr, "PAY");
    Shown(form);
    // Of the three rows one belongs to another module and one to another firm.
    ASSERT_EQ(form.qMainList.RecordCount(), 1);
    EXPECT_FALSE(form.RemarkChosen);
    QTest::keyClick(form._EditSearch, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.RemarkChosen);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
  }
  {
    TFormRemarks form(nullptr, "PAY");
    Shown(form);
    // The open button changes a remark; Enter there moves on instead of picking.
    form.btnOpen->click();
    ASSERT_TRUE(form.ProcessTabShowing());
    TypeName(form, "Paid by cheque");
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    Save(form);
    // Back in the list, Enter picks again: the form closes and the changed remark lands on the
    // clipboard.
    QTest::keyClick(form._EditSearch, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.RemarkChosen);
    EXPECT_EQ(QApplication::clipboard()->text(), "Paid by cheque");
  }
  {
    // A module without remarks: Enter still counts as a choice, and the text picked is empty.
    TFormRemarks form(nullptr, "JRNL");
    Shown(form);
    QTest::keyClick(form._EditSearch, Qt::Key_Return);
    EXPECT_TRUE(form.RemarkChosen);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
  }
}

TEST_F(ListMasters, TheLaunchersOpenTheForms) {
  RegisterSimpleListMasterRunners();
  // global is a function because the pointer has to be read twice, while the dialog is open and
  // again after it has closed.
  struct Launch { void (*run)(); const char* caption; std::function<QWidget*()> global; };
  for (const Launch& l : {Launch{ExecuteItemGroupMaster, "Item/Service Group Master",
                                 [] { return (QWidget*)FormItemGroupMaster; }},
                          Launch{ExecuteTransportMaster, "Transport Master", [] { return (QWidget*)FormTransportMaster; }},
                          Launch{ExecuteeCommMaster, "eCommerce Operator Master", [] { return (QWidget*)FormeCommMaster; }},
                          Launch{ExecuteAgentMaster, "Agent Master", [] { return (QWidget*)FormAgentMaster; }},
                          Launch{ExecuteAreaMaster, "Area Master", [] { return (QWidget*)FormAreaMaster; }},
                          Launch{ExecuteExPartyMaster, "Other Party Master", [] { return (QWidget*)FormExPartyMaster; }},
                          Launch{ExecuteFlexMaster, "Customized Master", [] { return (QWidget*)FormFlexMaster; }}}) {
    SCOPED_TRACE(l.caption);
    QString title;
    bool global = false;
    // Must be set up before the run, because the launcher does not return until the dialog is
    // closed.
    test::WhenDialogShows([&](QWidget* dialog) {
      title = dialog->windowTitle();
      // Compares the pointer with the dialog actually shown, so a runner registered under the
      // wrong class would be noticed.
      global = l.global() == dialog;
      dialog->close();
    });
    l.run();
    EXPECT_EQ(title, l.caption);
    EXPECT_TRUE(global);
    EXPECT_EQ(l.global(), nullptr);
  }

  // The remarks: Enter picks, and the voucher's narration gets the text.
  AddRow(RemarksDef(), " as agreed", 1, "SALE");
  TDataSet data;
  data.AddFieldDef("Narration", TFieldType::ftString, 200);
  data.Open();
  data.Append();
  data.FieldByName("Narration").SetAsString("Paid");
  data.Post();
  QWidget voucher;
  auto* narration = new TDBEdit(data, "Narration", &voucher);
  voucher.show();
  voucher.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&voucher));
  narration->setFocus();
  std::string module;
  test::WhenDialogShows([&](QWidget* dialog) {
    // Reads the scope only if the runner has set FormRemarks, so an unset pointer fails the module
    // check below.
    module = FormRemarks ? static_cast<TFormRemarks*>(dialog)->Scope().moduleName : "";
    QTest::keyClick(static_cast<TFormRemarks*>(dialog)->_EditSearch, Qt::Key_Return);
  });
  ExecuteRemarks("SALE", narration);
  EXPECT_EQ(module, "SALE");
  EXPECT_EQ(data.FieldByName("Narration").AsString(), "Paid as agreed");
  EXPECT_EQ(FormRemarks, nullptr);
}

}  // namespace
}  // namespace tarn
