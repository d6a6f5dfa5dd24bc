/*
 * Runs SendMail against a local test server and against a port where nobody listens, and checks
 * how MailAddresses splits its text.
 */
#include "platform/Smtp.h"

#include <gtest/gtest.h>

#include "testsupport/SmtpTestServer.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(Smtp, TheMailArrivesWithItsLoginRecipientsTextAndAttachment) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  test::TScratchDir dir;
  const auto pdf = dir.Write("BILL.pdf", "%PDF-1.4 the bill");
  // The loopback address makes TLS optional in SendMail, so a server that offers none will do.
  SendMail({"127.0.0.1", server.port, "shree@example.com", "app-password"},
           {"Shree Traders", {"ravi@example.com", "accounts@example.com"}, "Bill No. S/12",
            {"Dear Sir,", "", "Please find the bill attached."}, {pdf}});
  const std::vector<std::string> mails = server.Mails();
  // Two recipients still make one mail, since both go into a single transfer.
  ASSERT_EQ(mails.size(), 1u);
  const std::string& m = mails[0];
  EXPECT_NE(m.find("LOGIN shree@example.com app-password"), std::string::npos);
  EXPECT_NE(m.find("MAIL FROM:<shree@example.com>"), std::string::npos);
  EXPECT_NE(m.find("RCPT TO:<ravi@example.com>"), std::string::npos);
  EXPECT_NE(m.find("RCPT TO:<accounts@example.com>"), std::string::npos);
  EXPECT_NE(m.find("Subject: Bill No. S/12"), std::string::npos);
  EXPECT_NE(m.find("From: \"Shree Traders\" <shree@example.com>"), std::string::npos);
  EXPECT_NE(m.find("Dear Sir,\n\nPlease find the bill attached."), std::string::npos);
  EXPECT_NE(m.find("filename=\"BILL.pdf\""), std::string::npos);
  EXPECT_NE(m.find("JVBERi0xLjQgdGhlIGJpbGw="), std::string::npos);  // the file, in base64
}

TEST(Smtp, FailuresAreToldWithoutThePassword) {
  test::TScratchDir dir;
  // Nobody listens on the port: the reason is told, the password is not.
  try {
    SendMail({"127.0.0.1", 1, "shree@example.com", "app-password"}, {"", {"ravi@example.com"}, "s", {"x"}, {}});
    // Without this line the test would pass if SendMail returned without throwing.
    ADD_FAILURE() << "no error";
  } catch (const ESmtpError& e) {
    EXPECT_EQ(std::string(e.what()).find("app-password"), std::string::npos);
    // rfind from position 0 can match only at the start, so this prefix must open the text.
    // SendMail adds it only when the transfer itself fails.
    EXPECT_EQ(std::string(e.what()).rfind("Mail not sent: ", 0), 0u) << e.what();
  }
  // Both calls are refused before a connection is tried: one has no recipient, the other names a
  // file that does not exist.
  EXPECT_THROW(SendMail({"127.0.0.1", 1, "a@b.c", ""}, {"", {}, "s", {}, {}}), ESmtpError);
  EXPECT_THROW(SendMail({"127.0.0.1", 1, "a@b.c", ""}, {"", {"x@y.z"}, "s", {}, {dir / "missing.pdf"}}), ESmtpError);
}

TEST(Smtp, AddressListsAreSplitAndTrimmed) {
  // The empty pieces around ",," leave no entries, and both separators may be mixed in one text.
  EXPECT_EQ(MailAddresses(" a@b.c, <d@e.f>;g@h.i ,, "), (std::vector<std::string>{"a@b.c", "d@e.f", "g@h.i"}));
  EXPECT_TRUE(MailAddresses("  ").empty());
}

}  // namespace
}  // namespace tarn
