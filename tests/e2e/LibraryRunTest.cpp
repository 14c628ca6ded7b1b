// The picture book as a player walks it: a player who owns 20 species opens the Library, reads a
// detail card, marks three favourites, tries a fourth, leaves through the footer and arrives Home
// with the three saved on the server.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string RunGame(const std::string& args, int* status) {
  std::string cmd = std::string(DEWLETS_EXE) + " " + args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int st = pclose(p);
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

// Runs SQL on the embedded server's database; returns the first row's integers.
std::vector<int> Sql(const std::string& db, const std::string& statement) {
  sqlite3* c = nullptr;
  std::vector<int> row;
  if (sqlite3_open(db.c_str(), &c) != SQLITE_OK) return row;
  sqlite3_stmt* s = nullptr;
  const char* tail = statement.c_str();
  while (*tail && sqlite3_prepare_v2(c, tail, -1, &s, &tail) == SQLITE_OK && s) {
    if (sqlite3_step(s) == SQLITE_ROW && row.empty())
      for (int i = 0; i < sqlite3_column_count(s); ++i) row.push_back(sqlite3_column_int(s, i));
    sqlite3_finalize(s);
  }
  sqlite3_close(c);
  return row;
}

TEST(LibraryRunTest, ThreeFavouritesChosenInTheLibraryReachHome) {
  testsupport::TempFolder data("dewlets-library");
  const std::string d = data.path().string();
  int status = -1;
  // First launch: the player registers.
  std::string out = RunGame("--headless --scene Title --seconds 5 --press TapArea --press-at 2 --press HeadsUpOkButton --press-at 3 --data " + d, &status);
  ASSERT_EQ(status, 0) << out;
  const std::string db = (data / "server.db").string();
  std::string give;
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 20, 21, 22, 23, 24, 37, 38})
    give += "INSERT INTO charas(player_id, chara_id, chara_count) SELECT player_id, " + std::to_string(id) +
            ", 1 FROM players;";
  Sql(db, give);
  ASSERT_EQ(Sql(db, "SELECT count(*) FROM charas"), std::vector<int>{20});
  // Second launch: log in, the Library (its tutorial first), a card, four hearts, Home.
  out = RunGame("--headless --scene Title --seconds 14 --data " + d +
                " --press TapArea --press-at 2 --press LibraryButton --press-at 4.5"
                " --press NextButton --press-at 6 --press NextButton --press-at 6.6 --press NextButton --press-at 7.2"
                " --press Tile_2 --press-at 8 --press DetailCloseButton --press-at 9"
                " --press Favorite_1 --press-at 10 --press Favorite_2 --press-at 10.2 --press Favorite_3 --press-at 10.4"
                " --press Favorite_4 --press-at 10.6 --press OverCloseButton --press-at 11.4 --press HomeButton"
                " --press-at 12.5",
            &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("ending on Home"), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_EQ(Sql(db, "SELECT fav1, fav2, fav3, fav4 FROM players"), (std::vector<int>{1, 2, 3, 0}));
}

}  // namespace
