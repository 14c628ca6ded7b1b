// The game's executable. Until the presentation layer exists it runs the engine's demo scene
// headless and reports what ran.
#include <CLI/CLI.hpp>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

class DemoSpinner final : public engine::Behaviour {
 public:
  void Update() override {
    auto e = transform()->localEulerAngles();
    e.z += 90.0f * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(e);
  }
};

void BuildDemo(engine::Scene) {
  auto* obj = engine::GameObject::Create("Spinner");
  obj->AddComponent<DemoSpinner>();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Dewlets: tilt the sieve, find the Dewlets."};
  float seconds = 1.0f;
  std::string scene = "Demo";
  cli.add_option("--seconds", seconds, "Seconds of game time to run")->check(CLI::PositiveNumber);
  cli.add_option("--scene", scene, "Scene to open");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version exit 0; every other parse problem is a usage error (status 2).
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  engine::SceneManager::Register("Demo", BuildDemo);
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "unknown scene '%s'\n", scene.c_str());
    return 2;
  }
  engine::App app;
  engine::SceneManager::LoadScene(scene);
  app.RunFor(seconds);
  engine::Debug::LogFormat("ran scene {} for {} s ({} frames)", scene, seconds, engine::Time::frameCount());
  return 0;
}
