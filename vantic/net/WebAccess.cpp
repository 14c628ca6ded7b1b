/*
 * Carries an attempt from SendRequest, which sends the engine request and shows the loader, to
 * Requesting, a coroutine that reports progress each frame and finally calls the handlers.
 * request_ identifies the live attempt, and a coroutine waiting on a different request stops
 * without reporting. Retries reuse the object, so a finished attempt must not clean up after a
 * newer one.
 */
#include "vantic/net/WebAccess.h"

#include "engine/core/Debug.h"
#include "vantic/net/ServerSettings.h"

namespace Vantic {

WebAccess::WebAccess() = default;

WebAccess::WebAccess(IAccessLoader* loader) : loader_(loader) {}

// loader_ is declared before ownedLoader_, so get() runs before the pointer is moved from.
WebAccess::WebAccess(std::shared_ptr<IAccessLoader> loader) : loader_(loader.get()), ownedLoader_(std::move(loader)) {}

WebAccess::~WebAccess() {
  // An access dropped mid-flight (its manager went away) must not leave the overlay up.
  HideLoader();
  if (request_) request_->Dispose();
}

IAccessLoader* WebAccess::loader() const { return loader_.Get(); }

void WebAccess::ShowLoader() {
  // A retry made inside a handler finds the loader still up, so Show is not repeated.
  if (loaderShown_) return;
  if (auto* l = loader()) {
    l->Show();
    loaderShown_ = true;
  }
}

void WebAccess::HideLoader() {
  if (!loaderShown_) return;
  loaderShown_ = false;
  if (auto* l = loader()) l->Hide();
}

void WebAccess::Dispose() {
  if (!request_) return;
  request_->Dispose();
  request_.reset();
}

engine::Routine WebAccess::SendRequest() {
  if (request_) {
    engine::Debug::LogWarning("リクエスト中の再リクエスト要求です" + url_);
    return {};
  }
  auto self = weak_from_this().lock();
  if (!self) {
    engine::Debug::LogError("web access: an access must be made with std::make_shared to be sent");
    return {};
  }
  request_ = CreateWebRequest(url_);
  if (!request_) {
    engine::Debug::LogErrorFormat("web access: no request could be made for {}", url_);
    return {};
  }
  request_->Send();
  ShowLoader();
  // The routine holds the strong reference, keeping the access alive while it runs.
  return Requesting(std::move(self), request_);
}

engine::Routine WebAccess::Requesting(std::shared_ptr<WebAccess> self, std::shared_ptr<engine::WebRequest> request) {
  if (!request) co_return;
  while (!request->isDone()) {
    if (auto* l = self->loader()) l->UpdateProgress(request->downloadProgress());
    co_await engine::NextFrame();
    // Cancelled or replaced by a newer attempt: that one reports, not this one.
    if (self->request_ != request) co_return;
  }
  if (auto* l = self->loader()) l->UpdateProgress(1.0f);
  // A count of 0 here and 1 after the handlers means one of them retried.
  const int retries = self->retryCount;
  self->CallResponse();
  // A handler retried at once: the new attempt owns the loader and the new request.
  if (self->retryCount != retries) co_return;
  self->HideLoader();
  // A handler may have disposed of or replaced the request without counting a retry.
  if (self->request_ == request) self->Dispose();
}

void WebAccess::RetryRequest() {
  isRetry = true;
  ++retryCount;
}

void WebAccess::CancelRequest() {
  // Released first, so handlers see a null request() and can tell a cancellation from an answer.
  Dispose();
  CallResponse();
  requester = {};
  HideLoader();
}

std::shared_ptr<engine::WebRequest> WebAccess::CreateWebRequest(const std::string& url) {
  auto request = engine::WebRequest::Get(url);
  request->SetSettings(RequestSettings());
  return request;
}

void WebAccess::CallResponse() { OnResponse.Invoke(*this); }

engine::WebRequestSettings WebAccess::RequestSettings() {
  if (settings_) return *settings_;
  if (auto server = ServerSettings::Instance()) return server->RequestSettings();
  return {};
}

void WebAccess::SetRequestSettings(const engine::WebRequestSettings& settings) { settings_ = settings; }

void WebAccess::ResetRequestSettings() { settings_.reset(); }

}  // namespace Vantic
