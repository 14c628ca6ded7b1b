#pragma once
// The help catalogue: for each topic and entry, the kind of detail dialog and its content. Built
// once per process, on first use.
#include <map>

#include "game/menus/help/DialogData.h"
#include "vantic/core/Singleton.h"

namespace Help {

class HelpData : public Vantic::Singleton<HelpData> {
 public:
  HelpData();
  /// Topic → entry → what the entry opens.
  std::map<int, std::map<int, DialogData>> detailData;
};

}  // namespace Help
