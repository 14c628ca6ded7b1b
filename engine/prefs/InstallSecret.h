#pragma once
// The per-install secret of the scrambling store: 32 random bytes from the system's CSPRNG,
// created on first use in their own file, readable by the owner only (0600), and published
// atomically so a crash never leaves half a secret behind. The secret never leaves this process
// and is never logged.
//
// File layout: magic "DWSECRT1" (8 bytes) | secret (32 bytes).
#include <array>
#include <cstdint>
#include <filesystem>

namespace engine {

class InstallSecret {
 public:
  static constexpr size_t kSize = 32;
  /// Name of the secret's file inside the user data folder.
  static constexpr const char* kFileName = "prefs.secret";

  /// Reads the secret from `file`, creating it when missing. A damaged file is kept aside as
  /// ".corrupt" and replaced (values scrambled with the old secret then read as missing). When
  /// no file can be written the secret lives for this process only (error logged).
  static InstallSecret LoadOrCreate(const std::filesystem::path& file);
  /// A fresh random secret that is not stored anywhere.
  static InstallSecret Ephemeral();

  InstallSecret(const InstallSecret& o) = default;
  InstallSecret& operator=(const InstallSecret& o) = default;
  ~InstallSecret();

  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }
  /// True when the secret is kept in a file (values survive a restart).
  bool persistent() const { return persistent_; }

 private:
  InstallSecret() = default;
  std::array<uint8_t, kSize> bytes_{};
  bool persistent_ = false;
};

}  // namespace engine
