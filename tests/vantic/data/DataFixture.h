#pragma once
// Scratch folders for the file tests, and a folder whose entries cannot be deleted.
#include "tests/support/TempFolder.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data_test {

using testsupport::TempFolder;

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Makes a folder refuse changes to its entries while alive: immutable when the process may set
/// that flag (root), else without write permission. `locked()` tells whether either worked.
class LockedFolder {
 public:
  explicit LockedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      int flags = 0;
      if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      }
      ::close(fd);
    }
    if (!immutable_) ::chmod(folder_.c_str(), 0500);
    // Proven, not assumed: root ignores permissions, so try to change the folder.
    std::filesystem::path probe = folder_ / ".probe";
    int p = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (p >= 0) {
      ::close(p);
      ::unlink(probe.c_str());
    } else {
      locked_ = true;
    }
  }
  ~LockedFolder() {
    if (immutable_) {
      int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    ::chmod(folder_.c_str(), 0700);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
  bool locked() const { return locked_; }

 private:
  std::filesystem::path folder_;
  bool immutable_ = false;
  bool locked_ = false;
};

}  // namespace data_test
