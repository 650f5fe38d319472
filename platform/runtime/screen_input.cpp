/*
 * Translates each screen input event into the matching window-system injection: pointer down, move
 * and up by action, keys with a down flag, and characters. Quit injects nothing, because IdleWork
 * handles it first by starting the close.
 */
#include "runtime/screen_input.h"

#include "user/desktop.h"

namespace platform::runtime {

void InjectInput(const screen::InputEvent& event) {
    switch (event.type) {
        case screen::InputType::PointerDown:
            user::InjectPointer(user::PointerAction::Down, event.point);
            break;
        case screen::InputType::PointerMove:
            user::InjectPointer(user::PointerAction::Move, event.point);
            break;
        case screen::InputType::PointerUp:
            user::InjectPointer(user::PointerAction::Up, event.point);
            break;
        case screen::InputType::KeyDown:
        case screen::InputType::KeyUp:
            user::InjectKey(event.virtualKey, event.type == screen::InputType::KeyDown);
            break;
        case screen::InputType::Character:
            user::InjectChar(event.character);
            break;
        case screen::InputType::Quit:
            break;
    }
}

}  // namespace platform::runtime
