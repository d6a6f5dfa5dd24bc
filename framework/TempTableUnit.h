#pragma once
// A work table that a report form declares field by field, with the captions
// its grid shows, and fills row by row in memory. Nothing of it is stored.
#include <string>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

class TTempTable : public TDataSet {
 public:
  // Makes the table and remembers it in TempTable, the table created last.
  static TTempTable* CreateWithCaptions();
  TTempTable();
  ~TTempTable() override;

  // Declares a field; its caption becomes the grid heading. Only before Open.
  void AddField(const std::string& name, const std::string& caption, bool required, int size, TFieldType type);
  // Opens the empty table and gives every field its caption.
  void Open();
  // Sorts the table created last by "a;b;c".
  static void SetIndex(const std::string& fieldNames);

  int DeclaredFieldCount() const { return fieldCount_; }

 private:
  void ApplyCaptions();
  std::vector<std::string> captions_;
  bool captionsReleased_ = false;
  int fieldCount_ = 0;
};

// The table created last; cleared when it is destroyed.
extern TTempTable* TempTable;

}  // namespace tarn
