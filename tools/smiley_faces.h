// Our own smiley set: one design per code, drawn as one frame (static set) or as a short
// loop of frames (animated set).
#pragma once

#include <string>
#include <vector>

#include "smiley_canvas.h"

namespace nuv::tools {

struct SmileyFrame {
    Canvas canvas;
    int delayCentiseconds;
};

struct SmileyDesign {
    std::string code;
    std::string animatedFile;
    std::string staticFile;                   // empty: the code has no static picture
    Ink face;                                 // kClear: a picture without a face
    std::vector<std::vector<Placed>> frames;  // what is drawn over the face, per frame
};

const std::vector<SmileyDesign>& SmileyDesigns();
// All frames for the animated set, or only the first for the static one.
std::vector<SmileyFrame> DrawSmiley(const SmileyDesign& design, bool animated);

}  // namespace nuv::tools
