#include "engine/resources/BuiltinAssetKinds.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/TextAsset.h"

namespace engine::resources_detail {

std::vector<AssetKind> BuiltinAssetKinds() {
  std::vector<AssetKind> kinds;
  kinds.push_back(AssetKinds::Make<TextAsset>(
      "TextAsset", {"txt", "json", "bytes", "csv", "xml", "yaml", "yml", "html"},
      [](std::span<const uint8_t> b, const std::string& name) {
        return std::make_shared<TextAsset>(name, std::vector<uint8_t>(b.begin(), b.end()));
      }));
  kinds.push_back(AssetKinds::Make<JsonAsset>("JsonAsset", {"json"}, [](std::span<const uint8_t> b, const std::string& name) {
    return std::make_shared<JsonAsset>(name, std::string(reinterpret_cast<const char*>(b.data()), b.size()));
  }));
  kinds.push_back(AssetKinds::Make<Texture>("Texture", {"png", "jpg", "jpeg"},
                                            [](std::span<const uint8_t> b, const std::string& name) {
                                              return Texture::LoadFromMemory(b.data(), b.size(), name);
                                            }));
  // A picture loaded as a sprite covers the whole picture, pivot in the centre, 100 pixels per
  // unit (the art is drawn at that scale).
  kinds.push_back(AssetKinds::Make<Sprite>("Sprite", {"png", "jpg", "jpeg"},
                                           [](std::span<const uint8_t> b, const std::string& name) -> SpritePtr {
                                             TexturePtr tex = Texture::LoadFromMemory(b.data(), b.size(), name);
                                             if (!tex) return nullptr;
                                             return Sprite::Create(std::move(tex), {0.5f, 0.5f}, 100.0f, name);
                                           }));
  kinds.push_back(AssetKinds::Make<BundleManifest>(
      "BundleManifest", {"manifest"}, [](std::span<const uint8_t> b, const std::string& name) -> std::shared_ptr<BundleManifest> {
        auto m = BundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), name);
        if (!m) return nullptr;
        return std::make_shared<BundleManifest>(std::move(*m));
      }));
  return kinds;
}

}  // namespace engine::resources_detail
