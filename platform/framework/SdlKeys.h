#pragma once

#include <SDL2/SDL_keyboard.h>

namespace Velt {

// The virtual-key code (core/foundation/KeyCodes.h) of an SDL key, 0 for keys the engine
// does not know. Letters, digits and punctuation follow the keyboard layout where SDL
// reports an ASCII key and the key's position otherwise. Without Num Lock the numeric pad
// gives its navigation keys (8 is Up, 0 is Insert, ...).
int SdlKeyToVirtualKey(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

// The SDL key that SdlKeyToVirtualKey turns into this virtual key, for input the program
// makes itself: of a pair (Shift, Ctrl, Alt, the system keys) the left one, of the two
// Enter keys the main block's. SDLK_UNKNOWN for the numeric pad's digits and decimal
// point (Num Lock decides what they give) and for codes that no key gives.
SDL_Keycode VirtualKeyToSdlKey(int virtualKey);

// Keys of the extended block: the dedicated arrows and Insert/Delete/Home/End/Page keys,
// right Ctrl and Alt, the pad's Enter and "/", Num Lock, Print Screen, the system keys.
bool IsExtendedSdlKey(SDL_Keycode key);

// The character a key press types besides its key event, for the keys whose characters
// SDL's text input does not report: Backspace 8 (127 with Ctrl), Tab 9, Enter 13 (10 with
// Ctrl), Escape 27 and Ctrl+letter 1 to 26. 0 when the press types nothing of that kind
// (Alt held, any other key).
int SynthesizedCharacter(int virtualKey, bool ctrl, bool alt);

} // namespace Velt
