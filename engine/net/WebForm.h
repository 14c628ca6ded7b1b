#pragma once
// The fields of a form POST, kept in the order they were added, encoded the way an HTML form
// sends them (application/x-www-form-urlencoded).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebForm {
 public:
  /// Adds a field; a name may repeat and order is kept.
  void AddField(std::string name, std::string value);
  /// Adds a field whose value is the integer written in decimal.
  void AddField(std::string name, long long value);
  /// The fields in the order they were added.
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }

  /// The body: name=value pairs joined by '&', each part escaped with Escape.
  std::string Encode() const;
  /// Escapes one name or value: letters, digits and "-._~" stay, a space becomes '+', every other
  /// byte (UTF-8 included) becomes %XX with upper-case hex digits.
  static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
