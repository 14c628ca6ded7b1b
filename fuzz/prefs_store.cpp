// The preference-store file: a file of any content opens as its values or as an empty store
// (never a crash), and the values that open save to a file that opens to the same values. The
// first byte picks whether the rest is the whole file or a body this target seals correctly.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    file.assign(data + 1, data + size);
  } else {
    // header: magic, version 1, entry count (from the input), body length, SHA-256 of the body
    const uint8_t* body = data + 1;
    size_t bodySize = size - 1;
    uint32_t count = bodySize >= 1 ? body[0] : 0;
    const char magic[] = "DWPREFS\n";
    file.insert(file.end(), magic, magic + 8);
    fuzzsupport::PutLe(file, 1, 4);
    fuzzsupport::PutLe(file, count, 4);
    fuzzsupport::PutLe(file, bodySize, 8);
    fuzzsupport::PutSha256(file, body, bodySize);
    file.insert(file.end(), body, body + bodySize);
  }
  const auto path = fuzzsupport::ScratchDir() / engine::PreferenceStore::kFileName;
  std::filesystem::remove(path.string() + ".corrupt");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(file.data()),
                                                                 static_cast<std::streamsize>(file.size()));
  engine::PreferenceStore store(path);
  auto keys = store.Keys();
  for (const auto& k : keys) (void)store.TypeOf(k);
  FUZZ_CHECK(store.Save());
  engine::PreferenceStore again(path);
  FUZZ_CHECK(again.Keys() == keys && !again.loadedDamagedFile());
  for (const auto& k : keys) {
    FUZZ_CHECK(again.TypeOf(k) == store.TypeOf(k));
    FUZZ_CHECK(again.GetString(k) == store.GetString(k) && again.GetInt(k) == store.GetInt(k));
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
