// The bundle manifest (downloaded with the content): any text is refused or read, dependency
// walks end, and a manifest that reads writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/resources/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto manifest = engine::BundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!manifest) return 0;
  for (const auto& name : manifest->GetAllAssetBundles()) {
    (void)manifest->GetAssetBundleHash(name);
    (void)manifest->GetDirectDependencies(name);
    (void)manifest->GetAllDependencies(name);  // cycles must end
  }
  auto again = engine::BundleManifest::Parse(manifest->ToJson());
  FUZZ_CHECK(again && again->GetAllAssetBundles() == manifest->GetAllAssetBundles());
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
