#pragma once
// Builds the footer bar of the main screens into a screen's canvas: the bar along the bottom edge
// with the three buttons HomeButton, SearchButton and LibraryButton (their packaged pictures, or
// captioned plain buttons when the pictures are missing) and the FooterButtonManager that binds
// them.
//
//   FooterButtonManager* footer = FooterBar::Create(screenCanvas->transform());
namespace engine {
class Transform;
}
class FooterButtonManager;

class FooterBar {
 public:
  /// Height of the bar in canvas units (the screens keep their content above it).
  static constexpr float HEIGHT = 130;
  /// The bar, anchored to the bottom middle of `screenCanvas`, named "Footer".
  static FooterButtonManager* Create(engine::Transform* screenCanvas);
};
