#pragma once
// An optional loader that must have started before a scene registers with the history.
namespace Vantic {

class ISystemSceneLoader {
 public:
  virtual ~ISystemSceneLoader() = default;
  /// True once the loader has started.
  virtual bool IsStart() const = 0;
  virtual void SetIsStart(bool value) = 0;
  /// Starts loading.
  virtual void FirstLoad() = 0;
};

}  // namespace Vantic
