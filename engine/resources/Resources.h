#pragma once
// Assets by resource path from the packaged resources folder. A path has no extension and uses
// "/" ("_Vantic/SoundSetting", "Chara/chara_12"); the loader tries the extensions of the asked
// kind in order (see AssetKinds). Assets are shared: loading the same path and kind again while
// the first asset is alive returns the same object.
//
//   auto text = Resources::Load<TextAsset>("Texts/credits");        // at once
//   auto op = Resources::LoadAsync<JsonAsset>("_Vantic/ApiSetting");  // done on a later frame
//   co_await op;  use(op->asset());
//
// A missing resource, or one stored only as another kind, gives nullptr with a warning.
//
// The packaged resources folder is, in this order: the folder set with SetRoot; the folder
// named by the environment variable DEWLETS_RESOURCES; "resources" next to the executable; the
// "resources" folder of the build tree the engine was built in.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/AssetKinds.h"
#include "engine/resources/AssetLoadSystem.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class Resources {
 public:
  static constexpr const char* kEnvironmentVariable = "DEWLETS_RESOURCES";
  /// Largest resource file read.
  static constexpr size_t kMaxFileBytes = 256u << 20;

  /// Uses `folder` as the packaged resources folder; an empty path returns to finding it.
  static void SetRoot(const std::filesystem::path& folder);
  /// The packaged resources folder, or an empty path when none was found.
  static std::filesystem::path root();
  /// How the packaged resources are made (for example the build command), added to the warning
  /// of a missing resource or folder so that it says how to mend it. Empty: no such advice.
  static void SetMissingHint(std::string hint);

  /// The asset of kind T at `path`, or nullptr (warned) when missing or of another kind.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
  }
  /// Starts loading the asset of kind T at `path`; the request finishes on a later frame.
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>(std::string(path));
    AssetLoadSystem::Queue({[request] {
                              request->Finish(Load<T>(request->path()));
                              return true;
                            },
                            [request] { request->Finish(nullptr); }});
    return request;
  }
  /// Untyped form of Load: the asset of the kind registered for `type`.
  static AnyAsset Load(std::type_index type, std::string_view path);
  /// The file that holds the asset of kind `type` at `path`, if there is one.
  static std::optional<std::filesystem::path> FindFile(std::type_index type, std::string_view path);
  /// Serves `path` from `file` (a downloaded, checked file whose extension names its kind)
  /// instead of the packaged resources, until ClearOverride; the asset loaded before is dropped.
  static void SetOverride(const std::string& path, const std::filesystem::path& file);
  /// Back to the packaged resource for `path`.
  static void ClearOverride(const std::string& path);
  /// Back to the packaged resources for every path.
  static void ClearOverrides();
  /// The paths served from downloaded files.
  static std::vector<std::string> OverriddenPaths();
  /// Forgets shared assets nobody holds any more.
  static void UnloadUnusedAssets();
};

}  // namespace engine
