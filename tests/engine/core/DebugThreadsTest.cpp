// Log lines from several threads at once (the embedded game server logs from its workers).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Debug.h"

namespace {

TEST(DebugThreadsTest, LinesFromManyThreadsAreAllCapturedWhileListenersComeAndGo) {
  auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);  // the listeners still see every line
  engine::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 500; ++i) engine::Debug::LogWarning("worker line");
    });
  // Meanwhile listeners are added and removed on this thread.
  for (int i = 0; i < 200; ++i) {
    engine::LogCapture passing;
    engine::Debug::LogWarning("main line");
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "worker line"), 8 * 500);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "main line"), 200);
  spdlog::set_level(level);
}

}  // namespace
