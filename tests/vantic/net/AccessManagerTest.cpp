/*
 * Checks the life of a web access against a real local HTTP server: it is registered when sent,
 * its handlers run while it is still registered, and then its request is released and its loader
 * hidden. Each test builds an access with Make, sends it through the manager, and steps the app
 * until the handler has filled a Seen record. The registry and the request settings are reached
 * through static calls, so the fixture resets the settings around each test. Held and silent
 * server paths keep a request open while a test repeats, cancels or times it out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vantic/net/AccessManager.h"
#include "vantic/net/WebAccess.h"
#include "vantic/net/WebAccessExtension.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::WebRequestResult;
using Vantic::AccessManager;
using Vantic::WebAccess;
using testsupport::StepUntil;

namespace {

// Counts what the access asks of its progress indicator.
struct CountingLoader : Vantic::IAccessLoader {
  void Show() override { ++shows, visible = true; }
  void UpdateProgress(float p) override { last = p; }
  void Hide() override { ++hides, visible = false; }
  int shows = 0, hides = 0;
  bool visible = false;
  // Starts outside the 0 to 1 range of progress, so a loader that was never updated can be told
  // from one that was given 0.
  float last = -1;
};

// Both an engine component and a loader, so the engine can destroy it while an access still refers
// to it.
struct LoaderComponent : engine::Behaviour, CountingLoader {};

// What a handler saw when it ran.
struct Seen {
  int calls = 0;
  bool requesting = false;
  bool hadRequest = false;
  // Keeps this start value when the handler runs without a request, as it does after a cancel.
  WebRequestResult result = WebRequestResult::InProgress;
  std::string text;
};

class AccessManagerTest : public ::testing::Test {
 protected:
  // The settings are shared by all accesses, so a short limit set in one test would otherwise
  // carry over into the next.
  void SetUp() override { WebAccess::ResetRequestSettings(); }
  void TearDown() override { WebAccess::ResetRequestSettings(); }

  // The handler holds `seen` by reference, so the record has to outlive the access. It copies the
  // result and text while it runs, because the request is released once the handlers are done.
  std::shared_ptr<WebAccess> Make(const std::string& path, Seen& seen, Vantic::IAccessLoader* loader = nullptr) {
    auto access = loader ? std::make_shared<WebAccess>(loader) : std::make_shared<WebAccess>();
    access->SetUrl(server.Url(path));
    access->OnResponse.Add([&seen](WebAccess& a) {
      ++seen.calls;
      seen.requesting = AccessManager::IsRequesting();
      seen.hadRequest = a.request() != nullptr;
      // After a cancel there is no request to read.
      if (a.request()) {
        seen.result = a.request()->result();
        seen.text = a.request()->text();
      }
    });
    return access;
  }

  testsupport::HttpTestServer server;  // outlives the app, so open connections close first
  engine::App app;
};

TEST_F(AccessManagerTest, RegisteredFromSendUntilTheHandlersRan) {
  Seen seen;
  CountingLoader loader;
  auto access = Make("/hello", seen, &loader);
  EXPECT_FALSE(AccessManager::IsRequesting());
  // Registration, the request and the loader's Show all happen inside this call; no frame is
  // stepped before the checks below.
  AccessManager::SendRequest(access);
  EXPECT_TRUE(AccessManager::IsRequesting());
  EXPECT_TRUE(access->request());
  EXPECT_EQ(loader.shows, 1);

  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls > 0; }));
  EXPECT_TRUE(seen.requesting) << "the caller's handler runs while the access is still registered";
  EXPECT_TRUE(seen.hadRequest);
  EXPECT_EQ(seen.result, WebRequestResult::Success);
  EXPECT_EQ(seen.text, "hello dewlets");
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_FALSE(access->request()) << "the request is released after the handlers";
  EXPECT_EQ(loader.last, 1.0f);
  EXPECT_EQ(loader.hides, 1);
  EXPECT_FALSE(loader.visible);
}

TEST_F(AccessManagerTest, SendingAnAccessInFlightIsRefused) {
  Seen seen;
  auto access = Make("/hold", seen);
  LogCapture log;
  AccessManager::SendRequest(access);
  // Holding the first request keeps its address in use, so the equality check below proves that no
  // new request took its place.
  auto first = access->request();
  Vantic::WebAccessExtension::SendRequest(access);
  EXPECT_EQ(log.Count(LogLevel::Warning, "リクエスト中の再リクエスト要求です" + access->Url()), 1);
  EXPECT_EQ(access->request(), first);
  server.Release();
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls > 0; }));
  // One more frame gives a wrongly sent second request a chance to report before the calls are
  // counted.
  app.Step(1.0f / 60);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(server.hits(), 1);
}

// The quick answer arrives while the other request is held, so the registry must drop one entry
// and keep the other. It reads as empty only after the held access has been answered too.
TEST_F(AccessManagerTest, ConcurrentAccessesEachAnswerAndTheRegistryEmptiesAtTheEnd) {
  Seen held, quick;
  auto a = Make("/hold", held);
  auto b = Make("/hello", quick);
  AccessManager::SendRequest(a);
  AccessManager::SendRequest(b);
  EXPECT_EQ(AccessManager::Require().accessCount(), 2u);
  ASSERT_TRUE(StepUntil(app, [&] { return quick.calls > 0; }));
  EXPECT_TRUE(AccessManager::IsRequesting());
  server.Release();
  ASSERT_TRUE(StepUntil(app, [&] { return held.calls > 0; }));
  EXPECT_EQ(held.text, "released");
  EXPECT_FALSE(AccessManager::IsRequesting());
}

// An error status is still an answer: the handlers run and the access is unregistered. The retry
// therefore starts from nothing and shows the loader a second time, unlike a retry made inside a
// handler.
TEST_F(AccessManagerTest, RetryAfterTheAnswerRegistersAndSendsAgain) {
  Seen seen;
  CountingLoader loader;
  auto access = Make("/status/503", seen, &loader);
  AccessManager::SendRequest(access);
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls == 1; }));
  EXPECT_EQ(seen.result, WebRequestResult::ProtocolError);
  EXPECT_FALSE(AccessManager::IsRequesting());

  Vantic::WebAccessExtension::RetryRequest(access);
  EXPECT_TRUE(AccessManager::IsRequesting());
  EXPECT_TRUE(access->IsRetry());
  EXPECT_EQ(access->RetryCount(), 1);
  EXPECT_EQ(loader.shows, 2);
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls == 2; }));
  EXPECT_TRUE(seen.requesting);
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_EQ(server.hits(), 2);
  EXPECT_EQ(loader.hides, 2);
}

TEST_F(AccessManagerTest, RetryFromInsideAHandlerKeepsTheOverlayAndTheRegistration) {
  Seen seen;
  CountingLoader loader;
  auto access = Make("/status/500", seen, &loader);
  // The handler is stored in the access itself, so capturing a shared pointer there would form a
  // cycle and the access would never be freed.
  std::weak_ptr<WebAccess> weak = access;
  bool retried = false;
  bool requestingDuringRetry = false;
  access->OnResponse.Add([&](WebAccess&) {
    // The second attempt also gets status 500, so without this flag the handler would retry
    // endlessly.
    if (!retried) {
      retried = true;
      AccessManager::RetryRequest(weak.lock());
    }
  });
  AccessManager::SendRequest(access);
  ASSERT_TRUE(StepUntil(app, [&] { return retried; }));
  // Read after the handlers have returned: finishing the first attempt must not remove the
  // registration that the retry now needs.
  requestingDuringRetry = AccessManager::IsRequesting();
  EXPECT_TRUE(requestingDuringRetry);
  EXPECT_TRUE(loader.visible) << "the new attempt owns the overlay";
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls == 2; }));
  EXPECT_FALSE(AccessManager::IsRequesting());
  // Two requests but one Show and one Hide, since the loader stays up from the first attempt to
  // the end of the second.
  EXPECT_EQ(loader.shows, 1);
  EXPECT_EQ(loader.hides, 1);
  EXPECT_FALSE(loader.visible);
}

TEST_F(AccessManagerTest, CancelCallsTheHandlersWithoutARequest) {
  Seen seen;
  CountingLoader loader;
  auto access = Make("/hold", seen, &loader);
  AccessManager::SendRequest(access);
  app.Step(1.0f / 60);
  // Calls the handlers before it returns, so the count is checked without stepping a frame.
  Vantic::WebAccessExtension::CancelRequest(access);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_FALSE(seen.hadRequest);
  EXPECT_FALSE(access->request());
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_FALSE(loader.visible);
  // The stopped routine never reports the abandoned request.
  server.Release();
  // Leaves time for the released answer to arrive; the count must stay at 1.
  app.RunFor(0.2f);
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(AccessManagerTest, AllCancelCancelsEveryRegisteredAccess) {
  Seen a, b;
  // The test keeps no pointer to either access, so the sending side has to keep them alive until
  // the cancel.
  AccessManager::SendRequest(Make("/hold", a));
  AccessManager::SendRequest(Make("/silent", b));
  app.Step(1.0f / 60);
  AccessManager::AllCancelRequest();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_FALSE(AccessManager::IsRequesting());
}

TEST_F(AccessManagerTest, ASilentServerEndsWithinTheConfiguredTimeLimit) {
  engine::WebRequestSettings limits;
  limits.connectTimeout = 2;
  // The limit that ends this request: the server accepts the connection, so the 2 s connect limit
  // does not matter, and 0.5 s passes before the 1 s low-speed time.
  limits.totalTimeout = 0.5f;
  limits.lowSpeedTime = 1;
  WebAccess::SetRequestSettings(limits);
  Seen seen;
  auto access = Make("/silent", seen);
  auto start = std::chrono::steady_clock::now();
  AccessManager::SendRequest(access);
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls > 0; }, 5.0));
  // Measured in real time, with room for a slow machine between the 0.5 s limit and the 3 s bound.
  // Running out of time is reported as a connection error, not a protocol error.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(seen.result, WebRequestResult::ConnectionError);
  EXPECT_FALSE(AccessManager::IsRequesting());
}

TEST_F(AccessManagerTest, ALoaderThatIsDestroyedIsNoLongerCalled) {
  auto* go = engine::GameObject::Create("loader");
  auto* component = go->AddComponent<LoaderComponent>();
  Seen seen;
  auto access = Make("/hold", seen, component);
  AccessManager::SendRequest(access);
  EXPECT_EQ(component->shows, 1);
  // The access still refers to the loader here and must notice that it is gone before the answer
  // would update or hide it. The test does not touch `component` after this line either.
  engine::Object::DestroyImmediate(go);
  server.Release();
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls > 0; }));  // no call into the destroyed loader
  EXPECT_FALSE(AccessManager::IsRequesting());
}

// An access whose request cannot be made until `ready` is set.
struct UnreadyAccess : WebAccess {
  // Returning null stands for a request that cannot be made.
  std::shared_ptr<engine::WebRequest> CreateWebRequest(const std::string& url) override {
    return ready ? WebAccess::CreateWebRequest(url) : nullptr;
  }
  bool ready = false;
};

// No answer will ever come for a send that started nothing, so an entry left behind would keep
// IsRequesting() true for good.
TEST_F(AccessManagerTest, AnAccessThatStartsNothingIsNotLeftRegistered) {
  Seen seen;
  auto access = std::make_shared<UnreadyAccess>();
  access->SetUrl(server.Url("/hello"));
  access->OnResponse.Add([&seen](WebAccess&) { ++seen.calls; });
  LogCapture log;
  AccessManager::SendRequest(access);
  EXPECT_EQ(log.Count(LogLevel::Error, "no request could be made"), 1);
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_EQ(AccessManager::Require().accessCount(), 0u);

  // Once it can be made, the same access is registered, answered and released as usual.
  access->ready = true;
  AccessManager::SendRequest(access);
  EXPECT_TRUE(AccessManager::IsRequesting());
  ASSERT_TRUE(StepUntil(app, [&] { return seen.calls > 0; }));
  app.Step(1.0f / 60);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_FALSE(AccessManager::IsRequesting());
}

// A local object has no shared owner to keep it alive until the answer, so the send returns false
// and logs an error.
TEST_F(AccessManagerTest, AnAccessNotOwnedBySharedPointerIsRefused) {
  WebAccess local;
  local.SetUrl(server.Url("/hello"));
  LogCapture log;
  EXPECT_FALSE(local.SendRequest());
  EXPECT_EQ(log.Count(LogLevel::Error, "make_shared"), 1);
}

}  // namespace
