#pragma once
// Constants of the Result screen.
class ResultDefine {
 public:
  /// The king Dewlet: found at the final spot; the completion dialog stands in for its badge.
  static constexpr int KING_DEWLET = 53;
};
