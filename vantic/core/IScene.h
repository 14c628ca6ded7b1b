#pragma once
// A screen as the scene history sees it.
#include <any>
#include <string>

namespace Vantic {

class IFade;

class IScene {
 public:
  virtual ~IScene() = default;
  /// Arguments handed over when the scene registered.
  virtual std::any& args() = 0;
  virtual void SetArgs(std::any value) = 0;
  /// True when a stack replacement unloads this scene.
  virtual bool IsReplace() const = 0;
  /// The scene's own fader, or null.
  virtual IFade* Fader() const = 0;
  /// Name of the scene this screen registered for.
  virtual std::string GetSceneName() const = 0;
};

}  // namespace Vantic
