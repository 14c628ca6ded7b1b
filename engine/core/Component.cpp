/*
 * Forwards transform and tag queries to the owning object, answering null or false while there is
 * none, and hands destruction to Lifecycle, which runs callbacks before removal.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::DestroyNow() { Lifecycle::DestroyComponent(this); }

}  // namespace engine
