/*
 * Loads texts, settings, pictures and sounds from a temporary folder and checks sharing, refusals
 * and asynchronous loading. SetUp fills the folder and makes it the root of Resources; that root
 * is static state, so TearDown clears it again. A synchronous load returns the asset, or null with
 * a warning. An asynchronous one returns a request that ends on a later app frame, or when the app
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceFixture.h"

using namespace engine;
using resources_test::TempFolder;
using resources_test::WriteFile;

namespace {

struct GameSetting {
  int speed = 1;
  std::string title;
  ENGINE_JSON_FIELDS(speed, title)
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first three bytes are a UTF-8 byte-order mark: text() leaves them out and bytes() keeps
    // them, so 3 + 12 gives the 15 bytes expected of this file.
    WriteFile(root / "Texts/hello.txt", "\xEF\xBB\xBFhello, world");
    // extra has no matching field in GameSetting and is ignored when the struct is read.
    WriteFile(root / "Settings/game.json", R"({"speed": 3, "title": "デューレット", "extra": true})");
    WriteFile(root / "Settings/broken.json", "{\"speed\": ");
    WriteFile(root / "Pictures/dot.png", resources_test::TinyPng());
    WriteFile(root / "Pictures/broken.png", "not a picture");
    WriteFile(root / "Sounds/se_button.wav", resources_test::TinyWav(4800));
    Resources::SetRoot(root.path());
  }
  void TearDown() override { Resources::SetRoot({}); }
  TempFolder root;
};

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
  auto text = Resources::Load<TextAsset>("Texts/hello");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hello, world");
  EXPECT_EQ(text->bytes().size(), 15u) << "bytes keep the byte-order mark";

  auto json = Resources::Load<JsonAsset>("Settings/game");
  ASSERT_TRUE(json);
  auto setting = json->As<GameSetting>();
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->speed, 3);
  EXPECT_EQ(setting->title, "デューレット");
  EXPECT_TRUE(Resources::Load<TextAsset>("Settings/game")) << "a .json file is also a text";

  auto tex = Resources::Load<Texture>("Pictures/dot");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0).r, 1.0f);
  // One file serves as Texture or Sprite; the type asked for decides which.
  auto sprite = Resources::Load<Sprite>("Pictures/dot");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 2.0f);

  auto clip = Resources::Load<AudioClip>("Sounds/se_button");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 4800);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->name(), "se_button");
}

TEST_F(ResourcesTest, ALoadedAssetIsSharedWhileItIsHeld) {
  auto a = Resources::Load<TextAsset>("Texts/hello");
  auto b = Resources::Load<TextAsset>("Texts/hello");
  EXPECT_EQ(a, b);
  // The file changes while a and b still hold the asset. Both are released before unloading,
  // because an asset in use would stay shared and keep the old text.
  WriteFile(root / "Texts/hello.txt", "changed");
  a.reset();
  b.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello")->text(), "changed");
}

// A type Resources has no loader for: asking for it compiles, and the load gives null with a
// warning at run time.
struct NotAnAsset {};

TEST_F(ResourcesTest, MissingWronglyTypedOrRefusedPathsGiveNullWithAWarning) {
  struct Case {
    const char* what;
    std::function<bool()> load;  // true when the load gave nullptr
    const char* warning;
  } cases[] = {
      {"missing", [] { return !Resources::Load<TextAsset>("Texts/absent"); }, "not found"},
      {"extension given", [] { return !Resources::Load<TextAsset>("Texts/hello.txt"); }, "not found"},
      {"picture as text", [] { return !Resources::Load<TextAsset>("Pictures/dot"); }, "of kind Texture"},
      {"text as settings", [] { return !Resources::Load<JsonAsset>("Texts/hello"); }, "of kind TextAsset"},
      {"text as picture", [] { return !Resources::Load<Texture>("Texts/hello"); }, "of kind TextAsset"},
      {"sound as text", [] { return !Resources::Load<TextAsset>("Sounds/se_button"); }, "of kind AudioClip"},
      {"picture as sound", [] { return !Resources::Load<AudioClip>("Pictures/dot"); }, "of kind Texture"},
      {"undecodable picture", [] { return !Resources::Load<Texture>("Pictures/broken"); }, "could not be loaded"},
      {"kind without loader", [] { return !Resources::Load<NotAnAsset>("Texts/hello"); }, "no loader"},
      {"parent folder", [] { return !Resources::Load<TextAsset>("../outside"); }, "refused"},
      {"absolute path", [] { return !Resources::Load<TextAsset>("/etc/hostname"); }, "refused"},
  };
  // The load runs inside the loop, after the log capture starts, so a warning counts for its own
  // case alone. In the second row the file exists, but an extension in the path makes the lookup
  // fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_TRUE(c.load());
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
  }
}

TEST_F(ResourcesTest, SettingsThatAreNotJsonLoadButReadAsNull) {
  // Bad JSON does not fail the load itself; the warning comes at the first read, through data().
  auto json = Resources::Load<JsonAsset>("Settings/broken");
  ASSERT_TRUE(json);
  LogCapture log;
  EXPECT_EQ(json->data(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "settings asset Settings/broken is not valid JSON"), 1);
  const int afterFirstRead = log.Count(LogLevel::Warning);
  EXPECT_FALSE(json->As<GameSetting>());
  EXPECT_EQ(log.Count(LogLevel::Warning), afterFirstRead) << "warned once, not per read";
}

TEST_F(ResourcesTest, TheFolderComesFromTheSettingThenTheEnvironment) {
  TempFolder other;
  WriteFile(other / "Texts/hello.txt", "from the environment");
  ::setenv(Resources::kEnvironmentVariable, other.path().c_str(), 1);
  EXPECT_EQ(Resources::root(), root.path()) << "a folder set in code wins";
  // Once the root set in code is cleared, the environment variable takes over.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::root(), other.path());
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello")->text(), "from the environment");
  ::unsetenv(Resources::kEnvironmentVariable);
}

class Loader : public Behaviour {
 public:
  std::shared_ptr<TextAsset> got;
  uint64_t doneFrame = 0;
  // path is taken by value so that the coroutine frame owns a copy; a reference could dangle once
  // the routine is suspended.
  Routine Load(std::string path) {
    auto op = Resources::LoadAsync<TextAsset>(path);
    co_await op;
    got = op->asset();
    doneFrame = Time::frameCount();
  }
};

TEST_F(ResourcesTest, AsyncLoadFinishesOnALaterFrame) {
  App app;
  auto op = Resources::LoadAsync<TextAsset>("Texts/hello");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->asset(), nullptr);
  app.Step(0.016f);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(op->asset()->text(), "hello, world");

  // Started from a routine during frame N, it is seen done on frame N + 1.
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  app.Step(0.016f);
  uint64_t started = Time::frameCount();
  // Runs as far as the co_await and stops there, so got is still null on the next line.
  loader->StartCoroutine(loader->Load("Texts/hello"));
  EXPECT_EQ(loader->got, nullptr);
  app.Step(0.016f);
  ASSERT_TRUE(loader->got);
  // One step both completes the load and resumes the routine; a resume one frame later would give
  // started + 2.
  EXPECT_EQ(loader->doneFrame, started + 1);
}

TEST_F(ResourcesTest, AsyncLoadOfAMissingResourceFinishesWithNull) {
  App app;
  LogCapture log;
  auto op = Resources::LoadAsync<JsonAsset>("Settings/absent");
  app.Step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->asset(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "not found"), 1);
}

TEST_F(ResourcesTest, ALoadStillPendingWhenTheAppShutsDownEndsWithNull) {
  // Declared outside the block so that the request outlives the app. No frame is stepped inside,
  // so the load is still pending when the app is destroyed; it is then marked done with a null
  // asset, and code that polls isDone does not wait for ever.
  std::shared_ptr<ResourceRequest<TextAsset>> op;
  {
    App app;
    op = Resources::LoadAsync<TextAsset>("Texts/hello");
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->asset(), nullptr);
}

}  // namespace
