#pragma once
// The kinds of asset the loader knows: for each C++ type, its name, the file extensions it is
// stored under and the function that makes it from the file's bytes. Resources::Load<T> and
// AssetBundle::LoadAsset<T> look T up here, so a module adds a new kind by registering it:
//
//   AssetKinds::Register<Texture>("Texture", {"png", "jpg", "jpeg"},
//       [](std::span<const uint8_t> b, const std::string& name) { return Texture::LoadFromMemory(...); });
//
// Assets are held by std::shared_ptr. A load function returns nullptr (and logs why) when the
// bytes are not a valid asset of its kind. Built-in kinds, in the order they are tried for a
// shared extension: TextAsset (txt json bytes csv xml yaml yml html), JsonAsset (json),
// Texture and Sprite (png jpg jpeg), AudioClip (wav ogg), BundleManifest (manifest).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// An asset of any kind (the kind is known from where it came from).
using AnyAsset = std::shared_ptr<void>;

struct AssetKind {
  std::type_index type;
  /// Name used in messages ("TextAsset").
  std::string name;
  /// Lower-case extensions without the dot, in the order they are tried.
  std::vector<std::string> extensions;
  /// Makes the asset from a file's bytes; `name` is where they came from (for messages).
  std::function<AnyAsset(std::span<const uint8_t> bytes, const std::string& name)> load;
};

class AssetKinds {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(std::span<const uint8_t> bytes, const std::string& name)>;

  /// Registers (or replaces) the kind of T.
  template <class T>
  static void Register(std::string name, std::vector<std::string> extensions, Loader<T> load) {
    Add(Make<T>(std::move(name), std::move(extensions), std::move(load)));
  }
  /// The kind record of T (Register without registering).
  template <class T>
  static AssetKind Make(std::string name, std::vector<std::string> extensions, Loader<T> load) {
    return AssetKind{std::type_index(typeid(T)), std::move(name), std::move(extensions),
                     [load = std::move(load)](std::span<const uint8_t> bytes, const std::string& n) -> AnyAsset {
                       return load(bytes, n);
                     }};
  }
  /// The kind registered for `type`, or nullptr.
  static const AssetKind* Find(std::type_index type);
  template <class T>
  static const AssetKind* Find() {
    return Find(std::type_index(typeid(T)));
  }
  /// The first kind stored under `extension` (lower case, no dot), or nullptr.
  static const AssetKind* FindByExtension(std::string_view extension);
  /// Every registered kind, in registration order.
  static std::vector<const AssetKind*> All();
  /// Name of the kind of `type` for messages (the C++ type name when it is not registered).
  static std::string NameOf(std::type_index type);

 private:
  static void Add(AssetKind kind);
};

}  // namespace engine
