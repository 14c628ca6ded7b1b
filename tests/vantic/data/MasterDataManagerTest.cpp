/*
 * Checks how master tables are registered, filled from JSON files and dropped again. Initialize
 * reads the catalogue, asks the resolver for a table object for each name and registers the
 * answer; LoadAllTable or LoadTable then fills the objects from files below the storage path, and
 * GetTable hands them out by row type. The fixture points that process-wide path at a scratch
 * folder, so table files can be written only once SetUp has run. The last test uses JsonData
 * without a manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/vantic/data/DataFixture.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/data/MasterDataManager.h"

using namespace Vantic;
using namespace data_test;
namespace fs = std::filesystem;

namespace {

struct m_stage {
  static constexpr const char* kTableName = "m_stage";
  int stage_id = 0;
  std::string name;
  // ToJson does not follow this order: the last test expects name before stage_id.
  ENGINE_JSON_FIELDS(stage_id, name)
};

struct m_spot {
  static constexpr const char* kTableName = "m_spot";
  int spot_id = 0;
  ENGINE_JSON_FIELDS(spot_id)
};

class Resolver : public IGenerateResolver {
 public:
  // Returns an empty table object of the matching row type, or null for a name it does not know.
  // The count goes up in both cases, so it shows how often the manager asked.
  std::shared_ptr<IJsonData> CreateInstance(const std::string& typeName) override {
    ++calls;
    if (typeName == "m_stage") return std::make_shared<JsonData<m_stage>>();
    if (typeName == "m_spot") return std::make_shared<JsonData<m_spot>>();
    return nullptr;
  }
  int calls = 0;
};

class MasterDataTest : public ::testing::Test {
 protected:
  void SetUp() override { FileAccessor::SetStoragePath(tmp_.path()); }
  void TearDown() override { FileAccessor::SetStoragePath({}); }
  // Takes the path from the manager itself, so the file lands where a load will look for it.
  void WriteTable(const std::string& name, const std::string& json) {
    WriteFile(MasterDataManager::GetPath(name, ".json"), json);
  }
  TempFolder tmp_;
  MasterDataManager master_;
};

TEST_F(MasterDataTest, TablesComeFromTheCatalogueAndTheirFiles) {
  EXPECT_EQ(MasterDataManager::GetPath("m_stage", ".json"), tmp_.path().string() + "/Master/m_stage.json");
  // Only the first row has file and deleteFlag, so a catalogue row may do without them.
  WriteTable("m_master_catalog",
             R"({"list":[{"table":"m_stage","file":"a","deleteFlag":0},{"table":"m_spot"},{"table":"m_unknown"}]})");
  // The UTF-8 mark in front must not upset the JSON reader. It is a separate literal because
  // escapes have no meaning inside a raw string.
  WriteTable("m_stage", "\xEF\xBB\xBF" R"({"list":[{"stage_id":1,"name":"浜辺"},{"stage_id":2,"name":"森"}]})");
  Resolver resolver;
  master_.Initialize(&resolver);
  EXPECT_TRUE(master_.isInitialize());
  // One call for each catalogue row, with the unknown name included.
  EXPECT_EQ(resolver.calls, 3);
  EXPECT_EQ(master_.database().size(), 3u);  // the unknown one is registered without a table
  master_.LoadAllTable();
  auto* stages = master_.GetTable<m_stage>();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(stages->ToList(), nullptr);
  EXPECT_EQ(stages->ToList()->size(), 2u);
  // Items count from 0, so 1 is the second row; index 2, tested below, is past the end and gives
  // null.
  EXPECT_EQ(stages->Item(1)->name, "森");
  EXPECT_EQ(master_.GetTable<m_spot>()->ToList(), nullptr);  // no file: left as it was
  engine::LogCapture log;
  // The name finds a registered table, but its rows are m_stage, so the request for m_spot gives
  // null and one error.
  EXPECT_EQ(master_.GetTable<m_spot>("m_stage"), nullptr);  // another row type
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(stages->Item(2), nullptr);

  // A second Initialize does nothing until Reset.
  master_.Initialize(&resolver);
  EXPECT_EQ(resolver.calls, 3);
  master_.Reset();
  EXPECT_FALSE(master_.isInitialize());
  EXPECT_TRUE(master_.database().empty());
}

TEST_F(MasterDataTest, InitialiseWithoutACatalogueStillMarksIt) {
  Resolver resolver;
  master_.Initialize(nullptr);
  EXPECT_TRUE(master_.isInitialize());
  WriteTable("m_master_catalog", R"({"list":[{"table":"m_stage"}]})");
  master_.Initialize(&resolver);
  // The first call already marked the manager as initialised, so the catalogue written since then
  // is not read.
  EXPECT_EQ(resolver.calls, 0);
  EXPECT_TRUE(master_.database().empty());
}

TEST_F(MasterDataTest, AddTableKeepsTheFirstAndRefusesNamesLeavingTheFolder) {
  auto first = std::make_shared<JsonData<m_stage>>();
  EXPECT_TRUE(master_.AddTable("m_stage", first));
  EXPECT_FALSE(master_.AddTable("m_stage", std::make_shared<JsonData<m_stage>>()));
  // The refused second object has not replaced the first; the pointer is still the same.
  EXPECT_EQ(master_.GetTable<m_stage>(), first.get());
  engine::LogCapture log;
  EXPECT_FALSE(master_.AddTable("../../prefs", std::make_shared<JsonData<m_stage>>()));
  // A null table is no reason for refusal, as m_none in the next test shows; here it is the name
  // that is turned down.
  EXPECT_FALSE(master_.AddTable("/etc/passwd", nullptr));
  EXPECT_EQ(master_.database().size(), 1u);
}

TEST_F(MasterDataTest, LoadTableCases) {
  WriteTable("m_stage", R"({"list":[{"stage_id":7}]})");
  WriteTable("m_broken", "{not json");
  master_.AddTable("m_stage", std::make_shared<JsonData<m_stage>>());
  master_.AddTable("m_none", nullptr);
  auto broken = std::make_shared<JsonData<m_spot>>();
  // Given a row beforehand, so that the failed load has something to drop.
  broken->FromJson(R"({"list":[{"spot_id":3}]})");
  master_.AddTable("m_broken", broken);
  master_.AddTable("m_nofile", std::make_shared<JsonData<m_spot>>());

  EXPECT_TRUE(master_.LoadTable("m_stage"));
  EXPECT_EQ(master_.GetTable<m_stage>()->Item(0)->stage_id, 7);
  EXPECT_FALSE(master_.LoadTable("m_unregistered"));
  EXPECT_FALSE(master_.LoadTable("m_none"));
  EXPECT_EQ(master_.database().count("m_none"), 0u);  // registered without a table: removed
  // A missing file is a quiet failure that leaves the table registered, unlike the null entry
  // above.
  EXPECT_FALSE(master_.LoadTable("m_nofile"));
  engine::LogCapture log;
  EXPECT_FALSE(master_.LoadTable("m_broken"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "マスター個別読み込みエラー"), 1);
  EXPECT_EQ(broken->ToList(), nullptr);  // that one table was reset
  // m_stage, m_broken and m_nofile remain; only m_none has gone.
  EXPECT_EQ(master_.database().size(), 3u);

  // The same bad file during a full load empties the whole manager.
  log.Clear();
  // m_broken is still registered and its file is still bad, but here the good m_stage is lost
  // along with it.
  master_.LoadAllTable();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "マスター読み込みエラー"), 1);
  EXPECT_TRUE(master_.database().empty());
}

TEST_F(MasterDataTest, DeleteTablesRemovesEntriesAndFiles) {
  WriteTable("m_stage", R"({"list":[]})");
  WriteTable("m_spot", R"({"list":[]})");
  master_.AddTable("m_stage", std::make_shared<JsonData<m_stage>>());
  master_.AddTable("m_spot", std::make_shared<JsonData<m_spot>>());
  // Removes the file along with the entry, and leaves m_spot for the call that deletes everything.
  master_.DeleteTable("m_stage");
  EXPECT_FALSE(fs::exists(MasterDataManager::GetPath("m_stage", ".json")));
  EXPECT_EQ(master_.database().size(), 1u);
  master_.DeleteAllTable();
  EXPECT_FALSE(fs::exists(MasterDataManager::GetPath("m_spot", ".json")));
  EXPECT_TRUE(master_.database().empty());
}

TEST(JsonDataTest, OverwriteKeepsRowsResetLeavesNoData) {
  JsonData<m_stage> t;
  EXPECT_EQ(t.ToJson(), "");
  EXPECT_TRUE(t.FromJsonOverwrite(R"({"list":[{"stage_id":1,"name":"a"}]})"));  // no data yet: plain read
  EXPECT_TRUE(t.FromJsonOverwrite(R"({"other":1})"));  // "list" absent: the rows stay
  EXPECT_EQ(t.Item(0)->name, "a");
  EXPECT_EQ(t.ToJson(), R"({"list":[{"name":"a","stage_id":1}]})");
  engine::LogCapture log;
  // The top level must be an object; an array is refused although it is valid JSON.
  EXPECT_FALSE(t.FromJson("[1,2]"));
  EXPECT_EQ(t.ToList()->size(), 1u);  // a failed read keeps the content
  t.Reset();
  // Null and not an empty list, the same state as a table that was never read.
  EXPECT_EQ(t.ToList(), nullptr);
}

}  // namespace
