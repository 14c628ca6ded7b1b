#pragma once
// A running app with its own packaged resources folder, persistent data folder and bundle cache.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/App.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/Resources.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/resources/UResources.h"

namespace resources_test {

class ResourcesFixture : public ::testing::Test {
 protected:
  ResourcesFixture() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("dewlets-vres-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "resources");
    engine::Resources::SetRoot(root_ / "resources");
    Vantic::FileAccessor::SetStoragePath(root_ / "storage");
    engine::BundleCache::SetSharedFolder(root_ / "bundles");
    Vantic::UResources::Clear();
  }
  ~ResourcesFixture() override {
    Vantic::UResources::Clear();
    engine::Resources::SetRoot({});
    Vantic::FileAccessor::SetStoragePath({});
    engine::BundleCache::SetSharedFolder({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  /// Writes a file into the packaged resources folder.
  void Resource(const std::string& name, std::string_view bytes) { Write(root_ / "resources" / name, bytes); }
  static void Write(const std::filesystem::path& p, std::string_view bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.Step(1.0f / 60.0f);
  }

  std::filesystem::path root_;
  engine::App app_;
};

}  // namespace resources_test
