#pragma once
// Speech and emotion bubbles ("Dewlet/SpeechBubble/NNN") and the type icons ("Dewlet/TypeIcon/NNN").
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class BubbleArt {
 public:
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
