/*
 * Keeps one process-wide identity that Use overwrites in place, so references from Current show
 * the new values.
 */
#include "engine/core/AppIdentity.h"

namespace engine {

namespace {
AppIdentity& Slot() {
  static AppIdentity identity;
  return identity;
}
}  // namespace

const AppIdentity& AppIdentity::Current() { return Slot(); }

void AppIdentity::Use(AppIdentity identity) { Slot() = std::move(identity); }

}  // namespace engine
