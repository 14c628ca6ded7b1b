#pragma once
// The downloadable content the server offers beside the game's packaged resources: pictures
// (and other files) that replace or add resource paths on the phone without an app update.
// The operator lists them in <data>/content/catalogue.json:
//
//   { "format": 1,
//     "assets": [ { "file": "aquarium_winter.png", "resource_path": "Home/Background/aquarium" } ] }
//
// and puts each file beside it in <data>/content/. At start the server reads every listed file
// once, measures its size and MD5 and serves:
//   GET /content/catalogue                 the list as the phone's download cache reads it (one
//                                          AssetData per file), revalidated by ETag
//   GET /content/files/<MD5>/<file>        the file's bytes; the MD5 in the address makes each
//                                          version its own address, so it may be cached for good
// A listed file that is missing is skipped with a warning (a source tree has no generated
// pictures); a bad catalogue (not JSON, unsafe names, a name listed twice) stops the start.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

class ContentCatalogue {
 public:
  /// One answer of the content routes, independent of the HTTP layer.
  struct Answer {
    int status = 200;
    std::string body;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;  // ETag, Cache-Control
  };

  /// The catalogue of `data_dir`/content (empty when there is no catalogue.json). Throws
  /// std::runtime_error naming every problem of a bad catalogue.
  static ContentCatalogue Load(const std::string& data_dir);

  /// The answer to GET `path` (which starts with "/content/"); `if_none_match` is the request's
  /// If-None-Match header (empty when absent).
  Answer Get(const std::string& path, const std::string& if_none_match) const;

  /// Number of files offered.
  size_t size() const { return files_.size(); }
  /// The catalogue's JSON text (what GET /content/catalogue sends).
  const std::string& catalogue_json() const { return catalogue_; }

 private:
  struct File {
    std::string bytes;
    std::string md5;
    std::string content_type;
  };
  std::map<std::string, File> files_;  // by file name
  std::string catalogue_;
  std::string catalogue_etag_;
};

}  // namespace server
