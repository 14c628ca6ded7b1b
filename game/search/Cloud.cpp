/*
 * Runs the cloud's endless pulse and its departure. ScaleUpAnimation and ScaleDownAnimation start
 * each other when their tween completes, and pulse_ holds the one now running, so
 * DeleteCloudAnimation can stop the chain before it slides the cloud away. Callbacks hold a Ref
 * and test it, as the object may be gone by then.
 */
#include "game/search/Cloud.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/search/StageDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/SEPlayer.h"

engine::RectTransform* Cloud::target() const {
  // Without a cloudObject the component's own transform is used; the result is null if that is no
  // RectTransform, and the animations then do nothing.
  if (cloudObject) return cloudObject.Get();
  return dynamic_cast<engine::RectTransform*>(const_cast<Cloud*>(this)->transform());
}

void Cloud::ScaleUpAnimation() {
  engine::RectTransform* t = target();
  if (!t) return;
  engine::Ref<Cloud> self(this);
  pulse_ = engine::DOScale(t, engine::Vector3{1.2f, 1.2f, 0}, 2.0f).OnComplete([self] {
    if (self) self->ScaleDownAnimation();
  });
}

void Cloud::ScaleDownAnimation() {
  engine::RectTransform* t = target();
  if (!t) return;
  engine::Ref<Cloud> self(this);
  pulse_ = engine::DOScale(t, engine::Vector3{1, 1, 0}, 2.0f).OnComplete([self] {
    if (self) self->ScaleUpAnimation();
  });
}

void Cloud::DeleteCloudAnimation() {
  engine::RectTransform* t = target();
  if (!t) return;
  // Killed first, or the pulse would go on scaling the cloud during the slide.
  pulse_.Kill();
  engine::Ref<engine::Image> image(t->gameObject()->GetComponent<engine::Image>());
  engine::Ref<engine::GameObject> cloud(t->gameObject());
  engine::DOLocalMoveX(t, 1500, 10.0f)
      .OnStart([image] {
        if (!image) return;
        engine::Image* img = image.Get();
        engine::DOFade(
            img, [image] { return image ? image->color() : engine::Color::clear(); },
            [image](engine::Color c) {
              if (image) image->SetColor(c);
            },
            0.0f, 1.0f);
      })
      .OnComplete([cloud] {
        if (cloud) cloud->SetActive(false);
      });
  Vantic::Sound::SEPlayer::Play(SoundData::SE_CLOUDDISAPPEAR);
  // Saved at once and not in OnComplete, so leaving during the ten seconds does not lose the flag.
  PrefsData::SaveIntData(PrefsDeffine::CLOUD, 1);
  if (auto* dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<StageDialog>()) dialog->ViewContents(1);
}
