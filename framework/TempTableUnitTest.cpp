#include "framework/TempTableUnit.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/DataSetModel.h"

namespace tarn {
namespace {

// The trial balance's declaration, in short.
std::unique_ptr<TTempTable> TrialBalanceTable() {
  std::unique_ptr<TTempTable> t(TTempTable::CreateWithCaptions());
  t->AddField("RowType", "Type", false, 2, TFieldType::ftString);
  t->AddField("Descr", "Particulars", true, 75, TFieldType::ftString);
  t->AddField("Amount", "Amount", false, 0, TFieldType::ftFloat);
  t->AddField("TPB", "TPB", false, 1, TFieldType::ftString);
  return t;
}

TEST(TempTable, GridHeadingsAreTheCaptionsInDeclarationOrder) {
  auto t = TrialBalanceTable();
  EXPECT_EQ(TempTable, t.get());
  EXPECT_EQ(t->DeclaredFieldCount(), 4);
  t->Open();
  TDataSetModel model(*t);
  ASSERT_EQ(model.columnCount(), 4);
  const char* want[] = {"Type", "Particulars", "Amount", "TPB"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString().toStdString(), want[c]);
  EXPECT_EQ(t->FieldByName("Descr").Size(), 75);
  EXPECT_EQ(t->FieldByName("Amount").DataType(), TFieldType::ftFloat);
  EXPECT_THROW(t->AddField("Late", "Late", false, 0, TFieldType::ftInteger), EDatabaseError);
}

TEST(TempTable, RowsFollowTheRequiredFlagAndSizes) {
  auto t = TrialBalanceTable();
  t->Open();
  t->Append();
  t->FieldByName("RowType").SetAsString("ABC");
  EXPECT_EQ(t->FieldByName("RowType").AsString(), "AB");  // size 2
  try {
    t->Post();
    FAIL() << "a row without its required field was posted";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'Particulars' must have a value");
  }
  t->FieldByName("Descr").SetAsString("Sales A/c.");
  t->FieldByName("Amount").SetAsFloat(-1250.5);
  t->Post();
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(t->FieldByName("Amount").AsFloat(), -1250.5);
}

TEST(TempTable, SetIndexSortsTheTableCreatedLast) {
  std::unique_ptr<TTempTable> first(TTempTable::CreateWithCaptions());
  first->AddField("X", "X", false, 0, TFieldType::ftInteger);
  first->Open();
  std::unique_ptr<TTempTable> t(TTempTable::CreateWithCaptions());
  t->AddField("PartyName", "Party", false, 40, TFieldType::ftString);
  t->AddField("LedgerDate", "Date", false, 0, TFieldType::ftDate);
  t->AddField("SeqNo", "No.", false, 0, TFieldType::ftInteger);
  t->Open();
  struct Row { const char* party; const char* date; int seq; };
  const Row rows[] = {{"Ravi Traders", "2021-05-02", 2}, {"anand & co", "2021-06-01", 1},
                      {"Ravi Traders", "2021-05-02", 1}, {"Ravi Traders", "2021-04-30", 9}};
  for (const auto& r : rows) {
    t->Append();
    t->FieldByName("PartyName").SetAsString(r.party);
    t->FieldByName("LedgerDate").SetAsString(r.date);
    t->FieldByName("SeqNo").SetAsInteger(r.seq);
    t->Post();
  }
  TTempTable::SetIndex("PartyName;LedgerDate;SeqNo");
  EXPECT_EQ(first->IndexFieldNames(), "");
  std::vector<std::string> got;
  for (t->First(); !t->Eof(); t->Next())
    got.push_back(t->FieldByName("PartyName").AsString() + "|" + t->FieldByName("LedgerDate").AsString() + "|" +
                  t->FieldByName("SeqNo").AsString());
  EXPECT_EQ(got, (std::vector<std::string>{"anand & co|01/06/2021|1", "Ravi Traders|30/04/2021|9",
                                           "Ravi Traders|02/05/2021|1", "Ravi Traders|02/05/2021|2"}));
  t.reset();
  EXPECT_EQ(TempTable, nullptr);
}

}  // namespace
}  // namespace tarn
