/*
 * Holds the settings questions with their answers, steps an answer to its next value and keeps the
 * answers per firm in trn_Setup. Two fixed tables give the categories and the questions with their
 * defaults; an object copies the part it was built for, Load lays stored answers over the
 * defaults, Toggle changes them in memory and Save writes them back in one transaction. Load
 * belongs before Toggle, since it overwrites held answers and clears the changed mark. The Save
 * without arguments also brings the payment and receipt menus in line with the stored style.
 */
#include "shell/SetupQuestions.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Connection.h"
#include "shell/MainFormState.h"

namespace tarn {

namespace {

// Questions 1, 9, 11, 13 and 16 share this text but keep separate answers, so a question is told
// apart by its id, not its words.
const char* const kIndianFormat = "Amount in Indian Format ? (99,99,999.99)";
const char* const kSignaturePanel = "Print Signature Panel ?";


}  // namespace

const std::vector<TSetupGroup>& SetupGroupTable() {
  static const std::vector<TSetupGroup> groups = {
      {1, "Daybook"}, {2, "Trading A/c."}, {3, "Profit & Loss A/c."},
      {4, "Balance Sheet"}, {5, "Ledger"}, {6, "Payment/Receipt"},
  };
  return groups;
}

const std::vector<TSetupQuestion>& SetupQuestionTable() {
  // Each row gives id, category, text and default. The ids are the SetupID keys of stored rows, so
  // renumbering a question would cut it off from its saved answers. The form lists questions in
  // this order.
  static const std::vector<TSetupQuestion> questions = {
      {1, 1, kIndianFormat, "No"},
      {2, 1, "Print Voucher type ?", "No"},
      {3, 1, "Print Voucher number ?", "No"},
      {4, 1, "Print Cheque/Doc. No. ?", "No"},
      {5, 1, "Print Opp.Account Name ?", "No"},
      {6, 1, "Print Opp.Account City ?", "No"},
      {7, 1, "Print Remarks ?", "No"},
      {8, 1, "Print Item Detail ?", "No"},
      {9, 2, kIndianFormat, "No"},
      {10, 2, kSignaturePanel, "No"},
      {11, 3, kIndianFormat, "No"},
      {12, 3, kSignaturePanel, "No"},
      {13, 4, kIndianFormat, "No"},
      {14, 4, kSignaturePanel, "No"},
      {15, 4, "Generate Schedule ?", "No"},
      {16, 5, kIndianFormat, "No"},
      {17, 5, "Print Voucher type ?", "No"},
      {18, 5, "Print Voucher number/date ?", "No"},
      {19, 5, "Print Remarks ?", "No"},
      {kPayRecEntryStyleSetupID, 6, "Payment/Receipt Entry Style ?", "One"},
      {21, 6, "Voucher Number Auto in Receipt ?", "No"},
      {22, 6, "Cheque Number Auto in Payment ?", "No"},
  };
  return questions;
}

std::string NextSetupValue(int setupID, const std::string& value) {
  if (setupID == kPayRecEntryStyleSetupID) {
    if (value == "One") return "Two";
    if (value == "Two") return "Four";
    // Four wraps round to One, and so does any text outside the cycle.
    return "One";
  }
  // The match is exact: Yes, Auto and even a lower-case no all become No.
  return value == "No" ? "Yes" : "No";
}

TSetupQuestions::TSetupQuestions(int groupID) {
  // 0 takes everything; an id that is in neither table leaves both lists empty.
  for (const TSetupGroup& g : SetupGroupTable())
    if (groupID == 0 || g.GroupID == groupID) groups_.push_back(g);
  for (const TSetupQuestion& q : SetupQuestionTable())
    if (groupID == 0 || q.GroupID == groupID) questions_.push_back(q);
}

void TSetupQuestions::Load(TConnection& data, int firmID) {
  // If a firm has several rows for one question, the last by rowid wins. A question without a row
  // keeps the value it has, and rows for questions not held are passed over.
  data.ForEachRow("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID=:FirmID ORDER BY rowid",
                  {{":FirmID", TValue{static_cast<long long>(firmID)}}},
                  [this](const auto&, const std::vector<TValue>& row) {
                    const long long id = ValueToInteger(row[0]);
                    for (TSetupQuestion& q : questions_)
                      if (q.DetailID == id) q.Value = ValueToString(row[1]);
                  });
  changed_ = false;
}

void TSetupQuestions::Load() { Load(MainConnections().Conn_Data, CurrentFirmID); }

// Returns copies, so changing them does not touch the held answers; that goes through Toggle.
std::vector<TSetupQuestion> TSetupQuestions::QuestionsOf(int groupID) const {
  std::vector<TSetupQuestion> of;
  std::copy_if(questions_.begin(), questions_.end(), std::back_inserter(of),
               [groupID](const TSetupQuestion& q) { return q.GroupID == groupID; });
  return of;
}

bool TSetupQuestions::Holds(int setupID) const {
  return std::any_of(questions_.begin(), questions_.end(),
                     [setupID](const TSetupQuestion& q) { return q.DetailID == setupID; });
}

// Hands out the held question itself so that Toggle can change it in place; an id that is not held
// throws.
TSetupQuestion& TSetupQuestions::Question(int setupID) {
  for (TSetupQuestion& q : questions_)
    if (q.DetailID == setupID) return q;
  throw std::out_of_range("Setup question " + std::to_string(setupID) + " is not held");
}

const std::string& TSetupQuestions::Value(int setupID) const {
  // The cast only reuses the lookup: Question modifies nothing, and the answer goes out const
  // again.
  return const_cast<TSetupQuestions*>(this)->Question(setupID).Value;
}

void TSetupQuestions::Toggle(int setupID) {
  TSetupQuestion& q = Question(setupID);
  q.Value = NextSetupValue(setupID, q.Value);
  // Set even when the answer comes back round: No, Yes, No still counts as a change.
  changed_ = true;
}

void TSetupQuestions::Save(TConnection& data, int firmID) {
  data.InTransaction([&] {
    for (const TSetupQuestion& q : questions_) {
      const TParams key = {{":SetupID", TValue{static_cast<long long>(q.DetailID)}},
                           {":FirmID", TValue{static_cast<long long>(firmID)}},
                           {":cValue", TValue{q.Value}}};
      // Every row the firm has for the question gets the answer, so no reader
      // can meet a stale duplicate.
      if (data.Execute("UPDATE trn_Setup SET cValue=:cValue WHERE FirmID=:FirmID AND SetupID=:SetupID", key) > 0)
        continue;
      // The UPDATE names no :GroupID, so only this copy for the INSERT carries it.
      TParams row = key;
      row[":GroupID"] = TValue{static_cast<long long>(q.GroupID)};
      data.Execute(
          "INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (:SetupID, :FirmID, :GroupID, :cValue)",
          row);
    }
  });
  // Reached only if the transaction did not throw; after a failure the mark stays, and closing the
  // form asks again.
  changed_ = false;
}

void TSetupQuestions::Save() {
  TConnection& data = MainConnections().Conn_Data;
  Save(data, CurrentFirmID);
  bool found = false;
  std::string style;
  // Read from the table because an object built for another category does not hold this question.
  data.ForEachRow("SELECT cValue FROM trn_Setup WHERE FirmID=:FirmID AND SetupID=:SetupID ORDER BY rowid LIMIT 1",
                  {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
                   {":SetupID", TValue{static_cast<long long>(kPayRecEntryStyleSetupID)}}},
                  [&](const auto&, const std::vector<TValue>& row) {
                    found = true;
                    style = ValueToString(row[0]);
                  });
  // With no stored style the menus stay as they are, as when only category 5 has been saved for
  // the firm.
  if (found) ApplyPayRecMenus(CurrentFromYear, style);
}

}  // namespace tarn
