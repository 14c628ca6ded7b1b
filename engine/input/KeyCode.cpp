/*
 * Translates SDL key symbols into the engine's key codes, with arithmetic for letters and digits
 * and a switch for the rest.
 */
#include "engine/input/KeyCode.h"

#include <SDL.h>

namespace engine {

KeyCode KeyCodeFromSdl(int32_t sym) {
  // Relies on A to Z standing in KeyCode in alphabetical order without gaps, as SDL's letter
  // symbols do: SDLK_c is 2 past SDLK_a, so it gives A + 2, which is C. The digits below need the
  // same of Alpha0 to Alpha9.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  switch (sym) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    default: return KeyCode::None;
  }
}

}  // namespace engine
