/*
 * Runs a dialog with a decide and a cancel button, either as one page with callbacks or as a
 * series of pages. A showing goes in order: Show resets the page index, ButtonMethodSet binds the
 * buttons and creates the first page, and ButtonTextSet writes the first captions. After that
 * NextPage and PrevPage replace the page and refresh the captions themselves.
 */
#include "game/menus/MulchButtonDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundData.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/sound/SEPlayer.h"

namespace {
// One listener that plays the cue and then runs what the dialog stores at that moment.
void Rebind(engine::Button* button, const char* se, engine::Ref<MulchButtonDialog> self, bool decide) {
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([self, se, decide] {
    Vantic::Sound::SEPlayer::Play(se, 1.0f, 1.0f);
    // The listener can outlive the dialog, so it checks the reference before reading the stored
    // action.
    if (!self) return;
    auto action = decide ? self->Decide() : self->Cancel();  // a copy: the action may rebind
    if (action) action();
  });
}
}  // namespace

void MulchButtonDialog::SetDecide(std::function<void()> action) {
  if (!decideButton) return;
  decideAction = std::move(action);
  // An empty action is stored but leaves the earlier listener in place. That listener reads the
  // stored action when pressed, so it then only plays the cue.
  if (decideAction) Rebind(decideButton.Get(), SoundData::SE_BUTTON, this, true);
}

void MulchButtonDialog::SetCancel(std::function<void()> action) {
  if (!cancelButton) return;
  cancelAction = std::move(action);
  if (cancelAction) Rebind(cancelButton.Get(), SoundData::SE_CANCEL, this, false);
}

bool MulchButtonDialog::Show() {
  contentsNum_ = 0;
  return BaseDialog::Show();
}

void MulchButtonDialog::ButtonMethodSet(std::function<void()> decideCallBack, std::function<void()> cancelCallBack) {
  engine::Ref<MulchButtonDialog> self(this);
  switch (dialogType) {
    case DialogType::SINGLEPAGE_DIALOG:
      SetDecide([self, decideCallBack] {
        if (decideCallBack) decideCallBack();
        // The callback runs first and may destroy the dialog, hence the check before Hide.
        if (self) self->Hide();
      });
      SetCancel([self, cancelCallBack] {
        if (cancelCallBack) cancelCallBack();
        if (self) self->Hide();
      });
      break;
    case DialogType::MULCHPAGE_DIALOG:
      DestroyPage();  // a page left from an earlier showing would stay on screen
      CreatePage();
      SetDecide([self] {
        if (self) self->NextPage();
      });
      SetCancel([self] {
        if (self) self->PrevPage();
      });
      break;
    case DialogType::NONE:
      break;
  }
}

void MulchButtonDialog::CreatePage() {
  // Also covers an empty list and a null template; contents_ is then left as it was.
  if (contentsNum_ < 0 || contentsNum_ >= static_cast<int>(contentsList.size()) || !contentsList[contentsNum_]) {
    engine::Debug::LogWarning("配列外参照です");
    return;
  }
  contents_ = Vantic::ObjectManager::Instantiate(contentsList[contentsNum_].get(), engine::Vector3::zero(),
                                                 parentContents.Get());
}

void MulchButtonDialog::DestroyPage() {
  if (auto* page = contents_.Get()) Vantic::ObjectManager::Destroy(page);
  contents_.Reset();
}

void MulchButtonDialog::NextPage() {
  DestroyPage();
  // With three pages, index 2 gives 2 + 1 >= 3, so the dialog hides. The index stays at 2 until
  // the next Show.
  if (contentsNum_ + 1 >= static_cast<int>(contentsList.size())) {
    Hide();
    return;
  }
  ++contentsNum_;
  CreatePage();
  ButtonTextSet();
}

void MulchButtonDialog::PrevPage() {
  // Returning before DestroyPage keeps the first page on screen.
  if (contentsNum_ <= 0) return;  // the first page has no page before it
  DestroyPage();
  --contentsNum_;
  CreatePage();
  ButtonTextSet();
}

void MulchButtonDialog::SetCaption(engine::Text* text, const char* caption) {
  if (text) text->SetText(caption);
}

void MulchButtonDialog::ButtonTextSet() {
  switch (dialogType) {
    case DialogType::SINGLEPAGE_DIALOG:
      SetCaption(decideText.Get(), OK_TEXT);
      SetCaption(cancelText.Get(), CANCEL_TEXT);
      break;
    case DialogType::MULCHPAGE_DIALOG: {
      // A single page is both first and last: decide shows END_TEXT and cancel is hidden.
      bool last = contentsNum_ + 1 >= static_cast<int>(contentsList.size());
      SetCaption(decideText.Get(), last ? END_TEXT : NEXT_TEXT);
      if (cancelButton) {
        cancelButton->gameObject()->SetActive(contentsNum_ != 0);
        if (contentsNum_ != 0) SetCaption(cancelText.Get(), PREV_TEXT);
      }
      break;
    }
    case DialogType::NONE:
      break;
  }
}
