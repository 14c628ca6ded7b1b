/*
 * Wraps OpenSSL for hashing, random bytes, comparison and sealing. Seal takes its nonce from
 * RandomBytes and lays out nonce, ciphertext and tag in one string; Open cuts the same layout
 * apart, so the two must change together. Digests and sealed data are raw bytes that may include
 * zeros, so their length must come from size().
 */
#include "server/Crypto.h"

#include <memory>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace server {

namespace {
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;
}  // namespace

std::string Sha256(std::string_view data) {
  std::string out(SHA256_DIGEST_LENGTH, '\0');
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
         reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

std::string ReplyKeyDigest(std::string_view scope, std::string_view key_hash) {
  std::string input = "reply:";
  // The parts are joined without a separator, which is unambiguous only while scope has a fixed
  // length. The prefix sets this digest apart from a plain hash of the same two parts.
  input.append(scope).append(key_hash);
  return Sha256(input).substr(0, 16);
}

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("random source failed");
  return out;
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so a byte such as 0xAF indexes 10 and 15 and not a negative position.
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Unequal lengths return at once, so only the contents are compared in constant time.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Seal(std::string_view key, std::string_view plain) {
  if (key.size() != 32) throw std::invalid_argument("seal key must be 32 bytes");
  // Each call needs a fresh nonce: repeating one under the same key would break GCM. A 100-byte
  // text gives 12 + 100 + 16 = 128 bytes.
  std::string out = RandomBytes(kNonce);
  out.resize(kNonce + plain.size() + kTag);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  auto* u = reinterpret_cast<unsigned char*>(out.data());
  int len = 0;
  // The tag exists only after the final step, so it is fetched last.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), u) != 1 ||
      EVP_EncryptUpdate(ctx.get(), u + kNonce, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), u + kNonce + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag), u + kNonce + plain.size()) != 1)
    throw std::runtime_error("sealing failed");
  return out;
}

std::optional<std::string> Open(std::string_view key, std::string_view sealed) {
  if (key.size() != 32 || sealed.size() < kNonce + kTag) return std::nullopt;
  // 128 sealed bytes leave n = 100; exactly 28 is a sealed empty text.
  size_t n = sealed.size() - kNonce - kTag;
  std::string plain(n, '\0');
  auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  std::string tag(sealed.substr(kNonce + n));
  // Decryption fills plain before anything is verified. The final call checks the tag, so the tag
  // must be set before it, and plain is returned only once it succeeds.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         in) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, in + kNonce,
                        static_cast<int>(n)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1)
    return std::nullopt;
  return plain;
}

}  // namespace server
