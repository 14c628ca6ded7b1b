// The game's command line: usage errors exit with status 2, a headless run writes a screenshot.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

#ifdef DEWLETS_EXE
namespace {

// Runs the game through the shell with its output discarded and returns its exit status, or -1 if
// it did not exit normally, so a crash cannot pass for a usage error. The arguments reach the
// shell as they are, so callers must quote anything with spaces themselves.
int RunGame(const std::string& args) {
  std::string cmd = std::string("'") + DEWLETS_EXE + "' " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, UsageErrorsExitWithStatusTwo) {
  const char* bad[] = {"--bogus",
                       "--headless --seconds -1",
                       "--headless --seconds abc",
                       "--headless --seconds 1e9",
                       "--headless --scene NoSuchScene",
                       "--headless --screenshot /no/such/folder/shot.png",
                       "--headless --seconds",
                       "--headless --press A --press-at 1 --press-at 2",
                       "--headless --press A --press-at -1"};
  for (const char* args : bad) EXPECT_EQ(RunGame(args), 2) << args;
  // The control case: a valid option exits with 0, so status 2 is not simply what each run
  // returns.
  EXPECT_EQ(RunGame("--help"), 0);
}

TEST(CommandLine, HeadlessRunWritesAScreenshotOfTheDesignSize) {
  testsupport::TempFolder folder("dewlets-cli");
  auto path = folder / "shot.png";
  // The exit status is asserted first, since without a successful run there is no image worth
  // loading.
  ASSERT_EQ(RunGame("--headless --scene Demo --seconds 0.5 --screenshot '" + path.string() + "'"), 0);
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1334);
  EXPECT_EQ(s->h, 750);
  SDL_FreeSurface(s);
}

}  // namespace
#endif
