/*
 * Loads the saved debug server choice on construction, answers queries from memory, and writes it
 * back only when Save is called. The index and identifiers come from the file, but addresses come
 * from the settings, matched by position. With no debug servers, the release address is used.
 */
#include "vantic/net/DebugServerSettingsHandler.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/AtomicFile.h"
#include "vantic/resources/VanticPath.h"

namespace Vantic {

namespace {
constexpr size_t kMaxFileBytes = 1u << 20;
}

std::string DebugServerSettingsHandler::SavePath() {
  return VanticPath::AbsoluteCache() + "/Vantic.DebugServerSettingsHandler";
}

DebugServerSettingsHandler::DebugServerSettingsHandler(const ServerSettings& settings, std::string savePath)
    : releaseUrl_(settings.release.serverUrl), debugItems_(settings.debugItems), savePath_(std::move(savePath)) {
  const int count = static_cast<int>(debugItems_.size());
  bool loaded = false;
  if (auto bytes = engine::AtomicFile::Read(savePath_, kMaxFileBytes)) {
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (auto read = engine::JsonUtility::FromJson<Data>(text)) {
      data_ = std::move(*read);
      loaded = true;
    } else {
      engine::Debug::LogWarningFormat("debug server selection {} could not be read; a fresh one is used", savePath_);
    }
  }
  if (loaded) {
    // An index saved for a longer server list falls back to 0: with 2 servers, a saved 2 selects
    // the first.
    if (data_.index >= count || data_.index < 0) data_.index = 0;
  } else {
    data_ = Data{};
  }
  // One entry per debug server, whatever an older file held.
  for (size_t i = data_.serverData.size(); i < debugItems_.size(); ++i)
    data_.serverData.push_back({debugItems_[i].serverUrl, ""});
}

// The constructor pads serverData to at least the length of debugItems_, so an index passing this
// test is valid in both.
bool DebugServerSettingsHandler::Selected() const {
  return data_.index >= 0 && data_.index < static_cast<int>(debugItems_.size());
}

std::string DebugServerSettingsHandler::ServerUrl() const {
  return Selected() ? debugItems_[static_cast<size_t>(data_.index)].serverUrl : releaseUrl_;
}

std::string DebugServerSettingsHandler::Uuid() const {
  return Selected() ? data_.serverData[static_cast<size_t>(data_.index)].uuid : std::string();
}

void DebugServerSettingsHandler::SwitchDebugServerUrl(int index, const std::string& uuid) {
  const int count = static_cast<int>(debugItems_.size());
  // With 3 servers, 7 becomes 2 and -1 becomes 0. With none, a positive index becomes -1, which
  // Selected rejects.
  if (index <= 0)
    index = 0;
  else if (index >= count)
    index = count - 1;
  // Must come before the index changes, or the identifier would land on the server being entered.
  if (Selected()) data_.serverData[static_cast<size_t>(data_.index)].uuid = uuid;
  data_.index = index;
}

std::string DebugServerSettingsHandler::GetUuid(int index) const {
  // Bounded by serverData, which can be longer than debugItems_ when the file held more entries.
  if (index < 0 || index >= static_cast<int>(data_.serverData.size())) return {};
  return data_.serverData[static_cast<size_t>(index)].uuid;
}

void DebugServerSettingsHandler::Save() {
  // Identifiers inside: owner-only, and never a half-written file.
  if (!engine::AtomicFile::Write(savePath_, engine::JsonUtility::ToJson(data_, true), 0600))
    engine::Debug::LogErrorFormat("debug server selection could not be saved to {}", savePath_);
}

}  // namespace Vantic
