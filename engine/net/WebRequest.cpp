#include "engine/net/WebRequest.h"

#include "engine/core/AppIdentity.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  CURLU* url = nullptr;
  std::string caFile;
  bool caFileFailed = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle reads the URL handle, so it goes first.
    if (easy) curl_easy_cleanup(easy);
    if (url) curl_url_cleanup(url);
  }
};

namespace {

long Milliseconds(float seconds) { return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0)); }

std::string UrlPart(CURLU* url, CURLUPart part) {
  char* p = nullptr;
  std::string s;
  if (curl_url_get(url, part, &p, 0) == CURLUE_OK && p) s = p;
  curl_free(p);
  return s;
}

bool CurlUsesOpenSsl() {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  return v && v->ssl_version && std::strncmp(v->ssl_version, "OpenSSL", 7) == 0;
}

// Adds the configured certificate authorities to the fresh trust store of each new TLS
// connection; the system authorities stay trusted.
CURLcode AddCaFile(CURL*, void* sslContext, void* transfer) {
  auto* t = static_cast<WebRequest::Transfer*>(transfer);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store || X509_STORE_load_file(store, t->caFile.c_str()) != 1) {
    ERR_clear_error();
    t->caFileFailed = true;
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
  return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), form.Encode()));
}

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), requestBody_(std::move(body)) {}

WebRequest::~WebRequest() { ReleaseTransfer(); }

void WebRequest::SetSettings(const WebRequestSettings& settings) {
  if (sent_) {
    Debug::LogWarning("WebRequest: settings changed after Send are ignored");
    return;
  }
  settings_ = WebRequestSystem::Sanitize(settings);
}

void WebRequest::Send() {
  if (disposed_) {
    Debug::LogWarningFormat("WebRequest: Send after Dispose is ignored ({})", method_);
    return;
  }
  if (sent_) {
    Debug::LogWarningFormat("WebRequest: Send called again on a request already sent is ignored ({})", method_);
    return;
  }
  sent_ = true;
  App* app = App::Current();
  if (!app) {
    Fail("no engine App is running to carry the request");
    return;
  }
  auto& system = app->GetOrAddSystem<WebRequestSystem>();
  StartTransfer(system, settings_ ? *settings_ : system.defaultSettings());
}

bool WebRequest::StartTransfer(WebRequestSystem& system, const WebRequestSettings& s) {
  auto t = std::make_unique<Transfer>();
  t->url = curl_url();
  if (!t->url) return Fail("out of memory"), false;
  // The URL is parsed once, and the transfer uses that parse: the host checked below is the host
  // connected to.
  if (CURLUcode uc = curl_url_set(t->url, CURLUPART_URL, url_.c_str(), 0); uc != CURLUE_OK)
    return Fail(std::string("the URL is not valid: ") + curl_url_strerror(uc)), false;
  std::string scheme = UrlPart(t->url, CURLUPART_SCHEME);
  std::string host = UrlPart(t->url, CURLUPART_HOST);
  if (auto refusal = UrlPolicy::Refusal(scheme, host)) return Fail(*refusal), false;
  if (!s.caFile.empty() && !CurlUsesOpenSsl())
    return Fail("an extra CA file needs libcurl built with OpenSSL"), false;

  t->easy = curl_easy_init();
  if (!t->easy) return Fail("could not create a transfer"), false;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_CURLU, t->url);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may never lead to plain http (nor anything else), whatever the first hop was.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A form is never sent on: a 307/308 would resend its secrets to wherever the answer points,
  // and a 301/302/303 would silently turn it into a GET. The redirect itself is the answer.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, method_ == "POST" ? 0L : 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_USERAGENT, AppIdentity::Current().userAgent.c_str());  // curl copies it
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.connectTimeout));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(s.totalTimeout));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedLimit);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(s.lowSpeedTime))));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxResponseBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // A proxy from the environment must not carry traffic meant for this machine.
  if (UrlPolicy::IsLoopbackHost(host)) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  if (!s.caFile.empty()) {
    t->caFile = s.caFile;
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &AddCaFile);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, t.get());
    // The extra authority must not reach other requests: not through a cached trust store, a
    // connection left open for reuse, nor a resumed TLS session (which skips verification).
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  }
  if (method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, requestBody_.c_str());
  }

  maxBody_ = s.maxResponseBytes;
  if (!system.Add(this, e)) return Fail("could not start the transfer"), false;
  transfer_ = std::move(t);
  system_ = &system;
  return true;
}

size_t WebRequest::WriteBody(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<WebRequest*>(self);
  size_t n = size * count;
  if (static_cast<std::int64_t>(r->body_.size() + n) > r->maxBody_) {
    r->bodyTooLarge_ = true;
    return 0;  // stops the transfer
  }
  r->body_.append(data, n);
  return n;
}

void WebRequest::UpdateProgress() {
  if (!transfer_) return;
  curl_off_t total = -1;
  curl_off_t received = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  curl_easy_getinfo(transfer_->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
  if (total <= 0) return;
  // 1 is kept for "done", which only the end of the transfer decides.
  double share = static_cast<double>(received) / static_cast<double>(total);
  SetProgress(std::min(static_cast<float>(share), std::nextafter(1.0f, 0.0f)));
}

void WebRequest::OnTransferDone(int curlCode) {
  system_ = nullptr;  // the system already took the handle off the multi handle
  // Disposed by the completion of another request that ended in the same poll: already finished.
  if (!transfer_) return;
  long status = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  responseCode_ = status;
  auto code = static_cast<CURLcode>(curlCode);
  WebRequestResult result = WebRequestResult::Success;
  std::string message;
  if (code != CURLE_OK) {
    result = WebRequestResult::ConnectionError;
    if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
      message = "the response is larger than the limit of " + std::to_string(maxBody_) + " bytes";
    else if (transfer_->caFileFailed)
      message = "the CA file " + transfer_->caFile + " could not be read";
    else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400)
      message = "the server redirected to an address that is not https://; the redirect was refused";
    else if (transfer_->errorBuffer[0])
      message = transfer_->errorBuffer;
    else
      message = curl_easy_strerror(code);
  } else if (status >= 400) {
    result = WebRequestResult::ProtocolError;
    message = "HTTP status " + std::to_string(status);
  }
  transfer_.reset();
  Finish(result, std::move(message));
}

void WebRequest::OnSystemGone() {
  system_ = nullptr;
  transfer_.reset();
  Finish(WebRequestResult::ConnectionError, "aborted: the engine stopped");
}

void WebRequest::ReleaseTransfer() {
  if (transfer_ && system_) system_->Remove(transfer_->easy);
  system_ = nullptr;
  transfer_.reset();
}

void WebRequest::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  ReleaseTransfer();
  body_.clear();
  body_.shrink_to_fit();
  // Whoever still waits on it (a routine, a poll) must see it end.
  if (!isDone()) Finish(WebRequestResult::ConnectionError, "aborted");
}

void WebRequest::Fail(std::string message) {
  Debug::LogWarningFormat("WebRequest: {} not sent: {}", method_, message);
  Finish(WebRequestResult::ConnectionError, std::move(message));
}

void WebRequest::Finish(WebRequestResult result, std::string message) {
  result_ = result;
  error_ = std::move(message);
  Complete();
}

}  // namespace engine
