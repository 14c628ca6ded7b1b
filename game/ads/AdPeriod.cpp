/*
 * Turns date-time texts and the device's local clock into seconds on one zone-free scale, so that
 * two readings can be subtracted. The time left comes from the server's two texts when both parse,
 * otherwise from the device clock.
 */
#include "game/ads/AdPeriod.h"

#include <chrono>
#include <ctime>

#include "game/data/UserData.h"
#include "protocol/u_ad.h"
#include "vantic/core/DotNetFormat.h"

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // at the year's end.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 2000-03-01, era is 5 and doe is 0, giving 730485 - 719468 = 11017 days.
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<long long> AdPeriod::ToSeconds(std::string_view text) {
  Vantic::DotNetFormat::DateTime t;
  if (!Vantic::DotNetFormat::ParseDate(text, t)) return std::nullopt;
  return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

long long AdPeriod::DeviceNowSeconds() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400LL + local.tm_hour * 3600LL +
         local.tm_min * 60LL + local.tm_sec;
}

std::optional<double> AdPeriod::SecondsLeft(const u_ad& ad, std::string_view serverTime, double receivedAt,
                                            double now) {
  if (ad.ad_time.empty()) return std::nullopt;
  auto end = ToSeconds(ad.ad_time);
  if (!end) return std::nullopt;
  // An end ten minutes after server_time, asked for 5 seconds after the reply arrived, gives 600 -
  // 5 = 595.
  if (auto server = ToSeconds(serverTime))
    return static_cast<double>(*end - *server) - (now - receivedAt);
  return static_cast<double>(*end - DeviceNowSeconds());
}

std::optional<double> AdPeriod::SecondsLeft(const UserData& user, double now) {
  if (!user.userAd()) return std::nullopt;
  return SecondsLeft(*user.userAd(), user.serverTime(), user.receivedAt(), now);
}
