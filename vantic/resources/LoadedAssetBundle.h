#pragma once
// One loaded asset bundle under a reference count (UResources::LoadedAssetBundle). Each load
// of the bundle holds one reference; the last Release unloads it (assets already taken from it
// stay valid) and UResources forgets it.
#include <memory>
#include <string>

#include "engine/resources/AssetBundle.h"

namespace Vantic {

class LoadedAssetBundle {
 public:
  LoadedAssetBundle(std::string bundleName, std::shared_ptr<engine::AssetBundle> bundle, bool fromMemory,
                    int refCount = 1);

  const std::string& Name() const { return m_BundleName; }
  /// The engine bundle (nullptr once released).
  const std::shared_ptr<engine::AssetBundle>& Bundle() const { return m_AssetBundle; }
  /// True when the bundle was read from downloaded bytes in memory (the engine bundle holds
  /// those bytes), false when it came from the engine's bundle cache.
  bool IsFromMemory() const { return m_FromMemory; }
  int RefCount() const { return m_RefCount; }
  /// A bundle is present.
  bool IsValid() const { return m_AssetBundle != nullptr; }

  /// Adds a reference.
  void Retain() { ++m_RefCount; }
  /// Takes a reference away; at 0 the bundle is unloaded and forgotten, and this record cleared.
  void Release();

 private:
  std::string m_BundleName;
  std::shared_ptr<engine::AssetBundle> m_AssetBundle;
  bool m_FromMemory = false;
  int m_RefCount = 1;
};

}  // namespace Vantic
