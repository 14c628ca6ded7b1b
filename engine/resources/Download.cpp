/*
 * Fetches the bytes of a URL through a job handed to AssetLoadSystem. Start picks the job by the
 * URL's scheme: a local file is read in one step, while a web request is sent at once and then
 * watched step by step. A step returns true when its work is over and false while it still waits.
 * The callbacks share ownership of the Download, and they end it through Succeed or Fail.
 */
#include "engine/resources/Download.h"

#include <filesystem>

#include "engine/core/App.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/AssetLoadSystem.h"

namespace engine {

namespace {
constexpr std::string_view kFileScheme = "file://";
// Case matters, and a text shorter than the prefix compares unequal because substr stops at its
// end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

void Download::Succeed(std::vector<uint8_t> bytes) {
  // The first outcome stands; a later Succeed or Fail changes nothing.
  if (isDone()) return;
  bytes_ = std::move(bytes);
  Complete();
}

void Download::Fail(std::string error) {
  if (isDone()) return;
  // The error must not be empty, because succeeded() takes an empty one as success.
  error_ = error.empty() ? "the download failed" : std::move(error);
  Complete();
}

std::shared_ptr<Download> Download::Start(std::string url, size_t maxBytes) {
  // The constructor is private, so std::make_shared cannot be used.
  std::shared_ptr<Download> d(new Download(std::move(url)));
  AssetLoadSystem::Job job;
  job.abandon = [d] { d->Fail("the app shut down"); };
  if (StartsWith(d->url_, kFileScheme)) {
    job.step = [d, maxBytes] {
      std::filesystem::path file(d->url_.substr(kFileScheme.size()));
      if (!file.is_absolute()) {
        d->Fail("a file:// address needs an absolute path");
        return true;
      }
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) {
        d->Fail("no file at " + file.string());
        return true;
      }
      auto bytes = AtomicFile::Read(file, maxBytes);
      if (!bytes)
        d->Fail("the file " + file.string() + " could not be read");
      else
        d->Succeed(std::move(*bytes));
      return true;
    };
  } else if (StartsWith(d->url_, "http://") || StartsWith(d->url_, "https://")) {
    // Stays null without a running app; the step then reports the failure, so the caller still
    // gets a Download that fails later.
    std::shared_ptr<WebRequest> request;
    if (App::Current()) {
      // Sent at once so the transfer starts with the next poll of the web requests.
      request = WebRequest::Get(d->url_);
      WebRequestSettings settings = WebRequestSystem::Instance().defaultSettings();
      settings.maxResponseBytes = static_cast<std::int64_t>(maxBytes);
      request->SetSettings(settings);
      request->Send();
    }
    job.step = [d, request] {
      if (!request) {
        d->Fail("a download from the network needs a running app");
        return true;
      }
      if (!request->isDone()) {
        d->SetProgress(request->downloadProgress());
        return false;
      }
      if (request->result() == WebRequestResult::Success) {
        const std::string& body = request->text();
        d->Succeed(std::vector<uint8_t>(body.begin(), body.end()));
      } else {
        d->Fail(request->error());
      }
      // Disposed only now, since the body and the error are read from the request above.
      request->Dispose();
      return true;
    };
    job.abandon = [d, request] {
      if (request) request->Dispose();
      d->Fail("the app shut down");
    };
  } else {
    job.step = [d] {
      d->Fail("unsupported address (file://, http:// or https:// expected): " + d->url_);
      return true;
    };
  }
  AssetLoadSystem::Queue(std::move(job));
  return d;
}

}  // namespace engine
