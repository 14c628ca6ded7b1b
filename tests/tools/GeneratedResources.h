/*
 * Finds the built resources, reads files whole or by line, and spells out the packaged paths that
 * the resource tests expect. FilesTheGameNames builds its list from fixed ranges and names, but
 * takes the speech bubble numbers from MasterEmotionIds, which scans the JSON tables under
 * DEWLETS_MASTER_DIR. FreshDir and RunQuietly serve the tests that run programs into scratch
 * folders, and the test that asked for a folder removes it. The including target has to define
 * DEWLETS_RESOURCES_DIR and DEWLETS_MASTER_DIR.
 */
#pragma once
// Shared helpers of the resource tests: where the build put the resources, the manifest, and the
// list of files the game itself names.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace dewlets_test {

inline std::filesystem::path ResourcesDir() { return DEWLETS_RESOURCES_DIR; }

// A file that cannot be opened gives an empty string, the same result as an empty file.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Blank lines are dropped, so they never become entries. A missing file gives an empty list, not
// an error.
inline std::vector<std::string> ReadLines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Three digits is the minimum width: 7 gives "007", 53 gives "053" and 1000 stays "1000".
inline std::string Pad3(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

// Emotion picture numbers of the server's master content, when it ships one.
inline std::set<int> MasterEmotionIds() {
  std::set<int> ids;
  std::error_code ec;
  const std::filesystem::path dir = DEWLETS_MASTER_DIR;
  // With the error code passed in, a missing folder gives false instead of an exception, and the
  // caller gets an empty set.
  if (!std::filesystem::is_directory(dir, ec)) return ids;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // The last argument turns parse exceptions off. A malformed file becomes a discarded value,
    // neither array nor object, so it is skipped below.
    nlohmann::json doc = nlohmann::json::parse(ReadBytes(e.path()), nullptr, false);
    // The table is accepted in three shapes: a bare array in m_emotion.json, an "m_emotion" key,
    // or that key inside "action". The pointer refers into doc, so it is valid for this pass of
    // the loop only.
    const nlohmann::json* table = nullptr;
    if (doc.is_array() && e.path().stem() == "m_emotion") table = &doc;
    else if (doc.is_object() && doc.contains("m_emotion")) table = &doc["m_emotion"];
    else if (doc.is_object() && doc.contains("action") && doc["action"].is_object() && doc["action"].contains("m_emotion"))
      table = &doc["action"]["m_emotion"];
    if (!table || !table->is_array()) continue;
    for (const auto& row : *table)
      for (const char* k : {"emotion_id1", "emotion_id2", "emotion_id3", "emotion_id4"})
        if (row.is_object() && row.contains(k) && row[k].is_number_integer()) ids.insert(row[k].get<int>());
  }
  return ids;
}

// Every packaged file the game loads by a path it builds itself: species, bubbles, type icons,
// candy grains, advert counts, help buttons and the sound cues.
inline std::vector<std::string> FilesTheGameNames() {
  std::vector<std::string> f;
  for (int id = 1; id <= 53; ++id) f.push_back("Dewlet/Sprites/" + Pad3(id) + ".png");
  for (int t = 0; t <= 6; ++t) f.push_back("Dewlet/TypeIcon/" + Pad3(t) + ".png");
  std::set<int> bubbles = MasterEmotionIds();
  if (bubbles.empty())
    for (int i = 1; i <= 20; ++i) bubbles.insert(i);
  // Bubble 0 is added after the fallback test; added earlier, it would keep the set from ever
  // being empty and 1 to 20 would never be filled in.
  bubbles.insert(0);
  for (int b : bubbles) f.push_back("Dewlet/SpeechBubble/" + Pad3(b) + ".png");
  for (const char* size : {"small", "medium", "big"}) {
    for (int n = 1; n <= 3; ++n) f.push_back(std::string("Collects/Sands/candy_") + size + "_" + std::to_string(n) + ".png");
    for (int s = 1; s <= 3; ++s) f.push_back("Collects/Sands/stage" + std::to_string(s) + "_sand_" + size + ".png");
    f.push_back(std::string("Collects/Sands/dewlet_candy_") + size + ".png");
  }
  for (int n = 0; n <= 3; ++n) f.push_back("Results/Counts/result_Advertisement_count_" + std::to_string(n) + ".png");
  for (const char* t : {"dewlet", "aquarium", "search", "sieve", "library"}) f.push_back(std::string("Menus/Help/Function/") + t + ".png");
  const std::pair<const char*, int> details[] = {{"Dewlet/dewlet", 2}, {"Aquarium/aquarium", 3}, {"Search/search", 3},
                                                 {"Sieve/sieve", 4}, {"Picturebook/library", 4}};
  // The number is a count and the files are numbered from 0: {"Dewlet/dewlet", 2} gives
  // dewlet0.png and dewlet1.png.
  for (const auto& [stem, count] : details)
    for (int e = 0; e < count; ++e) f.push_back(std::string("Menus/Help/Detail/") + stem + std::to_string(e) + ".png");
  for (const char* c : {"bgm_title", "bgm_home", "bgm_serch", "bgm_furui", "bgm_result"})
    f.push_back(std::string("Sounds/BGM/") + c + ".wav");
  for (const char* c : {"se_button", "se_cancel", "se_countdown", "se_gamestart", "se_gamefinish", "se_furui", "se_warning",
                        "se_dewletfalls", "se_discoverdewlet", "se_dewlettouch", "se_dewletspeaks", "se_adddecoration",
                        "se_cloudsdisappear", "se_completemodal", "se_liberationmodal", "se_dewlet_scry"})
    f.push_back(std::string("Sounds/SE/") + c + ".wav");
  return f;
}

// Runs a command line; returns its exit status.
inline int RunQuietly(const std::string& command) { return std::system((command + " > /dev/null").c_str()); }

// A fresh, empty folder for one test.
inline std::filesystem::path FreshDir(const std::string& name) {
  // The process id keeps test programs running side by side apart. Within one process the same
  // name gives the same folder, emptied again, so a test that needs two folders must pass two
  // names.
  auto dir = std::filesystem::temp_directory_path() / ("dewlets_tools_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace dewlets_test
