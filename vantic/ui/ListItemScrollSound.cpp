/*
 * Plays a sound cue as a list moves, by subscribing to either its page event or its index event
 * while enabled. The event handler drops calls that come too soon after the last cue.
 */
#include "vantic/ui/ListItemScrollSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "vantic/sound/SEPlayer.h"
#include "vantic/ui/ListItemAdapter.h"

namespace Vantic {

void ListItemScrollSound::Awake() {
  if (!m_Adapter) m_Adapter = gameObject()->GetComponent<ListItemAdapter>();
}

void ListItemScrollSound::Start() {
  if (!m_Adapter) m_Adapter = gameObject()->GetComponent<ListItemAdapter>();
  // OnEnable subscribes only if the list was already known; this catches a list first found here.
  if (m_Adapter && !subscribed_ && isActiveAndEnabled()) Subscribe();
}

void ListItemScrollSound::OnEnable() {
  if (m_Adapter) Subscribe();
}

void ListItemScrollSound::OnDisable() { Unsubscribe(); }

void ListItemScrollSound::Subscribe() {
  Unsubscribe();
  ListItemAdapter* a = m_Adapter.Get();
  if (!a) return;
  engine::Ref<ListItemScrollSound> self(this);
  // Remembers which event was chosen, so that Unsubscribe uses the same one even if m_PlayTiming
  // changes meanwhile.
  onPage_ = m_PlayTiming == PlayTiming::PageChange;
  auto play = [self] {
    if (self) self->OnPlaySound();
  };
  token_ = onPage_ ? a->OnPageChanged.Add(play) : a->OnIndexChanged.Add(play);
  subscribed_ = a;
}

void ListItemScrollSound::Unsubscribe() {
  if (ListItemAdapter* a = subscribed_.Get()) {
    if (onPage_)
      a->OnPageChanged.Remove(token_);
    else
      a->OnIndexChanged.Remove(token_);
  }
  subscribed_ = nullptr;
}

void ListItemScrollSound::OnPlaySound() {
  if (m_SoundName.empty()) return;
  const double now = engine::Time::realtimeAsDouble();
  // A negative lastPlay_ means nothing has played yet. Dropped calls leave it alone: after a cue
  // at 1.00 s, a call at 1.03 is skipped and one at 1.07 plays.
  if (lastPlay_ >= 0 && now - lastPlay_ < MIN_INTERVAL) return;
  lastPlay_ = now;
  ++playCount_;
  Sound::SEPlayer::Play(m_SoundName);
}

}  // namespace Vantic
