#include "vantic/resources/VanticPath.h"

#include "vantic/data/FileAccessor.h"

namespace Vantic {

std::string VanticPath::ToResources(std::string_view relativePath) {
  return std::string(kResourcesFolder) + std::string(relativePath);
}

// Both follow FileAccessor's persistent data folder, which is itself computed once and kept.
std::string VanticPath::AbsoluteCache() { return FileAccessor::StoragePath() + "/_Vantic"; }

std::string VanticPath::AbsolutePersistentData() { return FileAccessor::StoragePath() + "/_Vantic"; }

}  // namespace Vantic
