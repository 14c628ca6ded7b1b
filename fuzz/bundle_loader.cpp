// The asset-bundle loader: bytes of any content are refused or give a bundle whose every listed
// asset can be read and loaded as text or sound. The first byte picks whether the rest is the
// whole file or a table and data this target seals with a correct header.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/TextAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    file.assign(data + 1, data + size);
  } else {
    // header: magic, version 1, asset count, table length, data length, SHA-256 of table + data
    uint32_t count = data[1];
    const uint8_t* rest = data + 3;
    size_t restSize = size - 3;
    size_t table = std::min<size_t>(restSize, static_cast<size_t>(data[2]) * 8);
    const char magic[] = "DWBUNDLE";
    file.insert(file.end(), magic, magic + 8);
    fuzzsupport::PutLe(file, 1, 4);
    fuzzsupport::PutLe(file, count, 4);
    fuzzsupport::PutLe(file, table, 8);
    fuzzsupport::PutLe(file, restSize - table, 8);
    fuzzsupport::PutSha256(file, rest, restSize);
    file.insert(file.end(), rest, rest + restSize);
  }
  (void)engine::AssetBundle::Validate(file);
  auto bundle = engine::AssetBundle::LoadFromMemory(std::move(file), "fuzz");
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) {
    auto bytes = bundle->GetAssetBytes(name);
    FUZZ_CHECK(bytes.has_value());
    (void)bundle->LoadAsset<engine::TextAsset>(name);
    (void)bundle->LoadAsset<engine::AudioClip>(name);
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
