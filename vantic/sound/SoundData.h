#pragma once
// One sound of the catalogue: where its clip comes from, whether it loops and over which region.
// In the JSON settings a Reference entry names its clip by resource path under the key "clip"
// (a file cannot hold the clip itself); the catalogue resolves it when it is indexed.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Vantic::Sound {

class SoundData {
 public:
  /// Where the clip comes from.
  enum class DataType { Reference = 0, Resource = 1, ACB = 2 };

  /// A loop region. Equal bounds (the default) loop the whole clip through the source's own
  /// loop flag; otherwise the play position jumps from `end` back to `start`.
  struct Loop {
    enum class Type { Seconds = 0, Sampling = 1 };
    Type type = Type::Seconds;
    float start = 0;
    float end = 0;

    template <class V>
    void Fields(V& v) {
      v("type", type);
      v("start", start);
      v("end", end);
    }
  };

  DataType type = DataType::Reference;
  /// The clip of a Reference entry.
  std::shared_ptr<engine::AudioClip> clip;
  /// Resource path of the clip of a Reference entry, as authored (key "clip").
  std::string clipPath;
  /// Folder of the cue-sheet file (ACB).
  std::string filePath;
  /// File name of a Resource entry, and the name of an ACB entry.
  std::string fileName;
  /// Cue inside the cue sheet (ACB).
  std::string cueName;
  bool isLoop = false;
  /// Used only when isLoop.
  Loop loopData;

  /// The name the catalogue knows the sound by: the clip's name for Reference, else fileName
  /// ("" when there is none).
  std::string SoundName() const {
    if (type == DataType::Reference) return clip ? clip->name() : std::string();
    return fileName;
  }

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("clip", clipPath);
    v("filePath", filePath);
    v("fileName", fileName);
    v("cueName", cueName);
    v("isLoop", isLoop);
    v("loopData", loopData);
  }
};

}  // namespace Vantic::Sound
