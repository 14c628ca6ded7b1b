#pragma once
// A posted form (application/x-www-form-urlencoded), parsed strictly: the server reads its own
// forms rather than trusting a library's lenient merge of query string and body.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class FormData {
 public:
  /// Parses `body`; nullopt when it is not a well-formed form (bad percent escape, a key given
  /// twice, an empty key, more than `max_fields` fields).
  static std::optional<FormData> Parse(std::string_view body, size_t max_fields = 64);

  /// The value of `key`, or nullptr when absent.
  const std::string* Find(std::string_view key) const;
  /// The fields in the order they were sent.
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  /// One unambiguous byte string of every field in order (length-prefixed), for digests.
  std::string Canonical() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

/// Decodes one form component ('+' is a space, %XX a byte); nullopt on a broken escape.
std::optional<std::string> DecodeFormComponent(std::string_view text);

}  // namespace server
