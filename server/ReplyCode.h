#pragma once
// The "code" of every application answer, and the Japanese message a player sees beside it.
// Every application answer is HTTP 200; HTTP errors are left for transport faults.
#include <string_view>

namespace server {

enum class ReplyCode : int {
  Success = 200,
  IdentityVoid = 6,         // login with an unknown identifier: the client wipes and registers anew
  TokenExpired = 10,        // login token missing, unknown, replaced or idle too long
  BadRequest = 11,          // a field is missing or malformed, or a report names what the round did not hold
  AlreadyRegistered = 12,   // user/create with an identifier that is already registered
  RequestConflict = 13,     // an "api_token" reused with a different form
  SpotClosed = 20,          // the spot exists but is not open for this player
  RoundNotOpen = 21,        // no round to report, or it was already reported / recovered / timed out
  AdvertLimit = 22,         // the day's advert recoveries are used up
  TooManyRequests = 29,     // rate limit
  ServerError = 99,         // anything that went wrong inside the server
};

/// The message shown to the player for `code` (empty for success).
std::string_view ReplyMessage(ReplyCode code);

/// The code's name for logs ("bad_request"); "unknown" for a number that is no code.
std::string_view ReplyCodeName(ReplyCode code);

/// Every code above, for documentation and tests.
inline constexpr ReplyCode kAllReplyCodes[] = {
    ReplyCode::Success,        ReplyCode::IdentityVoid, ReplyCode::TokenExpired,    ReplyCode::BadRequest,
    ReplyCode::AlreadyRegistered, ReplyCode::RequestConflict, ReplyCode::SpotClosed, ReplyCode::RoundNotOpen,
    ReplyCode::AdvertLimit,    ReplyCode::TooManyRequests, ReplyCode::ServerError};

}  // namespace server
