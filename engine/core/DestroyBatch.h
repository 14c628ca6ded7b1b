#pragma once
// Groups many destroys (the end-of-frame queue, scene unloads) so that removing N objects from one
// sibling list costs one pass over the list instead of N erases.
#include <vector>

namespace engine {

class GameObject;

class DestroyBatch {
 public:
  /// Opens a batch (batches nest; the outermost one does the work).
  DestroyBatch();
  /// Removes and deletes every object collected since the outermost batch opened.
  ~DestroyBatch();
  DestroyBatch(const DestroyBatch&) = delete;
  DestroyBatch& operator=(const DestroyBatch&) = delete;

  /// Collects an object whose callbacks already ran; false when no batch is open.
  static bool Add(GameObject* g);
};

}  // namespace engine
