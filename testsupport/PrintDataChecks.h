#pragma once
// What the print-data tests read of a run: its lines as one text, the golden
// files beside the tests, the first line where two texts part, and the keys
// of one section. Header only, for the tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "printing/PrintDataFile.h"

namespace tarn::test {

inline std::string Lines(const TPrintDataWriter& w) {
  std::string out;
  for (const auto& l : w.Lines()) out += l + "\n";
  return out;
}

// The same with the program folder written "<program>": paths inside it
// (the logo's) read alike whichever scratch folder the test runs in.
inline std::string Lines(const TPrintDataWriter& w, const std::filesystem::path& program) {
  std::string out = Lines(w);
  const std::string folder = program.string();
  for (size_t at = out.find(folder); !folder.empty() && at != std::string::npos; at = out.find(folder, at))
    out.replace(at, folder.size(), "<program>");
  return out;
}

inline std::string Golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(TARN_GOLDEN_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts part, for a readable failure.
inline std::string FirstDifference(const std::string& got, const std::string& expected) {
  std::istringstream a(got), b(expected);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "no difference";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ": written \"" + (ha ? la : "<end>") + "\", expected \"" +
             (hb ? lb : "<end>") + "\"";
  }
}

// The keys of a section as written, "key=value", in their order.
inline std::vector<std::string> SectionKeys(const TPrintDataWriter& data, const std::string& name) {
  std::vector<std::string> keys;
  bool in = false;
  for (const auto& line : data.Lines()) {
    if (line == kPrintDataEndMarker) break;
    if (!line.empty() && line[0] == '[') {
      in = line == "[" + name + "]";
      continue;
    }
    if (in && !line.empty()) keys.push_back(line);
  }
  return keys;
}
inline bool Has(const std::vector<std::string>& keys, const std::string& line) {
  return std::find(keys.begin(), keys.end(), line) != keys.end();
}
inline bool HasKey(const std::vector<std::string>& keys, const std::string& key) {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& l) { return l.rfind(key + "=", 0) == 0; });
}

}  // namespace tarn::test
