#pragma once
// The main window: the firm status bar at the top, the main panel with the
// tax-mode buttons, the lower status bar. It owns the program's start-up and
// draws what MainFormState() holds.
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextBrowser>

#include <array>
#include <filesystem>
#include <memory>

#include "shell/MainMenus.h"
#include "shell/OnlineServices.h"
#include "shell/StartUp.h"

namespace tarn {

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  TFormMain(std::filesystem::path programFolder, std::filesystem::path programsFolder);
  ~TFormMain() override;

  // The start-up; false when the program is to end without showing the window.
  bool FormCreate();
  TStartUp& StartUp() { return *startUp_; }

  // Redraws the window from MainFormState().
  void Refresh();
  // Gives the window the screen's free area (its first activation does).
  void FitToScreen();

  QWidget* dxStatusBar2 = nullptr;  // firm status bar
  std::array<QLabel*, 4> firmPanels{};
  std::array<QLabel*, 7> userPanels{};
  QLabel* lblFirmIDCaption = nullptr;  // "Firm ID :" before the seventh panel
  QLabel* lblCustomerID = nullptr;
  QPushButton* btnGSTMode = nullptr;
  QPushButton* btnVATMode = nullptr;
  QPushButton* btnNoneMode = nullptr;
  QPushButton* btnImportBank = nullptr;
  QWidget* quickButtons = nullptr;
  QTextBrowser* WebBrowser1 = nullptr;  // the news, under the quick buttons
  QPushButton* btnNews = nullptr;       // the news switch, under them
  TOnlineTimers* Online = nullptr;
  TMainMenus* menus = nullptr;
  bool FirstActivate = true;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  std::array<QLabel*, 4> firmCaptions_{};  // "PAN :", "GSTIN :" before their panels
  std::unique_ptr<TStartUp> startUp_;
};

// The one main form while it exists.
extern TFormMain* FormMain;

}  // namespace tarn
