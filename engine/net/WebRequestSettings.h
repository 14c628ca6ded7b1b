#pragma once
// Limits and trust for web requests. Every limit is always on, so no request waits forever on a
// server that stopped answering.
#include <cstdint>
#include <string>

namespace engine {

struct WebRequestSettings {
  /// Seconds allowed to connect (name lookup, TCP and TLS handshakes).
  float connectTimeout = 10.0f;
  /// The request fails when it moves fewer than `lowSpeedLimit` bytes per second for this many
  /// seconds (a server that went quiet mid-answer). Counted in whole seconds, at least 1.
  float lowSpeedTime = 15.0f;
  /// Bytes per second under which the transfer counts as stalled.
  long lowSpeedLimit = 1;
  /// Seconds the whole request may take, first byte to last.
  float totalTimeout = 30.0f;
  /// Largest response body kept; a larger answer fails rather than filling memory.
  std::int64_t maxResponseBytes = 64LL * 1024 * 1024;
  /// A PEM file of extra certificate authorities to trust beside the system ones (for a
  /// development server with its own certificate). Peer and host name checks stay on either way.
  std::string caFile;
};

}  // namespace engine
