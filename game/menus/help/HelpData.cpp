/*
 * Fills the nested map that turns a topic and an entry into a dialog kind and a content id. Keys
 * and values are plain ints made from the enums, so a lookup uses the enums' numbers. The content
 * id counts within its dialog kind, not within the topic.
 */
#include "game/menus/help/HelpData.h"

#include "game/menus/help/HelpDefine.h"

namespace Help {

namespace {
// Scoped enums do not convert to int by themselves, so the keys and values below pass through
// here.
template <class E>
constexpr int I(E e) {
  return static_cast<int>(e);
}
constexpr int kText = I(DialogType::TEXT), kOne = I(DialogType::ONEIMAGE), kTwo = I(DialogType::TWOIMAGE),
              kTutorial = I(DialogType::TUTORIAL);
}  // namespace

HelpData::HelpData() {
  detailData[I(Function::DEWLET)] = {
      {I(Dewlet::WORLD), {kText, I(TextDialog::DEWLET_WORLD)}},
      {I(Dewlet::DETAIL), {kText, I(TextDialog::DEWLET_DETAIL)}},
  };
  // MENU becomes detailData[1][2] = {2, 0}: the two-image dialog with its template 0.
  detailData[I(Function::AQUARIUM)] = {
      {I(Aquarium::DETAIL), {kTutorial, I(TutorialDialog::AQUARIUM_DETAIL)}},
      {I(Aquarium::DECORATION), {kText, I(TextDialog::AQUARIUM_DECORATION)}},
      {I(Aquarium::MENU), {kTwo, I(TwoImageDialog::AQUARIUM_MENU)}},
  };
  detailData[I(Function::SEARCH)] = {
      {I(Search::DETAIL), {kTutorial, I(TutorialDialog::SEARCH_DETAIL)}},
      {I(Search::WONDERLAND), {kOne, I(OneImageDialog::SEARCH_WONDERLAND)}},
      {I(Search::BOTTLE), {kTutorial, I(TutorialDialog::SEARCH_BOTTLE)}},
  };
  // Entries 0 to 3 take tutorial contents 3 to 6, since the lower ids belong to the aquarium and
  // search topics.
  detailData[I(Function::SIEVE)] = {
      {I(Sieve::DETAIL), {kTutorial, I(TutorialDialog::SIEVE_DETAIL)}},
      {I(Sieve::CONFETTI), {kTutorial, I(TutorialDialog::SIEVE_CONFETTI)}},
      {I(Sieve::OPERATION), {kTutorial, I(TutorialDialog::SIEVE_OPERATION)}},
      {I(Sieve::DESCRIPTION), {kTutorial, I(TutorialDialog::SIEVE_DESCRIPTION)}},
  };
  // Content ids need not follow entry order: DETAIL, entry 0, opens tutorial content 8, and
  // FAVORITE, entry 3, opens 7.
  detailData[I(Function::LIBRARY)] = {
      {I(Library::DETAIL), {kTutorial, I(TutorialDialog::LIBRARY_DETAIL)}},
      {I(Library::FEATURE), {kText, I(TextDialog::LIBRARY_FEATURE)}},
      {I(Library::HINT), {kText, I(TextDialog::LIBRARY_HINT)}},
      {I(Library::FAVORITE), {kTutorial, I(TutorialDialog::LIBRARY_FAVORITE)}},
  };
}

}  // namespace Help
