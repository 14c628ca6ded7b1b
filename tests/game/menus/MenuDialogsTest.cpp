// The menu and the dialogs it opens, driven by pressing their buttons: the multi-touch switch,
// live and stored volumes, the help catalogue's sixteen entries, terms, credits and the settings
// rows with the large text size.
#include "GameTestSupport.h"

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/CreditDialog.h"
#include "game/menus/CreditText.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MenuDialog.h"
#include "game/menus/MenuDialogs.h"
#include "game/menus/TermsDialog.h"
#include "game/menus/VolumeSettingDialog.h"
#include "game/menus/help/HelpData.h"
#include "game/menus/help/HelpDefine.h"
#include "game/menus/help/HelpDetailDialog.h"
#include "game/menus/help/HelpDialog.h"
#include "game/menus/settings/DisplaySetting.h"
#include "game/menus/settings/DisplaySettingDialog.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/SoundManager.h"

namespace game_test {
namespace {

using Vantic::Dialog::DialogManager;

// Builds a scene with only the menu button and the menu's dialogs, then drives it by pressing
// buttons looked up by object name. SetUp registers and loads that scene; Press finds a button,
// taps it and lets the app run on, so a test reads as a list of taps followed by checks. Text
// scale, reduced motion and multi-touch live in the engine rather than in the fixture, so they are
// reset around the tests. A check on stored data first drops what the preferences hold in memory,
// or it would only read back the running state.
engine::GameObject* FindIn(engine::GameObject* g, const std::string& name) {
  if (g->name() == name) return g;
  for (auto& c : g->children())
    if (auto* f = FindIn(c.get(), name)) return f;
  return nullptr;
}

// Visits the parent before its children, depth first. Inactive objects are visited too, so a
// callback that wants only visible ones has to test activeInHierarchy itself.
void Walk(engine::GameObject* g, const std::function<void(engine::GameObject*)>& f) {
  f(g);
  for (auto& c : g->children()) Walk(c.get(), f);
}

class MenuDialogsTest : public GameTest {
 protected:
  // The base runs first because it sets the preference folder and the sound catalogue that
  // StartSound and the dialogs work with. The text scale is set before the scene is built, so the
  // labels start at ordinary size.
  void SetUp() override {
    GameTest::SetUp();
    StartSound();
    engine::DisplayPreferences::SetTextScale(1);
    engine::SceneManager::Register("MenuTest", [](engine::Scene) {
      auto* screen = DialogLook::CreateCanvas("Canvas", 0);
      MenuDialogs::CreateMenuButton(screen->transform(), {560, 300});
      auto* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
      auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
      container->background = DialogLook::CreateBackground(canvas->transform());
      // The container gets its background and its whole dialog list before OnValidate is called by
      // hand.
      for (auto* d : MenuDialogs::Create(canvas->transform())) container->dialogList.emplace_back(d);
      container->OnValidate();
    });
    engine::SceneManager::LoadScene("MenuTest");
    // Thirty frames, so that the new dialogs have settled before the first tap.
    app.RunFor(0.5f, kFrame);
    menu = DialogManager::GetInstance().GetDialog<MenuDialog>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use menu without
    // checking it again.
    ASSERT_NE(menu, nullptr);
  }
  // Runs even when a test stopped at a fatal assertion, so a large text size or a disabled
  // multi-touch can't leak into the next test.
  void TearDown() override {
    engine::DisplayPreferences::SetTextScale(1);
    engine::DisplayPreferences::SetReducedMotion(false);
    engine::Input::SetMultiTouchEnabled(true);
    GameTest::TearDown();
  }
  void Settle() { app.RunFor(1.1f, kFrame); }  // past the animations and the 1 s button lock
  // Presses the active, interactable button of this name.
  void Press(const std::string& name) {
    engine::Button* b = nullptr;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      Walk(root, [&](engine::GameObject* g) {
        // The first match in tree order wins and later ones are ignored. Only an active,
        // interactable button counts, which lets one name serve several dialogs, as
        // HelpDetailCloseButton does for the four kinds of help page.
        if (b || !g->activeInHierarchy() || g->name() != name) return;
        if (auto* c = g->GetComponent<engine::Button>(); c && c->IsInteractable()) b = c;
      });
    // A fatal assertion leaves only this helper: the calling test is marked as failed but goes on
    // with its next line.
    ASSERT_NE(b, nullptr) << name;
    b->Press();
    Settle();
  }
  template <class D>
  D* Dialog() {
    return DialogManager::GetInstance().GetDialog<D>();
  }

  MenuDialog* menu = nullptr;
};

TEST_F(MenuDialogsTest, TheMenuSwitchesMultiTouchOffWhileShown) {
  // Switched on explicitly, so the "off" seen below can only come from the menu.
  engine::Input::SetMultiTouchEnabled(true);
  Press("MenuButton");
  EXPECT_TRUE(menu->IsShow());
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  Press("MenuCloseButton");
  EXPECT_FALSE(menu->IsShow());
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(MenuDialogsTest, VolumesChangeLiveAndAreStoredOnEveryHide) {
  Press("MenuButton");
  Press("VolumeButton");
  auto* volume = Dialog<VolumeSettingDialog>();
  ASSERT_TRUE(volume->IsShow());
  EXPECT_FLOAT_EQ(volume->bgmSlider->value(), PrefsData::BgmVolume());
  auto* sound = Vantic::Sound::SoundManager::Instance();
  volume->bgmSlider->SetValue(0.25f);
  volume->seSlider->SetValue(0.5f);
  // Checked without running a frame: the slider's change has to reach the player within SetValue.
  EXPECT_FLOAT_EQ(sound->GetPlayer("BGM")->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(sound->GetPlayer("SE")->Volume(), 0.5f);
  // Nothing is stored while the dialog is open.
  PrefsData::ForgetLoadedState();
  // With nothing stored the load falls back to 1.0. It also puts PrefsData's own copy back to 1.0,
  // so the 0.25 found after closing can't have come from there.
  PrefsData::LoadUserVolume();
  EXPECT_FLOAT_EQ(PrefsData::BgmVolume(), 1.0f);

  Press("VolumeCloseButton");
  PrefsData::ForgetLoadedState();
  // Loaded anew after forgetting, so the values below come from storage and not from memory.
  PrefsData::LoadUserVolume();
  EXPECT_FLOAT_EQ(PrefsData::BgmVolume(), 0.25f);
  EXPECT_FLOAT_EQ(PrefsData::SeVolume(), 0.5f);

  // Stored again on the next hide although nothing changed (the file was deleted meanwhile).
  PrefsData::DeleteAllUserData();
  // Opened and closed without touching a slider. If the dialog stored only on a change, the load
  // below would give 1.0 again.
  Press("VolumeButton");
  Press("VolumeCloseButton");
  PrefsData::ForgetLoadedState();
  PrefsData::LoadUserVolume();
  EXPECT_FLOAT_EQ(PrefsData::BgmVolume(), 0.25f);
}

// Walks all sixteen entries (2 + 3 + 3 + 4 + 4) in topic order, opening and closing each one, and
// then checks what the help dialog keeps between two openings.
TEST_F(MenuDialogsTest, HelpBuildsEveryTopicAndOpensEachEntryWithItsKindAndContent) {
  Press("MenuButton");
  Press("HelpButton");
  auto* help = Dialog<HelpDialog>();
  ASSERT_TRUE(help->IsShow());
  ASSERT_EQ(help->detailParents.size(), 5u);
  // The first opening shows topic 0; each list is sized for five entries.
  const size_t counts[] = {2, 3, 3, 4, 4};
  for (int t = 0; t < 5; ++t) {
    auto* list = help->detailParents[t].Get();
    EXPECT_EQ(list->gameObject()->activeSelf(), t == 0) << t;
    EXPECT_EQ(list->gameObject()->children().size(), counts[t]) << t;
    // 104 for each of five entries gives 520, also for topic 0, which has only two.
    EXPECT_FLOAT_EQ(list->sizeDelta().y, (8 + 96) * 5.0f) << t;
  }
  EXPECT_FLOAT_EQ(help->scrollbar->value(), 1.0f);

  // The kind each entry must open, and the content id.
  struct Expect {
    int topic, entry;
    const char* dialog;
    // Counted separately for each dialog, so 0 occurs under all four. The tutorial numbers run
    // from 0 to 8 but not in table order: topic 4 starts with 8 and ends with 7.
    int content;
  };
  const Expect table[] = {
      {0, 0, "MenuTextDialog", 0},     {0, 1, "MenuTextDialog", 1},     {1, 0, "MenuTutorialDialog", 0},
      {1, 1, "MenuTextDialog", 2},     {1, 2, "MenuTwoImageDialog", 0}, {2, 0, "MenuTutorialDialog", 1},
      {2, 1, "MenuOneImageDialog", 0}, {2, 2, "MenuTutorialDialog", 2}, {3, 0, "MenuTutorialDialog", 3},
      {3, 1, "MenuTutorialDialog", 4}, {3, 2, "MenuTutorialDialog", 5}, {3, 3, "MenuTutorialDialog", 6},
      {4, 0, "MenuTutorialDialog", 8}, {4, 1, "MenuTextDialog", 3},     {4, 2, "MenuTextDialog", 4},
      {4, 3, "MenuTutorialDialog", 7},
  };
  // The text dialog must stay first, because the replacement check below picks it out as kinds[0].
  HelpContentDialog* kinds[] = {Dialog<MenuTextDialog>(), Dialog<MenuOneImageDialog>(), Dialog<MenuTwoImageDialog>(),
                                Dialog<MenuTutorialDialog>()};
  // Turns false once the object it refers to is destroyed. It starts out empty, so the first text
  // entry (0/0) passes, and from 0/1 on it proves that the previous content is gone.
  engine::Ref<engine::GameObject> lastText;
  for (const Expect& e : table) {
    SCOPED_TRACE(std::to_string(e.topic) + "/" + std::to_string(e.entry));
    // Pressed for every row, even when the topic is already open, so that each row stands by
    // itself and its entry can be pressed.
    Press("HelpTopic" + std::to_string(e.topic));
    EXPECT_TRUE(help->detailParents[e.topic]->gameObject()->activeSelf());
    auto* entry = help->detailParents[e.topic]->gameObject()->children()[e.entry].get();
    EXPECT_EQ(entry->name(), "HelpEntry" + std::to_string(e.topic) + "_" + std::to_string(e.entry));
    EXPECT_NE(entry->GetComponent<engine::Image>()->sprite(), nullptr) << "the entry's picture is missing";
    Press(entry->name());
    // Counts the kinds on show, since an entry that opened two dialogs or none would otherwise go
    // unnoticed.
    int shown = 0;
    for (auto* k : kinds) {
      if (!k->IsShow()) continue;
      ++shown;
      EXPECT_EQ(k->gameObject()->name(), e.dialog);
      ASSERT_NE(k->showContent(), nullptr);
      // For row {3, 3} the expected name is "MenuTutorialDialogContent6".
      EXPECT_EQ(k->showContent()->name(), std::string(e.dialog) + "Content" + std::to_string(e.content));
      if (k == kinds[0]) {
        // A second entry of the same kind replaces the first one's content.
        EXPECT_FALSE(lastText) << "the content of the entry before is still there";
        EXPECT_EQ(k->parent->gameObject()->children().size(), 1u);
        lastText = k->showContent();
      }
    }
    EXPECT_EQ(shown, 1);
    // Closed before the next row, or the next count would find two dialogs open.
    Press("HelpDetailCloseButton");
  }
  // The topic stays as the player left it; the scroll bar is back at the top on the next show.
  help->scrollbar->SetValue(0);
  Press("HelpCloseButton");
  Press("HelpButton");
  // Topic 4 was the last one in the table.
  EXPECT_TRUE(help->detailParents[4]->gameObject()->activeSelf());
  EXPECT_NEAR(help->scrollbar->value(), 1.0f, 1e-3f);
}

TEST_F(MenuDialogsTest, TermsUseNoBreakSpacesAndOpenAtTheTop) {
  auto* terms = Dialog<TermsDialog>();
  const std::string& text = terms->termsText->text();
  EXPECT_NE(text.find("利用規約"), std::string::npos);
  EXPECT_EQ(text.find(' '), std::string::npos);
  // These two bytes are U+00A0 in UTF-8. Finding them as well as no plain space shows that the
  // spaces were replaced and not just dropped.
  EXPECT_NE(text.find("\xC2\xA0"), std::string::npos);
  Press("MenuButton");
  Press("TermsButton");
  EXPECT_TRUE(terms->IsShow());
  // Moved away from the top first, so that the 1.0 below proves a reset on showing.
  terms->scrollbar->SetValue(0.2f);
  Press("TermsCloseButton");
  Press("TermsButton");
  EXPECT_FLOAT_EQ(terms->scrollbar->value(), 1.0f);
}

// The credits come from one list; every package the bootstrap installs is either credited or
// listed as used only to build and test, so a library cannot join without its licence.
TEST_F(MenuDialogsTest, CreditsNameEveryShippedLibrary) {
  auto asset = engine::Resources::FindFile(typeid(engine::TextAsset), CreditText::LIST_PATH);
  ASSERT_TRUE(asset.has_value()) << "the credits list is not in the packaged resources";
  std::ifstream in(*asset);
  std::stringstream json;
  json << in.rdbuf();
  CreditText::List list;
  std::string why;
  ASSERT_TRUE(CreditText::Parse(json.str(), list, &why)) << why;

  // Read from the source tree. If the script can't be opened the text is empty, and the search for
  // the package list fails the test.
  std::ifstream boot(std::string(DEWLETS_SOURCE_DIR) + "/scripts/bootstrap");
  std::stringstream script;
  script << boot.rdbuf();
  std::smatch m;
  // Kept in a named variable because the match holds iterators into this string.
  std::string s = script.str();
  // The class [^)] also matches line ends, so the list may span many lines. The capture stops at
  // the first closing bracket, even one inside a comment within the list.
  ASSERT_TRUE(std::regex_search(s, m, std::regex(R"(PACKAGES=\(([^)]*)\))")));
  std::set<std::string> known(list.buildOnly.begin(), list.buildOnly.end());
  for (const auto& l : list.libraries) known.insert(l.packages.begin(), l.packages.end());
  std::istringstream packages(m[1].str());
  for (std::string line; std::getline(packages, line);) {
    // "a b # note" gives a and b. Without a '#', find returns npos and substr keeps the whole
    // line.
    std::istringstream words(line.substr(0, line.find('#')));  // a comment runs to the line's end
    for (std::string p; words >> p;) EXPECT_TRUE(known.count(p)) << p << " is installed but not in the credits list";
  }

  std::string shown = CreditText::Compose(list);
  for (const auto& l : list.libraries) {
    EXPECT_NE(shown.find(l.name), std::string::npos) << l.name;
    EXPECT_FALSE(l.licence.empty()) << l.name;
  }
}

TEST_F(MenuDialogsTest, SettingsStoreAndApplyAtOnceAndAtTheNextStart) {
  Press("MenuButton");
  Press("DisplayButton");
  auto* settings = Dialog<DisplaySettingDialog>();
  ASSERT_TRUE(settings->IsShow());
  // The button's name is the setting's key plus the index of the choice; index 1 is the large size
  // here and "on" in the next row.
  Press(std::string(DisplaySetting::TEXT_SIZE) + "Choice1");
  Press(std::string(DisplaySetting::REDUCED_MOTION) + "Choice1");
  EXPECT_FLOAT_EQ(engine::DisplayPreferences::textScale(), DisplaySetting::LARGE_TEXT_SCALE);
  EXPECT_TRUE(engine::DisplayPreferences::reducedMotion());
  // The chosen button is highlighted.
  EXPECT_EQ(settings->rows[0].faces[1]->color(), DialogLook::DECIDE);
  EXPECT_EQ(settings->rows[0].faces[0]->color(), DialogLook::CANCEL);

  // A fresh start reads them back.
  engine::DisplayPreferences::SetTextScale(1);
  // The live values are put back and the preferences closed, so only Apply reading the stored ones
  // can make the checks below pass.
  engine::DisplayPreferences::SetReducedMotion(false);
  engine::Prefs::Close();
  DisplaySetting::Apply();
  EXPECT_FLOAT_EQ(engine::DisplayPreferences::textScale(), DisplaySetting::LARGE_TEXT_SCALE);
  EXPECT_TRUE(engine::DisplayPreferences::reducedMotion());
}

// With the large text size every label of the menu's dialogs still fits its (grown) box: the
// dialogs as built, and each content page of the help's detail dialogs.
TEST_F(MenuDialogsTest, LargeTextFitsEveryLabelOfTheMenus) {
  // Steps one frame first, so the layout can catch up with a new scale or page, and returns how
  // many labels it measured.
  auto check = [&](float scale) {
    app.Step(kFrame);
    int labels = 0;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      Walk(root, [&](engine::GameObject* g) {
        auto* t = g->GetComponent<engine::Text>();
        if (!t || t->text().empty() || !g->activeInHierarchy()) return;
        engine::Rect box = t->DrawRect();
        engine::Vector2 size = t->DrawnSize();
        ++labels;
        EXPECT_LE(size.x, box.width + 0.5f) << g->name() << " '" << t->text() << "' at " << scale;
        // A scrolled text grows with its content; only its width must fit.
        if (g->name() != "Content") {
          EXPECT_LE(size.y, box.height + 0.5f) << g->name() << " '" << t->text() << "' at " << scale;
        }
      });
    return labels;
  };
  HelpContentDialog* kinds[] = {Dialog<MenuTextDialog>(), Dialog<MenuOneImageDialog>(), Dialog<MenuTwoImageDialog>(),
                                Dialog<MenuTutorialDialog>()};
  // The ordinary size runs too: a label that fails at both scales has a wrong box, while one that
  // fails only at the second doesn't grow enough.
  for (float scale : {1.0f, DisplaySetting::LARGE_TEXT_SCALE}) {
    engine::DisplayPreferences::SetTextScale(scale);
    // Guards against a pass that measured next to nothing.
    EXPECT_GT(check(scale), 30);
    for (auto* k : kinds)
      for (size_t i = 0; i < k->contents.size(); ++i) {
        SCOPED_TRACE(k->gameObject()->name() + " content " + std::to_string(i));
        // Sets each page directly, without opening the dialog, so pages are covered whether or not
        // a help entry leads to them.
        k->SetContent(static_cast<int>(i));
        check(scale);
      }
  }
}

}  // namespace
}  // namespace game_test
