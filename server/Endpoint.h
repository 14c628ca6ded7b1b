#pragma once
// The seven application endpoints and their paths.
#include <optional>
#include <string_view>

namespace server {

enum class Endpoint { Create, Login, AdTime, Start, GetChara, AdResult, Favorite };

inline constexpr Endpoint kAllEndpoints[] = {Endpoint::Create, Endpoint::Login,    Endpoint::AdTime,  Endpoint::Start,
                                             Endpoint::GetChara, Endpoint::AdResult, Endpoint::Favorite};

/// The path under the base URL ("user/create").
constexpr std::string_view EndpointPath(Endpoint e) {
  switch (e) {
    case Endpoint::Create: return "user/create";
    case Endpoint::Login: return "auth/login";
    case Endpoint::AdTime: return "user/adtime";
    case Endpoint::Start: return "collection/start";
    case Endpoint::GetChara: return "collection/getchara";
    case Endpoint::AdResult: return "collection/result";
    case Endpoint::Favorite: return "user/favorite";
  }
  return "";
}

/// True for the endpoints that need a login token.
constexpr bool NeedsLogin(Endpoint e) { return e != Endpoint::Create && e != Endpoint::Login; }

}  // namespace server
