#include "sound/sdl_lock.h"

namespace platform::sound {

std::mutex& SdlLock() {
    static auto* const lock = new std::mutex;  // never destroyed: threads may use it during exit
    return *lock;
}

}  // namespace platform::sound
