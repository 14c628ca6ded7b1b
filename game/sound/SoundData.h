#pragma once
// The game's cue names: every sound the screens play is named here. The music goes to the "BGM"
// channel, everything else to "SE".
#include <array>
#include <string_view>

class SoundData {
 public:
  static constexpr const char* BGM_TITLE = "bgm_title";
  static constexpr const char* BGM_HOME = "bgm_home";
  static constexpr const char* BGM_LIBRARY = "bgm_home";  // the Library shares the Home music
  static constexpr const char* BGM_SEARCH = "bgm_serch";
  static constexpr const char* BGM_SIEVE = "bgm_furui";
  static constexpr const char* BGM_RESULT = "bgm_result";

  static constexpr const char* SE_BUTTON = "se_button";
  static constexpr const char* SE_CANCEL = "se_cancel";
  static constexpr const char* SE_COUNTDOWN = "se_countdown";
  static constexpr const char* SE_START = "se_gamestart";
  static constexpr const char* SE_FINISH = "se_gamefinish";
  static constexpr const char* SE_SIEVE = "se_furui";
  static constexpr const char* SE_WARNING = "se_warning";
  static constexpr const char* SE_FALL = "se_dewletfalls";
  static constexpr const char* SE_DISCOVER = "se_discoverdewlet";
  static constexpr const char* SE_TOUCH = "se_dewlettouch";
  static constexpr const char* SE_TALK = "se_dewletspeaks";
  static constexpr const char* SE_ADDDECORATION = "se_adddecoration";
  static constexpr const char* SE_CLOUDDISAPPEAR = "se_cloudsdisappear";
  static constexpr const char* SE_COMPLETE = "se_completemodal";
  static constexpr const char* SE_LIBERATION = "se_liberationmodal";
  static constexpr const char* SE_CRY = "se_dewlet_scry";

  /// One cue and the channel it plays on.
  struct Cue {
    std::string_view name;
    std::string_view channel;
  };
  /// Every distinct cue of the game (the catalogue must resolve each of them).
  static constexpr std::array<Cue, 21> Cues = {{
      {BGM_TITLE, "BGM"},         {BGM_HOME, "BGM"},         {BGM_SEARCH, "BGM"},
      {BGM_SIEVE, "BGM"},         {BGM_RESULT, "BGM"},       {SE_BUTTON, "SE"},
      {SE_CANCEL, "SE"},          {SE_COUNTDOWN, "SE"},      {SE_START, "SE"},
      {SE_FINISH, "SE"},          {SE_SIEVE, "SE"},          {SE_WARNING, "SE"},
      {SE_FALL, "SE"},            {SE_DISCOVER, "SE"},       {SE_TOUCH, "SE"},
      {SE_TALK, "SE"},            {SE_ADDDECORATION, "SE"},  {SE_CLOUDDISAPPEAR, "SE"},
      {SE_COMPLETE, "SE"},        {SE_LIBERATION, "SE"},     {SE_CRY, "SE"},
  }};
};
