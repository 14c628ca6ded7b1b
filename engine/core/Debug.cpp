#include "engine/core/Debug.h"

#include <map>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

namespace {
std::map<int, Debug::Listener>& Listeners() {
  static std::map<int, Debug::Listener> l;
  return l;
}
int nextListener = 1;

void Emit(LogLevel level, std::string_view msg) {
  switch (level) {
    case LogLevel::Info: spdlog::info("{}", msg); break;
    case LogLevel::Warning: spdlog::warn("{}", msg); break;
    case LogLevel::Error: spdlog::error("{}", msg); break;
  }
  if (Listeners().empty()) return;
  // Copy: a listener may remove itself.
  auto copy = Listeners();
  for (auto& [id, fn] : copy) fn(level, msg);
}
}  // namespace

void Debug::Log(std::string_view m) { Emit(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Emit(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Emit(LogLevel::Error, m); }

int Debug::AddListener(Listener l) {
  int id = nextListener++;
  Listeners()[id] = std::move(l);
  return id;
}

void Debug::RemoveListener(int id) { Listeners().erase(id); }

LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](LogLevel lv, std::string_view t) { lines_.push_back({lv, std::string(t)}); });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level && (needle.empty() || l.text.find(needle) != std::string::npos)) ++n;
  return n;
}

}  // namespace engine
