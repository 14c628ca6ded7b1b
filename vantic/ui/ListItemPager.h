#pragma once
// Paging controls for a list view: buttons for the previous or next line or page and the first
// or last page (shown or enabled only when they can move), labels that show page, line and item
// numbers, and one marker per page in a layout group with the current page's marker lit.
//
// A label's authored text is its format: {0} page, {1} pages, {2} line, {3} lines, {4} item,
// {5} items (numbers from 1), e.g. "{0}/{1}" reads "2/5" on the second of five pages.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class LayoutGroup;
class Prefab;
class Text;
}  // namespace engine

namespace Vantic {

class IListItemPageMarker;
class ListItemAdapter;

class ListItemPager final : public engine::Behaviour {
 public:
  static constexpr const char* NO_ADAPTER_WARNING =
      "[ListItemPager] ListItemAdapterの参照が存在しない為、コンポーネントを無効にします。";

  enum class ButtonType { UIButton = 0, SceneObject = 1, LinkTemplate = 2 };
  enum class PagerType { PrevLine = 0, NextLine = 1, PrevPage = 2, NextPage = 3, FirstPage = 4, LastPage = 5 };
  enum class ButtonDisableType { Disable = 0, Invisible = 1 };

  /// One paging control: a button (greyed or hidden when it cannot move) or a plain object.
  struct PagerButton {
    ButtonType buttonType = ButtonType::UIButton;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> sceneObject;
    PagerType pagerType = PagerType::NextPage;
    ButtonDisableType disableType = ButtonDisableType::Disable;
  };
  struct MarkerData {
    engine::Ref<engine::GameObject> sceneObject;
    IListItemPageMarker* marker = nullptr;
  };

  // Authored settings.
  engine::Ref<ListItemAdapter> m_Adapter;  // empty: the list on the same object
  std::vector<PagerButton> m_PagerButtons;
  std::vector<engine::Ref<engine::Text>> m_PageLabel;
  engine::Ref<engine::LayoutGroup> m_MarkerGrid;
  const engine::Prefab* m_PageMarkerTemplate = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The list was built: makes one marker per page and wires the buttons.
  void OnCreated();
  void OnIndexChanged();
  void OnPageChanged();
  /// Shows or enables each button by whether it can move now (not for looping lists).
  void ButtonVisibleChange();
  void ButtonVisibleChange(PagerButton& btn, bool active);

  void OnClickButtonPrevLine();
  void OnClickButtonNextLine();
  void OnClickButtonPrevPage();
  void OnClickButtonNextPage();
  void OnClickButtonFirstPage();
  void OnClickButtonLastPage();

  const std::vector<MarkerData>& markers() const { return m_CreatedMarker; }
  int currentMarkerIndex() const { return m_CurrentMarkerIndex; }

 private:
  void Subscribe();
  void Unsubscribe();
  bool ResolveAdapter();
  void CaptureFormats();

  std::vector<std::string> m_OrignText;
  int m_CurrentMarkerIndex = 0;
  std::vector<MarkerData> m_CreatedMarker;
  int createdToken_ = 0, indexToken_ = 0, pageToken_ = 0;
  engine::Ref<ListItemAdapter> subscribed_;
};

}  // namespace Vantic
