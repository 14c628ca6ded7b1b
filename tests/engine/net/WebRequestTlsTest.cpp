/*
 * Runs HTTPS requests against a local server and checks who is trusted, how redirects are treated,
 * and that trust does not leak between requests. The fixture writes a new certificate and key to a
 * temporary directory, starts the server from those files, and steps the app until a request is
 * done. Declaration order matters here: the certificate files have to exist before the server is
 * constructed with their paths. The server's hit count shows which requests got as far as an HTTP
 * exchange.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/HttpTestServer.h"
#include "engine/core/App.h"
#include "engine/net/WebRequest.h"

using namespace engine;
using testsupport::StepUntil;

namespace {

// A throwaway certificate authority that is also the server's certificate, valid for the name
// "localhost" only, made fresh for each run (no key material lives in the repository).
class SelfSignedCertificate {
 public:
  SelfSignedCertificate() {
    // The process id separates test programs running in parallel; the counter separates the
    // fixtures that one process builds, a new one for each test.
    dir_ = std::filesystem::temp_directory_path() /
           ("dewlets-tls-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Both offsets are seconds relative to now: valid from an hour ago, so a small clock
    // difference does no harm, until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                              std::pair{NID_subject_alt_name, "DNS:localhost"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // The certificate takes a copy, so the extension is still ours to free.
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields set above; a change after this
    // would invalidate it.
    X509_sign(cert, key, EVP_sha256());
    FILE* f = std::fopen(certFile().c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(keyFile().c_str(), "w");
    // Without a cipher the key is written unencrypted, so no passphrase is needed to load it.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~SelfSignedCertificate() { std::filesystem::remove_all(dir_); }
  std::string certFile() const { return (dir_ / "cert.pem").string(); }
  std::string keyFile() const { return (dir_ / "key.pem").string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

class WebRequestTlsTest : public ::testing::Test {
 protected:
  // Settings go in before Send. The request comes back whatever its result, and a timeout is a
  // non-fatal failure, so callers still run their own checks on it.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, const std::string& caFile) {
    auto r = WebRequest::Get(url);
    WebRequestSettings s;
    s.caFile = caFile;
    r->SetSettings(s);
    r->Send();
    EXPECT_TRUE(StepUntil(app, [&] { return r->isDone(); }));
    return r;
  }

  SelfSignedCertificate cert;
  testsupport::HttpTestServer server{cert.certFile(), cert.keyFile()};
  App app;
};

TEST_F(WebRequestTlsTest, AnExtraCaFileLetsTheDevelopmentServerIn) {
  auto r = Fetch(server.Url("/hello", "localhost"), cert.certFile());
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->text(), "hello dewlets");
}

// The first case withholds the CA, the second changes only the host, the third names a file that
// does not exist. The expected text ties each failure to its own cause, so one failing for another
// reason is noticed.
TEST_F(WebRequestTlsTest, PeerAndHostAreAlwaysVerified) {
  struct Case {
    const char* name;
    std::string url;
    std::string caFile;
    const char* errorPart;
  };
  const Case cases[] = {
      {"unknown authority", server.Url("/hello", "localhost"), "", "certificate"},
      {"name not on the certificate", server.Url("/hello", "127.0.0.1"), cert.certFile(), "127.0.0.1"},
      {"unreadable CA file", server.Url("/hello", "localhost"), cert.certFile() + ".missing", "CA file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Fetch(c.url, c.caFile);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    // Zero means no HTTP status arrived: the failure came before any response.
    EXPECT_EQ(r->responseCode(), 0);
  }
}

TEST_F(WebRequestTlsTest, GetsFollowRedirectsButFormsAreNeverResentOrTurnedIntoGets) {
  WebRequestSettings trusted;
  trusted.caFile = cert.certFile();
  auto get = Fetch(server.Url("/redirect/302", "localhost"), cert.certFile());
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->text(), "landed GET ");
  // One hit for the redirect and one for the page it leads to.
  EXPECT_EQ(server.hits(), 2);

  // A form carries login secrets: a redirect must not carry them elsewhere (307/308) nor drop
  // them by turning the call into a GET (301/302/303). The redirect itself is the answer.
  for (int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    // The server keeps counting across the loop, so each status is judged by the difference.
    const int hitsBefore = server.hits();
    WebForm form;
    form.AddField("auth_token", "secret");
    auto post = WebRequest::Post(server.Url("/redirect/" + std::to_string(status), "localhost"), form);
    post->SetSettings(trusted);
    post->Send();
    ASSERT_TRUE(StepUntil(app, [&] { return post->isDone(); }));
    EXPECT_EQ(post->responseCode(), status);
    EXPECT_EQ(post->text(), "moved");
    EXPECT_EQ(server.hits(), hitsBefore + 1) << "the landing page was reached";
  }
}

TEST_F(WebRequestTlsTest, TrustGivenToOneRequestDoesNotCarryOverToOthers) {
  // Trusted first, so a reused connection, resumed session or cached store would leak.
  ASSERT_EQ(Fetch(server.Url("/hello", "localhost"), cert.certFile())->result(), WebRequestResult::Success);
  // Same URL as the trusted request, but with no extra CA. It must fail like the unknown authority
  // case above, and the hit count must stay at one.
  auto after = Fetch(server.Url("/hello", "localhost"), "");
  EXPECT_EQ(after->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(server.hits(), 1);
}

}  // namespace
