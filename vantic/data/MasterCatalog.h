#pragma once
// One row of the master catalogue: a table the app keeps as a file.
#include <string>

#include "engine/json/JsonFields.h"

namespace Vantic {

struct MasterCatalog {
  static constexpr const char* kTableName = "m_master_catalog";
  std::string table;
  std::string file;
  int deleteFlag = 0;
  ENGINE_JSON_FIELDS(table, file, deleteFlag)
};

}  // namespace Vantic
