#pragma once
// The fixed tables of the sand: what each grain size does, how hard the grains that cover a
// Dewlet are by its rarity, how many extra grains each Dewlet brings, and the drag of every body
// in the sieve.
#include <array>

/// One grain size: the tilt impulse factor and the durability below which it shrinks.
struct SandDataStruct {
  float moveValue;
  float changeValue;
};

/// Durability range of the grains that cover a Dewlet of one rarity.
struct DewletSandDurability {
  float maxDurability;
  float minDurability;
};

class SandData {
 public:
  /// Grain sizes; a grain whose state is below SmallState is gone.
  static constexpr int SmallState = 0;
  static constexpr int MediumState = 1;
  static constexpr int BigState = 2;
  static constexpr int StateNum = 3;

  enum class SandType {
    Nomal = 0,   // an ordinary grain
    Stage = 1,   // a grain drawn in the current stage's style
    Dewlet = 2,  // a grain that covers a Dewlet
  };

  /// Indexed by state: small, medium, big.
  static constexpr std::array<SandDataStruct, StateNum> sandDatas = {{
      {10.0f, 0.0f},
      {8.0f, 10.0f},
      {6.0f, 30.0f},
  }};

  /// Linear drag of grains and Dewlets: a whole number from minDrag up to but excluding maxDrag.
  static constexpr int minDrag = 3;
  static constexpr int maxDrag = 7;

  /// Extra ordinary grains per Dewlet of the round, by the Dewlet's rarity 0 to 5.
  static constexpr std::array<int, 6> rareToSandNum = {2, 2, 3, 4, 5, 5};

  /// Durability of the grains covering a Dewlet, by its rarity 0 to 5.
  static constexpr std::array<DewletSandDurability, 6> rarityDurability = {{
      {0.0f, 0.0f},
      {21.0f, 1.0f},
      {40.0f, 20.0f},
      {60.0f, 40.0f},
      {70.0f, 50.0f},
      {80.0f, 60.0f},
  }};

  /// A rarity held to the rows of the tables above; a value outside them (from the master data)
  /// logs "配列外参照です" and uses the nearest row.
  static int TableRarity(int rarity);
  /// rareToSandNum for a rarity (checked as TableRarity).
  static int ExtraSandNum(int rarity);
  /// rarityDurability for a rarity (checked as TableRarity).
  static const DewletSandDurability& Durability(int rarity);
  /// A drag drawn from [minDrag, maxDrag).
  static int RandomDrag();
};
