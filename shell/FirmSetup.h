#pragma once
// The general settings of the open firm, without the window: the rows they
// live in (mst_Firm, mst_Firm1 to mst_Firm5 and the year's mst_FirmYear), the
// pages of settings as data, which boxes are editable while others read "No",
// the logo and signature pictures, and the save on close that renews the
// firm's option globals and the main form's menus.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Query.h"

namespace tarn {

extern const char* const kChallanRecordsFound;  // "Record found in issue/received, please delete first"

enum class TSettingTable { Firm, Firm1, Firm2, Firm3, Firm4, Firm5, FirmYear };

enum class TSettingKind {
  YesNo,      // "Yes" or "No"
  Choice,     // one of a fixed list of words
  RoundType,  // a rounding method, stored as 1 to 3
  Master,     // a customized master, stored as its mainID
  Text,       // free text, as long as the column allows
  Sequence,   // a whole number
  Fixed,      // a text shown that cannot change (the first sub-stock level)
  Picture,    // the file name of a picture kept in the program's Image folder
};

struct TSettingCell {
  TSettingTable table;
  std::string column;
  TSettingKind kind;
  std::vector<std::string> choices;  // Choice: the words offered
  std::string enabledBy;             // a Yes/No column of the same row that must read "Yes"
  bool followsOnlyAfterChange = false;  // editable at opening whatever its switch reads
};

struct TSettingRow {
  std::string caption;
  std::vector<TSettingCell> cells;
  bool onlyBefore2019 = false;  // the purchase-return option and its note
};

struct TSettingGroup {
  std::string heading;
  std::vector<std::string> columnHeadings;
  std::vector<TSettingRow> rows;
};

struct TSettingPage {
  std::string caption;
  std::vector<TSettingGroup> groups;
};

// Every page of the form, in order, with every setting it holds.
const std::vector<TSettingPage>& FirmSettingPages();
// The rounding methods offered: 1 "Method-1  ( 123.45 as 123.00 )" and so on.
const std::vector<std::string>& RoundTypeNames();

enum class TFirmPicture { Logo, Sign };

class TFirmSetup {
 public:
  TFirmSetup();

  // Reads the firm's rows, making the missing ones with their defaults.
  void Open();

  TQuery qMain, qJobwork, qService, qPurc, qInOut, qDC, qFirmYear;  // system file
  TQuery qExMaster;                                                   // the customized masters
  TQuery& DataSetOf(TSettingTable table);

  bool PurchaseReturnOptionShown() const;
  bool Shows(const TSettingRow& row) const { return !row.onlyBefore2019 || PurchaseReturnOptionShown(); }

  TValue Value(const TSettingCell& cell);
  std::string Text(const TSettingCell& cell);
  // A change the user makes. Returns the refusal to show, empty when taken.
  std::string SetValue(const TSettingCell& cell, const TValue& value);
  bool Editable(const TSettingCell& cell);
  // The customized masters offered by every master selector: (mainID, Description).
  std::vector<std::pair<long long, std::string>> Masters();
  void RequeryMasters();

  // The picture's file in the Image folder, empty when none is kept or it is missing.
  std::filesystem::path PicturePath(TFirmPicture which);
  // Copies the chosen file into the Image folder (replacing one of that name)
  // and keeps its name. Returns the error to show, empty when done.
  std::string PickPicture(TFirmPicture which, const std::filesystem::path& chosen);

  bool Changed() const;
  // Writes every changed row, and the TCS switch into the firm's outstanding
  // parties when it changed, as one whole: on an error nothing is written, the
  // rows keep the user's changes, and the error is raised.
  void Save();
  // The firm's option globals and the main form's menus from the rows.
  void RefreshGlobals();

 private:
  void OpenOptionRow(TQuery& q, TSettingTable table);
  std::vector<TQuery*> Rows();
  std::string openingTCS_;
  std::vector<std::string> changedSwitches_;
};

}  // namespace tarn
