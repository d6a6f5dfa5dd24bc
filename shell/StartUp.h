#pragma once
// The start of the main program after its entry: the program folder made
// ready, the system files opened and brought forward, the daily backup, the
// login, the user's settings and marker, the choice of firm and year, the
// contact details and the status bars. Each step is a method, run in order by
// Run(); the main form calls Run() once when it is created.
#include <QWidget>

#include <filesystem>
#include <string>

#include "platform/MarkerFile.h"

namespace tarn {

class TStartUp {
 public:
  // programFolder: the installation's folder. programsFolder: where TarnRep and
  // Quarrow are installed (the main program's own folder).
  TStartUp(std::filesystem::path programFolder, std::filesystem::path programsFolder, QWidget* owner);

  // Every step in order. False when the program is to end (the end has been
  // requested); the main form then closes without showing itself.
  bool Run();

  // The steps.
  void PrepareProgramFolder();            // globals, Last.ini, old files, program folders
  std::string MissingFilesText() const;   // the warning, empty when nothing is missing
  void ReadTaxMode();
  // The helper archives the updater leaves in the program folder (Quarrow.7z,
  // txm.7z) are unpacked over it, each whole or not at all, and deleted, also
  // one that cannot be unpacked (which is told on standard error). Then the
  // offline update package is offered.
  void UnpackHelperArchives();
  // An offline update package found is offered: OK hands over to the
  // updater and asks the program to end, Cancel deletes the package.
  void OfferOfflineUpdate();
  // False: the error was shown and the end requested. A scratch file that
  // cannot be used, or a split that asks a restart, is told and the end
  // requested too, but true: the daily backup still runs.
  bool OpenSystemFiles();
  void DailyBackup();
  bool Login();
  void ApplyUserSettings();
  void HoldUserMarker();
  void ContactDetails();
  // The support desk told of contact details the user has just given.
  void MailContactDetails();
  std::string ProgramFileDatesText() const;  // the outdated-program warning, empty when none

  // The user marker of a logged-in user (not the super-user or the administrator).
  void ReleaseUserMarker(bool endProgram);
  const std::filesystem::path& UserMarkerPath() const { return userMarkerPath_; }
  bool UserMarkerHeld() const { return userMarker_.IsHeld(); }

  std::string OldVersion, Version;  // the system file's version before and after the step chain
  bool FreshSystemFile = false;      // the system file was made by this start
  bool failed = false;  // an error was shown and the program ends with it

 private:
  bool RunSteps();
  // Shows the error and ends the program with the error's exit code.
  void EndAfterError(const std::string& error);
  std::filesystem::path folder_;
  std::filesystem::path programs_;
  QWidget* owner_;
  THeldFile userMarker_;
  std::filesystem::path userMarkerPath_;
};

// The system file's schema version as the program shows it: three decimals.
std::string SystemFileVersionText();

// What the start tells on standard error and goes on: a step passed over,
// a helper archive left packed, a mail that did not go.
void StartUpLog(const std::string& line);

}  // namespace tarn
