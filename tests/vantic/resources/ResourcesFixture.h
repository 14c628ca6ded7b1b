/*
 * Points the process-wide folder settings at one temporary tree for the length of a test and sets
 * them back to empty afterwards.
 */
#pragma once
// A running app with its own packaged resources folder, persistent data folder and bundle cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/Resources.h"
#include "tests/vantic/data/DataFixture.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/resources/UResources.h"

namespace resources_test {

class ResourcesFixture : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the app already exists when the folders are set.
  ResourcesFixture() {
    std::filesystem::create_directories(root_ / "resources");
    engine::Resources::SetRoot(root_ / "resources");
    Vantic::FileAccessor::SetStoragePath(root_ / "storage");
    engine::BundleCache::SetSharedFolder(root_ / "bundles");
    Vantic::UResources::Clear();
  }
  // The cache is cleared here while the app and the folder still exist; both are destroyed only
  // after this body.
  ~ResourcesFixture() override {
    Vantic::UResources::Clear();
    engine::Resources::SetRoot({});
    Vantic::FileAccessor::SetStoragePath({});
    engine::BundleCache::SetSharedFolder({});
  }
  /// Writes a file into the packaged resources folder.
  void Resource(const std::string& name, std::string_view bytes) { Write(root_ / "resources" / name, bytes); }
  static void Write(const std::filesystem::path& p, std::string_view bytes) { data_test::WriteFile(p, bytes); }

  data_test::TempFolder tmp_;
  // Refers into `tmp_`, which must therefore be declared first. The app, declared last, goes
  // before the folder does.
  const std::filesystem::path& root_ = tmp_.path();
  engine::App app_;
};

}  // namespace resources_test
