// Runs the game as a player's machine would (its own embedded server, a fresh data folder),
// headless on the virtual clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct GameRun {
  int status;
  std::string output;
};

// Runs the game through the shell and waits for it to end. Standard error is merged into the
// output, so the tests can search the log as well.
GameRun Dewlets(const std::string& args) {
  std::string cmd = std::string(DEWLETS_EXE) + " " + args + " 2>&1";
  // A status of -1 stands for a game that could not be started or did not exit normally, so it
  // never matches an expected exit code.
  GameRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  // Called once the output has been read to its end; it yields the wait status, which still has to
  // be decoded into an exit code.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(GameRunTest, TheTourWalksEveryMoveBetweenTheScreens) {
  // Each test gets its own data folder, so no saved player carries over from another run.
  testsupport::TempFolder data("dewlets-e2e");
  GameRun r = Dewlets("--headless --tour --data " + data.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  // A run can exit with 0 and still have logged errors, so the log is checked separately.
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "server.db"));  // the embedded server kept its records here
}

TEST(GameRunTest, ADirectRoundLogsInAndOpensTheSiftingScreen) {
  testsupport::TempFolder data("dewlets-e2e");
  auto shot = data / "round.png";
  GameRun r = Dewlets("--headless --scene Collect --seconds 8 --data " + data.path().string() + " --screenshot " +
                  shot.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ending on Collect"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  // Asserted, not just expected, because file_size throws when the file does not exist.
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

TEST(GameRunTest, ARemoteServerMustBeSafeToTalkTo) {
  // A plain http address must end the run with exit code 2 and a message that mentions https.
  GameRun r = Dewlets("--server http://example.org/ --headless");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("https"), std::string::npos) << r.output;
}

}  // namespace
