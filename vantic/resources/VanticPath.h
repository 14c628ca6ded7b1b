#pragma once
// The library's folder names.
#include <string>
#include <string_view>

namespace Vantic {

class VanticPath {
 public:
  /// The library's folder inside the packaged resources.
  static constexpr const char* kResourcesFolder = "_Vantic/";
  /// "_Vantic/" + relativePath: a resource path inside the library's folder.
  static std::string ToResources(std::string_view relativePath);
  /// The library's folder for cached files: the persistent data folder + "/_Vantic".
  static std::string AbsoluteCache();
  /// The library's folder for saved files: the persistent data folder + "/_Vantic".
  static std::string AbsolutePersistentData();
};

}  // namespace Vantic
