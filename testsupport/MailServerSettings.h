#pragma once
// Today's mail-server settings in a program folder, as the update server
// would hand them out, naming a mail server on this computer: the tests'
// support mail never leaves it.
#include <QDate>

#include <filesystem>
#include <string>

#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "shell/FtpModule.h"
#include "framework/PartyMail.h"

namespace tarn::test {

inline void WriteMailServerSettings(const std::filesystem::path& programFolder, int port) {
  auto scrambled = [](const std::string& text) { return EncodeLetterPairs(ShiftText(text, kDefaultShiftKey)); };
  TIniFile set(programFolder / "Tarn.set");
  set.WriteString("Tarn", "Version", QDate::currentDate().toString("ddMMyyyy").toStdString());
  set.WriteString("Tarn", "P1", scrambled("127.0.0.1"));
  set.WriteString("Tarn", "P2", scrambled(std::to_string(port)));
  set.WriteString("Tarn", "P3", scrambled("desk@tarn.example"));
  set.WriteString("Tarn", "P5", scrambled("help@tarn.example"));
  set.WriteString("Tarn", "P7", scrambled("No"));
  KeepSecret(MailServerSecretFile(), "Tarn", "P4", scrambled("server-word"));
}

}  // namespace tarn::test
