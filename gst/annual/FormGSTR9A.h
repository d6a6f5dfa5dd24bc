#pragma once
// The annual return of a composition taxpayer as a layout: the tree of its
// parts and a page per table group with its rows and columns. Nothing is
// computed, kept or sent from here.
#include "gst/annual/FormGSTR9.h"

namespace tarn {

class TFormGSTR9A : public T_FormCustomTreeDialogYearly {
  Q_OBJECT
 public:
  explicit TFormGSTR9A(QWidget* owner);

  QLabel* _lblTitle = nullptr;
  QAction* ActDelete = nullptr;
  QPushButton* btnDelete = nullptr;
  void OpenSection();
  void ActDeleteExecute();

 protected:
  void ActGoExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
};

// The composition return's pages by their number (6, 9, 10, 15, 16, 17).
const TGstr9Table& Gstr9aTableOf(int number);

extern TFormGSTR9A* FormGSTR9A;
void RegisterGSTR9ARunner();

}  // namespace tarn
