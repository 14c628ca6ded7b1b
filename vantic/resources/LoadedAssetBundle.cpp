/*
 * Counts the users of one bundle and unloads it when the last one leaves.
 */
#include "vantic/resources/LoadedAssetBundle.h"

#include "vantic/resources/UResources.h"

namespace Vantic {

LoadedAssetBundle::LoadedAssetBundle(std::string bundleName, std::shared_ptr<engine::AssetBundle> bundle,
                                     bool fromMemory, int refCount)
    : m_BundleName(std::move(bundleName)), m_AssetBundle(std::move(bundle)), m_FromMemory(fromMemory),
      m_RefCount(refCount) {}

void LoadedAssetBundle::Release() {
  if (--m_RefCount > 0) return;
  if (m_AssetBundle) m_AssetBundle->Unload();  // assets already taken stay valid
  // Forget looks the record up by name, so the name is cleared afterwards. The caller must hold
  // its own pointer, since the table's is dropped here.
  UResources::Forget(*this);
  m_BundleName.clear();
  m_AssetBundle.reset();
}

}  // namespace Vantic
