#pragma once
// What a finished round hands to the Result screen: the Dewlets caught, the Dewlets not caught
// (fallen out or still hidden), both in the order of the round's id list with repeats, and the
// ids whose next description opened with this catch (filled after the server report; an id
// caught twice may appear twice).
#include <memory>
#include <vector>

class ResultData {
 public:
  using IdList = std::shared_ptr<std::vector<int>>;

  /// Shares both lists with their owner (the Dewlet manager) instead of copying them; a missing
  /// list reads as empty. The third list starts empty.
  ResultData(IdList obtainDewlets, IdList isFoundDropDewlets);

  const std::vector<int>& ObtainDewlets() const { return *obtainDewlets_; }
  const std::vector<int>& IsFoundDropDewlets() const { return *isFoundDropDewlets_; }
  const std::vector<int>& OpenFeatureDewlets() const { return openFeatureDewlets_; }
  /// Appends an id whose description opened.
  void AddOpenFeatureDewlet(int id) { openFeatureDewlets_.push_back(id); }

 private:
  IdList obtainDewlets_;
  IdList isFoundDropDewlets_;
  std::vector<int> openFeatureDewlets_;
};
