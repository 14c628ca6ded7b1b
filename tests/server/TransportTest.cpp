// HTTPS with a certificate and key from the settings.
#include "ServerFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace servertest {
namespace {

// Writes a throwaway self-signed certificate for 127.0.0.1 and its key.
bool WriteSelfSigned(const std::string& cert_path, const std::string& key_path) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Validity starts a minute ago and ends in an hour, so the certificate is already valid when the
  // test uses it.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer is the subject itself, and the signature below uses the certificate's own key,
  // which is what makes it self-signed. Signing comes last because it covers all the fields set
  // before.
  X509_set_issuer_name(cert, name);
  // X509_sign returns the signature's size, and zero when it fails.
  bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
  FILE* c = std::fopen(cert_path.c_str(), "w");
  FILE* k = std::fopen(key_path.c_str(), "w");
  // With no cipher and no passphrase the key is written unencrypted, so the server can load it
  // without asking for anything.
  ok = ok && c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  // Closing flushes the PEM text, so both files are complete before the server reads them.
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

class TlsTest : public ServerFixture {
 protected:
  // Left empty because the certificate files must exist before the server is built from the
  // settings that name them.
  void SetUp() override {}  // the server starts inside the test, with its certificate
};

TEST_F(TlsTest, ServesHttpsWithTheGivenCertificate) {
  auto config = MakeConfig();
  config.tls_cert = (dir_.path() / "cert.pem").string();
  config.tls_key = (dir_.path() / "key.pem").string();
  ASSERT_TRUE(WriteSelfSigned(config.tls_cert, config.tls_key));
  server_ = std::make_unique<server::GameServer>(config);
  server_->Start();
  // rfind from position 0 tests for a prefix: it gives 0 only when the address begins with this
  // text.
  EXPECT_EQ(server_->base_url().rfind("https://127.0.0.1:", 0), 0u);
  httplib::SSLClient tls("127.0.0.1", server_->port());
  // No authority signed the certificate, so a verifying client would refuse it before any request
  // was sent.
  tls.enable_server_certificate_verification(false);
  auto res = tls.Post("/user/create", EncodeForm({{"uuid", RandomHex32()}, {"api_token", RandomHex32()}}),
                      "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(Code(nlohmann::json::parse(res->body)), 200);
  // Plain HTTP to the TLS port gets no application answer.
  httplib::Client plain("127.0.0.1", server_->port());
  // Keeps the wait short if the server stays silent while it expects a TLS handshake.
  plain.set_read_timeout(2);
  auto bad = plain.Post("/user/create", "uuid=x", "application/x-www-form-urlencoded");
  // A closed connection, a timeout and an error status all pass; only a 200 would mean the plain
  // request was served.
  EXPECT_TRUE(!bad || bad->status != 200);
}

TEST_F(TlsTest, AKeyThatIsNotAKeyRefusesToStart) {
  auto config = MakeConfig();
  config.tls_cert = (dir_.path() / "cert.pem").string();
  config.tls_key = (dir_.path() / "key.pem").string();
  { std::ofstream(config.tls_cert) << "not a certificate"; }
  { std::ofstream(config.tls_key) << "not a key"; }
  // The files are not examined by the constructor in a way that fails the test; the refusal is
  // expected from Start.
  server::GameServer s(config);
  EXPECT_THROW(s.Start(), server::ServerStartError);
}

class MetricsTest : public ServerFixture {};

// Makes one successful, one refused and one unknown request, then looks for each in the metrics
// text.
TEST_F(MetricsTest, CountsRequestsByEndpointAndCodeAndTheStoragesCommits) {
  Player p = Register();
  Call("user/adtime", {{"auth_token", std::string(64, '0')}, {"api_token", RandomHex32()}});
  httplib::Client c("127.0.0.1", server_->port());
  c.Get("/c0ffee00c0ffee00c0ffee00c0ffee00");
  // Lines that end in 1 and a newline pin the exact count. The bucket and commit entries stop
  // before their number, which varies from run to run.
  const char* expected[] = {
      "dewlets_requests_total{endpoint=\"user/create\",http=\"200\",code=\"success\"} 1\n",
      "dewlets_requests_total{endpoint=\"user/adtime\",http=\"200\",code=\"token_expired\"} 1\n",
      "dewlets_requests_total{endpoint=\"other\",http=\"404\",code=\"none\"} 1\n",
      "dewlets_request_seconds_bucket{le=\"+Inf\"} ", "# TYPE dewlets_request_seconds histogram\n",
      "dewlets_storage_commits_total "};
  // A request is counted just after its answer went out, so the last one may lag a moment.
  std::string text;
  // Tries up to 100 times with 20 ms between, about two seconds, and stops once every expected
  // piece is there.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto res = c.Get("/metrics");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    text = res->body;
    if (std::all_of(std::begin(expected), std::end(expected),
                    [&](const char* e) { return text.find(e) != std::string::npos; }))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Checked one by one after the loop, so a failure names the missing line and shows the whole
  // text.
  for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << e << " not in\n" << text;
  // Nothing a client sent becomes a label.
  EXPECT_EQ(text.find("c0ffee"), std::string::npos);
  // The player's uuid was sent in a form and the c0ffee path in an address, so both ways in are
  // covered.
  EXPECT_EQ(text.find(p.uuid), std::string::npos);
}

}  // namespace
}  // namespace servertest
