/*
 * Prepares the terms dialog at each show and supplies its text; LoadTerms only returns the text,
 * and SetTerms is what puts it on screen.
 */
#include "game/menus/TermsDialog.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "vantic/ui/TextExtension.h"

bool TermsDialog::Show() {
  // Value 1 is the top of the scroll range, so a position left from an earlier show is dropped.
  if (auto* s = scrollbar.Get()) s->SetValue(1);
  engine::Ref<TermsDialog> self(this);
  SetClose([self] {
    if (self) self->Hide();
  });
  // Calls BaseDialog directly, so ButtonMethodSet is not run and the action set above stays.
  return BaseDialog::Show();
}

void TermsDialog::SetTerms(std::string_view text) {
  Vantic::Extensions::TextExtension::SetLabel(termsText.Get(), text, true);
}

std::string TermsDialog::LoadTerms() {
  if (auto asset = engine::Resources::Load<engine::TextAsset>(TERMS_PATH)) return std::string(asset->text());
  engine::Debug::LogErrorFormat("the terms of use {} are missing; the dialog shows a notice instead", TERMS_PATH);
  return "利用規約を読みこめませんでした。アプリを入れなおしてください。";
}
