#pragma once
// A progress indicator shown while a web access runs (a waiting overlay, a bar).
namespace Vantic {

class IAccessLoader {
 public:
  virtual ~IAccessLoader() = default;
  /// An access started.
  virtual void Show() = 0;
  /// Share of the answer received, 0 to 1.
  virtual void UpdateProgress(float progress) = 0;
  /// The access ended.
  virtual void Hide() = 0;
};

}  // namespace Vantic
