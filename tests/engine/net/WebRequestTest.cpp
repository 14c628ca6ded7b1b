/*
 * Runs WebRequest against a local HTTP server and steps App frames until the requests end. Send()
 * either refuses a request on the spot or hands it to WebRequestSystem, whose activeCount() covers
 * it until it completes, is disposed or loses its last reference. Answers from /hold wait for
 * server.Release(), so a test can choose the moment they arrive. Each ending shows up as Success,
 * ProtocolError for a bad status, or ConnectionError for everything that kept a full answer from
 * arriving.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HttpTestServer.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

using namespace engine;
using testsupport::StepUntil;

namespace {

// GoogleTest builds a new fixture for each test, so the server's hit count and the set of active
// requests start fresh every time.
class WebRequestTest : public ::testing::Test {
 protected:
  // Sends and drives frames until the request ends (real network time, not the virtual clock).
  void Run(const std::shared_ptr<WebRequest>& r) {
    r->Send();
    // A failed ASSERT leaves only this helper, not the calling test, so callers still check the
    // result themselves.
    ASSERT_TRUE(StepUntil(app, [&] { return r->isDone(); })) << r->url();
  }
  static WebRequestSettings Short() {
    WebRequestSettings s;
    s.connectTimeout = 2;
    s.lowSpeedTime = 1;
    // The smallest of the three limits, so against a server that accepts but never answers this
    // one ends the request, after about half a second.
    s.totalTimeout = 0.5f;
    return s;
  }

  // The server outlives the app, so the app's open connections close before the server stops.
  testsupport::HttpTestServer server;
  App app;
};

TEST_F(WebRequestTest, GetReturnsStatusAndBodyAndReleases) {
  auto r = WebRequest::Get(server.Url("/hello"));
  // A request that has not been sent already reports InProgress, so that result alone does not
  // tell whether Send() was called.
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(r->result(), WebRequestResult::InProgress);
  EXPECT_EQ(r->downloadProgress(), 0.0f);
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::Success);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), "hello dewlets");
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->downloadProgress(), 1.0f);
  EXPECT_EQ(r->method(), "GET");
  EXPECT_EQ(WebRequestSystem::Instance().activeCount(), 0u);
  r->Dispose();
  EXPECT_TRUE(r->isDisposed());
  // Disposing gives up the body, so text() has to be read before it.
  EXPECT_TRUE(r->text().empty());
  EXPECT_EQ(r->result(), WebRequestResult::Success) << "disposing a finished request keeps its outcome";
}

TEST_F(WebRequestTest, StatusesFrom400AreProtocolErrorsWithTheBodyReadable) {
  struct Case {
    int status;
    WebRequestResult result;
  };
  // 399 and 400 pin the boundary from both sides, and 201 shows that success is not tied to 200.
  const Case cases[] = {{201, WebRequestResult::Success},       {399, WebRequestResult::Success},
                        {400, WebRequestResult::ProtocolError}, {404, WebRequestResult::ProtocolError},
                        {500, WebRequestResult::ProtocolError}, {503, WebRequestResult::ProtocolError}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    auto r = WebRequest::Get(server.Url("/status/" + std::to_string(c.status)));
    Run(r);
    EXPECT_EQ(r->result(), c.result);
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_EQ(r->text(), R"({"error":"status )" + std::to_string(c.status) + R"("})");
    // The error text is empty exactly when the request succeeded.
    EXPECT_EQ(r->error().empty(), c.result == WebRequestResult::Success);
  }
}

TEST_F(WebRequestTest, AnswersThatNeverCompleteAreConnectionErrors) {
  testsupport::HangUpServer hangUp;
  WebRequestSettings small;
  small.maxResponseBytes = 1000;
  struct Case {
    const char* name;
    std::string url;
    WebRequestSettings settings;
    long code;  // status seen before the failure, 0 for none
    const char* bodyPrefix;
    const char* errorPart;
  };
  // What had arrived stays visible after a failure: the cut-off body keeps its status 200 and its
  // first bytes, and the redirect that is not followed keeps its 302. A body over the limit leaves
  // no text at all, since an empty prefix here means that text() is empty.
  const Case cases[] = {
      {"nothing listens", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", {}, 0, "", "connect"},
      {"server hangs up without answering", hangUp.Url("/hello"), {}, 0, "", "Empty reply"},
      {"body shorter than its Content-Length", server.Url("/truncated"), {}, 200, "xxxxxxxxxx", "60 bytes remaining"},
      {"server never answers", server.Url("/silent"), Short(), 0, "", "timed out"},
      {"redirect to plain http", server.Url("/redirect-http"), {}, 302, "", "redirect"},
      {"body over the size limit", server.Url("/big"), small, 200, "", "larger than the limit of 1000 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = WebRequest::Get(c.url);
    // Settings go in before Run(), which sends the request.
    r->SetSettings(c.settings);
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    EXPECT_EQ(r->responseCode(), c.code);
    EXPECT_EQ(r->text().substr(0, 10), c.bodyPrefix);
    // Progress 1 means the request has ended, not that the whole body arrived.
    EXPECT_EQ(r->downloadProgress(), 1.0f);
  }
  // Shows that the hang-up case really reached its server and did not fail while connecting.
  EXPECT_GE(hangUp.accepted(), 1);
}

TEST_F(WebRequestTest, SilentServerTimesOutOnRealTimeWhileFramesKeepRunning) {
  auto r = WebRequest::Get(server.Url("/silent"));
  r->SetSettings(Short());
  r->Send();
  // Thousands of virtual seconds pass; only the real-time limit may end the request.
  uint64_t frames = 0;
  ASSERT_TRUE(StepUntil(app, [&] {
    ++frames;
    return r->isDone();
  }));
  // A Send() or a frame that waited for the network would get through the half second in a handful
  // of frames.
  EXPECT_GT(frames, 10u);
  EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, SlowAnswerReportsRisingProgressBelowOneUntilDone) {
  auto r = WebRequest::Get(server.Url("/slow"));
  r->Send();
  std::vector<float> seen;
  ASSERT_TRUE(StepUntil(app, [&] {
    // Sampled only while running, because the final value of 1 would break the check that partial
    // progress stays below 1.
    if (!r->isDone()) seen.push_back(r->downloadProgress());
    return r->isDone();
  }));
  ASSERT_EQ(r->result(), WebRequestResult::Success);
  EXPECT_EQ(r->text().size(), 1000u);
  // The last ten of the 1000 characters, so the tail of the body arrived and not just the right
  // length.
  EXPECT_EQ(r->text().substr(990), std::string(10, 'e'));
  bool between = false;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_LT(seen[i], 1.0f);
    if (i > 0) {
      EXPECT_GE(seen[i], seen[i - 1]);
    }
    // Early samples may still be 0, so at least one has to lie strictly between 0 and 1.
    between = between || (seen[i] > 0.0f && seen[i] < 1.0f);
  }
  EXPECT_TRUE(between) << "progress never showed a partial body";
  EXPECT_EQ(r->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, ManyRequestsRunAtOnceAndAHeldOneDoesNotHoldTheOthers) {
  // Sent first, so handling requests strictly one after another would stall all the others behind
  // it.
  auto held = WebRequest::Get(server.Url("/hold"));
  held->Send();
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 24; ++i) {
    WebForm form;
    // Each even i posts its own number and each odd i fetches /hello, so an answer delivered to
    // the wrong request would show in the body.
    form.AddField("n", i);
    requests.push_back(i % 2 ? WebRequest::Get(server.Url("/hello")) : WebRequest::Post(server.Url("/echo"), form));
    requests.back()->Send();
  }
  // The 24 requests and the held one. No frame has run since the first Send(), so even a quick
  // answer has not been taken off the count.
  EXPECT_EQ(WebRequestSystem::Instance().activeCount(), 25u);
  ASSERT_TRUE(StepUntil(app, [&] {
    for (auto& r : requests)
      if (!r->isDone()) return false;
    return true;
  }));
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(requests[i]->result(), WebRequestResult::Success);
    if (i % 2) {
      EXPECT_EQ(requests[i]->text(), "hello dewlets");
    } else {
      EXPECT_EQ(nlohmann::json::parse(requests[i]->text())["body"], "n=" + std::to_string(i));
    }
  }
  app.RunFor(0.5f);
  EXPECT_FALSE(held->isDone());
  server.Release();
  ASSERT_TRUE(StepUntil(app, [&] { return held->isDone(); }));
  EXPECT_EQ(held->text(), "released");
}

TEST_F(WebRequestTest, FormFieldsArriveEncodedAsAnHtmlFormSendsThem) {
  WebForm form;
  form.AddField("uuid", "0123456789abcdef0123456789abcdef");
  form.AddField("name", "ドゥレット 図鑑");
  // The literal %20 has to survive as text: its percent sign becomes %25, giving %2520, which
  // decodes to %20 again and not to a blank.
  form.AddField("tricky", "a&b=c+d e%20");
  form.AddField("marks", "~-._*!'()/?#");
  form.AddField("empty", "");
  form.AddField("chara_id1", 3);
  // The same name twice, to show that both values arrive, in the order they were added.
  form.AddField("chara_id1", -7);
  auto r = WebRequest::Post(server.Url("/echo"), form);
  Run(r);
  ASSERT_EQ(r->result(), WebRequestResult::Success);
  auto echo = nlohmann::json::parse(r->text());
  EXPECT_EQ(echo["content_type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(echo["body"],
            "uuid=0123456789abcdef0123456789abcdef"
            "&name=%E3%83%89%E3%82%A5%E3%83%AC%E3%83%83%E3%83%88+%E5%9B%B3%E9%91%91"
            "&tricky=a%26b%3Dc%2Bd+e%2520"
            "&marks=~-._%2A%21%27%28%29%2F%3F%23"
            "&empty="
            "&chara_id1=3&chara_id1=-7");
  // The server's own form decoder reads back exactly what was added.
  EXPECT_EQ(echo["fields"]["name"][0], "ドゥレット 図鑑");
  EXPECT_EQ(echo["fields"]["tricky"][0], "a&b=c+d e%20");
  EXPECT_EQ(echo["fields"]["marks"][0], "~-._*!'()/?#");
  EXPECT_EQ(echo["fields"]["empty"][0], "");
  EXPECT_EQ(echo["fields"]["chara_id1"], nlohmann::json({"3", "-7"}));

  // A form without fields is still a valid POST, with an empty body.
  auto none = WebRequest::Post(server.Url("/echo"), WebForm{});
  Run(none);
  ASSERT_EQ(none->result(), WebRequestResult::Success);
  EXPECT_EQ(nlohmann::json::parse(none->text())["body"], "");
}

TEST_F(WebRequestTest, PlainHttpOffThisMachineIsRefusedAtOnceWithoutTraffic) {
  const std::string port = std::to_string(server.port());
  // The entries fail for different reasons: a host off this machine, a name that merely begins
  // like a loopback host, a scheme in capitals, ftp even though the host is loopback, a file path,
  // and text with no scheme.
  const std::string refused[] = {
      "http://example.com/",
      "http://10.0.0.1:" + port + "/hello",
      "http://128.0.0.1:" + port + "/hello",
      "http://localhost.example.com:" + port + "/hello",
      "http://127.0.0.1.example.com:" + port + "/hello",
      "HTTP://dewlets.example/",
      "ftp://127.0.0.1:" + port + "/",
      "file:///etc/passwd",
      "127.0.0.1:" + port + "/hello",
      "not a url",
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    LogCapture log;
    auto r = WebRequest::Get(url);
    r->Send();
    EXPECT_TRUE(r->isDone()) << "decided before any frame, so before any traffic";
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(r->error().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "WebRequest"), 1);
    EXPECT_EQ(WebRequestSystem::Instance().activeCount(), 0u);
  }
  auto plain = WebRequest::Get("http://example.com/");
  plain->Send();
  EXPECT_NE(plain->error().find("http://"), std::string::npos) << plain->error();
  // Has to come before the loop below, whose requests do reach the server.
  EXPECT_EQ(server.hits(), 0);

  // Loopback names and addresses may use plain http.
  for (std::string host : {"127.0.0.1", "localhost", "LocalHost"}) {
    SCOPED_TRACE(host);
    auto r = WebRequest::Get(server.Url("/hello", host));
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  }
}

class Fetcher : public Behaviour {
 public:
  // Takes the shared pointer by value so that the coroutine itself holds the request while
  // suspended. With a reference, the temporary passed by the caller would be gone, and dropping
  // the last reference stops a running request.
  Routine Fetch(std::shared_ptr<WebRequest> request) {
    request->Send();
    co_await request;
    answer = request->text();
    // Set last, so whoever sees finished as true can rely on answer.
    finished = true;
  }
  std::string answer;
  bool finished = false;
};

TEST_F(WebRequestTest, RoutinesCanAwaitARequest) {
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  fetcher->StartCoroutine(fetcher->Fetch(WebRequest::Get(server.Url("/hold"))));
  // Frames pass while the answer is held back, which shows that the await really suspends the
  // routine.
  app.RunFor(0.2f);
  EXPECT_FALSE(fetcher->finished);
  server.Release();
  ASSERT_TRUE(StepUntil(app, [&] { return fetcher->finished; }));
  EXPECT_EQ(fetcher->answer, "released");
}

TEST_F(WebRequestTest, DisposingOrDroppingARunningRequestStopsIt) {
  auto& system = WebRequestSystem::Instance();
  auto disposed = WebRequest::Get(server.Url("/hold"));
  disposed->Send();
  auto dropped = WebRequest::Get(server.Url("/hold"));
  dropped->Send();
  app.Step(1.0f / 60.0f);
  EXPECT_EQ(system.activeCount(), 2u);
  bool completed = false;
  // Registered after Send(), and still called when the request ends.
  disposed->OnCompleted([&](AsyncOperation&) { completed = true; });
  disposed->Dispose();
  // No frame runs between Dispose() and this check, so the callback has to fire inside Dispose().
  EXPECT_TRUE(completed) << "whoever waits sees the request end";
  EXPECT_TRUE(disposed->isDone());
  EXPECT_EQ(disposed->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(disposed->error(), "aborted");
  // This was the test's only reference. The count drops without another frame, so the system does
  // not keep a running request alive by itself.
  dropped.reset();
  EXPECT_EQ(system.activeCount(), 0u);
  // The answers released now belong to requests that are gone; the frames that follow show that
  // this disturbs nothing.
  server.Release();
  app.RunFor(0.1f);

  LogCapture log;
  // A disposed request cannot be used again: sending it warns and adds nothing to the system.
  disposed->Send();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Dispose"), 1);
  EXPECT_EQ(system.activeCount(), 0u);
}

TEST_F(WebRequestTest, ACompletionMayDisposeAnotherRequestThatEndedInTheSameFrame) {
  auto a = WebRequest::Get(server.Url("/hold"));
  auto b = WebRequest::Get(server.Url("/hold"));
  int completions = 0;
  // Whichever ends first drops its sibling, which has ended in the same frame too.
  a->OnCompleted([&](AsyncOperation&) { ++completions, b->Dispose(); });
  b->OnCompleted([&](AsyncOperation&) { ++completions, a->Dispose(); });
  a->Send();
  b->Send();
  // Both requests must have reached the server before the release, or one could end in a later
  // frame than the other.
  ASSERT_TRUE(StepUntil(app, [&] { return server.hits() == 2; }));
  server.Release();
  // Both answers are waiting before the next frame, so one poll ends both transfers.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  app.Step(1.0f / 60.0f);
  ASSERT_TRUE(a->isDone());
  ASSERT_TRUE(b->isDone());
  // If a ends first, its callback disposes b. That ends b as aborted and runs b's callback, which
  // disposes a, but a is already finished and keeps Success. Each callback therefore runs once.
  EXPECT_EQ(completions, 2);
  // Which transfer ends first is not fixed, so the test works it out from the results.
  const bool aFirst = a->result() == WebRequestResult::Success;
  const auto& second = aFirst ? b : a;
  EXPECT_EQ((aFirst ? a : b)->result(), WebRequestResult::Success);
  EXPECT_EQ(second->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(second->error(), "aborted");
  EXPECT_EQ(WebRequestSystem::Instance().activeCount(), 0u);
}

TEST_F(WebRequestTest, SendingTwiceIsIgnoredWithAWarning) {
  auto r = WebRequest::Get(server.Url("/hello"));
  r->Send();
  // Created after the first Send(), so only the second one can add to the count.
  LogCapture log;
  r->Send();
  EXPECT_EQ(log.Count(LogLevel::Warning, "already sent"), 1);
  EXPECT_EQ(WebRequestSystem::Instance().activeCount(), 1u);
  ASSERT_TRUE(StepUntil(app, [&] { return r->isDone(); }));
  EXPECT_EQ(server.hits(), 1);
}

// Uses no fixture because the App has to be destroyed in mid-request while the server and the
// request live on.
TEST(WebRequestLifetime, RequestsStillRunningWhenTheAppStopsEndAsConnectionErrors) {
  testsupport::HttpTestServer server;
  std::shared_ptr<WebRequest> r;
  {
    App app;
    r = WebRequest::Get(server.Url("/hold"));
    r->Send();
    app.Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
  // Dropped with no App alive, so releasing a request must not depend on one.
  r.reset();

  auto orphan = WebRequest::Get(server.Url("/hello"));
  // Without an App nothing could drive the transfer, so the request ends at once instead of
  // staying in progress forever.
  orphan->Send();  // no app
  EXPECT_TRUE(orphan->isDone());
  EXPECT_EQ(orphan->result(), WebRequestResult::ConnectionError);
}

TEST(WebRequestSettingsTest, DefaultsBoundEveryRequestAndBadValuesFallBack) {
  WebRequestSettings d;
  EXPECT_EQ(d.connectTimeout, 10.0f);
  EXPECT_EQ(d.lowSpeedTime, 15.0f);
  EXPECT_EQ(d.totalTimeout, 30.0f);
  EXPECT_TRUE(d.caFile.empty());

  WebRequestSettings bad;
  bad.connectTimeout = 0;
  bad.lowSpeedTime = -1;
  bad.lowSpeedLimit = 0;
  // Infinity is greater than zero, so a check for positive values alone would let it through and
  // leave the request without a time limit.
  bad.totalTimeout = std::numeric_limits<float>::infinity();
  bad.maxResponseBytes = 0;
  LogCapture log;
  WebRequestSettings fixed = WebRequestSystem::Sanitize(bad);
  // One warning for each of the five bad fields, and each falls back to its own default.
  EXPECT_EQ(log.Count(LogLevel::Warning, "out of range"), 5);
  EXPECT_EQ(fixed.connectTimeout, d.connectTimeout);
  EXPECT_EQ(fixed.lowSpeedTime, d.lowSpeedTime);
  EXPECT_EQ(fixed.lowSpeedLimit, d.lowSpeedLimit);
  EXPECT_EQ(fixed.totalTimeout, d.totalTimeout);
  EXPECT_EQ(fixed.maxResponseBytes, d.maxResponseBytes);
}

}  // namespace
