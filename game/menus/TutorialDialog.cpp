/*
 * Walks through a list of pages with one page object at a time. Initialize comes before Show: it
 * stores the end action, binds the buttons and creates the page at index 0, while Show resets the
 * button looks. NextContent and PrevContent then destroy the page, move contentNum_ and create its
 * neighbour, until the end action runs and ended_ blocks both.
 */
#include "game/menus/TutorialDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/sound/SoundData.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/sound/SEPlayer.h"

void TutorialDialog::Initialize(std::function<void()> action) {
  endAction_ = std::move(action);
  engine::Ref<TutorialDialog> self(this);
  if (auto* b = nextButton.Get()) {
    // Removes only the listener of an earlier Initialize, so others on the button stay and one tap
    // does not advance two pages.
    if (nextToken_) b->onClick().RemoveListener(nextToken_);
    nextToken_ = b->onClick().AddListener([self] {
      if (self) self->NextContent();
    });
  }
  if (auto* b = prevButton.Get()) {
    if (prevToken_) b->onClick().RemoveListener(prevToken_);
    prevToken_ = b->onClick().AddListener([self] {
      if (self) self->PrevContent();
    });
  }
  DestroyPage();  // a page left from an interrupted walk
  contentNum_ = 0;
  ended_ = false;
  CreatePage();
}

bool TutorialDialog::Show() {
  ended_ = false;
  SetNextPicture(nextButtonImage);
  SetBackVisible(false);
  return BaseDialog::Show();
}

// The result 0 means no valid page; it fails both the first-page test and the test for a page to
// go back to.
int TutorialDialog::CurrentId() const {
  if (contentNum_ < 0 || contentNum_ >= static_cast<int>(tutorialContents.size())) return 0;
  return tutorialContents[contentNum_].id;
}

void TutorialDialog::CreatePage() {
  if (contentNum_ < 0 || contentNum_ >= static_cast<int>(tutorialContents.size()) ||
      !tutorialContents[contentNum_].content) {
    engine::Debug::LogWarning("配列外参照です");
    return;
  }
  poolObject_ = Vantic::ObjectManager::Instantiate(tutorialContents[contentNum_].content.get(),
                                                   engine::Vector3::zero(), parentContent.Get());
}

void TutorialDialog::DestroyPage() {
  if (auto* page = poolObject_.Get()) Vantic::ObjectManager::Destroy(page);
  poolObject_.Reset();
}

void TutorialDialog::SetNextPicture(const engine::SpritePtr& sprite) {
  if (!nextButton) return;
  engine::Image* image = nextButton->image();
  // Falls back to an Image on the button's own object when the button names none.
  if (!image) image = nextButton->gameObject()->GetComponent<engine::Image>();
  if (image && sprite) image->SetSprite(sprite);
}

void TutorialDialog::SetBackVisible(bool visible) {
  if (prevButton) prevButton->gameObject()->SetActive(visible);
}

void TutorialDialog::NextContent() {
  if (ended_) return;  // a tap while the ended tutorial shrinks
  // Read before contentNum_ moves: leaving page 1 is what makes the back button appear.
  if (CurrentId() == 1) SetBackVisible(true);
  // With three pages, contentNum_ goes 0, 1, 2: the second tap reaches 2 and brings the last-page
  // picture, the third runs the end action.
  if (!IsLast()) {
    DestroyPage();
    ++contentNum_;
    CreatePage();
  } else {
    DestroyPage();
    ended_ = true;  // before the action, which may initialise the dialog again
    if (endAction_) {
      auto end = endAction_;  // the end action may initialise the dialog again
      end();
    }
  }
  if (IsLast()) SetNextPicture(lastButtonImage);
  Vantic::Sound::SEPlayer::Play(SoundData::SE_BUTTON, 1.0f, 1.0f);
}

void TutorialDialog::PrevContent() {
  if (ended_) return;
  // Tested before the move, while contentNum_ still points at the last page.
  if (IsLast()) SetNextPicture(nextButtonImage);
  if (CurrentId() > 1) {
    DestroyPage();
    --contentNum_;
    CreatePage();
  }
  // Tested after the move, so going from page 2 to page 1 hides the button at once.
  if (CurrentId() == 1) SetBackVisible(false);
  Vantic::Sound::SEPlayer::Play(SoundData::SE_BUTTON, 1.0f, 1.0f);
}
