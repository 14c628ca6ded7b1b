/*
 * Draws 16 random bytes, stamps the version and variant bits into them and spells them as hex;
 * CreateUuid stores a shortened result through PrefsData, where LoadUuid reads it back.
 */
#include "game/data/Uuid.h"

#include <array>
#include <random>

#include <openssl/rand.h>

#include "engine/core/Debug.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"

void Uuid::SaveUuid(const std::string& uuid) { PrefsData::SaveStringData(PrefsDeffine::UUID, uuid); }

std::string Uuid::LoadUuid() { return PrefsData::LoadStringData(PrefsDeffine::UUID); }

// The 12 characters are 11 hex digits and one hyphen; the cut falls before the fixed version digit
// at index 14.
void Uuid::CreateUuid() { SaveUuid(NewGuid(true).substr(0, 12)); }

std::string Uuid::NewGuid(bool hyphens) {
  std::array<unsigned char, 16> b{};
  // The identifier is the player's login secret: it must come from the cryptographic source.
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
    engine::Debug::LogError("the OpenSSL random source failed; the system random device is used");
    std::random_device device;  // getrandom() on Linux
    for (auto& byte : b) byte = static_cast<unsigned char>(device());
  }
  // The masks keep the remaining bits random: 0xd7 would become 0x47 here and 0x97 on the next
  // line.
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < b.size(); ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0x0f];
  }
  return out;
}
