/*
 * Builds the menu and the dialogs it opens in code, along with the button that opens the menu.
 * Each dialog takes the same path: a frame from DialogLook, a dialog component attached to it,
 * controls laid out in the frame's panel or body, and the references the dialog needs stored in
 * its public fields. Only the opener gets its click action here; the other buttons are just handed
 * to their dialogs. Pictures are optional, and buttons and sliders fall back to a drawn look
 * without them. Positions count from the parent's centre, except where anchors are moved, as for
 * scrolled content and lists.
 */
#include "game/menus/MenuDialogs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/CreditDialog.h"
#include "game/menus/CreditText.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MenuDialog.h"
#include "game/menus/TermsDialog.h"
#include "game/menus/VolumeSettingDialog.h"
#include "game/menus/help/DetailButton.h"
#include "game/menus/help/FunctionButton.h"
#include "game/menus/help/HelpDialog.h"
#include "game/menus/help/HelpDetailDialog.h"
#include "game/menus/help/HelpTexts.h"
#include "game/menus/settings/DisplaySettingDialog.h"
#include "game/menus/settings/SettingRows.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// CloseButton uses the height for its position as well as its size, so a taller button still keeps
// its distance from the panel's bottom edge.
constexpr Vector2 kCloseSize{220, 72};

// A generated picture when it exists; null (quietly) while it does not.
engine::SpritePtr Picture(const std::string& path) {
  // Looking for the file first keeps a missing picture from reaching Load. Callers have to test
  // the result for null and choose their own fallback.
  if (!engine::Resources::FindFile(typeid(engine::Sprite), path)) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

// A button showing `picture`, or a drawn button with `label` when the picture is missing.
engine::Button* PictureButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                              const std::string& picture, const std::string& label, Color color) {
  if (auto sprite = Picture(picture)) {
    RectTransform* rt = DialogLook::CreateRect(name, parent, pos, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    b->SetTargetGraphic(image);
    return b;
  }
  // The label and colour matter only on this path; a button with a picture shows neither, so any
  // wording it needs has to be part of the picture.
  return DialogLook::CreateButton(name, parent, label, pos, size, color);
}

// The close button of a frame, named after its dialog so scripted runs tell them apart.
engine::Button* CloseButton(const DialogLook::Frame& f, const std::string& name) {
  // Puts the button's lower edge 28 above the panel's lower edge. For a panel 600 high the centre
  // is at -300 + 36 + 28 = -236.
  float y = -f.panel->sizeDelta().y * 0.5f + kCloseSize.y * 0.5f + 28;
  return DialogLook::CreateButton(name, f.panel, "とじる", {0, y}, kCloseSize, DialogLook::CANCEL);
}

// A vertical scroll view of one long label, with its scroll bar on the right.
struct ScrollText {
  // Plain pointers to components living under the given parent. The caller copies the ones its
  // dialog needs and may drop the rest, as the credits do.
  engine::ScrollRect* scroll = nullptr;
  engine::Scrollbar* bar = nullptr;
  engine::Text* text = nullptr;
};
// The view clips and takes drags, the content inside it grows with its text, and the bar is tied
// to the same ScrollRect. The text may be set after this returns, because the content's height is
// fitted to it rather than computed here.
ScrollText CreateScrollText(Transform* parent, Vector2 pos, Vector2 size, int fontSize) {
  ScrollText s;
  RectTransform* view = DialogLook::CreateRect("ScrollView", parent, pos, size);
  view->gameObject()->AddComponent<engine::RectMask2D>();
  auto* hit = view->gameObject()->AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0.35f});  // takes the drags that scroll the text
  s.scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  s.scroll->SetHorizontal(false);
  s.scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  RectTransform* content = DialogLook::CreateRect("Content", view, {0, 0}, {0, 0});
  // Anchored to both top corners with a top pivot, the content follows the view's width and
  // extends downward as it gets taller, so the first line stays at the top.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({-56, 0});
  // With the width 56 less than the view's, a shift of -14 leaves a margin of 14 on the left and
  // 42 on the right, where the bar sits.
  content->SetAnchoredPosition({-14, -12});
  s.text = content->gameObject()->AddComponent<engine::Text>();
  s.text->SetFontSize(fontSize);
  s.text->SetColor(DialogLook::INK);
  s.text->SetAlignment(engine::TextAnchor::UpperLeft);
  s.text->SetLineSpacing(1.15f);
  // The text takes no pointer input, so a drag that starts on a letter reaches the view's image
  // behind it and still scrolls.
  s.text->SetRaycastTarget(false);
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  s.scroll->SetContent(content);

  // The bar covers the strip from 22 to 6 inside the view's right edge, which leaves 20 between it
  // and the text, and it stops 8 short of the view at top and bottom.
  RectTransform* barArea = DialogLook::CreateRect("Scrollbar", view, {size.x * 0.5f - 14, 0}, {16, size.y - 16});
  barArea->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.12f});
  RectTransform* sliding = DialogLook::CreateStretched("SlidingArea", barArea);
  RectTransform* handle = DialogLook::CreateStretched("Handle", sliding);
  auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
  handleImage->SetColor(DialogLook::PANEL_EDGE);
  s.bar = barArea->gameObject()->AddComponent<engine::Scrollbar>();
  s.bar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
  s.bar->SetHandleRect(handle);
  s.bar->SetTargetGraphic(handleImage);
  s.scroll->SetVerticalScrollbar(s.bar);
  return s;
}

// A horizontal 0..1 slider with the generated track, fill and knob.
engine::Slider* CreateSlider(const std::string& name, Transform* parent, Vector2 pos, float width) {
  // The root is 56 high to match the knob, while the track and fill are only 32 high, so the knob
  // stands out above and below them.
  RectTransform* root = DialogLook::CreateRect(name, parent, pos, {width, 56});
  RectTransform* track = DialogLook::CreateRect("Background", root, {0, 0}, {width, 32});
  auto* trackImage = track->gameObject()->AddComponent<engine::Image>();
  if (auto s = Picture("Menus/UI/slider_background")) trackImage->SetSprite(s);
  else trackImage->SetColor({0.86f, 0.91f, 0.94f, 1});
  RectTransform* fillArea = DialogLook::CreateRect("FillArea", root, {0, 0}, {width, 32});
  RectTransform* fill = DialogLook::CreateStretched("Fill", fillArea);
  auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
  if (auto s = Picture("Menus/UI/slider_fill")) fillImage->SetSprite(s);
  else fillImage->SetColor({0.35f, 0.72f, 0.94f, 1});
  // The handle area is one knob width narrower than the track, so the knob stays within the track
  // at both ends. At width 440 its centre travels 384, from -192 to 192, and its outer edges stop
  // at -220 and 220.
  RectTransform* handleArea = DialogLook::CreateRect("HandleArea", root, {0, 0}, {width - 56, 56});
  RectTransform* handle = DialogLook::CreateRect("Handle", handleArea, {0, 0}, {56, 56});
  auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
  if (auto s = Picture("Menus/UI/slider_handle")) handleImage->SetSprite(s);
  else handleImage->SetColor(Color::white());
  auto* slider = root->gameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetTargetGraphic(handleImage);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return slider;
}

// --- the menu ---------------------------------------------------------------------------------

MenuDialog* CreateMenu(Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "MenuDialog", {940, 600}, "メニュー");
  auto* d = DialogLook::AttachDialog<MenuDialog>(f);
  // The grid of entries is the second panel that grows in after the frame.
  RectTransform* grid = DialogLook::CreateRect("Entries", f.panel, {0, 12}, {800, 440});
  // The dialog animates the grid apart from the frame, so both the rect and its CanvasGroup have
  // to be handed over. Entries placed directly on the panel would not take part in that second
  // step.
  d->animationDialogBackGround = grid;
  d->animationCanvasGroup = grid->gameObject()->AddComponent<engine::CanvasGroup>();
  struct Entry {
    const char* name;
    const char* picture;
    const char* label;
    // A pointer to member names the dialog field an entry fills, which lets one loop create the
    // buttons and store each in its own field.
    engine::Ref<engine::Button> MenuDialog::*field;
  };
  const Entry entries[] = {
      {"VolumeButton", "Menus/Buttons/volume", "おんりょう", &MenuDialog::volumeButton},
      {"HelpButton", "Menus/Buttons/help", "ヘルプ", &MenuDialog::helpButton},
      {"CreditButton", "Menus/Buttons/credit", "クレジット", &MenuDialog::creditButton},
      {"TermsButton", "Menus/Buttons/terms", "りようきやく", &MenuDialog::termsButton},
      {"DisplayButton", "Menus/Buttons/display", "がめん", &MenuDialog::displayButton},
      {"TransferButton", "Menus/Buttons/transfer", "ひきつぎ", &MenuDialog::transferButton},
  };
  // The bound has to equal the number of entries in the table above.
  for (int i = 0; i < 6; ++i) {
    // Three columns 260 apart and rows 215 apart, filled left to right. Entry 4 is in column 1 of
    // row 1, at x = -260 + 260 = 0 and y = 105 - 215 = -110. Buttons of 240 by 200 leave gaps of
    // 20 and 15.
    Vector2 pos{-260.0f + static_cast<float>(i % 3) * 260.0f, 105.0f - static_cast<float>(i / 3) * 215.0f};
    d->*(entries[i].field) =
        PictureButton(entries[i].name, grid, pos, {240, 200}, entries[i].picture, entries[i].label, DialogLook::DECIDE);
  }
  d->closeButton = CloseButton(f, "MenuCloseButton");
  return d;
}

// Both rows share one layout and differ only in name, picture, label and height. The dialog
// receives the sliders without a starting value; only their 0 to 1 range is set here.
VolumeSettingDialog* CreateVolume(Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "VolumeSettingDialog", {780, 460}, "おんりょう");
  auto* d = DialogLook::AttachDialog<VolumeSettingDialog>(f);
  struct Row {
    const char* name;
    const char* icon;
    const char* label;
    float y;
  };
  // The name also decides which dialog field receives the slider: "BgmSlider" goes to bgmSlider
  // and any other name to seSlider. Renaming the first row means changing the comparison below
  // too.
  const Row rows[] = {{"BgmSlider", "Menus/UI/bgm_icon", "BGM", 70}, {"SeSlider", "Menus/UI/se_icon", "SE", -40}};
  for (const Row& r : rows) {
    RectTransform* icon = DialogLook::CreateRect(std::string(r.name) + "Icon", f.panel, {-300, r.y}, {72, 72});
    // Without its picture the icon gets no Image at all, so its place stays empty and the text
    // label alone identifies the row.
    if (auto s = Picture(r.icon)) icon->gameObject()->AddComponent<engine::Image>()->SetSprite(s);
    DialogLook::CreateLabel(std::string(r.name) + "Label", f.panel, r.label, {-220, r.y}, {90, 50}, 28);
    engine::Slider* s = CreateSlider(r.name, f.panel, {70, r.y}, 440);
    (std::string(r.name) == "BgmSlider" ? d->bgmSlider : d->seSlider) = s;
  }
  d->closeButton = CloseButton(f, "VolumeCloseButton");
  return d;
}

// --- help -------------------------------------------------------------------------------------

// A help button template: a picture button of `size` carrying button component B (a topic or
// an entry button), its height known to the list's layout.
template <class B>
std::shared_ptr<engine::Prefab> HelpButtonTemplate(const char* name, Vector2 size,
                                                   engine::Ref<engine::Button> B::*buttonField) {
  // The builder captures the size and the member pointer by value, so it does not depend on this
  // function's arguments once the function has returned.
  return std::make_shared<engine::Prefab>(name, [size, buttonField](GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta(size);
    auto* image = root.AddComponent<engine::Image>();
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* b = root.AddComponent<B>();
    // B is deduced from the member pointer the caller passes. Besides that button field, B must
    // have a buttonImage field; the image gets no sprite here.
    b->*buttonField = button;
    b->buttonImage = image;
    root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(size.y);
  });
}

// A vertical list of fixed-height rows, anchored at the top of its parent.
engine::VerticalLayoutGroup* ListLayout(RectTransform* list, float spacing) {
  // Moving the anchors and pivot to the top makes the list's y position an offset from its
  // parent's top edge, and lets the list grow downward as rows are added.
  list->SetAnchors({0.5f, 1}, {0.5f, 1});
  list->SetPivot({0.5f, 1});
  auto* group = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->SetSpacing(spacing);
  group->SetChildForceExpandHeight(false);
  group->SetChildForceExpandWidth(false);
  // The group sets row heights from each row's layout element but leaves widths alone, so a row
  // keeps the width its template gave it. With expansion off, spare room is not shared out among
  // the rows.
  group->SetChildControlHeight(true);
  group->SetChildControlWidth(false);
  group->SetChildAlignment(engine::TextAnchor::UpperCenter);
  return group;
}

// Topics stand in a column on the left, and the entries of the chosen topic scroll in a view on
// the right. This function creates no topic or entry buttons; it supplies the templates, the
// parents and the row sizes for them.
HelpDialog* CreateHelp(Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "HelpDialog", {1040, 680}, "ヘルプ");
  auto* d = DialogLook::AttachDialog<HelpDialog>(f);
  // The heights 100 and 96 appear again in the layout elements below. Change both places together,
  // or the sizes the lists read will differ from the rows they hold.
  d->functionTemplate = HelpButtonTemplate("HelpTopic", {300, 100}, &Help::FunctionButton::functionButton);
  d->detailTemplate = HelpButtonTemplate("HelpEntry", {520, 96}, &Help::DetailButton::detailButton);
  // Layout sizes the lists read (the templates' own layout elements match them).
  GameObject* sizes = GameObject::Create("RowSizes", f.panel);
  sizes->AddComponent<RectTransform>();
  // These objects only carry numbers for the dialog to read, so they are kept inactive and take no
  // part in drawing or layout.
  sizes->SetActive(false);
  GameObject* topicSize = GameObject::Create("Topic", sizes->transform());
  topicSize->AddComponent<RectTransform>();
  d->functionLayout = topicSize->AddComponent<engine::LayoutElement>();
  d->functionLayout->SetPreferredHeight(100);
  GameObject* entrySize = GameObject::Create("Entry", sizes->transform());
  entrySize->AddComponent<RectTransform>();
  d->detailLayout = entrySize->AddComponent<engine::LayoutElement>();
  d->detailLayout->SetPreferredHeight(96);

  RectTransform* topics = DialogLook::CreateRect("Topics", f.panel, {0, 0}, {300, 0});
  d->functionParent = topics;
  d->functionVerticalGroup = ListLayout(topics, 8);
  // The column spans x from -480 to -180 and the entry view starts at -140, which leaves 40
  // between them. The y of -100 counts from the panel's top edge because ListLayout has moved the
  // anchors there.
  topics->SetAnchoredPosition({-330, -100});  // below the title bar

  RectTransform* view = DialogLook::CreateRect("EntryView", f.panel, {160, 10}, {600, 480});
  view->gameObject()->AddComponent<engine::RectMask2D>();
  view->gameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.35f});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  d->detailScrollRect = scroll;
  // One list per topic, all at the same place in the view, with the index in detailParents as the
  // topic number. The dialog gets only the first list's layout group, so the spacing passed here
  // should stay the same for all five.
  for (int t = 0; t < 5; ++t) {
    RectTransform* list = DialogLook::CreateRect("Entries" + std::to_string(t), view, {0, -8}, {560, 0});
    auto* group = ListLayout(list, 8);
    if (t == 0) d->detailVerticalGroup = group;
    d->detailParents.emplace_back(list);
  }
  // A ScrollRect moves one content at a time and starts with the first topic's list. Showing
  // another list also means making it the scroll content.
  scroll->SetContent(d->detailParents[0].Get());
  // The bar spans x from 279 to 293, clear of the entry rows, which are 520 wide and end at 260.
  RectTransform* barArea = DialogLook::CreateRect("Scrollbar", view, {286, 0}, {14, 460});
  barArea->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.12f});
  RectTransform* handle = DialogLook::CreateStretched("Handle", barArea);
  auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
  handleImage->SetColor(DialogLook::PANEL_EDGE);
  auto* bar = barArea->gameObject()->AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(handle);
  bar->SetTargetGraphic(handleImage);
  scroll->SetVerticalScrollbar(bar);
  d->scrollbar = bar;
  d->closeButton = CloseButton(f, "HelpCloseButton");
  return d;
}

// A content page of a detail dialog: pictures side by side over a wrapped text.
std::shared_ptr<engine::Prefab> HelpPage(const std::string& name, const Help::HelpPage& page, Vector2 body) {
  // The page and body size are copied into the builder, so the template stays valid whatever
  // happens to the list the page came from.
  return std::make_shared<engine::Prefab>(name, [page, body](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta(body);
    // A page without pictures gives the whole body to its text; otherwise the text keeps a strip
    // of 120 at the bottom. The division by the picture count below is reached only when there is
    // at least one.
    float textHeight = page.pictures.empty() ? body.y : 120.0f;
    if (!page.pictures.empty()) {
      float pictureHeight = body.y - textHeight - 10;
      float n = static_cast<float>(page.pictures.size());
      // Width follows from the height, at 4:3 for several pictures or 1.6 for one, capped so the
      // row fits the body. For two pictures in a 900 by 400 body the height is 400 - 120 - 10 =
      // 270 and the width min(360, 440) = 360.
      float w = std::min(pictureHeight * (n > 1 ? 4.0f / 3.0f : 1.6f), (body.x - 20 * (n - 1)) / n);
      for (size_t i = 0; i < page.pictures.size(); ++i) {
        // Centres the row around x = 0 with gaps of 20. Two pictures 360 wide land at -190 and
        // 190.
        float x = (static_cast<float>(i) - (n - 1) * 0.5f) * (w + 20);
        RectTransform* pic = DialogLook::CreateRect("Picture" + std::to_string(i + 1), rt, {x, body.y * 0.5f - pictureHeight * 0.5f},
                                                    {w, pictureHeight});
        auto* image = pic->gameObject()->AddComponent<engine::Image>();
        // The box has a fixed shape, so a picture of other proportions is fitted inside it instead
        // of being stretched.
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        if (auto s = Picture(page.pictures[i])) image->SetSprite(s);
      }
    }
    engine::Text* t = DialogLook::CreateLabel("Text", rt, page.text, {0, -body.y * 0.5f + textHeight * 0.5f},
                                              {body.x, textHeight}, page.pictures.empty() ? 28 : 24, DialogLook::INK,
                                              page.pictures.empty() ? engine::TextAnchor::MiddleLeft
                                                                    : engine::TextAnchor::UpperLeft);
    t->SetLineSpacing(1.2f);
  });
}

// Works for any dialog class with parent, contents and closeButton fields. The page templates go
// into contents in the order of `pages`, and the body is both the parent for the pages and the
// source of their size.
template <class D>
D* CreateDetail(Transform* canvas, const std::string& name, const std::vector<Help::HelpPage>& pages) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, name, {1000, 660}, "ヘルプ");
  auto* d = DialogLook::AttachDialog<D>(f);
  d->parent = f.body;
  for (size_t i = 0; i < pages.size(); ++i)
    d->contents.push_back(HelpPage(name + "Content" + std::to_string(i), pages[i], f.body->sizeDelta()));
  d->closeButton = CloseButton(f, "HelpDetailCloseButton");
  return d;
}

// --- credits, terms, settings -----------------------------------------------------------------

CreditDialog* CreateCredits(Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "CreditDialog", {1000, 660}, "クレジット");
  auto* d = DialogLook::AttachDialog<CreditDialog>(f);
  ScrollText s = CreateScrollText(f.body, {0, 0}, f.body->sizeDelta(), 24);
  s.text->SetText(CreditText::Load());
  d->closeButton = CloseButton(f, "CreditCloseButton");
  return d;
}

// Unlike the credits, this dialog keeps its label and scroll bar. They are stored before SetTerms
// runs, since that call receives only the text and can reach them only through the dialog's
// fields.
TermsDialog* CreateTerms(Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "TermsDialog", {1000, 660}, "りようきやく");
  auto* d = DialogLook::AttachDialog<TermsDialog>(f);
  ScrollText s = CreateScrollText(f.body, {0, 0}, f.body->sizeDelta(), 24);
  d->termsText = s.text;
  d->scrollbar = s.bar;
  d->SetTerms(TermsDialog::LoadTerms());
  d->closeButton = CloseButton(f, "TermsCloseButton");
  return d;
}

// Lays out one line per entry of SettingRows::All(), with the caption on the left and a button per
// choice on the right. Adding a row or a choice to that table needs no change here.
DisplaySettingDialog* CreateSettings(Transform* canvas) {
  const auto& table = SettingRows::All();
  constexpr float kRow = 96;
  // The panel needs 219 plus 96 per row, with a minimum of 460. Two rows need 411 and get 460;
  // three rows need 507 and get it.
  float height = std::max(460.0f, 72 + 15 + 112 + kRow * static_cast<float>(table.size()) + 20);
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "DisplaySettingDialog", {980, height}, "せってい");
  auto* d = DialogLook::AttachDialog<DisplaySettingDialog>(f);
  Vector2 body = f.body->sizeDelta();
  for (size_t r = 0; r < table.size(); ++r) {
    const SettingRow& row = table[r];
    // Rows fill the body from the top, so the first centre lies 48 below its upper edge and each
    // later one 96 lower.
    float y = body.y * 0.5f - kRow * (static_cast<float>(r) + 0.5f);
    DialogLook::CreateLabel(row.key + "Caption", f.body, row.caption, {-body.x * 0.5f + 190, y}, {380, 64}, 30,
                            DialogLook::INK, engine::TextAnchor::MiddleLeft);
    DisplaySettingDialog::RowControls controls;
    float n = static_cast<float>(row.choices.size());
    // Choices share a width of 440 with gaps of 12, none wider than 200. Two choices get 200 each,
    // since 440 / 2 - 12 = 208 is over the limit; three get about 134.7.
    float w = std::min(200.0f, 440.0f / n - 12);
    for (size_t i = 0; i < row.choices.size(); ++i) {
      // Centres the group 230 left of the body's right edge. Two choices 200 wide sit 106 to
      // either side of that point.
      float x = body.x * 0.5f - 230 + (static_cast<float>(i) - (n - 1) * 0.5f) * (w + 12);
      engine::Button* b = DialogLook::CreateButton(row.key + "Choice" + std::to_string(i), f.body, row.choices[i],
                                                   {x, y}, {w, 68}, DialogLook::CANCEL);
      controls.buttons.emplace_back(b);
      // faces and buttons grow together, so index i in both refers to the same choice i of the
      // row.
      controls.faces.emplace_back(b->gameObject()->GetComponent<engine::Graphic>());
    }
    // Pushed in table order, so rows[r] holds the controls of table[r]. Skipping a row here would
    // shift every later one.
    d->rows.push_back(std::move(controls));
  }
  d->closeButton = CloseButton(f, "DisplayCloseButton");
  return d;
}

}  // namespace

// The returned pointers own nothing; the components belong to objects created under the canvas.
std::vector<engine::Component*> MenuDialogs::Create(Transform* dialogCanvas) {
  // Order is drawing order: the menu lowest, the dialogs it opens above it, the detail dialogs
  // above help.
  std::vector<engine::Component*> out;
  out.push_back(CreateMenu(dialogCanvas));
  out.push_back(CreateVolume(dialogCanvas));
  out.push_back(CreateHelp(dialogCanvas));
  out.push_back(CreateDetail<MenuTextDialog>(dialogCanvas, "MenuTextDialog", Help::HelpTexts::Texts()));
  out.push_back(CreateDetail<MenuOneImageDialog>(dialogCanvas, "MenuOneImageDialog", Help::HelpTexts::OneImage()));
  out.push_back(CreateDetail<MenuTwoImageDialog>(dialogCanvas, "MenuTwoImageDialog", Help::HelpTexts::TwoImage()));
  out.push_back(CreateDetail<MenuTutorialDialog>(dialogCanvas, "MenuTutorialDialog", Help::HelpTexts::Tutorial()));
  out.push_back(CreateCredits(dialogCanvas));
  out.push_back(CreateTerms(dialogCanvas));
  out.push_back(CreateSettings(dialogCanvas));
  return out;
}

// The opener keeps no pointer to a menu, so it may be created before or after the dialogs.
engine::Button* MenuDialogs::CreateMenuButton(Transform* parent, Vector2 position) {
  engine::Button* b =
      PictureButton("MenuButton", parent, position, {120, 120}, "Menus/Buttons/menu", "≡", DialogLook::TITLE_BAR);
  BaseButtonDown::OnClick(
      b,
      [] {
        // The lookup happens on each press. If no MenuDialog is registered at that moment, nothing
        // is shown.
        if (auto* m = Vantic::Dialog::DialogManager::GetInstance().GetDialog<MenuDialog>()) m->Show();
      },
      SoundData::SE_BUTTON);
  return b;
}
