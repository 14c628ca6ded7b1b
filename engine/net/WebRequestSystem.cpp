/*
 * Ties each libcurl easy handle to its request and moves both through one multi handle. Add
 * registers a handle with libcurl and then in active_, Poll advances the transfers and takes out
 * the ended ones, and Remove takes one out early. A handle sits in active_ only while it is in the
 * multi handle, so both must change together. The map holds plain pointers, so a request has to
 * leave it before it is destroyed.
 */
#include "engine/net/WebRequestSystem.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Debug::LogError("WebRequest: libcurl failed to start");
  });
}

// NaN already fails the comparison; the finite check is what turns away infinity, which would
// amount to no limit.
bool PositiveSeconds(float s) { return std::isfinite(s) && s > 0; }

}  // namespace

WebRequestSystem& WebRequestSystem::Instance() { return App::Require().GetOrAddSystem<WebRequestSystem>(); }

WebRequestSystem::WebRequestSystem() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) {
    Debug::LogError("WebRequest: could not create the transfer set; every request will fail");
    return;
  }
  // Like a browser: a burst of requests queues on a few reused connections instead of opening one
  // each (a thread-per-connection server would otherwise stall on idle keep-alive connections).
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
}

WebRequestSystem::~WebRequestSystem() {
  // The map is emptied before any request hears of the shutdown. A request that calls Remove in
  // response then finds nothing to erase, so its handle is not detached twice and this loop's
  // iterators stay valid.
  auto active = std::move(active_);
  active_.clear();
  for (auto& [easy, request] : active) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    request->OnSystemGone();
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Each field is judged alone: a connectTimeout of -1 becomes 10 while a valid totalTimeout beside
// it is kept.
WebRequestSettings WebRequestSystem::Sanitize(const WebRequestSettings& in) {
  WebRequestSettings out = in;
  const WebRequestSettings defaults;
  auto fix = [](const char* name, auto& value, auto fallback) {
    Debug::LogWarningFormat("WebRequest: setting {} is out of range; using {}", name, fallback);
    value = fallback;
  };
  if (!PositiveSeconds(out.connectTimeout)) fix("connectTimeout", out.connectTimeout, defaults.connectTimeout);
  if (!PositiveSeconds(out.lowSpeedTime)) fix("lowSpeedTime", out.lowSpeedTime, defaults.lowSpeedTime);
  if (out.lowSpeedLimit < 1) fix("lowSpeedLimit", out.lowSpeedLimit, defaults.lowSpeedLimit);
  if (!PositiveSeconds(out.totalTimeout)) fix("totalTimeout", out.totalTimeout, defaults.totalTimeout);
  if (out.maxResponseBytes < 1) fix("maxResponseBytes", out.maxResponseBytes, defaults.maxResponseBytes);
  return out;
}

void WebRequestSystem::SetDefaultSettings(const WebRequestSettings& settings) { defaults_ = Sanitize(settings); }

bool WebRequestSystem::Add(WebRequest* request, void* easy) {
  if (!multi_) return false;
  // The request is recorded only once libcurl has taken the handle, so a false result leaves
  // nothing to undo.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy)) != CURLM_OK) return false;
  active_[easy] = request;
  return true;
}

void WebRequestSystem::Remove(void* easy) {
  // Makes a second Remove, or one after Poll has taken the handle out, do nothing.
  if (active_.erase(easy) == 0) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
}

void WebRequestSystem::Poll() {
  if (active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  // A failure here is only logged; transfers that have already ended are still collected below.
  if (CURLMcode mc = curl_multi_perform(multi, &running); mc != CURLM_OK)
    Debug::LogErrorFormat("WebRequest: transfers could not advance: {}", curl_multi_strerror(mc));

  // Collect first, finish afterwards: finishing runs completion callbacks, which may send,
  // dispose or drop requests.
  std::vector<std::pair<std::shared_ptr<WebRequest>, int>> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    int code = msg->data.result;  // the message dies with the removal below
    auto it = active_.find(easy);
    if (it == active_.end()) continue;
    // The shared pointer keeps the request alive until its OnTransferDone, even if an earlier
    // callback drops the last outside reference. If it is already gone, the handle still leaves
    // the set and nobody is told.
    std::shared_ptr<WebRequest> request = it->second->weak_from_this().lock();
    active_.erase(it);
    curl_multi_remove_handle(multi, easy);
    if (request) finished.emplace_back(std::move(request), code);
  }
  // Runs before the completions because those may add or remove entries, which would upset a loop
  // over active_.
  for (auto& [easy, request] : active_) request->UpdateProgress();
  for (auto& [request, code] : finished) request->OnTransferDone(code);
}

}  // namespace engine
