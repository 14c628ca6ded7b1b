#pragma once
// Marks a template for recycling: ObjectManager parks a destroyed copy of it instead of
// destroying it and hands it out again on the next Instantiate of the same template. Put it on
// the root of the tree the template's builder makes.
#include "engine/core/Component.h"

namespace Vantic {

class ObjectPool : public engine::Component {
 public:
  /// Instance identity of the template this copy was made from (0: not made by ObjectManager).
  int TemplateID() const { return templateId_; }
  void SetTemplateID(int id) { templateId_ = id; }
  /// True while the copy waits in the pool.
  bool IsParked() const { return parked_; }

  /// A copy that really goes takes its template's queue with it.
  void OnDestroy() override;

 private:
  friend class ObjectManager;
  int templateId_ = 0;
  bool parked_ = false;
};

}  // namespace Vantic
