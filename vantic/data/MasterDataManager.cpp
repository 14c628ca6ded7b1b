/*
 * Registers master tables from a catalogue file and fills them from JSON files on request.
 * Initialize puts one table object per catalogue row into `database_`, so loading before
 * Initialize or AddTable finds nothing to fill. LoadAllTable and LoadTable both go through
 * FillFromFile, which reads with LoadLocalFile and lets the table parse its own text. A failure in
 * the bulk load empties the whole registry, while a failure in a single load clears that one
 * table.
 */
#include "vantic/data/MasterDataManager.h"

#include <system_error>

#include "engine/resources/SafePath.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/data/TextEncoding.h"

namespace Vantic {

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".json";
}

std::string MasterDataManager::GetPath(const std::string& filename, const std::string& extention) {
  return FileAccessor::StoragePath() + "/Master/" + filename + extention;
}

void MasterDataManager::Initialize(IGenerateResolver* resolver) {
  // A first call with a null resolver counts too: a later call with a real one adds nothing until
  // Reset.
  if (isInitialize_) return;
  std::string text;
  if (LoadLocalFile(GetPath(MASTER_CATALOG, kExtension), text) && !masterCatalog_.FromJson(text))
    engine::Debug::LogErrorFormat("the master catalogue {} is not a table; no tables are listed", MASTER_CATALOG);
  isInitialize_ = true;
  if (!resolver) return;
  if (const auto* rows = masterCatalog_.ToList())
    for (const MasterCatalog& row : *rows) AddTable(row.table, resolver->CreateInstance(row.table));
}

bool MasterDataManager::LoadLocalFile(const fs::path& path, std::string& data) {
  data.clear();
  auto bytes = FileAccessor::LoadBytes(path);
  if (!bytes) return false;
  data = TextEncoding::FromUtf8(*bytes);
  return true;
}

bool MasterDataManager::AddTable(const std::string& tableName, std::shared_ptr<IJsonData> table) {
  if (database_.count(tableName)) return false;
  if (std::string why = engine::SafePath::Problem(tableName); !why.empty()) {
    engine::Debug::LogWarningFormat("master table name '{}' refused: {}", tableName, why);
    return false;
  }
  database_.emplace(tableName, std::move(table));
  return true;
}

void MasterDataManager::Reset() {
  database_.clear();
  isInitialize_ = false;
}

bool MasterDataManager::FillFromFile(const std::string& tableName, IJsonData* table, bool& found, std::string& why) {
  std::string text;
  found = LoadLocalFile(GetPath(tableName, kExtension), text);
  // A missing file is not an error, so the bulk load moves on and leaves the table as it was;
  // `found` lets LoadTable tell this case from a real fill. A null table therefore fails only once
  // its file exists.
  if (!found) return true;
  if (!table) {
    why = "table " + tableName + " has no table object";
    return false;
  }
  if (!table->FromJson(text)) {
    why = "table " + tableName + " is not a valid table file";
    return false;
  }
  return true;
}

void MasterDataManager::LoadAllTable() {
  for (auto& [name, table] : database_) {
    bool found = false;
    std::string why;
    if (!FillFromFile(name, table.get(), found, why)) {
      engine::Debug::LogError("マスター読み込みエラー");
      engine::Debug::LogError(why);
      // Reset clears the map this loop is walking, so `name` and `table` dangle from here on and
      // the return must follow at once.
      Reset();
      return;
    }
  }
}

bool MasterDataManager::LoadTable(const std::string& tableName) {
  auto it = database_.find(tableName);
  if (it == database_.end()) return false;
  if (!it->second) {
    database_.erase(it);
    return false;
  }
  bool found = false;
  std::string why;
  if (!FillFromFile(tableName, it->second.get(), found, why)) {
    engine::Debug::LogError("マスター個別読み込みエラー");
    engine::Debug::LogError(why);
    // FromJson keeps the old content when parsing fails, so rows from an earlier load would
    // survive without this.
    it->second->Reset();
    return false;
  }
  return found;
}

void MasterDataManager::DeleteTable(const std::string& tableName) {
  database_.erase(tableName);
  // The name may come from outside; only a name that stays in the master folder names a file.
  if (engine::SafePath::IsSafe(tableName)) FileAccessor::Delete(GetPath(tableName, kExtension));
}

void MasterDataManager::DeleteAllTable() {
  // The names are copied first because DeleteTable erases from `database_`, which would break a
  // loop over it, and still reads its name argument after the erase.
  std::vector<std::string> names;
  for (auto& [name, table] : database_) names.push_back(name);
  for (const std::string& name : names) DeleteTable(name);
}

}  // namespace Vantic
