#pragma once
// The few cryptographic operations the server needs, on OpenSSL: digests of secrets (the server
// keeps only those), random tokens, constant-time comparison, and sealing stored replies.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// SHA-256 of `data`, 32 raw bytes.
std::string Sha256(std::string_view data);

/// The 16-byte key a stored reply is found by: a digest of its owner's identifier digest and its
/// request key digest (32 bytes each). Short, so the index over it packs densely.
std::string ReplyKeyDigest(std::string_view scope, std::string_view key_hash);

/// `count` bytes from the operating system's CSPRNG; throws std::runtime_error if it fails.
std::string RandomBytes(size_t count);

/// Lower-case hexadecimal text of raw bytes.
std::string ToHex(std::string_view bytes);

/// True when both byte strings are equal; the time taken does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

/// Encrypts and authenticates `plain` with AES-256-GCM under a 32-byte key: nonce | text | tag.
std::string Seal(std::string_view key, std::string_view plain);

/// Opens what Seal made; nullopt when the key is wrong or the bytes were altered.
std::optional<std::string> Open(std::string_view key, std::string_view sealed);

}  // namespace server
