// The content routes: the catalogue and the files beside it, served from the data folder.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/ContentCatalogue.h"
#include "server/GameServer.h"
#include "tests/server/ServerFixture.h"

namespace fs = std::filesystem;

namespace {

// Computes the expected hash apart from the server's own code. An MD5 digest is 16 bytes, so the
// result is 32 digits; they are upper case because the tests compare the text exactly. The byte
// 0x89 becomes "8" from its high half, then "9" from its low half.
std::string Md5(const std::string& s) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(s.data(), s.size(), out, &len, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned i = 0; i < len; ++i) {
    static const char* d = "0123456789ABCDEF";
    hex += d[out[i] >> 4];
    hex += d[out[i] & 15];
  }
  return hex;
}

// Makes the parent folders first, since an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed by the end of the statement and the server can read the
// whole file straight after.
void Write(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

class ContentTest : public ::testing::Test {
 protected:
  // Copies just the plain files at the top of the shipped folder. Its subfolders stay behind, so a
  // test has no catalogue unless it writes one.
  ContentTest() {
    fs::create_directories(data_);
    for (const auto& e : fs::directory_iterator(DEWLETS_SERVER_DATA_DIR))
      if (e.is_regular_file()) fs::copy_file(e.path(), data_ / e.path().filename());
  }
  // Call this after the test has written its files. The port is asked for once the server has
  // started, and a second call replaces both server and client.
  void Start() {
    server::ServerConfig c;
    c.database = "sqlite:" + (dir_.path() / "server.db").string();
    c.data_dir = data_.string();
    c.log_requests = false;
    server_ = std::make_unique<server::GameServer>(c);
    server_->Start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }
  // Order matters here: data_ is built from dir_, and members are destroyed in reverse, so the
  // client and the server go before the folder they use.
  servertest::TempDir dir_;
  fs::path data_ = dir_.path() / "data";
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ContentTest, TheCatalogueListsEachFileWithItsSizeAndHashAndTheFilesAreServedForGood) {
  const std::string png(70000, '\x89');
  Write(data_ / "content/winter.png", png);
  Write(data_ / "content/catalogue.json",
        R"({"format":1,"assets":[{"file":"winter.png","resource_path":"Home/Background/aquarium"},
                                 {"file":"gone.png","resource_path":"Home/UI/talk_sign"}]})");
  Start();
  auto res = client_->Get("/content/catalogue");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache");
  auto doc = nlohmann::json::parse(res->body);
  ASSERT_EQ(doc["assets"].size(), 1u);  // the missing file is not offered
  const auto& a = doc["assets"][0];
  EXPECT_EQ(a["FileName"], "winter.png");
  EXPECT_EQ(a["Size"], 70000);
  EXPECT_EQ(a["Hash"], Md5(png));
  EXPECT_EQ(a["ContentsList"][0]["ResourcePath"], "Home/Background/aquarium");
  EXPECT_EQ(a["DownloadFileInfo"]["Path"], "files/" + Md5(png) + "/winter.png");

  // The catalogue may be kept but must be checked before reuse; sending its tag back gets the
  // short 304 answer while nothing has changed.
  std::string etag = res->get_header_value("ETag");
  auto again = client_->Get("/content/catalogue", {{"If-None-Match", etag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);

  auto file = client_->Get("/content/" + a["DownloadFileInfo"]["Path"].get<std::string>());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, png);
  EXPECT_EQ(file->get_header_value("Content-Length"), "70000");
  EXPECT_EQ(file->get_header_value("Content-Type"), "image/png");
  // Caching for a year works because the path holds the hash: changed bytes would be listed under
  // a new path.
  EXPECT_EQ(file->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");

  // In turn: a hash that is not the file's, no hash at all, a climb out of the folder after a
  // correct hash, and a master table asked for by name.
  for (std::string path : {"/content/files/" + Md5("old") + "/winter.png", std::string("/content/files/winter.png"),
                           "/content/files/" + Md5(png) + "/../m_chara.json", std::string("/content/m_chara.json")}) {
    auto r = client_->Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404) << path;
  }
}

TEST_F(ContentTest, ABadCatalogueStopsTheStartWithEveryProblemNamed) {
  Write(data_ / "content/a.png", "x");
  Write(data_ / "content/catalogue.json",
        R"({"assets":[{"file":"../m_chara.json","resource_path":"X"},{"file":"a.png","resource_path":"/abs"},
                      {"file":"a.png","resource_path":"Y"},{"file":"a.png","resource_path":"Z"}]})");
  // One failed start has to report all three problems, so the server cannot stop at the first bad
  // entry.
  try {
    Start();
    FAIL() << "started";
  } catch (const server::ServerStartError& e) {
    std::string why = e.what();
    EXPECT_NE(why.find("../m_chara.json"), std::string::npos);
    EXPECT_NE(why.find("/abs"), std::string::npos);
    EXPECT_NE(why.find("listed twice"), std::string::npos);
  }
  // Only the list goes; a.png stays in the folder, which shows that a file is not offered merely
  // for lying there.
  fs::remove(data_ / "content/catalogue.json");
  Start();  // no catalogue: nothing offered
  auto res = client_->Get("/content/catalogue");
  ASSERT_TRUE(res);
  EXPECT_EQ(nlohmann::json::parse(res->body)["assets"].size(), 0u);
}

}  // namespace
