#pragma once
// Constants shared by the screens that show Dewlets.
class ConstantData {
 public:
  /// The rarity scale of the species table (the sand tables also have a row for 0).
  enum class DewletRare { STAR_1 = 1, STAR_2 = 2, STAR_3 = 3, STAR_4 = 4, STAR_5 = 5 };
  static constexpr int MinRare = 1;
  static constexpr int MaxRare = 5;
};
