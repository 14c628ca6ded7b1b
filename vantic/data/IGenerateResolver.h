#pragma once
// Makes the empty table object for a table name (each product supplies its own).
#include <memory>
#include <string>

#include "vantic/data/IJsonData.h"

namespace Vantic {

class IGenerateResolver {
 public:
  virtual ~IGenerateResolver() = default;
  /// A new empty table for `typeName`, or nullptr when the name is not known.
  virtual std::shared_ptr<IJsonData> CreateInstance(const std::string& typeName) = 0;
};

}  // namespace Vantic
