// The look-ups of the bills each list the columns that tell their rows apart:
// a party by its registration, state and GSTIN, an income or expense account
// by the rate of tax it carries; the box shows the name.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableView>

#include <functional>
#include <memory>

#include "documents/DocumentServices.h"
#include "documents/JobworkForm.h"
#include "documents/OtherInwardFormFixture.h"
#include "documents/OtherInwardSupplyForm.h"
#include "documents/OtherInwardSupplyNewForm.h"
#include "documents/OtherOutwardSupplyForm.h"
#include "documents/PurchaseForm.h"
#include "documents/ServiceForm.h"

namespace tarn {
namespace {

// Adds to the expense bills' fixture the party details that the expected rows below spell out; the
// rent and courier accounts come from the base.
class LookupColumns : public test::OtherInwardFixture {
 protected:
  void SetUp() override {
    // The base goes first: the statements below need its data and the party number in local.
    OtherInwardFixture::SetUp();
    FirmOptionRows({"mst_Firm1", "mst_Firm4"});
    // This GSTIN is the last cell expected for Local Traders. Delhi Mart is given none here, so
    // its rows end in an empty cell.
    Data().Execute("UPDATE mst_Party SET GSTIN = '24AAACL1234K1Z2' WHERE mainID = :p", {{":p", TValue{local}}});
    // The row is stored with codes but expected with their names: 'UE' shows as Unregister-Enduser
    // and '09' as DELHI.
    Data().Execute(
        "INSERT INTO mst_ExParty (PartyName, FirmID, StateID, RegTypeID, GSTIN) VALUES ('Walk-in Buyer', 1, '09', "
        "'UE', '')");
  }
  void TearDown() override {
    // By now the forms are gone, as each dies with its pass of the test's loop, so the pointers
    // are emptied before the base takes down its own part.
    ClearDocumentServices();
    FormJobwork = nullptr;
    FormOtherInwardSupply = nullptr;
    FormOtherInwardSupplyNew = nullptr;
    OtherInwardFixture::TearDown();
  }
};

// Reads the headings from the model rather than the view, so the list need not be opened.
std::vector<std::string> Headings(const QComboBox* box) {
  std::vector<std::string> out;
  for (int c = 0; c < box->model()->columnCount(); ++c)
    out.push_back(box->model()->headerData(c, Qt::Horizontal).toString().toStdString());
  return out;
}

// The row of the box that shows text, its cells joined by " | ".
std::string RowShowing(const QComboBox* box, const QString& text) {
  // findText looks in the box's model column and wants the whole text in the same case, so the
  // name must be given exactly as listed.
  const int row = box->findText(text);
  // A missing row comes back as readable text, so the failed comparison names what was looked for.
  if (row < 0) return "(no row " + text.toStdString() + ")";
  std::string out;
  // The separator goes before each cell but the first, whether or not the cell is empty. A party
  // without a GSTIN therefore ends in " | ", as the expected rows do.
  for (int c = 0; c < box->model()->columnCount(); ++c)
    out += (c ? " | " : "") + box->model()->index(row, c).data().toString().toStdString();
  return out;
}

// Compared element by element with the model's headings, so the order counts as well as the words.
const std::vector<std::string> kParty = {"Party Name", "Reg. Type", "State Name", "GSTIN"};
const std::vector<std::string> kAccount = {"Account Name", "GST Rate"};

// Every form's box, or its lines' account cell, with the columns its list
// shows and one row as the list shows it.
TEST_F(LookupColumns, EachLookUpListsTheColumnsThatTellItsRowsApart) {
  // Each case holds functions, not a finished form: the form is built only when the loop reaches
  // it. That is why the freight account can be added after this table and still be there for the
  // outward bill's list.
  const struct {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> form;
    std::function<QComboBox*(QWidget&)> box;
    std::vector<std::string> headings;
    QString shown;
    std::string row;
  } cases[] = {
      {"purchase supplier", [] { return std::make_unique<TFormPurchase>(nullptr, "P"); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormPurchase&>(w).cmbParty; }, kParty, "Local Traders",
       "Local Traders | Register-Regular | GUJARAT | 24AAACL1234K1Z2"},
      {"service customer", [] { return std::make_unique<TFormService>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormService&>(w).cmbParty; }, kParty, "Delhi Mart",
       "Delhi Mart | Register-Regular | DADRA & NAGAR HAVELI | "},
      {"job-work customer", [] { return std::make_unique<TFormJobwork>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormJobwork&>(w).cmbParty; }, kParty, "Local Traders",
       "Local Traders | Register-Regular | GUJARAT | 24AAACL1234K1Z2"},
      {"inward supplier", [] { return std::make_unique<TFormOtherInwardSupply>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherInwardSupply&>(w).cmbCredit; }, kParty,
       "Delhi Mart", "Delhi Mart | Register-Regular | DADRA & NAGAR HAVELI | "},
      {"inward expense account", [] { return std::make_unique<TFormOtherInwardSupply>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherInwardSupply&>(w).cmbDebit; }, kAccount,
       "Rent A/c.", "Rent A/c. | 18.000"},
      {"inward cash party", [] { return std::make_unique<TFormOtherInwardSupply>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherInwardSupply&>(w).cmbExParty; }, kParty,
       "Walk-in Buyer", "Walk-in Buyer | Unregister-Enduser | DELHI | "},
      {"outward customer", [] { return std::make_unique<TFormOtherOutwardSupply>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherOutwardSupply&>(w).cmbDebit; }, kParty,
       "Local Traders", "Local Traders | Register-Regular | GUJARAT | 24AAACL1234K1Z2"},
      {"outward income account", [] { return std::make_unique<TFormOtherOutwardSupply>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherOutwardSupply&>(w).cmbCredit; }, kAccount,
       "Freight Income A/c.", "Freight Income A/c. | 12.000"},
      {"multi-line supplier", [] { return std::make_unique<TFormOtherInwardSupplyNew>(nullptr); },
       [](QWidget& w) -> QComboBox* { return static_cast<TFormOtherInwardSupplyNew&>(w).cmbParty; }, kParty,
       "Delhi Mart", "Delhi Mart | Register-Regular | DADRA & NAGAR HAVELI | "},
      {"multi-line account cell", [] { return std::make_unique<TFormOtherInwardSupplyNew>(nullptr); },
       [](QWidget& w) -> QComboBox* {
         // A grid cell has no standing box, so its delegate is asked for the editor as the grid
         // would ask. The viewport becomes the editor's parent, and so it is destroyed along with
         // the form.
         auto& f = static_cast<TFormOtherInwardSupplyNew&>(w);
         const int column = Column(f, "DebitID");
         return qobject_cast<QComboBox*>(f.cxGrid1->itemDelegateForColumn(column)->createEditor(
             f.cxGrid1->viewport(), QStyleOptionViewItem(), f.cxGrid1->model()->index(0, column)));
       },
       kAccount, "Courier A/c.", "Courier A/c. | 5.000"},
  };
  // An income account with its dated rate for the outward bill.
  const long long freight = Expense("Freight Income A/c.", 12);
  // Expense files the account in group 11; the outward bill's case needs it in group 7. Its rate
  // of 12 is the "12.000" expected in that row.
  Data().Execute("UPDATE mst_Party SET PartyGroupID = 7 WHERE mainID = :p", {{":p", TValue{freight}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Owns the form for one pass; the box belongs to it and must not be used after the pass ends.
    std::unique_ptr<QWidget> form = c.form();
    QComboBox* box = c.box(*form);
    // A null box ends the whole test, since the lines below would dereference it; a wrong heading
    // or row is only recorded and the next case still runs.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Headings(box), c.headings);
    EXPECT_EQ(RowShowing(box, c.shown), c.row);
    // The list is a table with those headings, the box shows the name.
    auto* list = qobject_cast<QTableView*>(box->view());
    // The cast gives null for any other kind of view, so this check is what proves the list is a
    // table.
    ASSERT_NE(list, nullptr);
    // Column 0 holds the name in both kParty and kAccount.
    EXPECT_EQ(box->modelColumn(), 0);
  }
}

}  // namespace
}  // namespace tarn
