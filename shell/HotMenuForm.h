#pragma once
// The hot menu: a small chooser of the voucher kind to start, one button and
// one function key per kind. It only returns the chosen code; the caller opens
// the voucher.
#include <QAction>
#include <QPushButton>

#include <string>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormHotMenu : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormHotMenu(QWidget* owner = nullptr);

  // The chosen code ("SALE", "PURC" ...); empty when the menu closed without a choice.
  std::string ModuleCode;

  // Top to bottom; the button and the action of an entry carry its code as hint.
  QPushButton *cxButton2, *cxButton1, *cxButton3, *cxButton4, *cxButton5, *cxButton6, *cxButton7, *cxButton8,
      *cxButton9;
  QAction *Action1, *Action2, *Action3, *Action4, *Action5, *Action6, *Action7, *Action8, *Action9;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void Choose(const QString& code);
};

}  // namespace tarn
