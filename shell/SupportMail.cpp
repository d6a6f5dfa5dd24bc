/*
 * Keeps the day's mail count in an ini file, builds the text, sender name and recipient list of a
 * support mail, and hands the finished mail to the SMTP client. The functions hold no state
 * between calls: the count lives in [Email] Date and Send, so a caller asks SupportMailNumber
 * first and later stores that same number with CountSupportMail.
 */
#include "shell/SupportMail.h"

#include "framework/GeneralFunction.h"
#include "platform/IniFile.h"

namespace tarn {

// Without a stored date the number is Send as it stands, 0 by default, so the first day numbers
// its mails 0, 1, 2, 3; a later day starts at 1.
int SupportMailNumber(const std::filesystem::path& setupIni, const std::string& today) {
  TIniFile setup(setupIni);
  const std::string date = setup.ReadString("Email", "Date", "");
  int count = static_cast<int>(setup.ReadInteger("Email", "Send", 0));
  if (!date.empty()) {
    if (date == today) {
      ++count;
    } else {
      // Date keeps the old day until CountSupportMail runs, so asking again before that gives 1
      // once more.
      setup.WriteInteger("Email", "Send", 0);
      count = 1;
    }
  }
  return count;
}

void CountSupportMail(const std::filesystem::path& setupIni, const std::string& today, int number) {
  TIniFile setup(setupIni);
  setup.WriteString("Email", "Date", today);
  setup.WriteInteger("Email", "Send", number);
}

std::vector<std::string> SupportMailLines(const std::vector<std::string>& message,
                                          const std::filesystem::path& productKey, const std::string& customerID,
                                          const std::string& product, const std::string& version) {
  TIniFile key(productKey);
  // A missing key reads as an empty string, so its caption still goes out with nothing after it,
  // as in "State=".
  auto info = [&](const char* name) { return key.ReadString("UserInfo", name, ""); };
  std::vector<std::string> lines = message;
  lines.insert(lines.end(), {"", "", "User Information:-", "CustomerID=" + customerID});
  struct TLine {
    const char* caption;
    const char* key;
  };
  static constexpr TLine kInfo[] = {
      {"Name=", "Name"},         {"ContactPerson=", "ContactPerson"}, {"Address1=", "Add1"},
      {"Address2=", "Add2"},     {"Address3=", "Add3"},               {"Address4=", "Add4"},
      {"City=", "City"},         {"State=", "State"},                 {"Mobile=", "Mobile"},
      {"Mobile2=", "Mobile2"},   {"Phone=", "Phone"},                 {"Email=", "Email"},
      {"DealerCode=", "DealerCode"}, {"GSTNo=", "GSTNo"},             {"RegType=", "RegType"},
  };
  for (const TLine& l : kInfo) lines.push_back(l.caption + info(l.key));
  lines.push_back("Product=" + product);
  lines.push_back("Version=" + version);
  return lines;
}

std::string SupportSenderName(const std::filesystem::path& productKey) {
  TIniFile key(productKey);
  return TrimSpaces(key.ReadString("UserInfo", "Mobile", "") + " " + key.ReadString("UserInfo", "Name", ""));
}

std::string SupportRecipients(const std::string& address, const std::string& support) {
  if (address.empty()) return support;
  // A '<' anywhere means the address already has its brackets and must not be wrapped again.
  if (address.find('<') != std::string::npos) return address + ",<" + support + ">";
  return "<" + address + ">,<" + support + ">";
}

std::string SendSupportMail(const TMailServerSettings& server, const std::string& recipients,
                            const TMailMessage& message) {
  // Works on a copy, as the recipients replace whatever the caller put in to.
  TMailMessage mail = message;
  mail.to = MailAddresses(recipients);
  // A mail that cannot go is told, never passed over as sent.
  if (server.account.host.empty() || mail.to.empty())
    return "The support mail cannot be sent: the update server gave no mail server for it.";
  try {
    SendMail(server.account, mail);
  } catch (const ESmtpError& e) {
    // Only an ESmtpError becomes the returned text; other exceptions pass through to the caller.
    return e.what();
  }
  return {};
}

}  // namespace tarn
