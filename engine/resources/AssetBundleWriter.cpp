/*
 * Collects copies of named assets and serialises them into one bundle. Both Add overloads and
 * AddFile end in the same name checks, so Build sees only accepted, distinct names that fit their
 * length field. Build makes the table and data first and the header last, because the header holds
 * their lengths and digest.
 */
#include "engine/resources/AssetBundleWriter.h"

#include <openssl/evp.h>

#include "engine/core/Debug.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/SafePath.h"

namespace engine {

namespace {
// Keeps the low n bytes of v, lowest first, whatever the machine's byte order: v = 0x0102 with n =
// 2 gives 02 01.
void PutLE(std::vector<uint8_t>& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

bool AssetBundleWriter::Add(std::string_view name, std::span<const uint8_t> bytes) {
  if (std::string why = SafePath::Problem(name); !why.empty()) {
    Debug::LogWarningFormat("bundle asset name refused: {}", why);
    return false;
  }
  if (name.size() > 0xffff) {
    Debug::LogWarning("bundle asset name refused: longer than 65535 bytes");
    return false;
  }
  for (const Asset& a : assets_)
    if (a.name == name) {
      Debug::LogWarningFormat("bundle asset '{}' was already added", name);
      return false;
    }
  assets_.push_back({std::string(name), std::vector<uint8_t>(bytes.begin(), bytes.end())});
  return true;
}

bool AssetBundleWriter::Add(std::string_view name, std::string_view text) {
  return Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool AssetBundleWriter::AddFile(std::string_view name, const std::filesystem::path& file) {
  auto bytes = AtomicFile::Read(file, AssetBundle::kMaxFileBytes);
  if (!bytes) {
    Debug::LogWarningFormat("bundle asset '{}': {} could not be read", name, file.string());
    return false;
  }
  return Add(name, *bytes);
}

std::vector<uint8_t> AssetBundleWriter::Build() const {
  std::vector<uint8_t> body;
  uint64_t offset = 0;
  // Offsets count from the start of the data. "a.txt" of 3 bytes and "b/c.png" of 5 get offsets 0
  // and 3, a table of 23 + 25 = 48 bytes and a bundle of 64 + 48 + 8 = 120.
  for (const Asset& a : assets_) {
    PutLE(body, a.name.size(), 2);
    body.insert(body.end(), a.name.begin(), a.name.end());
    PutLE(body, offset, 8);
    PutLE(body, a.bytes.size(), 8);
    offset += a.bytes.size();
  }
  const uint64_t tableLen = body.size();
  for (const Asset& a : assets_) body.insert(body.end(), a.bytes.begin(), a.bytes.end());

  std::vector<uint8_t> out = {'D', 'W', 'B', 'U', 'N', 'D', 'L', 'E'};
  PutLE(out, 1, 4);
  PutLE(out, assets_.size(), 4);
  PutLE(out, tableLen, 8);
  PutLE(out, offset, 8);
  unsigned char digest[32];
  unsigned int len = 0;
  // The digest covers the order of the assets too, so adding the same assets in another order
  // gives another content hash.
  EVP_Digest(body.data(), body.size(), digest, &len, EVP_sha256(), nullptr);
  out.insert(out.end(), digest, digest + 32);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool AssetBundleWriter::WriteFile(const std::filesystem::path& file) const {
  return AtomicFile::Write(file, Build(), 0644);
}

}  // namespace engine
