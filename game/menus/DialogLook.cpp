/*
 * Builds the dialogs' object trees in code and wires them to their dialog components. The small
 * makers stack up: CreateRect underlies shapes and labels, those two make a button, and
 * CreateFrame joins shapes and a label into a panel with a title and an empty body. The templates
 * in the header run CreateFrame, AttachDialog and then one of the Fill methods; that order matters
 * because the Fill methods place their controls from the sizes the frame has set.
 * UsePackagedPictures comes after them, since it replaces what FillTutorial made.
 */
#include "game/menus/DialogLook.h"

#include <cmath>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/DesignResolution.h"
#include "game/menus/MulchButtonDialog.h"
#include "game/menus/RoundedRect.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/SingleButtonDialog.h"
#include "game/menus/TutorialDialog.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr float kTitleHeight = 72.0f;
constexpr Vector2 kButtonSize{220, 72};

// A round picture for the tutorial's forward button: a disc with a white arrow (ordinary pages)
// or a white tick-like bar (the last page). Drawn in code until a picture exists.
engine::SpritePtr ForwardPicture(bool last) {
  constexpr int n = 96;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 0);
  Color disc = last ? Color{0.95f, 0.55f, 0.35f, 1} : DialogLook::DECIDE;
  const float r = n * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The half pixel measures from pixel centres: with r = 48, columns 47 and 48 give dx = -0.5
      // and 0.5, which keeps the disc symmetric.
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      // Opacity falls from 1 to 0 over the outermost pixel of the radius to smooth the edge: a
      // distance of 47.25 gives 0.75. Pixels beyond it are skipped and stay transparent from the
      // zero fill.
      float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      if (a <= 0) continue;
      Color c = disc;
      // The arrow's half-height shrinks towards the right: about 19.5 at dx = -15.5, 11 at dx = 0
      // and nothing at dx = 20, where the tip lies.
      bool mark = last ? (std::abs(dy) < 7 && std::abs(dx) < 24)  // a bar: "done"
                       : (dx > -16 && dx < 20 && std::abs(dy) < (20 - dx) * 0.55f);  // a right arrow
      if (mark) c = Color::white();
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  return engine::Sprite::Create(engine::Texture::FromPixels(n, n, px.data(), 0, last ? "tutorial_last" : "tutorial_next"));
}

}  // namespace

engine::Canvas* DialogLook::CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(DesignResolution::kSize);
  return canvas;
}

RectTransform* DialogLook::CreateRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* DialogLook::CreateStretched(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // With the anchors on the parent's corners, the size delta is the difference from the parent's
  // size, so zero means an exact fill that follows the parent.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

GameObject* DialogLook::CreateShape(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                    Color color, float radius) {
  RectTransform* rt = CreateRect(name, parent, position, size);
  // The two cases add different components, so code that looks for an Image finds none on a
  // rounded shape.
  if (radius > 0) {
    auto* g = rt->gameObject()->AddComponent<RoundedRect>();
    g->SetRadius(radius);
    g->SetColor(color);
  } else {
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
  }
  return rt->gameObject();
}

engine::Text* DialogLook::CreateLabel(const std::string& name, Transform* parent, const std::string& text,
                                      Vector2 position, Vector2 size, int fontSize, Color color,
                                      engine::TextAnchor anchor) {
  RectTransform* rt = CreateRect(name, parent, position, size);
  auto* t = rt->gameObject()->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetAlignment(anchor);
  // A label sized for its text keeps a line whose glyphs reach past the box, rather than drop it.
  t->SetVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
  t->SetRaycastTarget(false);  // labels never take a touch from the control beneath them
  return t;
}

engine::Button* DialogLook::CreateButton(const std::string& name, Transform* parent, const std::string& text,
                                         Vector2 position, Vector2 size, Color color, engine::Text** caption) {
  // Half the height as radius rounds the ends into semicircles: a button 72 high gets 36.
  GameObject* go = CreateShape(name, parent, position, size, color, size.y * 0.5f);
  auto* button = go->AddComponent<engine::Button>();
  // The caption covers the whole button, which works because CreateLabel turns its raycasts off
  // and touches reach the shape beneath.
  engine::Text* label = CreateLabel("Text", go->transform(), text, {0, 0}, size, 30, WHITE);
  label->SetFontStyle(engine::Text::FontStyle::Bold);
  if (caption) *caption = label;
  return button;
}

GameObject* DialogLook::CreateBackground(Transform* canvas) {
  RectTransform* rt = CreateStretched("DialogBackground", canvas);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetColor(DIM);  // also takes every touch meant for the screen behind it
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

DialogLook::Frame DialogLook::CreateFrame(Transform* canvas, const std::string& name, Vector2 size,
                                          const std::string& title) {
  Frame f;
  RectTransform* root = CreateStretched(name, canvas);
  f.root = root->gameObject();
  f.group = f.root->AddComponent<engine::CanvasGroup>();
  // The panel's own shape is its edge; the fill sits inside it.
  GameObject* panel = CreateShape("Panel", root, {0, 0}, size, PANEL_EDGE, 36);
  f.panel = static_cast<RectTransform*>(panel->transform());
  // Ten units less in width and height leave a 5 unit edge showing all round.
  CreateShape("Fill", panel->transform(), {0, 0}, {size.x - 10, size.y - 10}, PANEL, 32);
  // The bar sits flush with the top of the fill. In a panel 420 high its centre is 210 - 5 - 36 =
  // 169, so it spans 133 to 205.
  CreateShape("TitleBar", panel->transform(), {0, size.y * 0.5f - 5 - kTitleHeight * 0.5f},
              {size.x - 10, kTitleHeight}, TITLE_BAR, 32);
  f.title = CreateLabel("Title", panel->transform(), title, {0, size.y * 0.5f - 5 - kTitleHeight * 0.5f},
                        {size.x - 60, kTitleHeight}, 34, WHITE);
  f.title->SetFontStyle(engine::Text::FontStyle::Bold);
  // The body fills the space between the title bar and the button row. For a 720 by 420 panel the
  // top is 210 - 72 - 15 = 123 and the bottom -210 + 72 + 40 = -98, giving a body of 640 by 221
  // centred at 12.5.
  float bodyTop = size.y * 0.5f - kTitleHeight - 15;
  float bodyBottom = -size.y * 0.5f + kButtonSize.y + 40;
  f.body = CreateRect("Body", panel->transform(), {0, (bodyTop + bodyBottom) * 0.5f},
                      {size.x - 80, bodyTop - bodyBottom});
  return f;
}

std::shared_ptr<engine::Prefab> DialogLook::PicturePage(const std::string& name, engine::SpritePtr sprite) {
  // The builder can run long after this call returns, so it captures the sprite by value.
  return std::make_shared<engine::Prefab>(name, [sprite](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* image = root.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
  });
}

// Run this once, after FillTutorial: nextButton must already exist, and a second run would move it
// left again.
void DialogLook::UsePackagedPictures(TutorialDialog& tutorial, const std::string& pagePrefix) {
  // Picture names count from 1, so index 0 looks up the prefix followed by 1. Only the entry's
  // content is replaced; its page number stays.
  for (size_t i = 0; i < tutorial.tutorialContents.size(); ++i)
    if (auto sprite = ScreenPictures::Optional(pagePrefix + std::to_string(i + 1)))
      tutorial.tutorialContents[i].content = PicturePage("Page" + std::to_string(i + 1), sprite);
  if (auto next = ScreenPictures::Optional("Tutorials/Buttons/next")) {
    tutorial.nextButtonImage = next;
    // The packaged button pictures are wide (240 × 100), not the plain round button's square.
    if (auto* rt = dynamic_cast<RectTransform*>(tutorial.nextButton->transform())) {
      rt->SetSizeDelta({192, 80});
      // Moving left by half the growth in width, (192 - 88) / 2 = 52, keeps the button's right
      // edge where FillTutorial put it.
      rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2{52, 0});
    }
    if (auto* image = tutorial.nextButton->gameObject()->GetComponent<engine::Image>()) image->SetPreserveAspect(true);
  }
  if (auto last = ScreenPictures::Optional("Tutorials/Buttons/last")) tutorial.lastButtonImage = last;
}

std::shared_ptr<engine::Prefab> DialogLook::TextPage(const std::string& name, const std::string& text) {
  return std::make_shared<engine::Prefab>(name, [text](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* t = root.AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(30);
    t->SetColor(INK);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
  });
}

void DialogLook::FillSingle(const Frame& f, const std::string& message, engine::Ref<engine::Button>& closeButton) {
  // The body is anchored at its parent's centre, so its size delta is its actual size and the
  // message label covers it exactly.
  Vector2 body = f.body->sizeDelta();
  CreateLabel("Message", f.body, message, {0, 0}, body, 30);
  // The button's lower edge stays 28 units above the panel's. In a panel 420 high the centre is
  // -210 + 36 + 28 = -146, so the button's top at -110 clears the body's bottom at -98.
  float y = -f.panel->sizeDelta().y * 0.5f + kButtonSize.y * 0.5f + 28;
  closeButton = CreateButton("CloseButton", f.panel, "とじる", {0, y}, kButtonSize, CANCEL);
}

void DialogLook::FillMulch(const Frame& f, const std::string& message, const std::vector<std::string>& pages,
                           MulchButtonDialog& d) {
  Vector2 body = f.body->sizeDelta();
  // The message is used only when there are no pages. Otherwise the dialog receives page templates
  // and the body as their parent, and no message label is made.
  if (pages.empty()) {
    CreateLabel("Message", f.body, message, {0, 0}, body, 30);
    d.dialogType = MulchButtonDialog::DialogType::SINGLEPAGE_DIALOG;
  } else {
    d.dialogType = MulchButtonDialog::DialogType::MULCHPAGE_DIALOG;
    for (size_t i = 0; i < pages.size(); ++i)
      d.contentsList.push_back(TextPage("Page" + std::to_string(i + 1), pages[i]));
    d.parentContents = f.body;
  }
  float y = -f.panel->sizeDelta().y * 0.5f + kButtonSize.y * 0.5f + 28;
  // A quarter of the width to either side: a 760 wide panel gives 190, so the 220 wide buttons
  // cover 80 to 300 on their own sides with 160 free between them.
  float x = f.panel->sizeDelta().x * 0.25f;
  engine::Text* decideCaption = nullptr;
  engine::Text* cancelCaption = nullptr;
  d.cancelButton = CreateButton("CancelButton", f.panel, MulchButtonDialog::CANCEL_TEXT, {-x, y}, kButtonSize, CANCEL,
                                &cancelCaption);
  d.decideButton = CreateButton("DecideButton", f.panel, MulchButtonDialog::OK_TEXT, {x, y}, kButtonSize, DECIDE,
                                &decideCaption);
  d.decideText = decideCaption;
  d.cancelText = cancelCaption;
}

void DialogLook::FillTutorial(const Frame& f, const std::vector<std::string>& pages, TutorialDialog& d) {
  // Page numbers start at 1, one above the index, and match the numbers in the template names.
  for (size_t i = 0; i < pages.size(); ++i)
    d.tutorialContents.push_back({static_cast<int>(i) + 1, TextPage("Page" + std::to_string(i + 1), pages[i])});
  d.parentContent = f.body;
  d.nextButtonImage = ForwardPicture(false);
  d.lastButtonImage = ForwardPicture(true);
  Vector2 size = f.panel->sizeDelta();
  // Both buttons share this centre line. In a panel 480 high it lies at -176, so the 88 high
  // forward button reaches up to -132, just under the body's bottom at -128.
  float y = -size.y * 0.5f + 64;
  RectTransform* next = CreateRect("NextButton", f.panel, {size.x * 0.5f - 90, y}, {88, 88});
  // Built by hand instead of through CreateButton, because the forward button shows a sprite and
  // has no caption. UsePackagedPictures later looks for this Image.
  auto* nextImage = next->gameObject()->AddComponent<engine::Image>();
  nextImage->SetSprite(d.nextButtonImage);
  d.nextButton = next->gameObject()->AddComponent<engine::Button>();
  // In an 800 wide panel the centre is -400 + 130 = -270, which leaves 40 units between the button
  // and the panel's left edge.
  d.prevButton = CreateButton("PrevButton", f.panel, MulchButtonDialog::PREV_TEXT, {-size.x * 0.5f + 130, y},
                              {180, 64}, CANCEL);
}
