#pragma once
// The keys a user presses in a printing dialog, for the dialog tests: a
// combo's row chosen by its first letters, and Process; and the printout's
// pages read back. Header only.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

namespace tarn::test {

// The list drops down on entering, the first letters find the row, Enter takes it.
inline void ChooseByKeys(QComboBox* combo, const QString& text) {
  combo->setFocus();
  EXPECT_TRUE(WaitUntil([&] { return combo->view()->isVisible(); }));
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(combo->view(), text);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_TRUE(WaitUntil([&] { return !combo->view()->isVisible(); }));
  EXPECT_EQ(combo->currentText().left(text.size()), text);
}

// Alt+P, the Process action, answered by the message service of the caller.
inline void PressProcess() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  QApplication::processEvents();
}

// The printing dialog (a TDialog) that open shows, printed to PDF by Process
// and closed, each question of asked answered OK in its turn; false when no
// such dialog showed.
template <class TDialog>
bool PrintToPdfFromDialog(const std::function<void()>& open, const std::vector<std::string>& asked = {}) {
  bool shown = false;
  WhenDialogShows([&](QWidget* w) {
    struct TCloses {
      QWidget* dialog;
      ~TCloses() { dialog->close(); }
    } closer{w};
    auto* d = qobject_cast<TDialog*>(w);
    if (!d) return;
    shown = true;
    d->CmbOutput->setCurrentIndex(1);
    TExpectBoxes boxes;
    for (const std::string& question : asked) boxes.Expect(question, mrOk);
    d->ActPreview->trigger();
  });
  open();
  return shown;
}

// A printout kept in build/screens/<name>.pdf, for people to look at.
inline void KeepForLooking(const std::filesystem::path& pdf, const std::string& name) {
  const std::filesystem::path folder = BuildFolder() / "screens";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(pdf, folder / (name + ".pdf"), std::filesystem::copy_options::overwrite_existing);
}

// The text of each page of a PDF, blanks and line ends made single blanks.
inline std::vector<QString> PdfPageTexts(const std::filesystem::path& file) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None) << file;
  std::vector<QString> pages;
  for (int i = 0; i < pdf.pageCount(); ++i)
    pages.push_back(pdf.getAllText(i).text().replace(QRegularExpression("\\s+"), " ").trimmed());
  return pages;
}

// Where on the page (in points) a text stands: the bounds of its first
// occurrence on the page; empty when it is not there.
inline QRectF PdfTextBounds(const std::filesystem::path& file, int page, const QString& text) {
  QPdfDocument pdf;
  if (pdf.load(QString::fromStdString(file.string())) != QPdfDocument::Error::None) return {};
  const QString all = pdf.getAllText(page).text();
  const qsizetype at = all.indexOf(text);
  if (at < 0) return {};
  return pdf.getSelectionAtIndex(page, static_cast<int>(at), static_cast<int>(text.size())).boundingRectangle();
}

}  // namespace tarn::test
