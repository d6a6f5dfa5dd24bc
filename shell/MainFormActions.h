#pragma once
// What the main window's own actions do beyond opening one form: the firm and
// year change, exit, the tax modes, compact and repair, the year-end carry and
// bulk-update actions, and the forms of the shell that the launchers open.
#include <QMainWindow>

namespace tarn {

// Gives every action of the main window its handler: the launchers, the
// window's own actions, and "Coming Soon" for what is not available.
void RegisterMainFormActions(QMainWindow* window);

// The shell's own forms for their launchers (password change, users, settings questions).
void RegisterShellFormRunners();

// ActHelp_WhatsNew, also run by the start after a version change: the
// release notes document Whats-New.pdf when the program folder has one,
// else the what's-new text.
void WhatsNew();
// ActSet_Repair: compacts the system file and the open data file.
void CompactAndRepair();
// ActDownload_Update: once the update server answers, the updater is started
// with the customer's identifier and this program asked to end, so that the
// updater may replace its files.
void DownloadUpdate();
// ActTools_End_Update / _Stock / _OpBills.
void YearEndCarry(const char* action);

}  // namespace tarn
