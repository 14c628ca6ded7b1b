#pragma once
// One record of the scene history; `prev` walks back to earlier screens.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Vantic {

struct SceneChain {
  std::string sceneName;
  engine::LoadSceneMode mode = engine::LoadSceneMode::Single;
  std::vector<std::string> subSceneNames;
  std::shared_ptr<SceneChain> prev;
  bool isLoaded = false;

  static std::shared_ptr<SceneChain> Make(std::string name, engine::LoadSceneMode mode,
                                          std::shared_ptr<SceneChain> prev) {
    auto c = std::make_shared<SceneChain>();
    c->sceneName = std::move(name);
    c->mode = mode;
    c->prev = std::move(prev);
    return c;
  }
};

}  // namespace Vantic
