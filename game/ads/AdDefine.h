#pragma once
// The advert period's length. The client never computes the period's end itself: the server
// sends it (u_ad.ad_time); these only say how long a period is.
class AdDefine {
 public:
  static constexpr int ADTIME_MINUTE = 10;
  static constexpr int ADTIME_SECOND = 60;
  static constexpr int ADTIME_SECOND_CONVERSION = 600;
  static constexpr int ADTIME_COUNT = 1000;
};
