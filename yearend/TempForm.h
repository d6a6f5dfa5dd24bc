#pragma once
// The hidden form of the year-end and bulk routines: it holds the connection
// to the previous year's file (read, its names trimmed), runs each routine
// as one step on its target, and answers the main window's year-end and
// bulk actions. It is never shown; its wait window is, while a step runs.
//
// A step is one transaction on its target: made whole, or rolled back and the
// failure told, so a failed run leaves the open year as it was and never says
// "Successfully Update".
#include <QObject>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Connection.h"
#include "yearend/YearCarry.h"

class QWidget;

namespace tarn {

class TFormTemp : public QObject {
  Q_OBJECT
 public:
  explicit TFormTemp(QWidget* owner = nullptr);
  ~TFormTemp() override;

  // The open firm's previous year's file, DATA/<year - 1>/<firm>.mdf.
  static std::filesystem::path PreviousYearFile();
  // Opens sConn on the previous year's file; "Previous year not found" when
  // there is none (false).
  bool OpenPreviousYear();
  // The previous year as its books were kept (after OpenPreviousYear).
  TCarrySource PreviousYear();
  // The open firm and year on the main data connection.
  static TCarryTarget OpenYear();

  // Runs step as one transaction on target with the wait window up. A failure
  // is rolled back and told; returns whether the step was made.
  bool RunStep(TConnection& target, const std::function<void()>& step);

  // The main window's actions, by their names ("ActTools_End_Update" ...);
  // each returns whether it made its change. An unknown name makes nothing.
  bool Run(const std::string& action);
  bool UpdateBalance();
  bool UpdateStock();
  bool UpdateGSTRate();
  bool UpdateOpeningBills();
  bool UpdateOutstanding();
  // The process challans still pending last year, as the open year's opening
  // challans in place of those nothing was received against.
  bool CarryProcessStock();

  TConnection sConn;  // the previous year's file

 private:
  QWidget* owner_;
};

// The form while one of its routines runs.
extern TFormTemp* FormTemp;

// Makes "TFormTemp" answer the year-end and bulk actions (the launch's Mode
// names the action, its Saved learns whether the change was made) and
// installs the year-end routines a new year's file is made with.
void RegisterYearEndRunners();

}  // namespace tarn
