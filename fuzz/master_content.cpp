// The server's master-content loader: the shipped content with one of its six files replaced by
// the input (the first byte picks which) loads or is refused with MasterContentError, never
// anything worse, and content that loads passes its own validation.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "server/MasterContent.h"

namespace {

const char* const kFiles[] = {"m_chara.json", "m_target_value.json", "m_talk.json",
                              "m_emotion.json", "m_time_limit.json", "stages.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto dir = fuzzsupport::ScratchDir() / "content";
  const char* file = kFiles[data[0] % std::size(kFiles)];
  for (const char* f : kFiles)
    std::filesystem::copy_file(std::filesystem::path(DEWLETS_SERVER_DATA) / f, dir / f,
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    auto content = server::MasterContent::Load(dir.string());
    FUZZ_CHECK(content.Validate().empty());
    for (const auto& c : content.charas()) FUZZ_CHECK(content.FindChara(c.chara_id) != nullptr);
  } catch (const server::MasterContentError&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  std::filesystem::create_directories(fuzzsupport::ScratchDir() / "content");
  return 0;
}
