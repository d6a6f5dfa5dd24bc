#pragma once
// The mail to a party: the address (typed or picked), the subject, the text
// and up to four files, sent from the user's own account (PartyMail.h).
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <filesystem>
#include <vector>
#include <memory>

#include "framework/FormRegistry.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"
#include "framework/PartyMail.h"

namespace tarn {

class TFormClientMail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // The mail form filled from args (address, subject, lines, attachments);
  // the account set up first when it is not. nullptr when it still is not:
  // "Email Settings Invalid" has been told and there is nothing to show.
  static std::unique_ptr<TFormClientMail> CreateMail(QWidget* owner, const TLaunchArgs& args);

  QLineEdit *EditToEmailID = nullptr, *EditFromEmail = nullptr, *EditSubjet = nullptr;
  QPlainTextEdit* MemoMessage = nullptr;
  std::array<QLineEdit*, 4> EditAttachment{};
  QPushButton *btnParty = nullptr, *btnMail = nullptr;
  QAction* ActMail = nullptr;
  bool Sent = false;

  void ActMailExecute();
  void btnPartyClick();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  TFormClientMail(QWidget* owner, TMailSettings account);
  TMailSettings account_;
  TDataSet none_;
  THeaderBoxes boxes_;
};

// A mail form's field table: its own rows, then the four attachment rows.
inline constexpr THeaderField kAttachmentFields[] = {
    {.name = "EditAttachment1", .caption = "Attachments", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach1", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment2", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach2", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment3", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach3", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment4", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach4", .box = TBox::Own, .at = TAt::Beside},
};
template <size_t N>
constexpr std::array<THeaderField, N + std::size(kAttachmentFields)> WithAttachmentFields(const THeaderField (&own)[N]) {
  std::array<THeaderField, N + std::size(kAttachmentFields)> all{};
  for (size_t i = 0; i < N; ++i) all[i] = own[i];
  for (size_t i = 0; i < std::size(kAttachmentFields); ++i) all[N + i] = kAttachmentFields[i];
  return all;
}

// The four attachment boxes of a mail form, each with its "..." file button,
// added to the form's own widgets for its field table (EditAttachment1..4, btnAttach1..4).
void MakeAttachmentBoxes(QWidget* panel, std::array<QLineEdit*, 4>& edits,
                         std::vector<std::pair<std::string, QWidget*>>& own);
// The paths of the boxes that are filled, in order.
std::vector<std::filesystem::path> AttachmentsOf(const std::array<QLineEdit*, 4>& edits);
// The "..." button beside a box.
QPushButton* SmallButton(QWidget* parent, const char* name);

void RegisterClientMailRunners();

}  // namespace tarn
