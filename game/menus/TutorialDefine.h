#pragma once
// The stored flags of the first-visit tutorials: set (stored 1) once the player has paged past
// the last page.
class TutorialDefine {
 public:
  static constexpr const char* ISHOME = "isHome";
  static constexpr const char* ISSEARCH = "isSearch";
  static constexpr const char* ISINGAME = "isInGame";
  static constexpr const char* ISLIBRARY = "isLibrary";
};
