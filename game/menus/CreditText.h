#pragma once
// The credits text, composed from the list of what the game ships with: a JSON document
//   { "studio": "...", "generators": ["..."],
//     "libraries": [ { "name", "use", "licence", "notice", "packages": [...] } ],
//     "buildOnly": [ packages used to build and test but not shipped ] }
// kept in assets/Menus/Credits/libraries.json. Composing from the list (instead of typing the
// credits into a dialog) keeps them true when a library joins or leaves: a test checks the list
// against the packages the bootstrap script installs.
#include <string>
#include <vector>

class CreditText {
 public:
  /// Resource path of the list.
  static constexpr const char* LIST_PATH = "Menus/Credits/libraries";

  struct Library {
    std::string name;
    std::string use;
    std::string licence;
    std::string notice;
    std::vector<std::string> packages;
  };
  struct List {
    std::string studio;
    std::vector<std::string> generators;
    std::vector<Library> libraries;
    std::vector<std::string> buildOnly;
  };

  /// Reads the list from JSON text; false (and `why`) when it is not a list of this shape.
  static bool Parse(const std::string& json, List& out, std::string* why = nullptr);
  /// The credits as the dialog shows them.
  static std::string Compose(const List& list);
  /// The credits from the packaged list; a short notice when the list is missing or damaged.
  static std::string Load();
};
