/*
 * Turns the packaged JSON list into the credits text: Load fetches the asset, Parse checks it and
 * copies it into a List, and Compose lays that out. The outer object, the libraries array and a
 * name for each library are required; other fields fall back to empty. If loading or parsing
 * fails, Load logs the reason and returns a fixed notice.
 */
#include "game/menus/CreditText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace {

// An absent key or a non-array gives an empty result, and entries that are not strings are
// dropped: ["a", 1, "b"] yields a and b.
std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (!j.contains(key) || !j[key].is_array()) return out;
  for (const auto& v : j[key])
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::string String(const nlohmann::json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

bool CreditText::Parse(const std::string& json, List& out, std::string* why) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (why) *why = "not a JSON object";
    return false;
  }
  if (!doc.contains("libraries") || !doc["libraries"].is_array()) {
    if (why) *why = "no \"libraries\" array";
    return false;
  }
  // The checks above leave out untouched on failure; a nameless library found below leaves it
  // partly filled.
  out = {};
  out.studio = String(doc, "studio");
  out.generators = Strings(doc, "generators");
  out.buildOnly = Strings(doc, "buildOnly");
  for (const auto& l : doc["libraries"]) {
    if (!l.is_object() || String(l, "name").empty()) {
      if (why) *why = "a library without a name";
      return false;
    }
    out.libraries.push_back({String(l, "name"), String(l, "use"), String(l, "licence"), String(l, "notice"),
                             Strings(l, "packages")});
  }
  return true;
}

std::string CreditText::Compose(const List& list) {
  std::string s = "【せいさく】\n" + list.studio + "\n\n【え・おと】\n";
  for (const auto& g : list.generators) s += g + "\n";
  s += "\n【つかっているライブラリ】\n";
  for (const auto& l : list.libraries) {
    s += "\n■ " + l.name;
    if (!l.use.empty()) s += "（" + l.use + "）";
    s += "\n" + l.licence + "\n";
    if (!l.notice.empty()) s += l.notice + "\n";
  }
  return s;
}

std::string CreditText::Load() {
  auto asset = engine::Resources::Load<engine::TextAsset>(LIST_PATH);
  List list;
  // This reason stands when there is no asset, because Parse is then not called.
  std::string why = "missing";
  if (asset && Parse(std::string(asset->text()), list, &why)) return Compose(list);
  engine::Debug::LogErrorFormat("the credits list {} could not be read ({}); the credits show a notice instead",
                                LIST_PATH, why);
  return "クレジットを読みこめませんでした。\nアプリを入れなおしてください。";
}
