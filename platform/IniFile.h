#pragma once
// INI files as Windows keeps them: sections and keys without case, every write
// saved to the file at once. A value is kept on one line: line breaks and the
// backslash are escaped, so no value can add a key or a section.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarn {

class TIniFile {
 public:
  explicit TIniFile(std::filesystem::path path);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::filesystem::path& FileName() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  long long ReadInteger(const std::string& section, const std::string& key, long long defaultValue) const;
  // "1"/"0" as Windows programs write them; anything else gives the default.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, long long value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // its keys
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

  // Batch mode: writes are kept until UpdateFile (the print-data writers fill
  // hundreds of keys). Off by default.
  void SetAutoSave(bool on) { autoSave_ = on; }
  void UpdateFile();

 private:
  void Saved();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  bool autoSave_ = true;
};

// Runs writes into a settings file that the work in hand goes on without (a
// remembered folder, the tax mode, the day of a check). A write refused, the
// file there but unreadable or not to be written, is told by tell (by default
// in an error box) and false returned.
bool SettingsWritten(const std::function<void()>& write, const std::function<void(const std::string&)>& tell = {});

// The escaping of a value on its one line, and back.
std::string EscapeIniValue(const std::string& value);
std::string UnescapeIniValue(const std::string& stored);

}  // namespace tarn
