#pragma once
// What the tests of the data-file step ranges share. Header only, for tests.
#include <sstream>
#include <string>

namespace tarn::test {

// "SrNo I, Col1 T15" -> "SrNo INTEGER, Col1 TEXT(15)" as pragma table_info
// shows the types: T<n> Text(n), I INTEGER, N REAL, D DATETEXT, M MEMOTEXT.
inline std::string Expand(const std::string& spec) {
  std::string out;
  std::stringstream in(spec);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::stringstream words(part);
    std::string name, type;
    words >> name >> type;
    if (type.size() > 1 && type[0] == 'T') type = "TEXT(" + type.substr(1) + ")";
    else if (type == "I") type = "INTEGER";
    else if (type == "N") type = "REAL";
    else if (type == "D") type = "DATETEXT";
    else if (type == "M") type = "MEMOTEXT";
    else return "bad column spec: " + part;
    out += (out.empty() ? "" : ", ") + name + " " + type;
  }
  return out;
}

}  // namespace tarn::test
