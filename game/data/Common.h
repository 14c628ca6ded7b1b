#pragma once
// The status of the last reply that parsed: its result code and the message shown beside it.
#include <string>

struct SaverData;

class Common {
 public:
  Common() = default;
  /// The status of `reply` (its "common" code and message).
  explicit Common(const SaverData& reply);
  Common(int code, std::string message) : code(code), message(std::move(message)) {}

  int code = 0;         // 200 success, 6 wipe and register again, anything else an error
  std::string message;  // shown beside the code in the error dialog
};
