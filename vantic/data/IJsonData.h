#pragma once
// A table that fills itself from JSON text and writes itself back (see JsonData<T>).
#include <string>
#include <string_view>

namespace Vantic {

class IJsonData {
 public:
  virtual ~IJsonData() = default;
  /// Forgets the content: the table then has no data.
  virtual void Reset() = 0;
  /// Replaces the content with the parsed text; false (logged, content kept) when the text is
  /// not a table. An empty text means no data.
  virtual bool FromJson(std::string_view json) = 0;
  /// Overwrites the fields the text names in place (FromJson when there is no data yet).
  virtual bool FromJsonOverwrite(std::string_view json) = 0;
  /// The content as JSON text ("" when there is no data).
  virtual std::string ToJson() const = 0;
};

}  // namespace Vantic
