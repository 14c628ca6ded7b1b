/*
 * Reads the operator's list and its files into memory once, then answers requests from that copy
 * without touching the disk. Load checks each entry, hashes the file's bytes, and builds the JSON
 * list and the map of files from the same values, so the hash in a listed address is the one Get
 * compares. Get changes nothing, so an edited file is seen only after another Load.
 */
#include "server/ContentCatalogue.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace server {

namespace fs = std::filesystem;

namespace {

// Both the format accepted in the operator's list and the one written into the served list; a list
// without the key counts as this format.
constexpr int kFormat = 1;
// The phone's AssetData kind for a plain file kept in its cache folder.
constexpr int kBinaryData = 4;
constexpr const char* kFilesRoute = "/content/files/";

// Gives 32 upper-case hex digits, high half of each byte first: 0xAF becomes "AF". Get compares
// this text exactly, so a lower-case hash in an address finds nothing.
std::string Md5Upper(const std::string& bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_md5(), nullptr);
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned i = 0; i < len; ++i) {
    hex.push_back(digits[out[i] >> 4]);
    hex.push_back(digits[out[i] & 15]);
  }
  return hex;
}

// A file name the phone keeps directly in its cache folder: one plain part, nothing that could
// leave a folder or need escaping in an address.
bool IsPlainFileName(const std::string& name) {
  // The list's own name is refused, so it cannot be offered as content.
  if (name.empty() || name.size() > 100 || name == "." || name == ".." || name == "catalogue.json") return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  return name.front() != '.';
}

// Dots are not allowed, so a path has no extension and no ".." step: "Home/Background/aquarium"
// passes, "Home//aquarium" and "Home/a.png" fail.
bool IsResourcePath(const std::string& path) {
  if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
  for (char c : path)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-')) return false;
  return path.find("//") == std::string::npos;
}

std::string ContentType(const std::string& name) {
  std::string ext = fs::path(name).extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".wav") return "audio/wav";
  if (ext == ".ogg") return "audio/ogg";
  return "application/octet-stream";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

ContentCatalogue ContentCatalogue::Load(const std::string& data_dir) {
  ContentCatalogue c;
  const fs::path folder = fs::path(data_dir) / "content";
  const fs::path list = folder / "catalogue.json";
  std::error_code ec;
  nlohmann::json assets = nlohmann::json::array();
  // Without the list, assets stays an empty array and the catalogue served is still valid JSON.
  if (fs::is_regular_file(list, ec)) {
    std::ifstream in(list, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions off, text that is not JSON gives a discarded value, so it is reported
    // through problems.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> problems;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
      problems.push_back("it is not a JSON object with an \"assets\" list");
    } else if (doc.value("format", kFormat) != kFormat) {
      problems.push_back("format " + doc["format"].dump() + " is not understood (this server reads format 1)");
    } else {
      std::set<std::string> paths;
      for (const nlohmann::json& entry : doc["assets"]) {
        std::string file = entry.is_object() ? entry.value("file", "") : "";
        std::string path = entry.is_object() ? entry.value("resource_path", "") : "";
        if (!IsPlainFileName(file)) {
          problems.push_back("\"" + file + "\" is not a plain file name (letters, digits, '.', '_', '-')");
          continue;
        }
        if (!IsResourcePath(path)) {
          problems.push_back("\"" + path + "\" (of " + file + ") is not a resource path");
          continue;
        }
        // When the file name is already taken, the path is not inserted. A new path is claimed
        // before the file is opened, so an entry whose file is missing still keeps later entries
        // from using that path.
        if (c.files_.count(file) || !paths.insert(path).second) {
          problems.push_back(file + " or its resource path " + path + " is listed twice");
          continue;
        }
        std::ifstream f(folder / file, std::ios::binary);
        if (!f) {
          engine::Debug::LogWarningFormat("server: content file {} is listed but missing; it is not offered", file);
          continue;
        }
        File served{std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), {},
                    ContentType(file)};
        served.md5 = Md5Upper(served.bytes);
        nlohmann::json asset = {
            {"AssetType", kBinaryData},
            {"BundleName", file},
            {"FileName", file},
            {"Hash", served.md5},
            {"Size", served.bytes.size()},
            {"ContentsList", {{{"ResourcePath", path}, {"AssetName", file}}}},
            {"DownloadFileInfo", {{"FileType", kBinaryData}, {"Path", "files/" + served.md5 + "/" + file}, {"Hash", served.md5}}},
        };
        assets.push_back(std::move(asset));
        // The move comes last, after asset has copied the hash and size out of served.
        c.files_.emplace(file, std::move(served));
      }
    }
    if (!problems.empty()) {
      std::string why = "the content catalogue " + list.string() + " cannot be used:";
      for (const std::string& p : problems) why += "\n  " + p;
      throw std::runtime_error(why);
    }
  }
  // Object keys are dumped in sorted order and assets in list order, so an unchanged list with
  // unchanged files gives the same text, and so the same ETag, after a restart.
  c.catalogue_ = nlohmann::json{{"format", kFormat}, {"assets", assets}}.dump();
  c.catalogue_etag_ = Quoted(Md5Upper(c.catalogue_));
  return c;
}

ContentCatalogue::Answer ContentCatalogue::Get(const std::string& path, const std::string& if_none_match) const {
  Answer a;
  if (path == "/content/catalogue") {
    // Always asked again (no-cache), answered with 304 while it has not changed.
    a.headers = {{"ETag", catalogue_etag_}, {"Cache-Control", "no-cache"}};
    if (if_none_match == catalogue_etag_) {
      a.status = 304;
      return a;
    }
    a.body = catalogue_;
    a.content_type = "application/json; charset=utf-8";
    return a;
  }
  if (path.rfind(kFilesRoute, 0) == 0) {
    std::string rest = path.substr(std::char_traits<char>::length(kFilesRoute));
    size_t slash = rest.find('/');
    if (slash != std::string::npos) {
      // In "/content/files/<MD5>/a.png" the hash ends at the first slash and the rest is the name.
      // Listed names hold no slash, so a deeper path matches nothing.
      std::string md5 = rest.substr(0, slash), name = rest.substr(slash + 1);
      auto it = files_.find(name);
      // Only the version the catalogue names: an old address would otherwise serve new bytes
      // under a name cached for good.
      if (it != files_.end() && it->second.md5 == md5) {
        a.headers = {{"ETag", Quoted(md5)}, {"Cache-Control", "public, max-age=31536000, immutable"}};
        if (if_none_match == Quoted(md5)) {
          a.status = 304;
          return a;
        }
        a.body = it->second.bytes;
        a.content_type = it->second.content_type;
        return a;
      }
    }
  }
  // An unknown route, an address without a slash after the hash, an unknown name and an outdated
  // hash all end here with the same reply.
  a.status = 404;
  a.body = "no such content";
  a.content_type = "text/plain; charset=utf-8";
  return a;
}

}  // namespace server
