#pragma once
// Master tables kept as JSON files in the app's storage, one file per table
// (StoragePath + "/Master/" + table name + ".json", UTF-8), listed in the catalogue table
// "m_master_catalog", and loaded into typed tables on demand.
//
//   auto& master = Vantic::MasterDataManager::GetInstance();
//   master.Initialize(&resolver);     // tables named by the catalogue, made by the resolver
//   master.LoadAllTable();
//   if (auto* charas = master.GetTable<m_chara>()) use(*charas->ToList());
//
// Table names come from a file (the catalogue), so a name that could leave the master folder
// is refused when it is added.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "vantic/core/Singleton.h"
#include "vantic/data/IGenerateResolver.h"
#include "vantic/data/IJsonData.h"
#include "vantic/data/JsonData.h"
#include "vantic/data/MasterCatalog.h"

namespace Vantic {

class MasterDataManager : public Singleton<MasterDataManager> {
 public:
  static constexpr const char* MASTER_CATALOG = MasterCatalog::kTableName;

  MasterDataManager() = default;

  /// StoragePath + "/Master/" + filename + extention.
  static std::string GetPath(const std::string& filename, const std::string& extention);
  /// Once (until Reset): reads the catalogue file when there is one, marks the manager
  /// initialised, then adds the table the resolver makes for each catalogue row.
  void Initialize(IGenerateResolver* resolver);
  /// The file's bytes decoded as UTF-8 into `data`; false (data empty) when it is missing.
  static bool LoadLocalFile(const std::filesystem::path& path, std::string& data);
  /// Registers a table (nullptr registers the name without a table); false when the name is
  /// taken or could leave the master folder.
  bool AddTable(const std::string& tableName, std::shared_ptr<IJsonData> table);
  /// Forgets every table and the initialised mark.
  void Reset();
  /// Fills every registered table whose file exists. Any failure logs "マスター読み込みエラー"
  /// and the reason, then resets the manager.
  void LoadAllTable();
  /// Fills one table from its file; false when unknown, without a table (the name is then
  /// removed), without a file, or unreadable ("マスター個別読み込みエラー" logged, table reset).
  bool LoadTable(const std::string& tableName);
  /// Removes the table (when registered) and deletes its file (when there is one).
  void DeleteTable(const std::string& tableName);
  /// DeleteTable for every registered table.
  void DeleteAllTable();

  /// The table registered under T::kTableName; nullptr when missing, empty or of another type.
  template <class T>
  JsonData<T>* GetTable() {
    return GetTable<T>(T::kTableName);
  }
  /// The table registered under `tableName` as rows of T; nullptr when missing or empty, and
  /// nullptr with an error logged when it holds another type.
  template <class T>
  JsonData<T>* GetTable(const std::string& tableName) {
    auto it = database_.find(tableName);
    if (it == database_.end() || !it->second) return nullptr;
    auto* table = dynamic_cast<JsonData<T>*>(it->second.get());
    if (!table) engine::Debug::LogErrorFormat("master table {} holds rows of another type", tableName);
    return table;
  }

  bool isInitialize() const { return isInitialize_; }
  const JsonData<MasterCatalog>& masterCatalog() const { return masterCatalog_; }
  /// Registered tables by name (a null entry: registered without a table).
  const std::map<std::string, std::shared_ptr<IJsonData>>& database() const { return database_; }

 private:
  /// Fills `table` from the file of `tableName`: true when filled or there is no file; false
  /// with `why` set when the file could not be used.
  static bool FillFromFile(const std::string& tableName, IJsonData* table, bool& found, std::string& why);

  JsonData<MasterCatalog> masterCatalog_;
  std::map<std::string, std::shared_ptr<IJsonData>> database_;
  bool isInitialize_ = false;
};

}  // namespace Vantic
