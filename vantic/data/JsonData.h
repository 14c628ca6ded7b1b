#pragma once
// A master table: one JSON object with the key "list" holding the rows, each row a record whose
// keys are the row type's field names (see engine/json/JsonFields.h).
//
//   struct m_stage { int stage_id = 0; std::string name; ENGINE_JSON_FIELDS(stage_id, name) };
//   Vantic::JsonData<m_stage> stages;
//   stages.FromJson(R"({"list":[{"stage_id":1,"name":"Beach"}]})");
//   const m_stage* first = stages.Item(0);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "vantic/data/IJsonData.h"

namespace Vantic {

template <class T>
class JsonData : public IJsonData {
 public:
  struct SerializedData {
    std::vector<T> list;
    ENGINE_JSON_FIELDS(list)
  };

  void Reset() override { data.reset(); }

  bool FromJson(std::string_view json) override {
    if (IsBlank(json)) {
      data.reset();
      return true;
    }
    auto parsed = engine::JsonUtility::FromJson<SerializedData>(json);
    if (!parsed) return false;
    data = std::move(*parsed);
    return true;
  }

  bool FromJsonOverwrite(std::string_view json) override {
    if (!data) return FromJson(json);
    if (IsBlank(json)) return true;
    return engine::JsonUtility::FromJsonOverwrite(json, *data);
  }

  std::string ToJson() const override { return data ? engine::JsonUtility::ToJson(*data) : std::string(); }

  /// The rows, or nullptr when there is no data.
  const std::vector<T>* ToList() const { return data ? &data->list : nullptr; }
  std::vector<T>* ToList() { return data ? &data->list : nullptr; }
  /// Row i, or nullptr (logged) when there is no such row.
  const T* Item(int i) const {
    if (!data || i < 0 || static_cast<size_t>(i) >= data->list.size()) {
      engine::Debug::LogWarningFormat("row {} is outside the table ({} rows)", i, data ? data->list.size() : 0);
      return nullptr;
    }
    return &data->list[static_cast<size_t>(i)];
  }

  std::optional<SerializedData> data;

 private:
  static bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }
};

}  // namespace Vantic
