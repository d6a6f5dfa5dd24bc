#pragma once
// "General Settings...": the open firm's settings on pages down the left
// side, built from the setting pages of TFirmSetup. Every box writes its
// setting as it changes; closing the form saves them all and renews the
// firm's options and the main form's menus. There is no Cancel.
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "shell/FirmSetup.h"

namespace tarn {

class TFormFirmSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormFirmSetup(QWidget* owner);

  TFirmSetup& Setup() { return setup_; }
  QListWidget* cxPageList = nullptr;        // the page names, down the left side
  QStackedWidget* cxPageControl1 = nullptr;  // the page shown
  // The box of a setting ("mst_Firm4.IsTCS" as table and column).
  QWidget* Box(TSettingTable table, const std::string& column) const;
  QLabel* Picture(TFirmPicture which) const { return which == TFirmPicture::Logo ? imgLogo : imgSign; }
  QPushButton* BrowseButton(TFirmPicture which) const { return which == TFirmPicture::Logo ? btnLogo : btnSign; }
  QLabel* MasterHint(int page) const;
  // Picks a picture file as the browse button does (a file dialog when path is empty).
  void PickPicture(TFirmPicture which, const QString& path = {});

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TBox {
    TSettingCell cell;
    QWidget* widget;
  };
  QWidget* BuildPage(const TSettingPage& page, int pageIndex);
  QWidget* BuildBox(const TSettingCell& cell, QWidget* parent, int pageIndex);
  void FillMasters(QWidget* combo);
  void ShowValues();
  void ShowPicture(TFirmPicture which);
  void Changed(const TSettingCell& cell, const TValue& value);
  bool SaveAndClose();

  TFirmSetup setup_;
  std::vector<TBox> boxes_;
  std::vector<QLabel*> masterHints_;
  QLabel* imgLogo = nullptr;
  QLabel* imgSign = nullptr;
  QPushButton* btnLogo = nullptr;
  QPushButton* btnSign = nullptr;
  bool showing_ = false;
  bool closing_ = false;
};

}  // namespace tarn
