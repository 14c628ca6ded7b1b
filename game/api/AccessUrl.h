#pragma once
// The paths of the game server's endpoints, appended to the base address.
class AccessUrl {
 public:
  static constexpr const char* createUrl = "user/create";
  static constexpr const char* loginUrl = "auth/login";
  static constexpr const char* adTimeUrl = "user/adtime";
  static constexpr const char* collectionUrl = "collection/start";
  static constexpr const char* getCharaUrl = "collection/getchara";
  static constexpr const char* adResultUrl = "collection/result";
  static constexpr const char* favoriteUrl = "user/favorite";
};
