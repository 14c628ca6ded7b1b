#pragma once
// Builds the picture book's grid: every species of the master data as a tile, in sections by
// the album stage (sections in order of first appearance, species in reply order), each section
// under its label image, all in one scrolling area.
//
// Layout (content units): a section label at (0, d); its tile i at
// (-496 + 200 × (i mod 6), d - 200 - 238 × (i div 6)); the next label 170 below the last row.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Prefab;
class RectTransform;
class Transform;
}  // namespace engine
class LibraryDewletButtonManager;
class LibraryDewlet;

class LibraryDewletManager final : public engine::Behaviour {
 public:
  static constexpr int HorizontalCount = 6;
  static constexpr engine::Vector2 DewletSpace{200, 238};
  static constexpr engine::Vector3 InitialPosition{-496, -200, 0};
  static constexpr float StageMargin = 170;
  static constexpr float labelSize = 132;

  /// One section of the grid: its album stage and species in order.
  struct Section {
    int stageIdAlbum = 0;
    std::vector<int> charaIds;
  };
  /// The master species grouped by album stage (see above); empty without master data.
  static std::vector<Section> Sections();
  /// Local position of tile `index` of a section whose label sits at y = `labelY`.
  static engine::Vector3 TilePosition(float labelY, int index);

  /// Builds every tile and places the section labels; sets the content's height.
  void Initialize();
  /// The tiles made, in grid order.
  const std::vector<engine::Ref<LibraryDewlet>>& tiles() const { return tiles_; }

  // Scene data.
  const engine::Prefab* libraryDewletTemplate = nullptr;
  engine::Ref<engine::RectTransform> rectTransform;  // the scrolling content
  engine::Ref<LibraryDewletButtonManager> libraryDewletButtonManager;
  engine::Ref<engine::Transform> dewletParent;
  std::vector<engine::Ref<engine::RectTransform>> labelImages;  // one per album stage, in section order

 private:
  std::vector<engine::Ref<LibraryDewlet>> tiles_;
};
