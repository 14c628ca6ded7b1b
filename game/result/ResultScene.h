#pragma once
// The Result screen of the scene "Collect": built on the round's result object and handed each
// finished round's record (the round's result seam, IResultScreen).
//
//   ResultScene::Register();   // plugs the screen into every later build of "Collect"
//
// Objects by name: ResultView (with AgainButton, ReturnButton).
namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

class ResultScene {
 public:
  /// Plugs the Result screen into the scene "Collect" (the round shows it when it is over).
  static void Register();
  /// Builds the screen's objects on `root` and returns its component (an IResultScreen).
  static engine::Behaviour* Build(engine::GameObject& root);
};
