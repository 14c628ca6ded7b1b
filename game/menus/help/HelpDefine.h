#pragma once
// The help catalogue's names: the five topics, the entries of each topic, the four kinds of
// detail dialog and the content ids of each kind.
namespace Help {

enum class Function { DEWLET = 0, AQUARIUM = 1, SEARCH = 2, SIEVE = 3, LIBRARY = 4, FUNCTION_MAX = 5 };

enum class Dewlet { WORLD = 0, DETAIL = 1 };
enum class Aquarium { DETAIL = 0, DECORATION = 1, MENU = 2 };
enum class Search { DETAIL = 0, WONDERLAND = 1, BOTTLE = 2 };
enum class Sieve { DETAIL = 0, CONFETTI = 1, OPERATION = 2, DESCRIPTION = 3 };
enum class Library { DETAIL = 0, FEATURE = 1, HINT = 2, FAVORITE = 3 };

/// Kind of detail dialog an entry opens.
enum class DialogType { TEXT = 0, ONEIMAGE = 1, TWOIMAGE = 2, TUTORIAL = 3 };

/// Content ids of the text dialog.
enum class TextDialog { DEWLET_WORLD = 0, DEWLET_DETAIL = 1, AQUARIUM_DECORATION = 2, LIBRARY_FEATURE = 3, LIBRARY_HINT = 4 };
/// Content ids of the one-image dialog.
enum class OneImageDialog { SEARCH_WONDERLAND = 0 };
/// Content ids of the two-image dialog.
enum class TwoImageDialog { AQUARIUM_MENU = 0 };
/// Content ids of the tutorial-page dialog.
enum class TutorialDialog {
  AQUARIUM_DETAIL = 0,
  SEARCH_DETAIL = 1,
  SEARCH_BOTTLE = 2,
  SIEVE_DETAIL = 3,
  SIEVE_CONFETTI = 4,
  SIEVE_OPERATION = 5,
  SIEVE_DESCRIPTION = 6,
  LIBRARY_FAVORITE = 7,
  LIBRARY_DETAIL = 8,
};

/// The largest number of entries a topic has (every entry list is sized for it).
inline constexpr int DETAIL_MAX = 5;

}  // namespace Help
