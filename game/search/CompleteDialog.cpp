#include "game/search/CompleteDialog.h"

#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/SearchDeffine.h"

void CompleteDialog::Hide() {
  // Every dialog hides itself once at creation; only a notice that was shown counts as seen.
  if (showRequested_) {
    PrefsData::SaveIntData(PrefsDeffine::IS_CHARA_COMPLETE, 1);
    SearchDeffine::IsCompleate = true;
  }
  SingleButtonDialog::Hide();
}
