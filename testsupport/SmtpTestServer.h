/*
 * Lets a test send mail over a real local socket and then read what arrived. The constructor
 * writes the script into a scratch folder, runs it there and waits until the script has left its
 * port number in that folder. From then on the folder is the only link between the two processes:
 * the script adds numbered mail files, and Mails() reads them back.
 */
#pragma once
// A mail server on 127.0.0.1 for the tests that send mail: a small SMTP
// server in Python, started by the test and stopped with it. It takes any
// login, and keeps each mail it receives as a file: the envelope (the login,
// MAIL FROM, RCPT TO) then the message as sent.
#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

namespace tarn::test {

class TSmtpTestServer {
 public:
  TSmtpTestServer() {
    // Binding to port 0 lets the system pick a free port. The number is written to port.tmp and
    // then renamed, so the waiting test cannot read it half written. A mail's file is closed
    // before its "250 OK queued" goes out, so a sender that has that reply will find the mail in
    // Mails(). LOGIN lines carry over to the next mail on the same connection.
    const std::filesystem::path script = dir_.Write("smtp.py", R"(import base64, os, socketserver, sys
folder = sys.argv[1]
count = [0]
class Mail(socketserver.StreamRequestHandler):
    def say(self, text):
        self.wfile.write((text + "\r\n").encode())
    def handle(self):
        envelope, data = [], None
        self.say("220 localhost ESMTP test")
        while True:
            line = self.rfile.readline()
            if not line:
                return
            text = line.decode(errors="replace").rstrip("\r\n")
            word = text.split(" ")[0].upper()
            if data is not None:
                if text == ".":
                    count[0] += 1
                    with open(os.path.join(folder, "mail-%d.eml" % count[0]), "w") as f:
                        f.write("\n".join(envelope) + "\n\n" + "\n".join(data) + "\n")
                    envelope, data = [e for e in envelope if e.startswith("LOGIN")], None
                    self.say("250 OK queued")
                else:
                    data.append(text[1:] if text.startswith("..") else text)
            elif word in ("EHLO", "HELO"):
                self.say("250-localhost")
                self.say("250 AUTH PLAIN")
            elif word == "AUTH":
                parts = text.split(" ")
                if len(parts) > 2:
                    answer = parts[2]
                else:
                    self.say("334 ")
                    answer = self.rfile.readline().decode().strip()
                login = base64.b64decode(answer).split(b"\0")
                envelope.append("LOGIN " + login[1].decode() + " " + login[2].decode())
                self.say("235 OK")
            elif word == "MAIL":
                envelope.append(text)
                self.say("250 OK")
            elif word == "RCPT":
                envelope.append(text)
                self.say("250 OK")
            elif word == "DATA":
                data = []
                self.say("354 go on")
            elif word == "QUIT":
                self.say("221 bye")
                return
            else:
                self.say("250 OK")
class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True
server = Server(("127.0.0.1", 0), Mail)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
)");
    process_.start("/usr/bin/python3", {QString::fromStdString(script.string()), QString::fromStdString(dir_.path().string())});
    // A started process is not yet listening; the port file appears only once the socket is.
    if (!process_.waitForStarted(5000) || !WaitUntil([this] { return std::filesystem::exists(dir_ / "port"); })) {
      ADD_FAILURE() << "the test mail server did not start";
      // ADD_FAILURE does not end the test, so its body runs on with port still 0.
      return;
    }
    port = std::stoi(ReadFile(dir_ / "port"));
  }
  ~TSmtpTestServer() {
    process_.kill();
    process_.waitForFinished(2000);
  }
  // The mails received so far, in order.
  std::vector<std::string> Mails() const {
    std::vector<std::string> out;
    // Numbering starts at 1 and the first missing number ends the loop: with mail-1 and mail-2
    // present, it stops at 3.
    for (int i = 1; std::filesystem::exists(dir_ / ("mail-" + std::to_string(i) + ".eml")); ++i)
      out.push_back(ReadFile(dir_ / ("mail-" + std::to_string(i) + ".eml")));
    return out;
  }
  int port = 0;

 private:
  // Declared before process_, so it is destroyed after it.
  TScratchDir dir_;
  QProcess process_;
};

}  // namespace tarn::test
