#pragma once
#include <stdexcept>
#include <string>

namespace tarn {

// A database or dataset error; its text is shown to the user as it stands.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file stayed locked by another computer for longer than a connection
// waits; its text is the plain message the user sees.
class EDatabaseBusy : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// A silent abort: the operation stops and no message is shown.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace tarn
