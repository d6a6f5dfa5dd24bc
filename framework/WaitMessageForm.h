#pragma once
// The small wait dialog that long operations show while they work: a running
// bar with "...Please Wait..." and a counter label a caller may fill.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace tarn {

class TFormWaitMessage : public QDialog {
  Q_OBJECT
 public:
  explicit TFormWaitMessage(QWidget* owner = nullptr);
  // Shows the dialog without waiting and paints it at once, before the work starts.
  void ShowNow();
  void SetCounter(const QString& text);

  QProgressBar* Bar() const { return bar_; }
  QLabel* Caption() const { return caption_; }
  QLabel* _lblCounter = nullptr;

 private:
  QProgressBar* bar_ = nullptr;
  QLabel* caption_ = nullptr;
};

}  // namespace tarn
