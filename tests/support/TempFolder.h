#pragma once
// A fresh scratch folder for one test, removed afterwards (shared by the tests that touch files).
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

class TempFolder {
 public:
  /// Makes <temp>/<prefix>-<pid>-<n>, empty.
  explicit TempFolder(const std::string& prefix = "dewlets-test") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
