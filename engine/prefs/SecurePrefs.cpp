/*
 * Encrypts typed values one at a time and keeps them as text in the plain store under hashed
 * names. Setters turn a value into bytes, Seal encrypts them and the store receives a string;
 * getters go through Open, which checks and undoes those steps, and return the default when it
 * fails. Seal and Open must agree on the blob layout and the associated data, so a change to one
 * needs the same change in the other. Failures of HMAC, the random generator or encryption throw
 * instead.
 */
#include "engine/prefs/SecurePrefs.h"

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Written into each blob and also authenticated; raising it makes Open reject all values sealed
// before.
constexpr uint8_t kVersion = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// 2 + 12 = 14, the offset at which the ciphertext starts.
constexpr size_t kHeaderSize = 2 + kNonceSize;

void Hmac(const unsigned char* key, size_t keyLen, std::string_view data, unsigned char out[32]) {
  unsigned int len = 32;
  if (!HMAC(EVP_sha256(), key, static_cast<int>(keyLen), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), out, &len))
    throw std::runtime_error("HMAC-SHA-256 failed");
}

std::string Base64Encode(const std::vector<uint8_t>& in) {
  // Four characters per started group of three bytes. EVP_EncodeBlock also writes a closing NUL,
  // which lands on the string's own terminator.
  std::string out(4 * ((in.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), in.data(), static_cast<int>(in.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool Base64Decode(std::string_view in, std::vector<uint8_t>& out) {
  if (in.empty() || in.size() % 4 != 0) return false;
  // EVP_DecodeBlock keeps the padding as zero bytes; count it to drop them.
  size_t pad = 0;
  if (in.back() == '=') ++pad;
  if (in.size() >= 2 && in[in.size() - 2] == '=') ++pad;
  out.resize(in.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) return false;
  // A sealed int is 14 + 4 + 16 = 34 bytes, or 48 characters ending in "=="; those decode to 36
  // bytes, cut back here to 34.
  out.resize(out.size() - pad);
  return true;
}

// The key comes last, after six fixed bytes, so it needs no length field to be unambiguous.
std::string AssociatedData(std::string_view key, PrefType type) {
  std::string aad = "DWSP";
  aad.push_back(static_cast<char>(kVersion));
  aad.push_back(static_cast<char>(type));
  aad.append(key);
  return aad;
}

const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    default: return "none";
  }
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Least significant byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
std::string IntBytes(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  return s;
}

// Reads four bytes unchecked; Open guarantees them by refusing numbers of any other length. The
// cast to uint8_t keeps a negative char from sign-extending over the higher bytes.
uint32_t BytesInt(const std::string& s) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[static_cast<size_t>(i)])) << (8 * i);
  return v;
}

}  // namespace

// Only the two derived keys are kept; the secret is not used after construction.
SecurePrefs::SecurePrefs(PreferenceStore& store, const InstallSecret& secret) : store_(store) {
  // Separate keys for names and values: knowing one never helps with the other.
  Hmac(secret.bytes().data(), secret.bytes().size(), "dewlets.prefs.key-names.v1", nameKey_);
  Hmac(secret.bytes().data(), secret.bytes().size(), "dewlets.prefs.values.v1", valueKey_);
}

SecurePrefs::~SecurePrefs() {
  // A plain memset of memory about to die could be optimised away.
  OPENSSL_cleanse(nameKey_, sizeof nameKey_);
  OPENSSL_cleanse(valueKey_, sizeof valueKey_);
}

// No randomness goes in: under one secret a key gives the same name each time, which is how
// lookups and deletes find the entry. The hash cannot be turned back, so the original names cannot
// be listed from the store.
std::string SecurePrefs::TransformKey(std::string_view key) const {
  unsigned char mac[32];
  Hmac(nameKey_, sizeof nameKey_, key, mac);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (unsigned char b : mac) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

// Encrypts into the middle of a single buffer. GCM adds no padding, so the ciphertext is as long
// as the plain text: for an int it sits at offset 14 and the tag at 18.
std::string SecurePrefs::Seal(std::string_view key, PrefType type, std::string_view plain) const {
  std::vector<uint8_t> blob(kHeaderSize + plain.size() + kTagSize);
  blob[0] = kVersion;
  blob[1] = static_cast<uint8_t>(type);
  uint8_t* nonce = blob.data() + 2;
  // GCM loses its protection if a nonce repeats under one key, so a failure must stop the write.
  if (RAND_bytes(nonce, kNonceSize) != 1) throw std::runtime_error("the system random generator failed");
  std::string aad = AssociatedData(key, type);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  // The cipher is selected without key or nonce first, because the nonce length has to be set
  // before the nonce is given. Passing a null output marks the data as associated: authenticated,
  // not encrypted.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, valueKey_, nonce) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1;
  uint8_t* ct = blob.data() + kHeaderSize;
  // An empty string has no ciphertext, just header and tag; the tag still covers the key and type.
  if (ok && !plain.empty())
    ok = EVP_EncryptUpdate(ctx.get(), ct, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                           static_cast<int>(plain.size())) == 1;
  // The tag can be fetched only after Final, which writes no more ciphertext in GCM mode.
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), ct + plain.size(), &len) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, ct + plain.size()) == 1;
  if (!ok) throw std::runtime_error("AES-256-GCM encryption failed");
  return Base64Encode(blob);
}

// Callers may use `plain` only when this returns true.
bool SecurePrefs::Open(std::string_view key, PrefType type, std::string& plain) const {
  std::string name = TransformKey(key);
  PrefType stored = store_.TypeOf(name);
  // Absence is ordinary, so it is not logged.
  if (stored == PrefType::None) return false;
  if (stored != PrefType::String) {
    Debug::LogErrorFormat("the scrambled preference '{}' is not in the scrambled form; reading it as missing", key);
    return false;
  }
  std::vector<uint8_t> blob;
  // The minimum of 30 bytes is a sealed empty string. It makes the indexing below valid and keeps
  // the ctLen subtraction from wrapping.
  if (!Base64Decode(store_.GetString(name), blob) || blob.size() < kHeaderSize + kTagSize) {
    Debug::LogErrorFormat("the scrambled preference '{}' is malformed; reading it as missing", key);
    return false;
  }
  if (blob[0] != kVersion) {
    Debug::LogErrorFormat("the scrambled preference '{}' has unknown version {}; reading it as missing", key,
                          blob[0]);
    return false;
  }
  // Not authenticated yet. A wrong type merely picks the log message; a matching one is confirmed
  // later by the tag.
  auto storedType = static_cast<PrefType>(blob[1]);
  if (storedType != type) {
    // The caller asked for another type (the engine store answers the same way); not damage.
    if (storedType != PrefType::Int && storedType != PrefType::Float && storedType != PrefType::String)
      Debug::LogErrorFormat("the scrambled preference '{}' has an unknown type; reading it as missing", key);
    else
      Debug::LogWarningFormat("the preference '{}' holds a value of type {}, not {}", key, TypeName(storedType), TypeName(type));
    return false;
  }
  const uint8_t* nonce = blob.data() + 2;
  const size_t ctLen = blob.size() - kHeaderSize - kTagSize;
  const uint8_t* ct = blob.data() + kHeaderSize;
  // Copied because the SET_TAG call takes a non-const pointer.
  std::vector<uint8_t> tag(ct + ctLen, ct + ctLen + kTagSize);
  std::string aad = AssociatedData(key, type);
  plain.assign(ctLen, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, valueKey_, nonce) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1;
  if (ok && ctLen > 0)
    ok = EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, ct,
                           static_cast<int>(ctLen)) == 1;
  // Final compares against this tag, so it must be set beforehand.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
  // The tag check happens in Final: nothing decrypted is used unless it passes.
  unsigned char tail[16];
  ok = ok && EVP_DecryptFinal_ex(ctx.get(), tail, &len) == 1;
  if (!ok) {
    // Decryption has already put unverified bytes in the caller's string.
    OPENSSL_cleanse(plain.data(), plain.size());
    plain.clear();
    Debug::LogErrorFormat("the scrambled preference '{}' failed its integrity check; reading it as missing", key);
    return false;
  }
  if ((type == PrefType::Int || type == PrefType::Float) && plain.size() != 4) {
    Debug::LogErrorFormat("the scrambled preference '{}' does not hold a {}; reading it as missing", key,
                          TypeName(type));
    return false;
  }
  return true;
}

// Looks up the name without decrypting, so it can be true for a value the getters report as
// missing.
bool SecurePrefs::HasKey(std::string_view key) const { return store_.HasKey(TransformKey(key)); }

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string plain;
  if (!Open(key, PrefType::String, plain)) return std::string(defaultValue);
  return plain;
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) const {
  std::string plain;
  if (!Open(key, PrefType::Int, plain)) return defaultValue;
  // The cast restores the sign: 0xFFFFFFFF comes back as -1.
  return static_cast<int32_t>(BytesInt(plain));
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) const {
  std::string plain;
  if (!Open(key, PrefType::Float, plain)) return defaultValue;
  return std::bit_cast<float>(BytesInt(plain));
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
  // Both arguments are computed before the store changes, so if Seal throws, the old value stays.
  store_.SetString(TransformKey(key), Seal(key, PrefType::String, value));
}

void SecurePrefs::SetInt(std::string_view key, int value) {
  store_.SetString(TransformKey(key), Seal(key, PrefType::Int, IntBytes(static_cast<uint32_t>(value))));
}

void SecurePrefs::SetFloat(std::string_view key, float value) {
  // Stores the bit pattern, not a rounded number: 1.0f is 0x3F800000, kept as 00 00 80 3F.
  store_.SetString(TransformKey(key), Seal(key, PrefType::Float, IntBytes(std::bit_cast<uint32_t>(value))));
}

void SecurePrefs::DeleteKey(std::string_view key) { store_.DeleteKey(TransformKey(key)); }

// Writes the whole shared store, including its unscrambled entries.
bool SecurePrefs::Save() { return store_.Save(); }

}  // namespace engine
