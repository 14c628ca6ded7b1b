/*
 * Lists a finished round as two grids of pictures, the Dewlets caught and the ones that escaped,
 * each with a caption. Initialize stores the record, then has Fill build one cell per id; Fill
 * also counts the cells, so the captions are written after it. The badges compare the round with
 * the player's cached data and with the record's newly opened descriptions, so the cache must
 * already include this round's catches. A picture that cannot be found is replaced by a coloured
 * disc.
 */
#include "game/result/CollectResultView.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collect/FieldShapes.h"
#include "game/collect/ResultData.h"
#include "game/data/Cache.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/BGMPlayer.h"

namespace {

constexpr float kCell = 150;

// Each path is looked up once and its sprite kept for the rest of the run, the fallback disc
// included, so the colour given by the first call for a path is the one that stays.
engine::SpritePtr Badge(const char* path, engine::Color fallback) {
  static std::map<std::string, engine::SpritePtr> cache;
  auto it = cache.find(path);
  if (it == cache.end()) {
    engine::SpritePtr s;
    if (engine::Resources::FindFile(typeid(engine::Sprite), path)) s = engine::Resources::Load<engine::Sprite>(path);
    it = cache.emplace(path, FieldShapes::Or(s, FieldShapes::Disc(48, fallback))).first;
  }
  return it->second;
}

engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

}  // namespace

void CollectResultView::Initialize(std::function<void()> again, std::shared_ptr<ResultData> data) {
  Vantic::Sound::BGMPlayer::Play("bgm_result");
  // A null record becomes an empty one, so the code below can read data_ without testing it.
  data_ = data ? std::move(data) : std::make_shared<ResultData>(nullptr, nullptr);
  // Fill adds to these counters, so a second Initialize has to start them from zero.
  caught_ = escaped_ = 0;
  Fill(caughtParent.Get(), data_->ObtainDewlets(), true);
  Fill(escapedParent.Get(), data_->IsFoundDropDewlets(), false);
  if (caughtCaption)
    caughtCaption->SetText(data_->ObtainDewlets().empty() ? "見つけたDewlet: なし"
                                                           : "見つけたDewlet: " + std::to_string(caught_));
  if (escapedCaption)
    escapedCaption->SetText(data_->IsFoundDropDewlets().empty() ? "にげたDewlet: なし"
                                                                 : "にげたDewlet: " + std::to_string(escaped_));
  BaseButtonDown::OnClick(againButton.Get(), std::move(again), SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(
      returnButton.Get(),
      [] {
        if (auto* scenes = SceneController::Instance())
          scenes->NextScene(SceneController::SEARCH_SCENE, engine::LoadSceneMode::Single, false);
      },
      SoundData::SE_BUTTON);
}

void CollectResultView::Fill(engine::RectTransform* parent, const std::vector<int>& ids, bool caught) {
  if (!parent) return;
  auto user = Cache::UserData();
  const std::vector<int>& opened = data_->OpenFeatureDewlets();
  const int n = static_cast<int>(ids.size());
  // A list shorter than a full row is centred by its own width; a longer one keeps six columns,
  // and its last row starts at the same left edge. With 3 ids x is -150, 0 and 150; with 8 ids
  // both rows start at (0 - 2.5) × 150 = -375.
  const int columns = std::min(n, Columns);
  for (int i = 0; i < n; ++i) {
    const int id = ids[static_cast<size_t>(i)];
    const int row = i / Columns, col = i % Columns;
    const float x = (static_cast<float>(col) - (static_cast<float>(columns) - 1) * 0.5f) * kCell;
    engine::RectTransform* cell = Rect("Dewlet", parent, {x, -static_cast<float>(row) * kCell}, {kCell, kCell});
    auto* picture = Rect("Picture", cell, {0, 0}, {kCell - 20, kCell - 20})->gameObject()->AddComponent<engine::Image>();
    picture->SetSprite(FieldShapes::Or(Cache::GetDewletSprite(id), FieldShapes::Disc(200, {0.6f, 0.85f, 0.95f, 1})));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    if (!caught) {
      picture->SetColor({0.35f, 0.35f, 0.45f, 0.75f});  // a shadow of the one that got away
      ++escaped_;
      continue;
    }
    ++caught_;
    // A first catch: every copy the player owns came from this round.
    const auto copies = std::count(ids.begin(), ids.end(), id);
    // Without user data this is an empty iterator that must not be compared, hence the test of
    // user first below. Two copies caught and 2 owned give both cells the badge; 3 owned means an
    // earlier catch, so neither gets it.
    auto owned = user ? user->userCharas().find(id) : decltype(user->userCharas().end()){};
    if (user && owned != user->userCharas().end() && owned->second.chara_count == copies) {
      auto* badge = Rect("NewBadge", cell, {-42, 48}, {72, 48})->gameObject()->AddComponent<engine::Image>();
      badge->SetSprite(Badge("Results/Badges/new", {1, 0.4f, 0.4f, 1}));
      badge->SetPreserveAspect(true);
      badge->SetRaycastTarget(false);
    }
    if (std::find(opened.begin(), opened.end(), id) != opened.end()) {
      auto* badge = Rect("FeatureBadge", cell, {42, 48}, {72, 48})->gameObject()->AddComponent<engine::Image>();
      badge->SetSprite(Badge("Results/Badges/feature", {1, 0.8f, 0.2f, 1}));
      badge->SetPreserveAspect(true);
      badge->SetRaycastTarget(false);
    }
  }
}
