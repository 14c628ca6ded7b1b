#pragma once
// How long the advert period still runs. The server writes the period's end (u_ad.ad_time) and
// its own clock (server_time) as local date-time texts of its own time zone; comparing ad_time
// with the device's local clock would make the period last hours more or less on a device in
// another zone. So the time left is (ad_time − server_time) less the real seconds since the
// reply arrived: the server's zone cancels out and the device's zone never enters. Only a reply
// without a readable server_time falls back to the device's local clock.
#include <optional>
#include <string>
#include <string_view>

class UserData;
struct u_ad;

class AdPeriod {
 public:
  /// Seconds the period still runs for the records `user` at the engine's real time `now`
  /// (negative once it has ended); nullopt when there is no period (no u_ad record, or ad_time
  /// empty) or ad_time cannot be read.
  static std::optional<double> SecondsLeft(const UserData& user, double now);
  /// The same from the parts: `receivedAt` is the engine's real time when the reply arrived.
  static std::optional<double> SecondsLeft(const u_ad& ad, std::string_view serverTime, double receivedAt, double now);
  /// Seconds of a "yyyy-MM-dd HH:mm:ss" text counted from a fixed day (no zone applied); nullopt
  /// when it does not read as a date and time.
  static std::optional<long long> ToSeconds(std::string_view text);
  /// The device's local clock in the same count.
  static long long DeviceNowSeconds();
};
