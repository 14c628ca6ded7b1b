#pragma once
// The sound catalogue: groups of sounds, one group per sound type, loaded on first use from the
// library's settings file "_Vantic/SoundSetting" and indexed by type and sound name. It also
// carries each channel's limit into the sound engine.
//
//   {"groups": [{"type": "SE", "resourceDirectory": "Sounds/SE", "soundLimit": 8,
//                "sounds": [{"type": 1, "fileName": "se_button"}]}]}
//
// Sound types: 0 Reference (a clip named by resource path under "clip"), 1 Resource (loaded by
// file name from the group's folder when played), 2 ACB (outside cue sheets; play nothing).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vantic/resources/VanticSettingsAsset.h"
#include "vantic/sound/SoundData.h"

namespace Vantic::Sound {

class SoundSetting : public Vantic::VanticSettingsAsset<SoundSetting> {
 public:
  /// The settings file: "_Vantic/SoundSetting".
  static constexpr const char* kAssetName = "SoundSetting";

  struct SoundGroupData {
    /// The sound type (channel name) the group serves.
    std::string type;
    /// Packaged-resource folder of the group's loadable sounds.
    std::string resourceDirectory;
    /// Audio priority of every sound of the group.
    int priority = 255;
    /// Most sounds at once on the channel; 0 = no limit.
    int soundLimit = 0;
    std::vector<SoundData> sounds;

    template <class V>
    void Fields(V& v) {
      v("type", type);
      v("resourceDirectory", resourceDirectory);
      v("priority", priority);
      v("soundLimit", soundLimit);
      v("sounds", sounds);
    }
  };

  /// Authored groups, in authored order.
  std::vector<SoundGroupData> groups;

  // The catalogue itself is the settings asset's held instance: Instance() loads it on first
  // use, Hold() puts a built one in its place (indexed, limits applied), Unload() forgets it.

  /// Holds `setting` as the catalogue (null: forgets the held one; the next use loads again).
  static void SetInstance(std::shared_ptr<SoundSetting> setting);

  /// The type of every indexed group, in authored order.
  static std::vector<std::string> GroupNames();
  /// The group of `soundType`, or null. Valid until the catalogue is replaced.
  static const SoundGroupData* GetGroupData(const std::string& soundType);
  /// The sound `soundName` of group `soundType`, or null. Valid until the catalogue is replaced.
  static const SoundData* GetSoundData(const std::string& soundType, const std::string& soundName);

  /// Pushes the channel limits into the sound engine (nothing without a sound manager).
  void ApplySetting() const;
  /// Runs when the catalogue is taken into use: builds the index, then applies the limits.
  void OnLoaded() override;
  /// Builds the index from `groups` (the first group of a type and the first sound of a name
  /// win; duplicates are warned about).
  void OnAfterDeserialize();

  template <class V>
  void Fields(V& v) {
    v("groups", groups);
  }

 private:
  struct SoundRef {
    size_t group = 0;
    size_t sound = 0;
  };
  /// Loads the clips that Reference entries name and sets aside loop regions that cannot work.
  void ResolveSounds();

  std::map<std::string, size_t> m_SoundGroupData;                     // type → index in groups
  std::map<std::string, std::map<std::string, SoundRef>> m_SoundData;  // type → name → sound
  std::vector<std::string> groupOrder_;                                // indexed types, authored order
};

}  // namespace Vantic::Sound
