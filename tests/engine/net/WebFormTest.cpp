/*
 * Pins down how form fields are escaped and joined, and which scheme and host pairs may be
 * requested. Both are tested as plain functions of their input, with no server or App.
 */
#include <gtest/gtest.h>

#include "engine/net/UrlPolicy.h"
#include "engine/net/WebForm.h"

using engine::UrlPolicy;
using engine::WebForm;

TEST(WebForm, EscapesLikeAnHtmlForm) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Escaping works on bytes: "ド" is three bytes in UTF-8 and gives three escapes, and a lone ff
  // passes without being valid UTF-8.
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a+b"},
      {"+", "%2B"},
      {"&=", "%26%3D"},
      {"%", "%25"},
      {"\n\r\t", "%0A%0D%09"},
      {"ド", "%E3%83%89"},
      {"\xff", "%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebForm::Escape(c.in), c.out) << c.in;
  // The explicit length carries the NUL along; a plain C string would end after "a".
  EXPECT_EQ(WebForm::Escape(std::string_view("a\0b", 3)), "a%00b");
}

TEST(WebForm, KeepsOrderAndRepeatsAndEscapesNamesToo) {
  WebForm form;
  EXPECT_TRUE(form.empty());
  EXPECT_EQ(form.Encode(), "");
  form.AddField("b", "2");
  form.AddField("a b", "x");
  form.AddField("b", 3LL);
  EXPECT_EQ(form.Encode(), "b=2&a+b=x&b=3");
  EXPECT_EQ(form.fields().size(), 3u);
}

TEST(UrlPolicy, OnlyLoopbackHostsCountAsLoopback) {
  for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.255.255.254", "127.0.0.53", "[::1]", "::1",
                           "[::ffff:127.0.0.1]", "[0:0:0:0:0:0:0:1]"})
    EXPECT_TRUE(UrlPolicy::IsLoopbackHost(host)) << host;
  for (const char* host : {"", "example.com", "localhost.example.com", "127.0.0.1.example.com", "128.0.0.1",
                           "10.0.0.1", "0.0.0.0", "126.255.255.255", "[::2]", "[::]", "[::ffff:10.0.0.1]",
                           "127.1", "localhost:80", "[::1"})
    EXPECT_FALSE(UrlPolicy::IsLoopbackHost(host)) << host;
  // A NUL inside the host: its prefix alone used to be judged.
  for (std::string_view host : {std::string_view("[::1\0]]", 7), std::string_view("127.0.0.1\0.example", 19)})
    EXPECT_FALSE(UrlPolicy::IsLoopbackHost(host));
}

TEST(UrlPolicy, HttpsAlwaysPlainHttpOnlyOnLoopbackNothingElse) {
  // A false result means the request is allowed.
  EXPECT_FALSE(UrlPolicy::Refusal("https", "example.com"));
  EXPECT_FALSE(UrlPolicy::Refusal("http", "127.0.0.1"));
  EXPECT_FALSE(UrlPolicy::Refusal("http", "localhost"));
  EXPECT_TRUE(UrlPolicy::Refusal("http", "example.com"));
  EXPECT_TRUE(UrlPolicy::Refusal("ftp", "127.0.0.1"));
  EXPECT_TRUE(UrlPolicy::Refusal("file", ""));
}
