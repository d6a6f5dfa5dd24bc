#pragma once
// The firm's answers to the fixed yes/no questions that tune the printouts and
// entry of the day book, final accounts, ledger and payments/receipts. The
// answers live per firm in trn_Setup of the open data file; a question without
// a row has its default. The modules read trn_Setup themselves by GroupID, so
// the numbers, groups and defaults below must never move.
#include <string>
#include <vector>

namespace tarn {

class TConnection;

struct TSetupGroup {
  int GroupID = 0;
  std::string GroupName;
};

struct TSetupQuestion {
  int DetailID = 0;  // the SetupID of trn_Setup
  int GroupID = 0;
  std::string Description;
  std::string Value;  // the default in the fixed table, the answer once loaded
};

// The question whose answer is "One", "Two" or "Four" (payment/receipt entry style).
constexpr int kPayRecEntryStyleSetupID = 20;

// The six categories and 22 questions, each question with its default.
const std::vector<TSetupGroup>& SetupGroupTable();
const std::vector<TSetupQuestion>& SetupQuestionTable();

// The answer Enter gives: the entry style steps One → Two → Four → One (anything
// else becomes One); every other question turns No into Yes and anything else into No.
std::string NextSetupValue(int setupID, const std::string& value);

// The categories and questions one settings form holds, with the firm's answers.
class TSetupQuestions {
 public:
  // groupID 0 holds all six categories, 1 to 6 only that one; every question
  // starts with its default.
  explicit TSetupQuestions(int groupID);

  // Takes the firm's stored answers; rows of questions not held are ignored.
  // Clears the changed flag.
  void Load(TConnection& data, int firmID);
  void Load();  // the open data file and the current firm

  const std::vector<TSetupGroup>& Groups() const { return groups_; }
  const std::vector<TSetupQuestion>& Questions() const { return questions_; }
  // The questions of one category, in their order.
  std::vector<TSetupQuestion> QuestionsOf(int groupID) const;
  bool Holds(int setupID) const;
  // The answer of a question held; throws std::out_of_range for any other.
  const std::string& Value(int setupID) const;

  // Enter on a question: its next answer; sets the changed flag.
  void Toggle(int setupID);
  bool Changed() const { return changed_; }

  // Writes every question held, in one transaction: the firm's row of the
  // question is edited, or appended when it has none. A database error leaves
  // trn_Setup as it was and comes out as EDatabaseError. Clears the changed flag.
  void Save(TConnection& data, int firmID);
  // Save() on the open data file for the current firm, then the main form's
  // payment/receipt entries follow the firm's stored entry style, when it has one.
  void Save();

 private:
  TSetupQuestion& Question(int setupID);
  std::vector<TSetupGroup> groups_;
  std::vector<TSetupQuestion> questions_;
  bool changed_ = false;
};

}  // namespace tarn
