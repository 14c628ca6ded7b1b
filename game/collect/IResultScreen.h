#pragma once
// What the round hands its record to when it is over: the Result screen of the scene "Collect".
#include <functional>
#include <memory>

class ResultData;

class IResultScreen {
 public:
  virtual ~IResultScreen() = default;
  /// Shows the outcome of a round; `again` plays the same spot again.
  virtual void Initialize(std::function<void()> again, std::shared_ptr<ResultData> data) = 0;
};
