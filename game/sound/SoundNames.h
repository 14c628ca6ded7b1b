#pragma once
// A placeholder music name kept from early builds; nothing plays it.
class SoundNames {
 public:
  struct BGM {
    static constexpr const char* tempBgm = "tempBgm";
  };
};
