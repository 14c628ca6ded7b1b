#pragma once
// The paths of the game server's endpoints, appended to the base address, and what a success
// reply of each carries.
#include <string_view>

#include "game/data/Cache.h"

class AccessUrl {
 public:
  static constexpr const char* createUrl = "user/create";
  static constexpr const char* loginUrl = "auth/login";
  static constexpr const char* adTimeUrl = "user/adtime";
  static constexpr const char* collectionUrl = "collection/start";
  static constexpr const char* getCharaUrl = "collection/getchara";
  static constexpr const char* adResultUrl = "collection/result";
  static constexpr const char* favoriteUrl = "user/favorite";

  /// The tables a success reply of the endpoint at `path` carries: the ones the game goes on to
  /// use (a reply without them is a communication failure).
  static Cache::ReplyTables PromisedTables(std::string_view path) {
    if (path == createUrl || path == loginUrl) return Cache::ReplyTables::Login;
    if (path == collectionUrl) return Cache::ReplyTables::Round;
    return Cache::ReplyTables::Records;
  }
};
