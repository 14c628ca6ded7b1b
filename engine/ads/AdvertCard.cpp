#include "engine/ads/AdvertCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/AdvertClip.h"
#include "engine/ads/AdvertDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 0.92f};
constexpr Color kPanel{1.0f, 0.98f, 0.94f, 1.0f};
constexpr Color kInk{0.20f, 0.18f, 0.22f, 1.0f};
constexpr Color kBarBack{0.85f, 0.83f, 0.80f, 1.0f};
constexpr Color kBarFill{0.96f, 0.55f, 0.30f, 1.0f};
constexpr Color kButton{0.30f, 0.62f, 0.86f, 1.0f};

// A rectangle centred `pos` from its parent's centre (reference units).
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A rectangle covering its parent.
RectTransform* MakeStretched(const char* name, Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

Image* MakeImage(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
  auto* img = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  return img;
}

Text* MakeLabel(const char* name, Transform* parent, Vector2 pos, Vector2 size, const char* text, int fontSize,
                Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  label->SetRaycastTarget(false);  // the panel and the button below take the pointer
  return label;
}

}  // namespace

AdvertCard* AdvertCard::Open(const Options& options, AdvertService::ResultCallback onClosed) {
  auto* root = GameObject::Create("AdvertCard");
  GameObject::DontDestroyOnLoad(root);  // a scene change behind the advert must not cut it off
  root->AddComponent<RectTransform>();
  auto* card = root->AddComponent<AdvertCard>();
  card->onClosed_ = std::move(onClosed);
  card->Build(options);
  return card;
}

void AdvertCard::Build(const Options& options) {
  duration_ = std::isfinite(options.duration) && options.duration > 0 ? options.duration : 0.0f;
  openedAt_ = Time::realtimeAsDouble();

  // The scaler first: the canvas fits itself to the screen as it is enabled, so the card covers
  // the screen (and takes touches) from the moment it opens, not from the next layout pass.
  gameObject()->AddComponent<CanvasScaler>();
  auto* canvas = gameObject()->AddComponent<Canvas>();
  canvas->SetSortingOrder(options.sortingOrder);
  canvas_ = canvas;
  Transform* root = transform();

  // Full-screen backdrop: hides the game and, as a raycast target, takes every touch.
  MakeStretched("Backdrop", root)->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);

  // The card fills the screen like a video: the clip in the middle, the advertiser's name and
  // the message above it, the time left below it.
  Transform* panel = MakeImage("Panel", root, {0, 0}, {1334, 750}, kPanel)->transform();
  auto* title = MakeLabel("Title", panel, {-560, 330}, {160, 60}, kTitle, 36, kInk);
  title->SetFontStyle(Text::FontStyle::Bold);
  if (options.testMode) MakeLabel("TestTag", panel, {-440, 330}, {120, 40}, kTestTag, 24, kBarFill);
  MakeLabel("Message", panel, {0, 330}, {640, 60}, kMessage, 36, kInk);
  Transform* frame = MakeImage("ClipFrame", panel, {0, 122}, {780, 368}, kInk)->transform();
  RectTransform* clipArea = MakeRect("Clip", frame, {0, 0}, {768, 356});
  AdvertClip::Create(clipArea);

  Transform* bar = MakeImage("Progress", panel, {-30, -88}, {520, 24}, kBarBack)->transform();
  auto* fill = MakeStretched("Fill", bar)->gameObject()->AddComponent<Image>();
  fill->SetColor(kBarFill);
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
  fill->SetRaycastTarget(false);
  fill_ = fill;
  countdown_ = MakeLabel("Countdown", panel, {290, -88}, {80, 50}, "", 32, kInk);

  auto* buttonImage = MakeImage("CloseButton", panel, {0, -150}, {260, 84}, kButton);
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  MakeLabel("Label", buttonImage->transform(), {0, 0}, {260, 84}, kClose, 36, Color::white());
  button->onClick().AddListener([card = Ref<AdvertCard>(this)] {
    if (card) card->Close();
  });
  closeButton_ = button;

  Refresh();
}

Canvas* AdvertCard::canvas() const { return canvas_.Get(); }
Button* AdvertCard::closeButton() const { return closeButton_.Get(); }
Image* AdvertCard::progressFill() const { return fill_.Get(); }
Text* AdvertCard::countdownLabel() const { return countdown_.Get(); }

double AdvertCard::elapsed() const { return std::max(0.0, Time::realtimeAsDouble() - openedAt_); }

float AdvertCard::progress() const {
  if (duration_ <= 0) return 1.0f;
  return static_cast<float>(std::min(1.0, elapsed() / duration_));
}

int AdvertCard::secondsLeft() const {
  double left = duration_ - elapsed();
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}

void AdvertCard::Update() { Refresh(); }

void AdvertCard::Refresh() {
  if (Image* fill = fill_.Get()) fill->SetFillAmount(progress());
  if (Text* label = countdown_.Get()) label->SetText(std::to_string(secondsLeft()));
}

void AdvertCard::Close() {
  if (closed_) return;
  // Small tolerance: the frame clock sums float steps, and 5 s of frames must count as 5 s.
  Finish(elapsed() + 1e-6 >= duration_ ? AdvertResult::Finished : AdvertResult::Skipped);
  Object::Destroy(gameObject());
}

void AdvertCard::OnDestroy() {
  // Removed without a close (scene teardown, shutdown): the player did not see it through.
  if (!closed_) Finish(AdvertResult::Skipped);
}

void AdvertCard::Finish(AdvertResult result) {
  closed_ = true;
  AdvertDispatcher::Post(std::move(onClosed_), result);
  onClosed_ = nullptr;
}

}  // namespace engine
