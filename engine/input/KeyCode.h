#pragma once
// Keys the game and the desktop tools read. Escape doubles as the Android back key.
#include <cstdint>

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Space, Return, Escape, Backspace, Tab,
  Count  // number of codes; not a key
};

/// The engine key for an SDL key symbol, or KeyCode::None for keys the engine does not name.
/// The Android back key and Escape both give KeyCode::Escape; keypad Enter gives Return.
KeyCode KeyCodeFromSdl(int32_t sym);  // an SDL_Keycode

}  // namespace engine
