#include "engine/core/Debug.h"

#include <map>
#include <mutex>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

namespace {
std::map<int, Debug::Listener>& Listeners() {
  static std::map<int, Debug::Listener> l;
  return l;
}
int nextListener = 1;
// Lines also come from other threads (the embedded game server logs from its workers), so the
// listener table and the capture buffers are guarded. Listeners run under the (recursive) lock:
// once RemoveListener returns, no other thread is still inside that listener.
std::recursive_mutex& ListenerMutex() {
  static std::recursive_mutex m;
  return m;
}
std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}

void Emit(LogLevel level, std::string_view msg) {
  switch (level) {
    case LogLevel::Info: spdlog::info("{}", msg); break;
    case LogLevel::Warning: spdlog::warn("{}", msg); break;
    case LogLevel::Error: spdlog::error("{}", msg); break;
  }
  std::lock_guard lock(ListenerMutex());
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
  std::lock_guard lock(ListenerMutex());
  int id = nextListener++;
  Listeners()[id] = std::move(l);
  return id;
}

void Debug::RemoveListener(int id) {
  std::lock_guard lock(ListenerMutex());
  Listeners().erase(id);
}

LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](LogLevel lv, std::string_view t) {
    std::lock_guard lock(CaptureMutex());
    lines_.push_back({lv, std::string(t)});
  });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(CaptureMutex());
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level && (needle.empty() || l.text.find(needle) != std::string::npos)) ++n;
  return n;
}

}  // namespace engine
