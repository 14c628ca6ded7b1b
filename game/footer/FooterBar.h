#pragma once
// Builds the footer bar of the main screens: the bar picture along the bottom edge of `parent`
// with the Home, Search and Library buttons (pictures "Footer/*", or captioned plain buttons
// when a picture is missing) and the FooterButtonManager that binds them.
//
//   FooterButtonManager* footer = FooterBar::Build(canvas->transform());
namespace engine {
class Transform;
}
class FooterButtonManager;

class FooterBar {
 public:
  /// Height of the bar in canvas units.
  static constexpr float HEIGHT = 130;
  /// Width of the bar (the canvas's reference width).
  static constexpr float WIDTH = 1334;

  /// The bar "Footer" with HomeButton, SearchButton and LibraryButton under `parent`.
  static FooterButtonManager* Build(engine::Transform* parent);
};
