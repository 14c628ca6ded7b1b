/*
 * Each LateUpdate either starts the clip of the earliest trigger that resolves to one, or advances
 * the current clip, never both. Play captures the object's resting pose, and Apply writes each
 * sampled pose relative to that capture, so offsets and turns do not pile up from frame to frame.
 * The capture is kept from clip to clip until Rebind drops it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
  // Setting a waiting trigger again changes nothing, so it plays once and keeps its place in the
  // order.
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Bind(const std::string& trigger, const std::string& clip) { bindings_[trigger] = clip; }

bool Animator::isPlaying() const {
  if (current_.name().empty()) return false;
  return current_.loop() || time_ < current_.duration();
}

const AnimationClip* Animator::Resolve(const std::string& trigger) const {
  auto it = bindings_.find(trigger);
  // A binding replaces the trigger's own name; if the bound clip is unknown, the result is nullptr
  // with no second lookup.
  return AnimationClip::Find(it != bindings_.end() ? it->second : trigger);
}

float Animator::RestAlpha() const {
  GameObject* g = gameObject();
  // A canvas group comes first here and in SetAlpha, so the opacity read is the one later written.
  if (auto* cg = g->GetComponent<CanvasGroup>()) return cg->alpha();
  if (auto* gr = g->GetComponent<Graphic>()) return gr->color().a;
  if (auto* sr = g->GetComponent<SpriteRenderer>()) return sr->color().a;
  return 1.0f;
}

void Animator::SetAlpha(float a) {
  GameObject* g = gameObject();
  if (auto* cg = g->GetComponent<CanvasGroup>()) {
    cg->SetAlpha(a);
    return;
  }
  for (auto& c : g->components()) {
    if (auto* gr = dynamic_cast<Graphic*>(c.get())) {
      Color col = gr->color();
      col.a = a;
      gr->SetColor(col);
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
      Color col = sr->color();
      col.a = a;
      sr->SetColor(col);
    }
  }
}

Vector2 Animator::ObjectSize() const {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt->rect().size();
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>(); sr && sr->sprite()) return sr->sprite()->size();
  return {1, 1};
}

void Animator::Play(const AnimationClip& clip) {
  // Captured once: a clip interrupting another would otherwise take a half-animated pose as rest.
  if (!rest_) {
    Transform* t = transform();
    rest_ = Rest{t->localScale(), t->localPosition(), t->localEulerAngles(), RestAlpha()};
  }
  // Held as a copy, so registering another clip under this name does not alter the running one.
  current_ = clip;
  time_ = 0;
  Apply(current_.Sample(0));
}

void Animator::Apply(const AnimationPose& pose) {
  if (!rest_) return;
  Transform* t = transform();
  Vector2 size = ObjectSize();
  t->SetLocalScale(Vector3::Scale(rest_->scale, pose.scale));
  Vector3 e = rest_->euler;
  e.z += pose.rotationZ;
  t->SetLocalEulerAngles(e);
  // Offsets are in object sizes: 0.15 on a rectangle 50 high moves it 7.5 units.
  t->SetLocalPosition(rest_->position + Vector3{pose.offset.x * size.x, pose.offset.y * size.y, 0});
  SetAlpha(rest_->alpha * pose.alpha);
}

void Animator::Rebind() {
  // The pose goes back first, since Apply does nothing once rest_ is empty.
  if (rest_) Apply(AnimationPose{});
  rest_.reset();
  current_ = AnimationClip();
  time_ = 0;
  triggers_.clear();
}

void Animator::LateUpdate() {
  if (!triggers_.empty()) {
    // Several triggers in one frame: the earliest set that has a clip plays; the others stay set
    // and play on later frames, in order.
    std::vector<std::string> names = triggers_;
    // Walks the copy because ResetTrigger erases from triggers_.
    for (const auto& n : names) {
      const AnimationClip* clip = Resolve(n);
      if (!clip) {
        // Warns once per name; the trigger stays set, so a clip bound or registered later still
        // plays.
        if (warned_.insert(n).second) Debug::LogWarningFormat("Animator on '{}': no clip for trigger '{}'", gameObject()->name(), n);
        continue;
      }
      ResetTrigger(n);
      Play(*clip);
      return;
    }
  }
  if (current_.name().empty() || !isPlaying()) return;
  // The last step may overshoot; Sample clamps it, so "pop" at 0.36 s shows its exact 0.35 s pose,
  // which then holds.
  time_ += (unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
  Apply(current_.Sample(time_));
}

}  // namespace engine
