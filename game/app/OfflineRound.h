#pragma once
// The sifting round without a server (the balancing simulator, the round benchmarks): every
// screen registered as in the game, and the two persistent managers the round consults every
// frame — the sound manager (on whatever output the platform has) and the server access manager
// (which then never has a call in flight). No scene controller: the round's scene is loaded
// directly and uncovers nothing.
//
//   engine::App app(options);
//   Dewlets::PrepareOfflineRound();
//   engine::SceneManager::LoadScene(CollectScene::SCENE_NAME);   // with the round's ids cached
namespace Dewlets {

/// Registers every scene for a run without a server and adds the round's persistent managers.
/// Call once per app, inside it.
void PrepareOfflineRound();

}  // namespace Dewlets
