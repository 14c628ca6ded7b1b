// A process killed at any moment while it saves must never leave a store that fails to open or
// holds a value that was never saved: a child saves in a tight loop and is killed with SIGKILL
// at seeded random moments; after every kill the parent reopens the store and checks it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/prefs/InstallSecret.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::InstallSecret;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::SecurePrefs;

namespace {

std::string TextFor(int n) { return "value-" + std::to_string(n) + std::string(static_cast<size_t>(n % 97), '#'); }

// Runs in the child: every round saves one consistent generation of values in both stores and
// then tells the parent which generation is on disk.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int ackFd, pid_t parent) {
  PreferenceStore store(dir / PreferenceStore::kFileName);
  InstallSecret secret = InstallSecret::LoadOrCreate(dir / InstallSecret::kFileName);
  SecurePrefs secure(store, secret);
  int n = store.GetInt("counter");
  while (::getppid() == parent) {
    ++n;
    store.SetInt("counter", n);
    store.SetString("text", TextFor(n));
    store.SetFloat("half", static_cast<float>(n) * 0.5f);
    secure.SetInt("counter", n);
    secure.SetString("text", TextFor(n));
    if (!store.Save()) ::_exit(3);
    if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
  }
  ::_exit(0);
}

TEST(PrefsCrash, KilledWhileSavingTheStoreAlwaysReopensWithASavedValue) {
  prefs_test::TempFolder dir;
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  const int kKills = 200;
  int corrupt = 0, wrong = 0, midSave = 0, acked = 0, value = 0;
  for (int k = 0; k < kKills; ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t parent = ::getpid();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(dir.path(), fds[1], parent);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    // The last generation the child reported as saved (none if it was killed before one).
    int lastAck = -1, n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
      lastAck = n;
      ++acked;
    }
    ::close(fds[0]);
    for (auto& name : prefs_test::FolderNames(dir.path()))
      if (name.find(".tmp.") != std::string::npos) {
        ++midSave;
        break;
      }

    LogCapture log;
    PreferenceStore store(dir / PreferenceStore::kFileName);
    InstallSecret secret = InstallSecret::LoadOrCreate(dir / InstallSecret::kFileName);
    SecurePrefs secure(store, secret);
    if (store.loadedDamagedFile() || log.Count(LogLevel::Error) > 0) {
      ++corrupt;
      ADD_FAILURE() << "kill " << k << " left a damaged store";
      continue;
    }
    int v = store.GetInt("counter");
    // Durable: at least the acknowledged generation; at most the one being saved when killed.
    int floor = lastAck >= 0 ? lastAck : value;
    bool ok = v >= value && v >= floor && v <= floor + 1;
    if (v > 0)
      ok = ok && store.GetString("text") == TextFor(v) && store.GetFloat("half") == static_cast<float>(v) * 0.5f &&
           secure.GetInt("counter") == v && secure.GetString("text") == TextFor(v);
    if (!ok) {
      ++wrong;
      ADD_FAILURE() << "kill " << k << ": read generation " << v << " after acknowledged " << lastAck;
    }
    value = v;
  }
  std::printf("[prefs crash] %d kills, %d corrupt, %d wrong values, %d saves acknowledged, "
              "%d kills left a half-written temporary, last generation %d\n",
              kKills, corrupt, wrong, acked, midSave, value);
  RecordProperty("kills", kKills);
  RecordProperty("corrupt", corrupt);
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(value, 0) << "the child never got to save";
}

}  // namespace
