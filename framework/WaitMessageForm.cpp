/*
 * Shows a small dialog while the caller's own work keeps the event loop from running. Painting is
 * therefore forced at each step instead of left to later events. TWaitWhile ties the dialog to a
 * scope: made and painted in its constructor, gone with it or at Close.
 */
#include "framework/WaitMessageForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarn {

TFormWaitMessage::TFormWaitMessage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FormWaitMessage");
  setWindowTitle(QString());
  setFixedSize(297, 86);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 0);  // running without an end
  bar_->setTextVisible(false);
  bar_->setFixedHeight(40);
  // The caption is a child of the bar, so it lies over the moving part.
  caption_ = new QLabel("...Please Wait...", bar_);
  QFont font("Segoe UI");
  font.setPixelSize(29);
  caption_->setFont(font);
  caption_->setAlignment(Qt::AlignCenter);
  auto* barLayout = new QVBoxLayout(bar_);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addWidget(caption_);
  _lblCounter = new QLabel("...", this);
  _lblCounter->setObjectName("_lblCounter");
  _lblCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(bar_);
  layout->addWidget(_lblCounter);
}

void TFormWaitMessage::ShowNow() {
  show();
  repaint();
  // Lets the window system's pending show and paint events through; other queued events run here
  // too.
  QCoreApplication::processEvents();
}

void TFormWaitMessage::SetCounter(const QString& text) {
  _lblCounter->setText(text);
  _lblCounter->repaint();
}

TWaitWhile::TWaitWhile(QWidget* owner, bool wanted) {
  // With a plain QCoreApplication the cast gives null and form_ stays empty.
  if (!wanted || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  form_ = std::make_unique<TFormWaitMessage>(owner);
  form_->ShowNow();
}

TWaitWhile::~TWaitWhile() = default;

}  // namespace tarn
