/*
 * Opens a packed file of named assets and serves them by name and type. Both file loaders end in
 * LoadFromMemory, where Parse checks the whole image before a bundle object exists, so lookups can
 * use the stored offsets without checking them again. LoadAsset resolves a name, hands its bytes
 * to the loader of the kind and remembers the result weakly. After Unload the bundle object
 * remains but no longer yields assets.
 */
#include "engine/resources/AssetBundle.h"

#include <cstring>
#include <fstream>

#include <openssl/evp.h>

#include "engine/core/Debug.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/SafePath.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'D', 'W', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr uint32_t kFormatVersion = 1;

// Assembles a little-endian number byte by byte, independent of the machine's own order: 34 12
// (hex) reads as 0x1234. n may be at most 8.
uint64_t ReadLE(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

// Offsets and sizes count from the start of the data block, not of the file. The map finds names;
// order keeps the sequence of the table.
struct Parsed {
  Hash128 hash;
  std::vector<std::string> order;
  std::map<std::string, std::pair<uint64_t, uint64_t>, std::less<>> entries;
};

// Checks everything about a bundle image; fills `out` when it is valid, else returns why not.
std::string Parse(std::span<const uint8_t> b, Parsed* out) {
  if (b.size() < AssetBundle::kHeaderSize || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0)
    return "not an asset bundle";
  // Header fields by offset: magic at 0, version at 8, asset count at 12, table length at 16, data
  // length at 24, SHA-256 digest at 32. The table follows the header, then the data.
  uint32_t version = static_cast<uint32_t>(ReadLE(b.data() + 8, 4));
  uint32_t count = static_cast<uint32_t>(ReadLE(b.data() + 12, 4));
  uint64_t tableLen = ReadLE(b.data() + 16, 8);
  uint64_t dataLen = ReadLE(b.data() + 24, 8);
  if (version != kFormatVersion) return "unknown bundle format version " + std::to_string(version);
  const uint64_t rest = b.size() - AssetBundle::kHeaderSize;
  // tableLen is tested first so the subtraction cannot wrap. With 100 bytes after the header and a
  // table of 30, the data length must be exactly 70.
  if (tableLen > rest || dataLen != rest - tableLen) return "the bundle is truncated or overlong";
  unsigned char digest[32];
  unsigned int digestLen = 0;
  if (EVP_Digest(b.data() + AssetBundle::kHeaderSize, static_cast<size_t>(rest), digest, &digestLen, EVP_sha256(),
                 nullptr) != 1)
    return "the checksum could not be computed";
  if (std::memcmp(digest, b.data() + 32, 32) != 0) return "the bundle's checksum does not match its contents";
  // Each entry takes at least 19 bytes (a one-byte name), which bounds the count.
  if (count > tableLen / 19 + 1) return "the asset count does not fit the table";
  const uint8_t* t = b.data() + AssetBundle::kHeaderSize;
  uint64_t at = 0;
  Parsed p;
  // The content hash is the first half of the 32-byte digest; PeekContentHash takes the same
  // bytes.
  std::memcpy(p.hash.bytes.data(), b.data() + 32, 16);
  for (uint32_t i = 0; i < count; ++i) {
    // at never passes tableLen, so the remaining length cannot wrap below zero.
    if (tableLen - at < 2) return "the table is cut short";
    uint64_t nameLen = ReadLE(t + at, 2);
    at += 2;
    if (tableLen - at < nameLen + 16) return "the table is cut short";
    std::string name(reinterpret_cast<const char*>(t + at), static_cast<size_t>(nameLen));
    at += nameLen;
    uint64_t offset = ReadLE(t + at, 8), size = ReadLE(t + at + 8, 8);
    at += 16;
    if (std::string why = SafePath::Problem(name); !why.empty()) return "asset " + std::to_string(i) + ": " + why;
    // Written as a subtraction because offset + size could overflow. With 100 data bytes, offset
    // 90 and size 10 pass, while size 11 fails.
    if (offset > dataLen || size > dataLen - offset) return "asset '" + name + "' lies outside the data";
    if (!p.entries.emplace(name, std::make_pair(offset, size)).second) return "asset '" + name + "' appears twice";
    p.order.push_back(std::move(name));
  }
  if (at != tableLen) return "the table has bytes after its last asset";
  // Written only on success, so a failed parse leaves the caller's object untouched. Validate
  // passes null.
  if (out) *out = std::move(p);
  return {};
}

// Only a dot after the last slash counts: "ui/x.png" gives "png", "v1.2/x" gives nothing.
std::string_view ExtensionOf(std::string_view name) {
  size_t slash = name.rfind('/');
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return name.substr(dot + 1);
}

}  // namespace

// The first call wins and later ones are ignored. Result and error are stored before Complete() so
// they are in place when it runs.
void AssetBundleRequest::Finish(std::shared_ptr<AssetBundle> bundle, std::string error) {
  if (isDone()) return;
  bundle_ = std::move(bundle);
  error_ = std::move(error);
  Complete();
}

std::string AssetBundle::Validate(std::span<const uint8_t> bytes) { return Parse(bytes, nullptr); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string name) {
  Parsed p;
  if (std::string why = Parse(bytes, &p); !why.empty()) {
    Debug::LogWarningFormat("asset bundle '{}' rejected: {}", name, why);
    return nullptr;
  }
  std::shared_ptr<AssetBundle> b(new AssetBundle());
  b->name_ = std::move(name);
  b->hash_ = p.hash;
  // Must be read before bytes is moved away on the next line.
  b->dataStart_ = kHeaderSize + static_cast<size_t>(ReadLE(bytes.data() + 16, 8));
  b->bytes_ = std::move(bytes);
  b->order_ = std::move(p.order);
  for (auto& [n, e] : p.entries) b->entries_.emplace(n, Entry{e.first, e.second});
  return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.stem().string();
  auto bytes = AtomicFile::Read(file, kMaxFileBytes);
  if (!bytes) {
    Debug::LogWarningFormat("asset bundle '{}' could not be read from {}", name, file.string());
    return nullptr;
  }
  return LoadFromMemory(std::move(*bytes), std::move(name));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file, std::string name) {
  auto request = std::make_shared<AssetBundleRequest>();
  // The lambdas hold the request, path and name by value, since they outlive this call. The second
  // one ends the request with an error, so a waiting caller still gets an answer.
  AssetLoadSystem::Queue({[request, file, name] {
                            auto b = LoadFromFile(file, name);
                            request->Finish(b, b ? std::string() : "the bundle could not be loaded from " + file.string());
                            return true;
                          },
                          [request] { request->Finish(nullptr, "the app shut down"); }});
  return request;
}

// Reads just the header and checks only the magic, so a hash here does not mean that the file
// would load. For a bundle that does load, it equals the stored hash.
std::optional<Hash128> AssetBundle::PeekContentHash(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  uint8_t head[kHeaderSize];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return std::nullopt;
  Hash128 h;
  std::memcpy(h.bytes.data(), head + 32, 16);
  return h;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return loaded_ ? order_ : std::vector<std::string>{}; }

bool AssetBundle::Contains(std::string_view assetName) const {
  return loaded_ && entries_.find(assetName) != entries_.end();
}

// The span points into the bundle's own buffer and dangles after Unload. An empty asset gives an
// empty span, a missing one nullopt.
std::optional<std::span<const uint8_t>> AssetBundle::GetAssetBytes(std::string_view assetName) const {
  if (!loaded_) return std::nullopt;
  auto it = entries_.find(assetName);
  if (it == entries_.end()) return std::nullopt;
  return std::span<const uint8_t>(bytes_.data() + dataStart_ + it->second.offset, static_cast<size_t>(it->second.size));
}

// The exact name wins; then the kind's extensions are tried in order, so "a" can find "a.txt".
std::optional<std::string> AssetBundle::ResolveName(const AssetKind& kind, std::string_view assetName) const {
  if (entries_.count(assetName)) return std::string(assetName);
  for (const std::string& ext : kind.extensions) {
    std::string candidate = std::string(assetName) + "." + ext;
    if (entries_.count(candidate)) return candidate;
  }
  return std::nullopt;
}

AnyAsset AssetBundle::LoadAsset(std::type_index type, std::string_view assetName) {
  const AssetKind* kind = AssetKinds::Find(type);
  if (!kind) {
    Debug::LogWarningFormat("bundle '{}': no loader for the kind {}", name_, AssetKinds::NameOf(type));
    return nullptr;
  }
  if (!loaded_) {
    Debug::LogWarningFormat("bundle '{}' is unloaded; asset '{}' is not available", name_, assetName);
    return nullptr;
  }
  auto found = ResolveName(*kind, assetName);
  if (!found) {
    // This search only improves the warning: it tells an asset of another kind from one that does
    // not exist.
    for (const AssetKind* other : AssetKinds::All())
      if (other != kind)
        if (auto elsewhere = ResolveName(*other, assetName)) {
          Debug::LogWarningFormat("bundle '{}': asset '{}' is of kind {}, not {}", name_, *elsewhere, other->name, kind->name);
          return nullptr;
        }
    Debug::LogWarningFormat("bundle '{}' has no asset '{}'", name_, assetName);
    return nullptr;
  }
  // An exact name with an extension must be one of the kind's (a .png is no TextAsset).
  std::string_view ext = ExtensionOf(*found);
  // A name completed by ResolveName already has an extension of this kind, so only exact matches
  // are tested. A stored name without an extension is accepted for whichever kind is asked for.
  if (!ext.empty() && *found == assetName) {
    bool ofKind = false;
    for (const std::string& e : kind->extensions) ofKind = ofKind || e == ext;
    if (!ofKind) {
      const AssetKind* other = AssetKinds::FindByExtension(ext);
      Debug::LogWarningFormat("bundle '{}': asset '{}' is of kind {}, not {}", name_, *found,
                              other ? other->name : "unknown", kind->name);
      return nullptr;
    }
  }
  // Keyed by the stored name: "a" and "a.txt" are one asset.
  auto key = std::make_pair(type, *found);
  // The cache does not keep assets alive. While someone holds the asset, callers share it; once it
  // has expired, the entry is dropped and the asset decoded again.
  if (auto it = shared_.find(key); it != shared_.end()) {
    if (AnyAsset alive = it->second.lock()) return alive;
    shared_.erase(it);
  }
  // Cannot be nullopt here: the bundle is loaded and the name was found in entries_.
  auto bytes = GetAssetBytes(*found);
  AnyAsset asset = kind->load(*bytes, name_ + ":" + *found);
  if (!asset) {
    Debug::LogWarningFormat("bundle '{}': asset '{}' could not be loaded as {}", name_, *found, kind->name);
    return nullptr;
  }
  shared_[key] = asset;
  return asset;
}

void AssetBundle::Unload() {
  loaded_ = false;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<uint8_t>().swap(bytes_);
  entries_.clear();
  order_.clear();
  shared_.clear();
}

}  // namespace engine
