/*
 * Produces hex digests and random tokens with OpenSSL, keeps a process-wide list of named types,
 * and resolves paths against the working folder. Digests and tokens leave through ToHex, whose
 * default is upper case. RegisterType fills the list that the look-ups scan in order of
 * registration. The look-ups return pointers into that list and take no lock, so types should be
 * registered before the first look-up.
 */
#include "vantic/core/SystemUtility.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"

namespace Vantic {

namespace {
// Gives an empty string when OpenSSL reports a failure; callers pass that on as their result.
std::string Digest(const EVP_MD* md, const unsigned char* data, size_t n) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data, n, out, &len, md, nullptr) != 1) return {};
  return SystemUtility::ToHex(out, len);
}
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The list is built on the first call, so static initialisers in other source files can register
// types whatever order they run in.
std::vector<SystemUtility::TypeInfo>& Types() {
  static std::vector<SystemUtility::TypeInfo> t;
  return t;
}
constexpr const char* kGameModule = "game";
constexpr const char* kLibraryModule = "vantic";
}  // namespace

std::string SystemUtility::ToHex(const unsigned char* data, size_t n, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    // The high four bits come first: byte 0x3A becomes 3A.
    s[2 * i] = digits[data[i] >> 4];
    s[2 * i + 1] = digits[data[i] & 15];
  }
  return s;
}

std::string SystemUtility::ComputeHashMD5(std::string_view s) {
  if (s.empty()) return "";
  return Digest(EVP_md5(), Bytes(s), s.size());
}

std::string SystemUtility::ComputeHashMD5(const std::vector<unsigned char>* bytes) {
  // A null pointer gives the word Empty, whereas an empty vector is digested like other input.
  if (!bytes) return "Empty";
  return Digest(EVP_md5(), bytes->data(), bytes->size());
}

std::optional<std::string> SystemUtility::ComputeFileHashMD5(const std::string& path, const std::atomic<bool>* cancel,
                                                             uint64_t* bytesRead) {
  // Set before the open, so a caller reads 0 rather than an old count when the file cannot be
  // opened.
  if (bytesRead) *bytesRead = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // From here ok carries failures to the end, so the descriptor is closed and bytesRead filled
  // after a cancel or a read error too.
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1;
  // Big pieces keep the system calls few; the digest, not the reads, sets the pace.
  std::vector<unsigned char> buffer(1u << 20);
  uint64_t total = 0;
  while (ok) {
    // Checked before each read, so a cancel takes effect after at most one buffer of 1 MiB.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      ok = false;
      break;
    }
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before it delivered data; the loop tries again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // Zero is the end of the file and leaves ok true; a negative count has just set it to false.
    if (n <= 0) break;
    total += static_cast<uint64_t>(n);
    ok = EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(n)) == 1;
  }
  ::close(fd);
  if (bytesRead) *bytesRead = total;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The test of ok must come first, since ctx may be null when it is false.
  if (!ok || EVP_DigestFinal_ex(ctx.get(), out, &len) != 1) return std::nullopt;
  return ToHex(out, len);
}

std::optional<std::string> SystemUtility::ComputeHashSHA512(std::string_view s) {
  if (s.empty()) return std::nullopt;
  return Digest(EVP_sha512(), Bytes(s), s.size());
}

std::optional<std::string> SystemUtility::ComputeHashSHA512(const std::vector<unsigned char>* bytes) {
  if (!bytes || bytes->empty()) return std::nullopt;
  return Digest(EVP_sha512(), bytes->data(), bytes->size());
}

std::optional<std::string> SystemUtility::CreateToken(int tokenLength) {
  if (tokenLength <= 0) return std::nullopt;
  std::vector<unsigned char> buf(static_cast<size_t>(tokenLength));
  // The default length of 32 bytes gives a token of 64 hex digits.
  if (RAND_bytes(buf.data(), tokenLength) != 1) {
    engine::Debug::LogError("the system's random source failed");
    return std::nullopt;
  }
  return ToHex(buf.data(), buf.size());
}

void SystemUtility::RegisterType(TypeInfo info) {
  for (auto& t : Types())
    if (t.module == info.module && t.fullName == info.fullName) {
      // Replaces the entry in place, so it keeps its position, and pointers handed out earlier now
      // show the new data.
      t = std::move(info);
      return;
    }
  // Growing the vector can move its entries, which invalidates pointers from earlier look-ups.
  Types().push_back(std::move(info));
}

const SystemUtility::TypeInfo* SystemUtility::GetType(const std::string& module, const std::string& name,
                                                      bool shortName) {
  for (auto& t : Types())
    if (t.module == module && (shortName ? t.shortName == name : t.fullName == name)) return &t;
  return nullptr;
}

const SystemUtility::TypeInfo* SystemUtility::GetType(const std::string& name, bool shortName) {
  // Full names go before simple ones: UserInfo is tried as game.UserInfo, then as a full name in
  // any module, then as a simple name in the game module. The shortName flag affects just the last
  // step, in the library.
  if (auto* t = GetType(kGameModule, std::string(kGameModule) + "." + name, false)) return t;
  for (auto& t : Types())
    if (t.fullName == name) return &t;
  if (auto* t = GetType(kGameModule, name, true)) return t;
  return GetType(kLibraryModule, name, shortName);
}

std::vector<const SystemUtility::TypeInfo*> SystemUtility::GetAssemblyTypes(const std::string& module) {
  std::vector<const TypeInfo*> out;
  for (auto& t : Types())
    if (t.module == module) out.push_back(&t);
  return out;
}

std::string SystemUtility::GetLocalPath(const std::string& assetPath) {
  std::string base = std::filesystem::current_path().generic_string();
  const std::string suffix = "/Assets";
  // With /work/app/Assets as working folder, Data/a.txt gives /work/app/Data/a.txt. An absolute
  // assetPath replaces the base altogether.
  if (base.size() >= suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
    base.erase(base.size() - suffix.size());
  return (std::filesystem::path(base) / assetPath).generic_string();
}

}  // namespace Vantic
