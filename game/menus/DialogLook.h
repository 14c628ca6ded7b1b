#pragma once
// The one look every dialog of the game shares, for scene builders: a dimming background over
// the whole screen, a rounded panel with a title, rounded buttons with captions. Until pictures
// exist for them everything is drawn with plain shapes and colours.
//
//   auto* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
//   auto* bg = DialogLook::CreateBackground(canvas->transform());
//   auto frame = DialogLook::CreateFrame(canvas->transform(), "InfoDialog", {720, 400}, "おしらせ");
//   auto* dialog = DialogLook::AttachDialog<SingleButtonDialog>(frame);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
class Canvas;
class Text;
class Transform;
}  // namespace engine

class MulchButtonDialog;
class SingleButtonDialog;
class TutorialDialog;

class DialogLook {
 public:
  static constexpr engine::Color DIM{0.02f, 0.03f, 0.08f, 0.6f};
  static constexpr engine::Color PANEL{0.99f, 0.97f, 0.92f, 1.0f};
  static constexpr engine::Color PANEL_EDGE{0.55f, 0.42f, 0.30f, 1.0f};
  static constexpr engine::Color TITLE_BAR{0.96f, 0.62f, 0.45f, 1.0f};
  static constexpr engine::Color INK{0.25f, 0.18f, 0.14f, 1.0f};
  static constexpr engine::Color DECIDE{0.36f, 0.70f, 0.55f, 1.0f};
  static constexpr engine::Color CANCEL{0.62f, 0.64f, 0.70f, 1.0f};
  static constexpr engine::Color WHITE{1, 1, 1, 1};
  /// Sorting order of the dialog canvas (over the screen, under the fade).
  static constexpr int DIALOG_SORTING = 100;

  /// A screen-space canvas (scaled from the design resolution) under `parent` (a root when none).
  static engine::Canvas* CreateCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
  /// A rectangle anchored at its parent's centre.
  static engine::RectTransform* CreateRect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                           engine::Vector2 size);
  /// A rectangle filling its parent.
  static engine::RectTransform* CreateStretched(const std::string& name, engine::Transform* parent);
  /// A plain or rounded coloured shape.
  static engine::GameObject* CreateShape(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                         engine::Vector2 size, engine::Color color, float radius = 0);
  /// A label.
  static engine::Text* CreateLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                                   engine::Vector2 position, engine::Vector2 size, int fontSize,
                                   engine::Color color = INK,
                                   engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
  /// A rounded button with a caption; `caption` receives the caption label when asked.
  static engine::Button* CreateButton(const std::string& name, engine::Transform* parent, const std::string& text,
                                      engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                      engine::Text** caption = nullptr);

  /// The shared dimming background of a dialog canvas, filling it (inactive until a dialog shows).
  static engine::GameObject* CreateBackground(engine::Transform* canvas);

  /// A dialog's objects: a root filling the canvas with the dialog's canvas group, the rounded
  /// panel that scales, its title and the area for its content.
  struct Frame {
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::Text* title = nullptr;
    engine::RectTransform* body = nullptr;
  };
  static Frame CreateFrame(engine::Transform* canvas, const std::string& name, engine::Vector2 size,
                           const std::string& title);
  /// Adds dialog class D to the frame's root and wires its group and panel.
  template <class D>
  static D* AttachDialog(const Frame& frame) {
    auto* d = frame.root->AddComponent<D>();
    d->canvasGroup = frame.group;
    d->dialogBackGround = frame.panel;
    return d;
  }

  /// A page template showing a picture, kept in proportion (for tutorials).
  static std::shared_ptr<engine::Prefab> PicturePage(const std::string& name, engine::SpritePtr sprite);
  /// Dresses a tutorial made by CreateTutorialDialog in the packaged pictures where the build
  /// made them: page k from `pagePrefix` + k ("Tutorials/Home/page" gives page1, page2, ...), and
  /// the forward button's pictures "Tutorials/Buttons/next" and "Tutorials/Buttons/last". A page
  /// without a picture keeps its text.
  static void UsePackagedPictures(TutorialDialog& tutorial, const std::string& pagePrefix);

  /// A page template showing a text (for paged dialogs and tutorials).
  static std::shared_ptr<engine::Prefab> TextPage(const std::string& name, const std::string& text);

  /// A single-button dialog of class D (SingleButtonDialog or a subclass) with a message and
  /// a close button.
  template <class D = SingleButtonDialog>
  static D* CreateSingleButtonDialog(engine::Transform* canvas, const std::string& name, const std::string& title,
                                     const std::string& message) {
    Frame f = CreateFrame(canvas, name, {720, 420}, title);
    auto* d = AttachDialog<D>(f);
    FillSingle(f, message, d->closeButton);
    return d;
  }
  /// A two-button dialog of class D: single page with a message, or paged through `pages`.
  template <class D = MulchButtonDialog>
  static D* CreateMulchButtonDialog(engine::Transform* canvas, const std::string& name, const std::string& title,
                                    const std::string& message, const std::vector<std::string>& pages = {}) {
    Frame f = CreateFrame(canvas, name, {760, 440}, title);
    auto* d = AttachDialog<D>(f);
    FillMulch(f, message, pages, *d);
    return d;
  }
  /// A tutorial dialog of class D with one text page per entry of `pages`.
  template <class D = TutorialDialog>
  static D* CreateTutorialDialog(engine::Transform* canvas, const std::string& name, const std::string& title,
                                 const std::vector<std::string>& pages) {
    Frame f = CreateFrame(canvas, name, {800, 480}, title);
    auto* d = AttachDialog<D>(f);
    FillTutorial(f, pages, *d);
    return d;
  }

 private:
  static void FillSingle(const Frame& f, const std::string& message, engine::Ref<engine::Button>& closeButton);
  static void FillMulch(const Frame& f, const std::string& message, const std::vector<std::string>& pages,
                        MulchButtonDialog& d);
  static void FillTutorial(const Frame& f, const std::vector<std::string>& pages, TutorialDialog& d);
};
