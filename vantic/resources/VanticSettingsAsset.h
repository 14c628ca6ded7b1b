#pragma once
// Settings assets that load themselves: JSON files in the packaged resources under "_Vantic/",
// named after the settings class ("_Vantic/SoundSetting.json"), read into the class's declared
// fields (engine/json/JsonFields.h).
//
//   struct SoundSetting : Vantic::VanticSettingsAsset<SoundSetting> {
//     static constexpr const char* kAssetName = "SoundSetting";
//     std::vector<Group> groups;
//     ENGINE_JSON_FIELDS(groups)
//   };
//   if (auto s = SoundSetting::Instance()) use(*s);   // optional settings: may be null
//   SoundSetting& s = SoundSetting::Require();           // required: throws VanticException
//
// The first Instance() loads the file and holds the result until it is replaced or unloaded;
// while nothing could be loaded, each Instance() tries again.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "vantic/core/VanticException.h"
#include "vantic/resources/VanticPath.h"

namespace Vantic {

/// What every settings asset shares.
class VanticSettingsAssetBase {
 public:
  virtual ~VanticSettingsAssetBase() = default;
  /// Runs once when an instance becomes the held one (after its fields were read).
  virtual void OnLoaded() {}
};

template <class T>
class VanticSettingsAsset : public VanticSettingsAssetBase {
 public:
  /// The resource path of T's settings: "_Vantic/" + T::kAssetName.
  static std::string ResourcePath() { return VanticPath::ToResources(T::kAssetName); }

  /// A fresh T read from T's own settings file; nullptr (warned) when missing or not a T.
  static std::shared_ptr<T> Load() { return Load(ResourcePath()); }
  /// A fresh T read from the JSON settings at `path`; nullptr (warned) when missing or not a T.
  static std::shared_ptr<T> Load(std::string_view path) {
    auto asset = engine::Resources::Load<engine::JsonAsset>(path);
    if (!asset) return nullptr;
    auto record = asset->As<T>();
    if (!record) {
      engine::Debug::LogWarningFormat("settings asset '{}' is not a {} (a JSON object is expected)", path,
                                      T::kAssetName);
      return nullptr;
    }
    return std::make_shared<T>(std::move(*record));
  }

  /// The held settings, loaded on first use; nullptr while they cannot be loaded.
  static std::shared_ptr<T> Instance() {
    if (!me_) {
      if (auto loaded = Load()) Hold(std::move(loaded));
    }
    return me_;
  }
  /// The held settings; throws VanticException when they are missing, for settings the
  /// program cannot run without.
  static T& Require() {
    auto held = Instance();
    if (!held)
      throw VanticException("the settings asset " + ResourcePath() + " is missing: add " +
                            std::string(T::kAssetName) + ".json to the packaged resources folder " +
                            VanticPath::kResourcesFolder);
    return *held;
  }
  /// True while settings are held.
  static bool IsLoaded() { return me_ != nullptr; }

  /// Makes `settings` the held instance (a newly loaded or built one): its OnLoaded runs and the
  /// previous instance is let go. Holding the instance already held does nothing.
  static void Hold(std::shared_ptr<T> settings) {
    if (!settings || settings == me_) return;
    settings->OnLoaded();
    me_ = std::move(settings);
  }
  /// Reads the file again and holds the result (the held instance stays when that fails).
  static bool Reload() {
    auto loaded = Load();
    if (!loaded) return false;
    Hold(std::move(loaded));
    return true;
  }
  /// Lets the held instance go; the next Instance() loads again.
  static void Unload() { me_.reset(); }

 private:
  inline static std::shared_ptr<T> me_;
};

}  // namespace Vantic
