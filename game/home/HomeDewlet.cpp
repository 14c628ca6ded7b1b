/*
 * Two things run side by side: a trip, which state_ takes from MOVE through WAIT and END to NONE,
 * and the bobbing, which goes on throughout. SetMove starts a trip; Update then steps the motions
 * and delays, and the end of the swim or of the stay sets the next state and calls Move to act on
 * it. Swimming, bobbing and turning each drive their own scene reference (root, picture, body).
 * Initialize comes before the first trip, since it loads the lines and emotions and starts the
 * bobbing.
 */
#include "game/home/HomeDewlet.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/SEPlayer.h"
#include "vantic/sound/SoundPlayerUtility.h"

namespace Home {

using engine::Vector3;

namespace {
constexpr float kHalfTurn = HomeDewlet::CHANGE_DIRECTION_TIME * 0.5f;
}

void HomeDewlet::Motion::Start(Vector3 a, Vector3 b, float seconds, engine::Ease e) {
  from = a;
  to = b;
  duration = seconds;
  elapsed = 0;
  ease = e;
  active = true;
}

Vector3 HomeDewlet::Motion::Step(float dt, bool& finished) {
  finished = false;
  if (!active) return to;
  elapsed += dt;
  // Tested before the division below, so a motion of zero length ends at once instead of dividing
  // by zero, and the last value is exactly `to`.
  if (elapsed >= duration) {
    active = false;
    finished = true;
    return to;
  }
  const float k = engine::EvaluateEase(ease, elapsed / duration);
  return from + (to - from) * k;
}

// Gives true once for each Start, on the step that uses up the time; a stopped delay gives false.
bool HomeDewlet::Delay::Elapse(float dt) {
  if (!active) return false;
  remaining -= dt;
  if (remaining > 0) return false;
  active = false;
  return true;
}

void HomeDewlet::Show(engine::Graphic* graphic, bool on) {
  // The graphic is switched, not its object: re-activating an object rebuilds lists every time.
  if (graphic) graphic->SetEnabled(on);
}

void HomeDewlet::PlayCue(const std::shared_ptr<engine::AudioClip>& clip, const char* name) {
  // When the preload gave no clip, the cue is played by name instead.
  if (clip)
    Vantic::Sound::SEPlayer::Play(clip);
  else
    Vantic::Sound::SEPlayer::Play(name);
}

void HomeDewlet::Initialize(int dewletId) {
  dewletId_ = dewletId;
  auto master = Cache::MasterData();
  if (dewletSprite) dewletSprite->SetSprite(Cache::GetDewletSprite(dewletId));
  if (dewletSide && dewletSprite) dewletSide->SetSprite(dewletSprite->sprite());
  dewletType_ = 0;
  if (master)
    if (auto it = master->masterCharas().find(dewletId); it != master->masterCharas().end())
      dewletType_ = it->second.chara_type;

  Show(emotionSprite.Get(), false);
  Show(speechSprite.Get(), false);
  Show(wordText.Get(), false);
  Show(receptSprite.Get(), false);
  // The two cues are looked up once; each later play only starts the clip.
  touchClip_ = Vantic::Sound::SoundPlayerUtility::Preload("SE", SoundData::SE_TOUCH);
  talkClip_ = Vantic::Sound::SoundPlayerUtility::Preload("SE", SoundData::SE_TALK);
  direction_ = Direction::LEFT;
  isMove_ = isReception_ = isWord_ = false;
  state_ = DewletState::NONE;
  moveData_ = MoveData{};
  emotionWait_.Stop();
  emotionShow_.Stop();
  stay_.Stop();
  stayExtra_.Stop();
  word_.Stop();
  turnPhase_ = 0;
  SetBodyYaw(0);

  wordsTexts_.clear();
  emotionSprites_.clear();
  if (master) {
    if (auto it = master->masterTalks().find(dewletId); it != master->masterTalks().end()) wordsTexts_ = it->second;
    // Lines are looked up by species, emotions by its type; pictures that come back empty are left
    // out, and an empty list means no emotion bubble.
    if (auto it = master->masterEmotion().find(dewletType_); it != master->masterEmotion().end()) {
      const m_emotion& e = it->second;
      for (int id : {e.emotion_id1, e.emotion_id2, e.emotion_id3, e.emotion_id4})
        if (auto sprite = Cache::GetSpeechBubbleSprites(id)) emotionSprites_.push_back(sprite);
    }
  }
  NextBob(true);
}

void HomeDewlet::SetMove(const MoveData& data, const ReturnSpotAction& returnSpotAction) {
  // This must come before the assignment, which overwrites the old target; in the other order the
  // new spot would be freed and the old one would stay taken.
  if (returnSpotAction) returnSpotAction(moveData_.targetSpot);
  moveData_ = data;
  // A trip started early (not from the manager's idle creature) drops the old stay's timers.
  stay_.Stop();
  stayExtra_.Stop();
  emotionWait_.Stop();
  isMove_ = true;
  state_ = DewletState::MOVE;
  Move();
}

void HomeDewlet::Move() {
  switch (state_) {
    case DewletState::MOVE:
      StartSwim();
      // If StartSwim found no target, the state is already WAIT, and ShowEmotion ignores this
      // timer when it runs out.
      if (moveData_.emotionFlag) emotionWait_.Start(moveData_.emotionWaitTime);
      break;
    case DewletState::WAIT:
      StartRest();
      if (moveData_.wordFlag) {
        Show(receptSprite.Get(), true);
        isReception_ = true;
        PlayCue(talkClip_, SoundData::SE_TALK);
      }
      break;
    case DewletState::END:
      // HomeDewletManager sends a creature on only when IsMove() is false, so this is what lets
      // the next trip come.
      isMove_ = false;
      state_ = DewletState::NONE;
      break;
    case DewletState::NONE:
      break;
  }
}

void HomeDewlet::StartSwim() {
  engine::RectTransform* root = parentRect.Get();
  if (!root || !moveData_.targetSpot) {
    // Nowhere to go: arrive at once, so the stay and the next trip still follow.
    state_ = DewletState::WAIT;
    Move();
    return;
  }
  const Vector3 from = root->localPosition();
  const Vector3 d = moveData_.targetSpot->position - from;
  TurnTowards(d);
  // A spot 350 units away takes 350 / 70 = 5 seconds; the easing makes 70 the average speed, not a
  // constant one.
  swim_.Start(from, moveData_.targetSpot->position, d.magnitude() / MOVE_VALUE, engine::Ease::InOutQuad);
}

void HomeDewlet::TurnTowards(Vector3 d) {
  // A turn still under way is finished first, so the body never ends between two sides.
  if (turnPhase_ != 0) {
    SetBodyYaw(turnTo_ == Direction::RIGHT ? 180.0f : 0.0f);
    // In the first half the talk line has not been turned yet; in the second half it already has,
    // so another turn would mirror it.
    if (turnPhase_ == 1 && wordText) {
      engine::Transform* t = wordText->transform();
      t->SetLocalEulerAngles(t->localEulerAngles() + Vector3{0, 180, 0});
    }
    direction_ = turnTo_;
    turnPhase_ = 0;
  }
  // A trip straight up or down has d.x 0 and counts as leftward.
  if (d.x > 0 && direction_ == Direction::LEFT)
    turnTo_ = Direction::RIGHT;
  else if (d.x <= 0 && direction_ == Direction::RIGHT)
    turnTo_ = Direction::LEFT;
  else
    return;
  StartTurnHalf(1);
}

void HomeDewlet::StartTurnHalf(int phase) {
  turnPhase_ = phase;
  // Each half starts from the yaw the body has now: a turn to the right goes 0 to 90, then 90 to
  // 180, and a turn to the left 180 to 90, then 90 to 0.
  const float yaw = dewletRect ? dewletRect->transform()->localEulerAngles().y : 0.0f;
  const float target = phase == 1 ? 90.0f : (turnTo_ == Direction::RIGHT ? 180.0f : 0.0f);
  turn_.Start({0, yaw, 0}, {0, target, 0}, kHalfTurn, engine::Ease::InOutSine);
}

void HomeDewlet::SetBodyYaw(float degrees) {
  if (dewletRect) dewletRect->transform()->SetLocalEulerAngles({0, degrees, 0});
}

void HomeDewlet::NextBob(bool up) {
  bobUp_ = up;
  if (up) {
    moveHeight_ = engine::Random::Range(JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX);
    // The time grows with the height, so high and low bobs keep the same average pace: 20 units
    // take 1.2 seconds and 50 take 3. The way down reuses this time.
    moveTime_ = moveHeight_ / JUMP_HEIGHT_MAX * ARRIVE_TOP_SECOND;
  }
  // Starting from the picture's present height avoids a jump between two bobs.
  const float y = dewletSprite ? dewletSprite->transform()->localPosition().y : 0.0f;
  bob_.Start({0, y, 0}, {0, up ? moveHeight_ : 0.0f, 0}, moveTime_, engine::Ease::InOutFlash);
}

void HomeDewlet::StartRest() { stay_.Start(moveData_.stayTime); }

void HomeDewlet::ShowEmotion() {
  if (state_ != DewletState::MOVE || emotionSprites_.empty() || !emotionSprite) return;
  const int pick = engine::Random::Range(0, static_cast<int>(emotionSprites_.size()));
  emotionSprite->SetSprite(emotionSprites_[static_cast<size_t>(pick)]);
  Show(emotionSprite.Get(), true);
  emotionShow_.Start(EMOTION_SECONDS);
}

void HomeDewlet::OnPointerClick(engine::PointerEventData&) {
  PlayCue(touchClip_, SoundData::SE_TOUCH);
  if (isReception_) SayWord();
}

void HomeDewlet::SayWord() {
  // A species without lines returns here, so its sign stays up until the stay ends.
  if (state_ != DewletState::WAIT || wordsTexts_.empty()) return;
  // Every line may come at any time of day; the lines' other fields play no part here.
  const int pick = engine::Random::Range(0, static_cast<int>(wordsTexts_.size()));
  if (wordText) wordText->SetText(wordsTexts_[static_cast<size_t>(pick)].text);
  Show(receptSprite.Get(), false);
  // Cleared so that another touch while the line shows only plays its sound and does not pick a
  // new line.
  isReception_ = false;
  isWord_ = true;
  Show(speechSprite.Get(), true);
  Show(wordText.Get(), true);
  word_.Start(WORD_SECONDS);
}

void HomeDewlet::EndWord() {
  Show(receptSprite.Get(), false);
  Show(wordText.Get(), false);
  Show(speechSprite.Get(), false);
  isReception_ = false;
  isWord_ = false;
  word_.Stop();
}

void HomeDewlet::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // Each Step clears this flag first, so one variable can serve the three motions in turn.
  bool finished = false;

  // Bobbing runs for the creature's whole life, beside everything else.
  if (dewletSprite) {
    engine::Transform* t = dewletSprite->transform();
    Vector3 p = t->localPosition();
    p.y = bob_.Step(dt, finished).y;
    t->SetLocalPosition(p);
    if (finished) NextBob(!bobUp_);
  }

  if (turnPhase_ != 0 && dewletRect) {
    const Vector3 yaw = turn_.Step(dt, finished);
    SetBodyYaw(yaw.y);
    if (finished) {
      if (turnPhase_ == 1) {
        // Edge-on: the talk line turns round at once so it reads the right way on the mirrored body.
        if (wordText) {
          engine::Transform* t = wordText->transform();
          t->SetLocalEulerAngles(t->localEulerAngles() + Vector3{0, 180, 0});
        }
        StartTurnHalf(2);
      } else {
        turnPhase_ = 0;
        direction_ = turnTo_;
      }
    }
  }

  if (swim_.active) {
    const Vector3 p = swim_.Step(dt, finished);
    if (parentRect) parentRect->SetLocalPosition(p);
    if (finished) {
      Show(emotionSprite.Get(), false);
      emotionWait_.Stop();
      emotionShow_.Stop();
      state_ = DewletState::WAIT;
      Move();
    }
  }

  if (emotionWait_.Elapse(dt)) ShowEmotion();
  if (emotionShow_.Elapse(dt)) Show(emotionSprite.Get(), false);
  // Runs before the stay is checked, so a line that ends in the same frame asks for no extra stay.
  if (word_.Elapse(dt)) EndWord();

  if (stay_.Elapse(dt)) {
    if (isWord_) {
      // A line begun 2 seconds before the stay ends still has 4 seconds to show, so a further 6
      // always let it finish.
      stayExtra_.Start(WORD_SECONDS);
    } else {
      state_ = DewletState::END;
      EndWord();  // an unanswered talk sign goes with the stay
      Move();
    }
  }
  if (stayExtra_.Elapse(dt)) {
    state_ = DewletState::END;
    EndWord();
    Move();
  }
}

}  // namespace Home
