#pragma once
// One favourite Dewlet of the Home aquarium. It bobs without pause, swims to the spot each trip
// names (turning to face the way it swims, maybe showing an emotion bubble on the way), rests
// there, and may show the talk sign after arriving; a touch while the sign shows makes it say one
// of its species' lines in a speech bubble.
//
//   creature->Initialize(charaId);            // picture, type, lines, emotions; starts bobbing
//   creature->SetMove(trip, freeSpot);        // freeSpot(previous target) runs first
//
// Every motion and delay is stepped here on real time (unaffected by the time scale) instead of
// through tweens, so a creature that swims and bobs for minutes allocates nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "protocol/m_talk.h"
#include "game/home/MoveData.h"
#include "game/home/Spot.h"

namespace engine {
class AudioClip;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Home {

class HomeDewlet final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  enum class Direction { LEFT = 0, RIGHT = 1 };
  enum class DewletState { MOVE = 0, WAIT = 1, END = 2, NONE = 3 };
  /// Frees the previous trip's target (empty for the first trip).
  using ReturnSpotAction = std::function<void(const std::optional<Spot>&)>;

  static constexpr float WORD_SECONDS = 6;            // a speech bubble's life, and the extra stay it asks
  static constexpr float EMOTION_SECONDS = 5;         // an emotion bubble's life
  static constexpr float MOVE_VALUE = 70;             // swimming speed, position units per second
  static constexpr float CHANGE_DIRECTION_TIME = 0.5f;  // a whole turn (two halves)
  static constexpr float JUMP_HEIGHT_MIN = 20;
  static constexpr float JUMP_HEIGHT_MAX = 50;
  static constexpr float ARRIVE_TOP_SECOND = 3;       // half a bob at the greatest height

  /// Prepares the creature for species `dewletId` (picture, type, lines, emotion pictures), hides
  /// its bubbles and sign, and starts bobbing.
  void Initialize(int dewletId);
  /// Starts a trip: frees the previous target through `returnSpotAction`, then swims to
  /// `data.targetSpot`.
  void SetMove(const MoveData& data, const ReturnSpotAction& returnSpotAction);

  /// True from the start of a trip until the end of the stay after it.
  bool IsMove() const { return isMove_; }
  void SetIsMove(bool value) { isMove_ = value; }
  int DewletId() const { return dewletId_; }
  void SetDewletId(int id) { dewletId_ = id; }

  /// A touch: plays "se_dewlettouch"; while the talk sign shows, says a line.
  void OnPointerClick(engine::PointerEventData& e) override;
  /// Advances bobbing, swimming, the turn and the pending delays by the frame's real time.
  void Update() override;

  DewletState state() const { return state_; }
  /// The way the body faces; changes when a turn has finished.
  Direction direction() const { return direction_; }
  /// True while a turn is under way.
  bool IsTurning() const { return turnPhase_ != 0; }
  bool isReception() const { return isReception_; }
  bool isWord() const { return isWord_; }
  int dewletType() const { return dewletType_; }
  const MoveData& moveData() const { return moveData_; }
  const std::vector<m_talk>& wordsTexts() const { return wordsTexts_; }
  const std::vector<engine::SpritePtr>& emotionSprites() const { return emotionSprites_; }
  float moveHeight() const { return moveHeight_; }
  float moveTime() const { return moveTime_; }

  // Scene data.
  engine::Ref<engine::RectTransform> parentRect;  // the root, moved between spots
  engine::Ref<engine::GameObject> dewletRect;     // the body, turned about the vertical axis
  engine::Ref<engine::Image> dewletSprite;        // the picture; its local y bobs
  engine::Ref<engine::Image> dewletSide;          // the picture seen from the side (mid-turn); may be empty
  engine::Ref<engine::Image> emotionSprite;
  engine::Ref<engine::Image> speechSprite;
  engine::Ref<engine::Image> receptSprite;        // the talk sign
  engine::Ref<engine::Text> wordText;

 private:
  // A value eased from `from` to `to` over `duration` seconds.
  struct Motion {
    engine::Vector3 from, to;
    float duration = 0, elapsed = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool active = false;
    void Start(engine::Vector3 a, engine::Vector3 b, float seconds, engine::Ease e);
    /// Moves on by dt; returns the value and sets `finished` when it reached its end this step.
    engine::Vector3 Step(float dt, bool& finished);
  };
  // A delay that runs out once.
  struct Delay {
    float remaining = 0;
    bool active = false;
    void Start(float seconds) { remaining = seconds; active = true; }
    void Stop() { active = false; }
    bool Elapse(float dt);
  };

  void Move();                    // the state step
  void StartSwim();
  void TurnTowards(engine::Vector3 d);
  void StartTurnHalf(int phase);
  void NextBob(bool up);
  void StartRest();
  void SayWord();
  void EndWord();
  void ShowEmotion();
  void SetBodyYaw(float degrees);
  static void Show(engine::Graphic* graphic, bool on);
  static void PlayCue(const std::shared_ptr<engine::AudioClip>& clip, const char* name);

  int dewletId_ = 0;
  int dewletType_ = 0;
  bool isMove_ = false;
  bool isReception_ = false;
  bool isWord_ = false;
  DewletState state_ = DewletState::NONE;
  Direction direction_ = Direction::LEFT;
  MoveData moveData_;
  std::vector<m_talk> wordsTexts_;
  std::vector<engine::SpritePtr> emotionSprites_;
  std::shared_ptr<engine::AudioClip> touchClip_, talkClip_;

  float moveHeight_ = 0, moveTime_ = 0;
  bool bobUp_ = true;
  Motion bob_, swim_, turn_;
  int turnPhase_ = 0;  // 0 none, 1 to edge-on, 2 on to the new side
  Direction turnTo_ = Direction::LEFT;
  Delay emotionWait_, emotionShow_, stay_, stayExtra_, word_;
};

}  // namespace Home
