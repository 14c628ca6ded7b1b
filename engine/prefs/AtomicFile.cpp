/*
 * Writes, creates, reads and sets aside whole files through POSIX calls, keeping no state between
 * calls apart from what is on disk. Write and CreateExclusive share their first half: make the
 * folder, clear stale temporaries, then fill and flush a temporary. They differ in how that
 * temporary gets its final name: rename() replaces the target, link() refuses to. Errors are
 * returned as values, with errno turned into text for the log.
 */
#include "engine/prefs/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads the current errno, so it has to run before another call can overwrite it.
std::string Errno() { return std::strerror(errno); }

// A bare name such as "save.dat" has an empty parent path, which open() and the directory iterator
// would reject; "." stands for it.
fs::path FolderOf(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string TempSuffix() { return ".tmp." + std::to_string(::getpid()); }

// write() may accept less than it was given: of 10000 bytes it may take 4096, and the next round
// then offers the remaining 5904 from that offset. A signal before any byte was taken is retried.
bool WriteAll(int fd, std::span<const uint8_t> data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An error alone is not fatal: if the folder is there after all, the write can go on.
  if (ec && !fs::is_directory(folder)) {
    Debug::LogErrorFormat("could not create the folder {}: {}", folder.string(), ec.message());
    return false;
  }
  return true;
}

// Writes data into a fresh temporary file next to `path` and flushes it; returns the temporary
// path, or an empty path (logged) on failure.
// Always a new file (O_EXCL): whatever sits at the temporary name, even a symbolic link, is
// removed rather than written through.
fs::path WriteTemporary(const fs::path& path, std::span<const uint8_t> data, mode_t mode) {
  fs::path tmp = path;
  // The suffix is added to the full path, which keeps the temporary in the target's folder;
  // rename() and link() work only within one file system.
  tmp += TempSuffix();
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST) {
    // A temporary of an earlier process with our (reused) id.
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), flags, mode);
  }
  if (fd < 0) {
    Debug::LogErrorFormat("could not write {}: {}", tmp.string(), Errno());
    return {};
  }
  // The umask may have narrowed the mode; set it exactly.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  // The reason is saved now because close() and unlink() below can change errno.
  std::string why = ok ? std::string() : Errno();
  // close() can report a delayed write error, so it counts as a failure too, but an earlier reason
  // is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    Debug::LogErrorFormat("could not write {}: {}", tmp.string(), why);
    ::unlink(tmp.c_str());
    return {};
  }
  return tmp;
}

}  // namespace

// Opening a folder read-only is enough to fsync it; what gets flushed is its list of names, not
// the content of its files.
bool AtomicFile::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool AtomicFile::Write(const fs::path& path, std::span<const uint8_t> data, mode_t mode) {
  if (!EnsureFolder(FolderOf(path))) return false;
  // Has to come before WriteTemporary: the cleanup counts our own process id as stale and would
  // delete the temporary just written.
  RemoveStaleTemporaries(path);
  fs::path tmp = WriteTemporary(path, data, mode);
  if (tmp.empty()) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Debug::LogErrorFormat("could not replace {}: {}", path.string(), Errno());
    ::unlink(tmp.c_str());
    return false;
  }
  // The new content is already in place here, so a failed folder flush is a warning and the write
  // still counts as done.
  if (!SyncFolder(FolderOf(path)))
    Debug::LogWarningFormat("could not flush the folder of {}: {}", path.string(), Errno());
  return true;
}

bool AtomicFile::Write(const fs::path& path, std::string_view data, mode_t mode) {
  return Write(path, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), mode);
}

AtomicFile::CreateResult AtomicFile::CreateExclusive(const fs::path& path, std::span<const uint8_t> data,
                                                      mode_t mode) {
  if (!EnsureFolder(FolderOf(path))) return CreateResult::Failed;
  // An early exit that saves writing a temporary; the link() below makes the binding decision.
  // symlink_status does not follow links, so a dangling symbolic link also counts as existing.
  if (fs::exists(fs::symlink_status(path))) return CreateResult::AlreadyExists;
  RemoveStaleTemporaries(path);
  fs::path tmp = WriteTemporary(path, data, mode);
  if (tmp.empty()) return CreateResult::Failed;
  // link() publishes the complete file under its name and, unlike rename(), refuses to replace
  // a file that another process created meanwhile.
  CreateResult result = CreateResult::Created;
  if (::link(tmp.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) {
      result = CreateResult::AlreadyExists;
    } else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
      // File systems without hard links: a rename is still atomic, only the race is lost.
      if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogErrorFormat("could not create {}: {}", path.string(), Errno());
        result = CreateResult::Failed;
      }
    } else {
      Debug::LogErrorFormat("could not create {}: {}", path.string(), Errno());
      result = CreateResult::Failed;
    }
  }
  ::unlink(tmp.c_str());
  // After link() the file had two names and the unlink above dropped the temporary one; after the
  // rename fallback that unlink finds nothing. The flush makes the new name durable.
  if (result == CreateResult::Created) SyncFolder(FolderOf(path));
  return result;
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const fs::path& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary answer for callers, so it is not logged.
    if (errno != ENOENT) Debug::LogErrorFormat("could not read {}: {}", path.string(), Errno());
    return std::nullopt;
  }
  struct stat st {};
  // fstat() looks at the descriptor already open, so the checks apply to the same file that is
  // read, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Debug::LogErrorFormat("could not read {}: not a regular file", path.string());
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    Debug::LogErrorFormat("could not read {}: {} bytes is more than the {} allowed", path.string(),
                          static_cast<uint64_t>(st.st_size), maxBytes);
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Debug::LogErrorFormat("could not read {}: {}", path.string(), Errno());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The size was checked once above, but the file can grow while it is read. With a limit of
    // 4096, a file of 4000 bytes passes the first check and is refused here once the total would
    // reach 4200.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      Debug::LogErrorFormat("could not read {}: it grew past the {} bytes allowed", path.string(), maxBytes);
      ::close(fd);
      return std::nullopt;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

fs::path AtomicFile::KeepAside(const fs::path& path) {
  // Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999", and takes the first free name.
  for (int i = 0; i < 1000; ++i) {
    fs::path aside = path;
    aside += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
    if (fs::exists(fs::symlink_status(aside))) continue;
    // link + unlink never replaces an earlier kept copy, even in a race.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolder(FolderOf(path));
      return aside;
    }
    // Another process took this name after the check above; try the next number.
    if (errno == EEXIST) continue;
    // Reached when link() fails for another reason, such as a file system without hard links.
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    Debug::LogErrorFormat("could not set {} aside: {}", path.string(), Errno());
    return {};
  }
  Debug::LogErrorFormat("could not set {} aside: too many earlier copies", path.string());
  return {};
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& path) {
  std::error_code ec;
  // For "prefs.secret" the prefix is "prefs.secret.tmp.", so "prefs.secret.tmp.4321" yields
  // process id 4321.
  const std::string prefix = path.filename().string() + ".tmp.";
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string pidText = name.substr(prefix.size());
    // At most nine digits: 999999999 still fits a 32-bit pid_t, and std::stol cannot throw on it.
    // Names with anything but digits after the prefix are left alone.
    if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // Our own id: a leftover of an earlier process that had it (we are not writing right now).
    bool dead = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    // Signal 0 only probes. ESRCH means no such process; with EPERM the process exists under
    // another user, so its temporary stays.
    if (dead) ::unlink(it->path().c_str());
  }
}

}  // namespace engine
