#pragma once
// What one help entry opens: the kind of detail dialog and the content id within that kind.
namespace Help {

struct DialogData {
  int dialogType = 0;  // a Help::DialogType
  int contentId = 0;
};

}  // namespace Help
