/*
 * Loads the install's random secret from its file or makes one, and wipes the buffers it passed
 * through. LoadOrCreate loops because both a damaged file and a lost creation race are settled by
 * looking at the path again. When storing fails, it falls back to Ephemeral, and persistent_ tells
 * callers which case they got.
 */
#include "engine/prefs/InstallSecret.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

namespace {
constexpr char kMagic[8] = {'D', 'W', 'S', 'E', 'C', 'R', 'T', '1'};
// 8 + 32 = 40 bytes; Decode accepts exactly this length.
constexpr size_t kFileSize = sizeof kMagic + InstallSecret::kSize;

bool Decode(const std::vector<uint8_t>& file, std::array<uint8_t, InstallSecret::kSize>& out) {
  if (file.size() != kFileSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
  std::memcpy(out.data(), file.data() + sizeof kMagic, out.size());
  return true;
}
}  // namespace

// Each copy of the object wipes its own bytes. OPENSSL_cleanse is used because a plain memset on
// dying memory may be optimised away.
InstallSecret::~InstallSecret() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

InstallSecret InstallSecret::Ephemeral() {
  InstallSecret s;
  // RAND_bytes returns 1 on success; anything else throws, so a secret of zeros is not handed out.
  if (RAND_bytes(s.bytes_.data(), static_cast<int>(s.bytes_.size())) != 1)
    throw std::runtime_error("the system random generator failed");
  return s;
}

InstallSecret InstallSecret::LoadOrCreate(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      auto bytes = AtomicFile::Read(file, 4096);
      InstallSecret s;
      bool ok = bytes && Decode(*bytes, s.bytes_);
      // Wiped before the result is examined, so the accepted and the damaged case are both
      // covered.
      if (bytes) OPENSSL_cleanse(bytes->data(), bytes->size());
      if (ok) {
        struct stat st {};
        // 077 selects the group and other bits: mode 0644 leaves 044 and is tightened, 0600 leaves
        // 0.
        if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
          Debug::LogWarningFormat("the preference secret {} was readable by others; limiting it to its owner",
                                  file.string());
          ::chmod(file.c_str(), 0600);
        }
        s.persistent_ = true;
        return s;
      }
      std::filesystem::path aside = AtomicFile::KeepAside(file);
      Debug::LogErrorFormat("the preference secret {} is damaged; a new one is made and values scrambled "
                            "with the old one will read as missing{}",
                            file.string(), aside.empty() ? std::string() : " (kept as " + aside.string() + ")");
      // With the old file still in place, CreateExclusive would report AlreadyExists on each
      // attempt, so give up here.
      if (aside.empty()) break;
      // The name is free now; the next attempt creates the new secret.
      continue;
    }
    InstallSecret s = Ephemeral();
    std::vector<uint8_t> image(kMagic, kMagic + sizeof kMagic);
    image.insert(image.end(), s.bytes_.begin(), s.bytes_.end());
    AtomicFile::CreateResult r = AtomicFile::CreateExclusive(file, image, 0600);
    OPENSSL_cleanse(image.data(), image.size());
    if (r == AtomicFile::CreateResult::Created) {
      s.persistent_ = true;
      return s;
    }
    if (r == AtomicFile::CreateResult::Failed) break;
    // AlreadyExists: another process created it first; read theirs.
  }
  Debug::LogErrorFormat("the preference secret {} could not be stored; scrambled preferences will not "
                        "outlive this run",
                        file.string());
  return Ephemeral();
}

}  // namespace engine
