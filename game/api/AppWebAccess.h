#pragma once
// One call of the game server: a form POST to a path under the base address, with the waiting
// overlay shown. It judges the answer itself: a reply with code 200 is stored in Cache and the
// caller's continuation runs; every failure shows a dialog instead (the continuation never runs):
//   HTTP status 400 or more, or a body that is not a reply   → AccessErrorModal "1012"
//     of the shape the endpoint promises (a field of the wrong type, a missing table)
//   no answer (no connection, time-out)                       → AccessRetryModal
//   reply code 6                                              → AccessErrorModal, closing wipes the store
//   any other code                                            → AccessErrorModal with the reply's code
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebForm.h"
#include "vantic/net/WebAccess.h"

class AppWebAccess final : public Vantic::WebAccess {
 public:
  /// The base address of the game server, ending in "/" ("https://api.example/"): the value
  /// of the command line's --server, or the embedded server's loopback address.
  static const std::string& hostUrl();
  /// Sets the base address (a missing trailing "/" is added).
  static void SetHostUrl(std::string url);

  /// A call of `url` (a path under hostUrl) posting `form` (a GET when there is none); the
  /// loader is the AppAccessLoader instance, if there is one.
  AppWebAccess(const std::string& url, std::optional<engine::WebForm> form, std::function<void()> successCallBack);

  /// The form to post (empty for a GET).
  std::optional<engine::WebForm> form;
  /// Runs after a reply with code 200 has been stored.
  std::function<void()> successCallBack;

  /// A POST of the form (URL-encoded as an HTML form sends it), or a GET without one.
  std::shared_ptr<engine::WebRequest> CreateWebRequest(const std::string& url) override;
  /// Judges the answer of an attempt (a cancelled attempt, with no request, is ignored).
  void Response(Vantic::WebAccess& webAccess);

  /// The path this access calls.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  inline static std::string hostUrl_;
};
