#pragma once
// The desktop stand-in for a rewarded video: a full-screen card drawn over everything (its own
// canvas at a very high sorting order) with a short looping clip of the game (AdvertClip), a
// title, a short message, a progress bar that fills over the advert's length on real time with
// the seconds left beside it, and a close button. Closing before the end is a skip,
// closing after it a finished advert. The card's backdrop is a raycast target across the whole
// screen, so while it shows no touch reaches the game below.
#include <string>

#include "engine/ads/AdvertService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Text;

class AdvertCard final : public Behaviour {
 public:
  /// Texts on the card.
  static constexpr const char* kTitle = "広告";
  static constexpr const char* kMessage = "動画を見てね";
  static constexpr const char* kClose = "とじる";
  static constexpr const char* kTestTag = "テスト";

  struct Options {
    /// Seconds of real time until the advert counts as watched.
    float duration = 5.0f;
    /// Canvas order: above the game's canvases and its fade.
    int sortingOrder = 32000;
    /// Marks the card as a test advert.
    bool testMode = false;
  };

  /// Builds the card (kept across scene loads) and starts its clock. `onClosed` receives Skipped
  /// or Finished on a later frame once the player closes the card (Skipped also when the card is
  /// destroyed by anything else).
  static AdvertCard* Open(const Options& options, AdvertService::ResultCallback onClosed);

  /// Closes the card: Finished once the advert's length has passed, else Skipped. Once only.
  void Close();
  /// True once the card was closed (its object goes at the end of the frame).
  bool closed() const { return closed_; }
  /// Real seconds since the card opened.
  double elapsed() const;
  /// Share of the advert played, 0 to 1.
  float progress() const;
  /// Whole seconds left, rounded up (0 once the advert has played).
  int secondsLeft() const;

  /// The card's parts (tests and screenshots read them).
  Canvas* canvas() const;
  Button* closeButton() const;
  Image* progressFill() const;
  Text* countdownLabel() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void Build(const Options& options);
  void Refresh();
  void Finish(AdvertResult result);

  AdvertService::ResultCallback onClosed_;
  double openedAt_ = 0;
  float duration_ = 5.0f;
  bool closed_ = false;
  Ref<Canvas> canvas_;
  Ref<Button> closeButton_;
  Ref<Image> fill_;
  Ref<Text> countdown_;
};

}  // namespace engine
