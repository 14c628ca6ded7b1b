#pragma once
// One HTTP(S) request: a GET or a form POST, started with Send and polled each frame.
//
//   auto req = engine::WebRequest::Post("https://api.example/auth/login", form);
//   req->Send();
//   co_await req;                        // in a routine; or poll req->isDone() each frame
//   if (req->result() == engine::WebRequestResult::Success) Use(req->text());
//   req->Dispose();
//
// Transfers run on the frame loop's WebRequestSystem (one libcurl multi handle, advanced once per
// frame, never blocking). TLS peer and host checks are always on; plain http:// is refused except
// for loopback hosts. A GET follows redirects to https:// addresses only; a POST follows none (the
// redirect answer is its response). Every request ends: the limits in WebRequestSettings turn a
// silent server into a ConnectionError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequestSettings.h"

namespace engine {

enum class WebRequestResult {
  /// Not sent yet, or not finished.
  InProgress,
  /// The server answered with a status below 400 and the whole body arrived.
  Success,
  /// No complete answer: refused address, no connection, name not resolved, TLS failure,
  /// time-out, connection closed early, body too large, or aborted.
  ConnectionError,
  /// The server answered with a status of 400 or more (see responseCode; the body is readable).
  ProtocolError,
};

class WebRequestSystem;

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  /// A GET of `url` (not sent yet).
  static std::shared_ptr<WebRequest> Get(std::string url);
  /// A POST of `form` to `url`, encoded as an HTML form does (not sent yet).
  static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
  /// Aborts the transfer if it is still running; no completion callbacks then.
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  /// Limits and trust for this request; call before Send. Without it, the running
  /// WebRequestSystem's defaults apply.
  void SetSettings(const WebRequestSettings& settings);
  /// Starts the transfer on the running app's WebRequestSystem. A refused URL finishes at once as
  /// a ConnectionError without any network traffic. A second call is ignored with a warning.
  void Send();

  /// True once Send was called.
  bool isSent() const { return sent_; }
  /// Share of the body received, 0 to 1: 0 until the size is known, below 1 until done, 1 when done.
  float downloadProgress() const { return progress(); }
  WebRequestResult result() const { return result_; }
  /// The HTTP status of the answer, 0 when none arrived.
  long responseCode() const { return responseCode_; }
  /// The response body as received (for any status; partial when the connection broke).
  const std::string& text() const { return body_; }
  /// Why the request failed; empty on success.
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }
  /// "GET" or "POST".
  const std::string& method() const { return method_; }

  /// Stops a running transfer (it finishes as a ConnectionError, "aborted") and frees the body.
  /// The request cannot be sent again afterwards.
  void Dispose();
  bool isDisposed() const { return disposed_; }

  /// The libcurl side of a running transfer (opaque outside the net module).
  struct Transfer;

 private:
  friend class WebRequestSystem;
  // Only the transfer itself finishes a request or moves its progress.
  using AsyncOperation::Complete;
  using AsyncOperation::SetProgress;

  WebRequest(std::string method, std::string url, std::string body);
  void Fail(std::string message);
  void Finish(WebRequestResult result, std::string message);
  // Called by the system.
  void UpdateProgress();
  void OnTransferDone(int curlCode);
  void OnSystemGone();
  bool StartTransfer(WebRequestSystem& system, const WebRequestSettings& settings);
  void ReleaseTransfer();
  static size_t WriteBody(char* data, size_t size, size_t count, void* self);

  std::string method_;
  std::string url_;
  std::string requestBody_;
  std::optional<WebRequestSettings> settings_;
  std::unique_ptr<Transfer> transfer_;
  WebRequestSystem* system_ = nullptr;  // set only while the transfer runs; the system clears it
  std::string body_;
  std::string error_;
  std::int64_t maxBody_ = 0;
  long responseCode_ = 0;
  WebRequestResult result_ = WebRequestResult::InProgress;
  bool sent_ = false;
  bool disposed_ = false;
  bool bodyTooLarge_ = false;
};

}  // namespace engine
