/*
 * Keeps preferences in a sorted in-memory map and moves them to and from one checksummed binary
 * file. Reload fills the map through AtomicFile::Read and Parse; the setters and deletes change
 * memory only, and Save writes the whole map back through Serialize and AtomicFile::Write. Parse
 * and Serialize must agree byte for byte on the layout. A file that fails any check is rejected as
 * a whole, moved aside, and the store starts empty.
 */
#include "engine/prefs/PreferenceStore.h"

#include <bit>
#include <cstring>

#include <openssl/sha.h>

#include "engine/core/Debug.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'D', 'W', 'P', 'R', 'E', 'F', 'S', '\n'};
constexpr uint32_t kFormatVersion = 1;
// Magic at 0, version at 8, entry count at 12, body length at 16, SHA-256 of the body at 24: 56
// bytes, and the body follows.
constexpr size_t kHeaderSize = 8 + 4 + 4 + 8 + SHA256_DIGEST_LENGTH;

// Lowest byte first on every machine: 0x01020304 is stored as 04 03 02 01. Reader::U32 reverses
// this.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The length goes in front of the bytes, so keys and strings may contain zero bytes.
void PutBytes(std::vector<uint8_t>& out, std::string_view s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked reader over the body; every read fails once the data runs out.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool U8(uint8_t& v) {
    // at_ never passes n_, so the subtraction cannot wrap. Comparing against what remains also
    // avoids an overflowing at_ + length in the reads below.
    if (n_ - at_ < 1) return false;
    v = p_[at_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (n_ - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool U64(uint64_t& v) {
    if (n_ - at_ < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p_[at_ + i]) << (8 * i);
    at_ += 8;
    return true;
  }
  bool Text(std::string& s) {
    uint32_t len = 0;
    // The length is checked against the remaining data before it is used, so a corrupt value
    // cannot cause a huge allocation. On failure the length may already be consumed, so a caller
    // should stop at the first false.
    if (!U32(len) || n_ - at_ < len) return false;
    s.assign(reinterpret_cast<const char*>(p_ + at_), len);
    at_ += len;
    return true;
  }
  bool Raw(uint8_t* out, size_t len) {
    if (n_ - at_ < len) return false;
    std::memcpy(out, p_ + at_, len);
    at_ += len;
    return true;
  }
  size_t position() const { return at_; }
  bool atEnd() const { return at_ == n_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

void PreferenceStore::Reload() {
  values_.clear();
  damaged_ = false;
  std::error_code ec;
  // A missing file means no preferences yet, and damaged_ stays false.
  if (!std::filesystem::exists(file_, ec)) return;
  auto bytes = AtomicFile::Read(file_, kMaxFileBytes);
  std::string why;
  std::optional<std::map<std::string, Value, std::less<>>> parsed;
  if (!bytes)
    why = "it could not be read";
  else
    parsed = Parse(*bytes, why);
  if (parsed) {
    // Parse builds its own map, so entries read before an error do not reach values_.
    values_ = std::move(*parsed);
    return;
  }
  damaged_ = true;
  // Moving the file away keeps the next Save from replacing it.
  std::filesystem::path aside = AtomicFile::KeepAside(file_);
  Debug::LogErrorFormat("the preference file {} is damaged ({}); starting with empty preferences{}", file_.string(),
                        why, aside.empty() ? std::string() : ", the old file is kept as " + aside.string());
}

std::optional<std::map<std::string, PreferenceStore::Value, std::less<>>> PreferenceStore::Parse(
    const std::vector<uint8_t>& bytes, std::string& why) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a preference file";
    return std::nullopt;
  }
  // The results of the head reads can be ignored: the size check guarantees these 48 bytes, and 4
  // + 4 + 8 + 32 uses them exactly.
  Reader head(bytes.data() + sizeof kMagic, kHeaderSize - sizeof kMagic);
  uint32_t version = 0, count = 0;
  uint64_t bodyLength = 0;
  uint8_t digest[SHA256_DIGEST_LENGTH];
  head.U32(version);
  head.U32(count);
  head.U64(bodyLength);
  head.Raw(digest, sizeof digest);
  // Checked before the length and digest, so a file in another format version is reported as such
  // and not as a checksum error.
  if (version != kFormatVersion) {
    why = "unknown format version " + std::to_string(version);
    return std::nullopt;
  }
  // Must precede the hash: it proves that bodyLength bytes really follow the header. A 67-byte
  // file has to state 11.
  if (bodyLength != bytes.size() - kHeaderSize) {
    why = "truncated or overlong";
    return std::nullopt;
  }
  const uint8_t* body = bytes.data() + kHeaderSize;
  uint8_t actual[SHA256_DIGEST_LENGTH];
  SHA256(body, static_cast<size_t>(bodyLength), actual);
  if (std::memcmp(actual, digest, sizeof digest) != 0) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  std::map<std::string, Value, std::less<>> out;
  Reader r(body, static_cast<size_t>(bodyLength));
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t type = 0;
    std::string key;
    if (!r.U8(type) || !r.Text(key)) {
      why = "entry " + std::to_string(i) + " is cut short";
      return std::nullopt;
    }
    Value v;
    bool ok = false;
    switch (static_cast<PrefType>(type)) {
      case PrefType::Int: {
        uint32_t u = 0;
        ok = r.U32(u);
        // The unsigned bits are taken back as a signed number: 0xFFFFFFFF becomes -1.
        v = static_cast<int32_t>(u);
        break;
      }
      case PrefType::Float: {
        uint32_t u = 0;
        ok = r.U32(u);
        // Copies the bit pattern without converting, so each float returns exactly as saved.
        v = std::bit_cast<float>(u);
        break;
      }
      case PrefType::String: {
        std::string s;
        ok = r.Text(s);
        v = std::move(s);
        break;
      }
      // The size of an unknown value is not known either, so the entry cannot be skipped.
      default:
        why = "entry " + std::to_string(i) + " has unknown type " + std::to_string(type);
        return std::nullopt;
    }
    if (!ok) {
      why = "entry " + std::to_string(i) + " is cut short";
      return std::nullopt;
    }
    // emplace leaves an existing key alone and reports false; Serialize writes each key once, so a
    // repeat means a bad file.
    if (!out.emplace(std::move(key), std::move(v)).second) {
      why = "entry " + std::to_string(i) + " repeats a key";
      return std::nullopt;
    }
  }
  if (!r.atEnd()) {
    why = "data after the last entry";
    return std::nullopt;
  }
  return out;
}

std::vector<uint8_t> PreferenceStore::Serialize() const {
  // The body comes first because the header needs its length and digest. An Int 7 under "hp" takes
  // 1 type byte, 4 + 2 for the key and 4 for the value, 11 in all, for a file of 67 bytes.
  std::vector<uint8_t> body;
  // The map iterates in key order, so equal contents give equal files.
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      body.push_back(static_cast<uint8_t>(PrefType::Int));
      PutBytes(body, key);
      PutU32(body, static_cast<uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      body.push_back(static_cast<uint8_t>(PrefType::Float));
      PutBytes(body, key);
      PutU32(body, std::bit_cast<uint32_t>(*f));
    } else {
      body.push_back(static_cast<uint8_t>(PrefType::String));
      PutBytes(body, key);
      PutBytes(body, std::get<std::string>(value));
    }
  }
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, kFormatVersion);
  PutU32(out, static_cast<uint32_t>(values_.size()));
  PutU64(out, body.size());
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(body.data(), body.size(), digest);
  out.insert(out.end(), digest, digest + sizeof digest);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool PreferenceStore::Save() {
  std::vector<uint8_t> image = Serialize();
  // Reload reads with the same limit, so a larger file would be rejected at the next start.
  // Refusing here leaves the previous file in place.
  if (image.size() > kMaxFileBytes) {
    Debug::LogErrorFormat("the preferences are too large to save ({} bytes)", image.size());
    return false;
  }
  return AtomicFile::Write(file_, image, 0600);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

PrefType PreferenceStore::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return PrefType::None;
  if (std::holds_alternative<int32_t>(it->second)) return PrefType::Int;
  if (std::holds_alternative<float>(it->second)) return PrefType::Float;
  return PrefType::String;
}

// A value of another type counts as absent and gives the default; the getters do not convert, so
// GetFloat on a key set by SetInt returns its default.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

// Replaces the old value whatever its type was, so a set can change what TypeOf reports. The same
// holds for the two setters below.
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(static_cast<int32_t>(value)));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

// Returns copies in sorted order, so a caller can delete keys while going through the list.
std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace engine
