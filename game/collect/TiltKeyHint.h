#pragma once
// The desktop's reminder of the tilt controls; hidden while a phone's own sensors tilt the sieve.
#include <optional>

#include "engine/core/Behaviour.h"

class TiltKeyHint : public engine::Behaviour {
 public:
  static constexpr const char* TEXT =
      "かたむける: ←↑↓→・WASD・右ドラッグ\nゆする: Shift をおしながら";
  void Update() override;

 private:
  std::optional<bool> shown_;
};
