/*
 * Drops the template's queue of parked copies when one is destroyed.
 */
#include "vantic/resources/ObjectPool.h"

#include "vantic/resources/ObjectManager.h"

namespace Vantic {

void ObjectPool::OnDestroy() { ObjectManager::ClearPool(templateId_); }

}  // namespace Vantic
