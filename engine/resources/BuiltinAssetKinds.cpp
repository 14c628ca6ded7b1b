/*
 * Builds the list that fills the asset kind registry on its first use, pairing each type with its
 * extensions and a function that turns bytes into an asset. Lookup by type is exact, but lookup by
 * extension takes the first match, so the order here matters: "json" finds TextAsset before
 * JsonAsset, and "png" finds Texture before Sprite. The functions get a borrowed span, so the text
 * kinds copy the bytes they keep.
 */
#include "engine/resources/BuiltinAssetKinds.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/TextAsset.h"

namespace engine::resources_detail {

namespace {
// "Sounds/se_button" or "bundle:se/se_button.wav" → "se_button", as a clip loaded from a file is named.
std::string ShortName(const std::string& name) {
  size_t start = name.find_last_of("/:");
  std::string s = start == std::string::npos ? name : name.substr(start + 1);
  size_t dot = s.rfind('.');
  // Only the last extension goes: "a.b.wav" gives "a.b". A name whose only dot comes first, such
  // as ".wav", is kept whole so that it does not become empty.
  return dot == std::string::npos || dot == 0 ? s : s.substr(0, dot);
}
}  // namespace

std::vector<AssetKind> BuiltinAssetKinds() {
  std::vector<AssetKind> kinds;
  kinds.push_back(AssetKinds::Make<TextAsset>(
      "TextAsset", {"txt", "json", "bytes", "csv", "xml", "yaml", "yml", "html"},
      [](std::span<const uint8_t> b, const std::string& name) {
        return std::make_shared<TextAsset>(name, std::vector<uint8_t>(b.begin(), b.end()));
      }));
  kinds.push_back(AssetKinds::Make<JsonAsset>("JsonAsset", {"json"}, [](std::span<const uint8_t> b, const std::string& name) {
    // The explicit size matters: the span has no terminating zero, and zero bytes inside it are
    // kept.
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
                                             // The sprite loads its picture directly and not
                                             // through the Texture kind, so replacing that kind
                                             // with Register does not change sprites.
                                             TexturePtr tex = Texture::LoadFromMemory(b.data(), b.size(), name);
                                             if (!tex) return nullptr;
                                             return Sprite::Create(std::move(tex), {0.5f, 0.5f}, 100.0f, name);
                                           }));
  kinds.push_back(AssetKinds::Make<AudioClip>("AudioClip", {"wav", "ogg"},
                                              [](std::span<const uint8_t> b, const std::string& name) {
                                                return AudioClip::Decode(ShortName(name), b);
                                              }));
  kinds.push_back(AssetKinds::Make<BundleManifest>(
      "BundleManifest", {"manifest"}, [](std::span<const uint8_t> b, const std::string& name) -> std::shared_ptr<BundleManifest> {
        auto m = BundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), name);
        // Parse gives a value that may be absent; a present one is moved into shared ownership, as
        // the registry hands out shared pointers.
        if (!m) return nullptr;
        return std::make_shared<BundleManifest>(std::move(*m));
      }));
  return kinds;
}

}  // namespace engine::resources_detail
