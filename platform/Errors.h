#pragma once
#include <stdexcept>
#include <string>

namespace tarn {

// A database or dataset error; its text is shown to the user as it stands.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A silent abort: the operation stops and no message is shown.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace tarn
