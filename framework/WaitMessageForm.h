#pragma once
// The small wait dialog that long operations show while they work: a running
// bar with "...Please Wait..." and a counter label a caller may fill.
#include <QDialog>

#include <memory>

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

// The wait dialog shown for as long as it lives, painted before the work
// starts; work that may also run where the program has no screen (a tool, a
// test of the engines) shows none there.
class TWaitWhile {
 public:
  explicit TWaitWhile(QWidget* owner, bool wanted = true);
  ~TWaitWhile();
  TWaitWhile(const TWaitWhile&) = delete;
  TWaitWhile& operator=(const TWaitWhile&) = delete;
  void Close() { form_.reset(); }

 private:
  std::unique_ptr<TFormWaitMessage> form_;
};

}  // namespace tarn
