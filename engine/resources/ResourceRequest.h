#pragma once
// An asset load that finishes on a later frame (Resources::LoadAsync, AssetBundle::LoadAssetAsync).
// Poll isDone() each frame or co_await it in a routine; asset() is the result, nullptr when the
// asset was missing or of another kind.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

template <class T>
class ResourceRequest final : public AsyncOperation {
 public:
  explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
  /// The loaded asset once done (nullptr before, and when the load failed).
  const std::shared_ptr<T>& asset() const { return asset_; }
  /// The path or asset name that was asked for.
  const std::string& path() const { return path_; }
  /// Ends the request with its result (called by the loader).
  void Finish(std::shared_ptr<T> asset) {
    if (isDone()) return;
    asset_ = std::move(asset);
    Complete();
  }

 private:
  std::string path_;
  std::shared_ptr<T> asset_;
};

}  // namespace engine
