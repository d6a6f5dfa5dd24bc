#pragma once
// The small windows that only show something: the disclaimer, the FAQ, the
// what's-new text, the supplier's contact pages, the update reminder and the
// list of help videos. The supplier's own material (contact pages, video
// addresses) comes with the installation: ContactUs.ini and YouTube.ini in
// the program folder.
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>

#include <string>
#include <vector>

#include "framework/LinkLabel.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

extern const char* const kThanksForAccepting;  // "Thanks For Accepting Our Disclaimer"
extern const char* const kThankYou;            // "Thank You"

class TFormDisclaimer : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormDisclaimer(QWidget* owner);
  QTextBrowser* RichEdit1 = nullptr;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;
};

class TFormFAQ : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // CreateFromFile: the caption and the rich-text file shown.
  TFormFAQ(QWidget* owner, const std::string& caption, const std::string& fileName);
  QTextBrowser* RichEdit1 = nullptr;
};

class TFormWhatsNew : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // Shows WhatsNew.txt of the program folder; empty when it is missing.
  explicit TFormWhatsNew(QWidget* owner);
  QTextBrowser* RichEdit1 = nullptr;
};

// One office of the supplier: its page caption and its lines.
struct TContactPage {
  std::string caption;
  std::vector<std::pair<std::string, std::string>> lines;  // label, text
};
// The pages of ContactUs.ini (one section per office, its keys in order).
std::vector<TContactPage> ContactPages(const std::string& appFolder);

class TFormAboutUs : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAboutUs(QWidget* owner);
  int ShowModal();
  QTabWidget* cxPageControl1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TFormUpdateReminder : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormUpdateReminder(QWidget* owner);
  QLabel* lblHeader = nullptr;         // the caller writes the new version's line
  QTextBrowser* WebBrowser1 = nullptr;  // the caller opens the page
  QPushButton* btnDownload = nullptr;  // runs the main form's ActDownload_Update
};

// The help videos of one edition: captions in order and, from YouTube.ini,
// their web addresses (empty when the installation has none).
struct TVideoLink {
  std::string caption;
  std::string address;
};
std::vector<TVideoLink> VideoLinks(const std::string& appFolder, const std::string& edition);
extern const char* const kOwnEdition;  // "Tarn-Billing"

class TFormYouTubeLink : public QDialog {
  Q_OBJECT
 public:
  // CreateEdition: only the page of that edition is shown.
  TFormYouTubeLink(QWidget* owner, const std::string& edition);
  int ShowModal();
  QTabWidget* cxPageControl1 = nullptr;
  std::vector<TLinkLabel*> links;  // of the page shown

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tarn
