#pragma once
// The written help: the texts of the text entries, and the caption and picture of every picture
// entry, by kind and content id (Help::TextDialog, Help::OneImageDialog, Help::TwoImageDialog,
// Help::TutorialDialog).
#include <string>
#include <vector>

namespace Help {

struct HelpPage {
  std::string title;
  std::string text;
  std::vector<std::string> pictures;  // resource paths; none for a text entry
};

class HelpTexts {
 public:
  /// The five text entries, by Help::TextDialog id.
  static const std::vector<HelpPage>& Texts();
  /// The one-picture entries, by Help::OneImageDialog id.
  static const std::vector<HelpPage>& OneImage();
  /// The two-picture entries, by Help::TwoImageDialog id.
  static const std::vector<HelpPage>& TwoImage();
  /// The tutorial-page entries, by Help::TutorialDialog id.
  static const std::vector<HelpPage>& Tutorial();
};

}  // namespace Help
