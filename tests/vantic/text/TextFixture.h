#pragma once
// A packaged resources folder holding the runtime-value declarations the text tests use, and a
// clean runtime-value table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/vantic/data/DataFixture.h"
#include "vantic/text/RuntimeValue.h"
#include "vantic/text/RuntimeValueSetting.h"

namespace text_test {

// Keys: 1 Score (Int), 2 Speed (Float), 3 Title (String), 4 Flag (Bool), 5 Rate (Float), and a
// project key that reuses the built-in name "Device".
inline constexpr const char* kDeclarations = R"({"values":[
  {"id":1,"name":"Score","type":0},
  {"id":2,"name":"Speed","type":1},
  {"id":3,"name":"Title","type":2},
  {"id":4,"name":"Flag","type":3},
  {"id":7,"name":"Device","type":2},
  {"id":5,"name":"Rate","type":1}]})";

class TextFixture : public ::testing::Test {
 protected:
  TextFixture() {
    engine::Resources::SetRoot(root_);
    Declare(kDeclarations);
    Vantic::RuntimeValue::Clear();
  }
  ~TextFixture() override {
    Vantic::RuntimeValue::Clear();
    Vantic::RuntimeValueSetting::Unload();
    engine::Resources::SetRoot({});
  }
  void Declare(const std::string& json) {
    data_test::WriteFile(root_ / "_Vantic/RuntimeValueSetting.json", json);
    Vantic::RuntimeValueSetting::Unload();
  }
  data_test::TempFolder tmp_;
  const std::filesystem::path& root_ = tmp_.path();
};

}  // namespace text_test
