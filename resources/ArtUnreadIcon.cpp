#include "ControlsArt.h"
#include "PixelArt.h"

namespace nuv::res {

std::vector<platform::Image> UnreadMessageIcon() {
    // A yellow envelope with a dark outline and a red seal, to catch the eye as it blinks.
    const platform::Image small = PixelArt(
        {
            "                ",
            "                ",
            "                ",
            "OOOOOOOOOOOOOOOO",
            "OYOYYYYYYYYYYOYO",
            "OYYOYYYYYYYYOYYO",
            "OYYYOYYYYYYOYYYO",
            "OYYYYOYYYYOYYYYO",
            "OYYYYYORROYYYYYO",
            "OYYYYOYRRYOYYYYO",
            "OYYYOYYYYYYOYYYO",
            "OYYOYYYYYYYYOYYO",
            "OYOYYYYYYYYYYOYO",
            "OOOOOOOOOOOOOOOO",
            "                ",
            "                ",
        },
        {{'O', 0xFF5A3A00}, {'Y', 0xFFFFD23C}, {'R', 0xFFD0202A}});
    return {small, Doubled(small)};
}

}  // namespace nuv::res
