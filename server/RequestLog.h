#pragma once
// The request log line: what an operator needs to follow traffic, and nothing a client sent that
// could identify a player or carry a secret. Only the method and endpoint names the server knows,
// the peer address, the HTTP status, the reply code with its name and the time taken; a path the
// server does not serve is shown cut short with its control characters escaped, so a client
// cannot forge log lines or flood the log. Forms, tokens and identifiers never appear.
#include <string>
#include <string_view>

namespace server {

/// What one answered request contributes to its log line.
struct RequestLogEntry {
  std::string_view method;   // as received
  std::string_view path;     // as received, without the query
  std::string_view peer;     // the client's address as the server sees it
  int http_status = 0;
  int code = 0;              // the reply's code; 0 when the answer was no application reply
  double milliseconds = 0;
};

/// The log line for `entry` ("server: POST /user/create peer=127.0.0.1 http=200 code=11 bad_request 0.42ms").
std::string FormatRequestLog(const RequestLogEntry& entry);

/// `path` as the log may show it: a served path's name, or "unknown path \"...\"" with at most
/// 64 bytes of it, runs of 16 or more letters and digits (an identifier, a token) as "<N chars>",
/// control and non-ASCII bytes as \xNN.
std::string LoggedPath(std::string_view path);

/// The name a path is counted under in the metrics: a served endpoint's path, "healthz",
/// "metrics", or "other" for anything else.
std::string_view MetricsEndpointName(std::string_view path);

}  // namespace server
