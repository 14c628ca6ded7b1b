/*
 * Checks the canned replies that ApiSetting gives by API name, using a temporary resource folder
 * with a JSON option list and text files. Each option names its data files and a converter, and
 * the tests cover a converter that works, one that throws, one that is not registered and an
 * option without data. Loaded settings outlast a test, so the fixture unloads them before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/api/ApiSetting.h"

namespace {

namespace fs = std::filesystem;

// Joins the parameter and all texts in order, with "?" for an asset that is missing. The parameter
// has to be a std::string, or any_cast throws.
struct Upper : ApiSetting::IConverter {
  std::string GetData(const std::vector<std::shared_ptr<engine::TextAsset>>& data, const std::any& param) override {
    std::string out = std::any_cast<std::string>(param);
    for (const auto& asset : data) out += asset ? std::string(asset->text()) : "?";
    return out;
  }
};
// Throws every time, to reach the path that falls back to the first text.
struct Broken : ApiSetting::IConverter {
  std::string GetData(const std::vector<std::shared_ptr<engine::TextAsset>>&, const std::any&) override {
    throw std::runtime_error("broken");
  }
};

class ApiSettingTest : public ::testing::Test {
 protected:
  ApiSettingTest() {
    dir_ = fs::temp_directory_path() / ("dewlets-apiset-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    engine::Resources::SetRoot(dir_);
    // Drops settings loaded from an earlier root, so the next query reads from this folder.
    ApiSetting::Unload();
  }
  ~ApiSettingTest() override {
    ApiSetting::Unload();
    engine::Resources::SetRoot({});
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir_ / name) << text;
  }
  fs::path dir_;
};

TEST_F(ApiSettingTest, CannedRepliesByApiName) {
  ApiSetting::RegisterConverter("Upper", [] { return std::make_unique<Upper>(); });
  ApiSetting::RegisterConverter("Broken", [] { return std::make_unique<Broken>(); });
  Write("Dummy/login.txt", "LOGIN");
  Write("Dummy/extra.txt", "+");
  Write("_Vantic/ApiSetting.json", R"({"options": [
      {"id": 1, "api": "auth/login", "dummy": true, "desctiprion": "offline", "data": ["Dummy/login", "Dummy/extra"],
       "script": "Upper"},
      {"id": 2, "api": "user/adtime", "dummy": false, "data": ["Dummy/login"], "script": "Broken"},
      {"id": 3, "api": "user/favorite", "dummy": true, "data": ["Dummy/extra"], "script": "Unknown"},
      {"id": 4, "api": "collection/start", "dummy": true},
      {"id": 5, "api": "auth/login", "dummy": false}
  ]})");
  engine::LogCapture log;
  EXPECT_TRUE(ApiSetting::IsDummy("auth/login")) << "the first option of a name wins";
  EXPECT_FALSE(ApiSetting::IsDummy("user/adtime"));
  EXPECT_FALSE(ApiSetting::IsDummy("nothing"));
  ASSERT_TRUE(ApiSetting::Instance());
  // Five options give four entries, because "auth/login" appears twice.
  EXPECT_EQ(ApiSetting::Instance()->optionDictionary.size(), 4u);
  EXPECT_EQ(ApiSetting::Instance()->optionDictionary.at("auth/login").desctiprion, "offline");

  // The parameter ">" comes first, then "LOGIN" and "+" from the two files.
  EXPECT_EQ(ApiSetting::GetData("auth/login", std::string(">")), ">LOGIN+");
  // The option has dummy set to false, yet GetData still answers: the flag affects only IsDummy.
  EXPECT_EQ(ApiSetting::GetData("user/adtime"), "LOGIN") << "a failing converter gives the first text";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Broken"), 1);
  // "Unknown" was not registered, so the first text is returned as it is.
  EXPECT_EQ(ApiSetting::GetData("user/favorite"), "+");
  EXPECT_EQ(ApiSetting::GetData("collection/start"), "") << "no data";
  EXPECT_EQ(ApiSetting::GetData("nothing"), "");
}

// With no JSON file written, both queries have to give plain defaults and not fail.
TEST_F(ApiSettingTest, WithoutTheAssetNothingIsDummy) {
  engine::LogCapture quiet;
  EXPECT_FALSE(ApiSetting::IsDummy("auth/login"));
  EXPECT_EQ(ApiSetting::GetData("auth/login"), "");
}

}  // namespace
