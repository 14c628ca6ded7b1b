#pragma once
// Opening a round without going through the Search screen (the game's --scene Collect, scripted
// runs): log in, open a round at a stage and spot, then move to the scene "Collect" as the Search
// screen does.
//
//   Dewlets::RunGame with the first scene "Title" (or any), then, inside the running app:
//   Dewlets::Collect::OpenDirect();          // stage 1, spot 1
namespace Dewlets::Collect {

/// Starts the walk on a persistent helper object and returns at once: waits for the system
/// scene's scene controller, logs in (ApiAccess::Title), opens the round (ApiAccess::Collect)
/// and moves to "Collect" leaving the uncover to the round. Failures are the server access's
/// dialogs, as everywhere. Needs a running app with the server access wired.
void OpenDirect(int stageId = 1, int spotId = 1);

}  // namespace Dewlets::Collect
