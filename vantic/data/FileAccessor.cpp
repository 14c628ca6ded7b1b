/*
 * Resolves the app's folders and does whole-file saves, loads, copies and clean-ups on top of the
 * engine's atomic file helper. The storage and cache paths sit in one shared static, filled on
 * first use and replaced by the setters, without a lock. Text passes through TextEncoding and then
 * takes the same route as raw bytes, so folder creation and the size limit live in SaveBytes and
 * LoadBytes. The delete-all operations empty whatever folder the path getters return at that
 * moment, including one chosen by a setter.
 */
#include "vantic/data/FileAccessor.h"

#include <iterator>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/Resources.h"
#include "vantic/data/TextEncoding.h"

namespace Vantic {

namespace fs = std::filesystem;

namespace {

// An unset value means the default has yet to be worked out; the next getter call does so.
struct Folders {
  std::optional<std::string> storage;
  std::optional<std::string> cache;
};

Folders& F() {
  static Folders f;
  return f;
}

// Folder names are joined with "/" + a name, so they carry no trailing separator.
std::string WithoutTrailingSeparator(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  // A lone / survives because the loop stops at one character, while /data/app// becomes
  // /data/app.
  return s;
}

}  // namespace

std::string FileAccessor::StoragePath() {
  auto& f = F();
  if (!f.storage) f.storage = WithoutTrailingSeparator(engine::Platform::UserDataPath());
  return *f.storage;
}

std::string FileAccessor::CachePath() {
  auto& f = F();
  // The bundle cache lives in "<cache folder>/bundles"; the folder above it is the app's cache.
  if (!f.cache) f.cache = WithoutTrailingSeparator(engine::BundleCache::DefaultFolder().parent_path().string());
  return *f.cache;
}

std::string FileAccessor::StreamingAssetsPath() {
  fs::path root = engine::Resources::root();
  if (root.empty()) return {};
  // The folder is a sibling of the resources root: /opt/app/Resources gives
  // /opt/app/StreamingAssets. Whether it exists is not checked.
  return (root.parent_path() / "StreamingAssets").string();
}

void FileAccessor::SetStoragePath(const fs::path& folder) {
  // An empty folder drops the stored path, so the next StoragePath call asks the platform again.
  if (folder.empty())
    F().storage.reset();
  else
    F().storage = WithoutTrailingSeparator(folder.string());
}

void FileAccessor::SetCachePath(const fs::path& folder) {
  if (folder.empty())
    F().cache.reset();
  else
    F().cache = WithoutTrailingSeparator(folder.string());
}

bool FileAccessor::SaveString(const fs::path& filename, std::string_view text) {
  return SaveBytes(filename, TextEncoding::ToUtf16LE(text, true));
}

bool FileAccessor::SaveBytes(const fs::path& filename, std::span<const uint8_t> bytes) {
  // The folder has to exist before the write, as the temporary file and the rename need it.
  if (!CreateParentDirectory(filename)) return false;
  return engine::AtomicFile::Write(filename, bytes, 0644);
}

bool FileAccessor::SaveMemoryStream(const fs::path& filename, std::istream& stream) {
  // A stream that was already read to its end may carry a fail bit, and seekg would then do
  // nothing, so the state is cleared first.
  stream.clear();
  stream.seekg(0, std::ios::beg);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    engine::Debug::LogErrorFormat("could not read the stream to save as {}", filename.string());
    return false;
  }
  return SaveBytes(filename, bytes);
}

std::optional<std::string> FileAccessor::LoadString(const fs::path& filename) {
  auto bytes = LoadBytes(filename);
  if (!bytes) return std::nullopt;
  return TextEncoding::FromUtf16(*bytes);
}

std::optional<std::vector<uint8_t>> FileAccessor::LoadBytes(const fs::path& filename) {
  std::error_code ec;
  // A folder, a missing file or a failed query ends here without a log entry; a link to a regular
  // file is accepted.
  if (!fs::is_regular_file(filename, ec)) return std::nullopt;
  return engine::AtomicFile::Read(filename, kMaxFileBytes);
}

bool FileAccessor::Delete(const fs::path& filename) {
  std::error_code ec;
  // Looks at the link itself, not its target, so a dangling link can be deleted and a link to a
  // folder is not taken for a folder.
  fs::file_status st = fs::symlink_status(filename, ec);
  if (!fs::exists(st) || fs::is_directory(st)) return false;
  // When something else removed the file in between, remove returns false without an error, so the
  // result is false and nothing is logged.
  if (!fs::remove(filename, ec) || ec) {
    if (ec) engine::Debug::LogWarningFormat("could not delete {}: {}", filename.string(), ec.message());
    return false;
  }
  return true;
}

void FileAccessor::DeleteContent(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  // Names are collected first and deleted afterwards, so the folder does not change while it is
  // being listed. The folder itself stays.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // A link to a folder is removed as a link: its target is not ours to empty.
    if (it->is_directory(typeEc) && !it->is_symlink(typeEc))
      folders.push_back(it->path());
    else
      files.push_back(it->path());
  }
  // A listing that breaks off is logged, and the entries found up to then are still deleted.
  if (ec) engine::Debug::LogFormat("could not list {}: {}", folder.string(), ec.message());
  for (const fs::path& f : files) {
    std::error_code rm;
    fs::remove(f, rm);
    if (rm) engine::Debug::LogFormat("could not delete {}: {}", f.string(), rm.message());
  }
  for (const fs::path& d : folders) {
    std::error_code rm;
    fs::remove_all(d, rm);
    if (rm) engine::Debug::LogFormat("could not delete {}: {}", d.string(), rm.message());
  }
}

void FileAccessor::DeleteCacheAll() {
  // The shared bundle cache is cleared separately because CachePath may have been pointed at a
  // folder that does not contain it.
  engine::BundleCache::Shared().Clear();
  DeleteContent(CachePath());
}

void FileAccessor::DeleteSaveAll() {
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  DeleteContent(StoragePath());
}

bool FileAccessor::CreateParentDirectory(const fs::path& path) {
  fs::path parent = path.parent_path();
  // A bare file name has no folder part and lands in the working folder, so there is nothing to
  // create.
  if (parent.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(parent, ec)) return true;
  fs::create_directories(parent, ec);
  // Another thread or process may have created the folder meanwhile; an error counts as failure
  // just when the folder is still absent.
  if (ec && !fs::is_directory(parent)) {
    engine::Debug::LogErrorFormat("could not create the folder {}: {}", parent.string(), ec.message());
    return false;
  }
  return true;
}

bool FileAccessor::CopyDirectory(const fs::path& copySource, const fs::path& copyTarget) {
  std::error_code ec;
  if (!fs::is_directory(copySource, ec)) {
    engine::Debug::LogWarningFormat("copy source {} is not a folder", copySource.string());
    return false;
  }
  bool ok = true;
  for (fs::recursive_directory_iterator it(copySource, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // Folders are skipped and come into being through the files inside them, so an empty source
    // folder is not recreated in the target.
    if (!it->is_regular_file(typeEc)) continue;
    // The relative path is computed, not cut out of the text: a folder named like the source
    // deeper down must keep its name.
    fs::path relative = it->path().lexically_relative(copySource);
    if (relative.string().find(".DS_Store") != std::string::npos) continue;
    // With source /a/src, the file /a/src/x/src/f.txt has the relative path x/src/f.txt and keeps
    // its inner src folder.
    fs::path target = copyTarget / relative;
    std::error_code copyEc;
    if (!CreateParentDirectory(target)) {
      ok = false;
      continue;
    }
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, copyEc);
    if (copyEc) {
      engine::Debug::LogWarningFormat("could not copy {} to {}: {}", it->path().string(), target.string(),
                                      copyEc.message());
      ok = false;
    }
  }
  // A listing error ends the loop early; files copied before it stay in the target, but the result
  // is false.
  if (ec) {
    engine::Debug::LogWarningFormat("could not list {}: {}", copySource.string(), ec.message());
    ok = false;
  }
  return ok;
}

}  // namespace Vantic
