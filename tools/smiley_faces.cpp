/*
 * Defines the smiley set as data: character sprites for features, and a table pairing each text
 * code with an animated file name, a static file name, a face fill and two frames of placed
 * sprites. SmileyDesigns builds the table once and keeps it. DrawSmiley turns a design into frames
 * by painting the face and then each placed sprite in order. Each Placed points at a sprite
 * constant of this file, and these live for the whole program, so the table's pointers stay valid.
 */
#include "smiley_faces.h"

namespace nuv::tools {
namespace {

// Features, drawn at the positions given in the table below.
const Sprite kEyesOpen = {".#....#.", ".#....#."};
// Drawn at y 6, one row below open eyes at y 5, so a blink closes them midway.
const Sprite kEyesClosed = {"##....##"};
const Sprite kEyesWink = {".#......", ".#....##"};
const Sprite kEyesHappy = {".#....#.", "#.#..#.#"};
const Sprite kEyesWide = {".ww..ww.", ".w#..#w.", ".ww..ww."};
// The blank row draws nothing, since '.' leaves pixels alone.
const Sprite kEyesSleepy = {"##....##", "........"};
const Sprite kEyesHeart = {"r.r..r.r", "rrr..rrr", ".r....r."};
const Sprite kEyeSpiral = {"##.", "#.#", ".##"};
// This is kEyeSpiral flipped vertically. Alternating the two between frames makes the eyes seem to
// turn.
const Sprite kEyeSpiralTurned = {".##", "#.#", "##."};
const Sprite kGlasses = {"##########", ".###..###.", "..#....#.."};
const Sprite kGlint = {"w"};
const Sprite kBrowsAngry = {"##......##", "..##..##.."};
const Sprite kSmile = {"#......#", ".#....#.", "..####.."};
const Sprite kFrown = {"..####..", ".#....#.", "#......#"};
// Placed at y 9, the grin covers rows 9 to 12.
const Sprite kGrin = {"########", "#wwwwww#", ".#wwww#.", "..####.."};
const Sprite kTongueOut = {"########", "...#pp#.", "....pp.."};
const Sprite kFlat = {"######"};
const Sprite kSkeptic = {"....##", "..##..", "##...."};
const Sprite kMouthO = {".##.", "#dd#", ".##."};
const Sprite kMouthShout = {".####.", "#dddd#", "#dddd#", ".####."};
const Sprite kLips = {".rr.", "rrrr", ".rr."};
const Sprite kSealed = {"#..#", ".##.", ".##.", "#..#"};
const Sprite kCheeks = {"rr........rr"};
const Sprite kTear = {"c", "c"};
const Sprite kHalo = {".oooooo.", "o......o", ".oooooo."};
// 12 wide at x 2, the horns reach column 13.
const Sprite kHorns = {"d..........d", "dd........dd"};
const Sprite kHeadband = {"..######..", ".#......#.", "#........#"};
const Sprite kEarCup = {"bb", "bb", "bb"};
const Sprite kLipsMark = {"r.r", ".r."};
// The '.' row leaves a gap between the stroke and the dot.
const Sprite kBang = {"r", "r", "r", ".", "r"};
const Sprite kZ = {"bbbb", "..b.", ".b..", "bbbb"};
const Sprite kStopSign = {"..rrr..", ".rrrrr.", "rrrrrrr", "rwwwwwr",
                          "rrrrrrr", ".rrrrr.", "..rrr.."};
const Sprite kHeart = {"r.r", "rrr", ".r."};
// 16 columns from x 0 span the full width. Its design has no face, so only the rose shows.
const Sprite kRose = {".rrr............", "rrdrr...........", "rdrrrggggggggggg",
                      "rrrr..g.........", ".rr..gg........."};
// Drawn over the bud at the same origin in the second frame.
const Sprite kRoseOpen = {".rdr", "rdrdr", "drrrd", "rdrd", ".rr."};
const Sprite kThumb = {".##..", "#aa#.", "#aaa#", "#aaa#", "####."};
const Sprite kMug = {"ffff..", "#nn###", "#nn#.#", "#nn###", "####.."};
const Sprite kFoam = {".ff."};
const Sprite kBombGlint = {"ww", "w."};
const Sprite kFuse = {"..n", ".n.", "n.."};
const Sprite kSpark = {"o.o", ".r.", "o.o"};
const Sprite kSparkSmall = {".o.", "oro", ".o."};
const Sprite kHand = {".#.#.", "#a#a#", "#aaa#", ".###."};
const Sprite kRockHand = {"#...#", "#a.a#", "#aaa#", ".###."};
const Sprite kCheck = {"....g", "...g.", "g.g..", ".g..."};
const Sprite kQuestion = {".bb.", "b..b", "..b.", ".b..", "....", ".b.."};

using Frame = std::vector<Placed>;

// The braced list fills SmileyDesign's members in declaration order.
SmileyDesign Design(std::string code, std::string animated, std::string still, Ink face,
                    std::vector<Frame> frames) {
    return {std::move(code), std::move(animated), std::move(still), face, std::move(frames)};
}

// A face whose second frame only closes its eyes: a blink.
SmileyDesign Blinking(std::string code, std::string animated, std::string still, const Sprite& eyes,
                      Placed mouth, Frame extras = {}) {
    // Keeps the address of `eyes`, so callers pass this file's constants.
    Frame open = {{&eyes, 4, 5}, mouth};
    Frame closed = {{&kEyesClosed, 4, 6}, mouth};
    // Extras are appended after eyes and mouth, so they are drawn over them.
    open.insert(open.end(), extras.begin(), extras.end());
    closed.insert(closed.end(), extras.begin(), extras.end());
    return Design(std::move(code), std::move(animated), std::move(still), kFace, {open, closed});
}

std::vector<SmileyDesign> MakeDesigns() {
    // Common placements: smile at y 9, and frown one row lower at y 10 because of its different
    // shape.
    const Placed smile{&kSmile, 4, 9};
    const Placed frown{&kFrown, 4, 10};
    const Placed grin{&kGrin, 4, 9};
    const Placed eyesOpen{&kEyesOpen, 4, 5};
    const Placed eyesClosed{&kEyesClosed, 4, 6};
    const Placed eyesHappy{&kEyesHappy, 4, 5};
    // Each entry's first frame is also its static image. Still names do not always share the
    // animated name's letters, e.g. "*DRINK*" writes az.gif and ba_.gif. Empty still names, from
    // "*HELP*" on, get only the animated file. ">:o" fills with kRed and so gets no shading. "@="
    // fills with kLine, giving a dark disc. "@}->--" uses kClear, so no face is drawn.
    return {
        Design("O:-)", "aa.gif", "aa_.gif", kFace,
               {{eyesOpen, smile, {&kHalo, 4, 0}}, {eyesOpen, smile, {&kHalo, 4, 1}}}),
        Blinking(":-)", "ab.gif", "ab_.gif", kEyesOpen, smile),
        Blinking(":-(", "ac.gif", "ac_.gif", kEyesOpen, frown),
        Design(";-)", "ad.gif", "ad_.gif", kFace, {{{&kEyesWink, 4, 5}, smile}, {eyesOpen, smile}}),
        Design(":-P", "ae.gif", "ae_.gif", kFace,
               {{eyesOpen, {&kTongueOut, 4, 10}}, {eyesOpen, {&kFlat, 5, 10}}}),
        Design("8-)", "af.gif", "af_.gif", kFace,
               {{{&kGlasses, 3, 5}, smile, {&kGlint, 5, 6}},
                {{&kGlasses, 3, 5}, smile, {&kGlint, 10, 6}}}),
        Blinking(":-D", "ag.gif", "ag_.gif", kEyesHappy, grin),
        Design(":-[", "ah.gif", "ah_.gif", kFace,
               {{eyesOpen, {&kFlat, 5, 10}, {&kCheeks, 2, 8}}, {eyesOpen, {&kFlat, 5, 10}}}),
        Design(
            "=-O", "ai.gif", "ai_.gif", kFace,
            {{{&kEyesWide, 4, 4}, {&kMouthO, 6, 10}}, {{&kEyesWide, 4, 4}, {&kMouthShout, 5, 9}}}),
        Design(":-*", "aj.gif", "aj_.gif", kFace,
               {{eyesClosed, {&kLips, 6, 10}}, {eyesClosed, {&kLips, 6, 10}, {&kHeart, 12, 1}}}),
        Design(":'(", "ak.gif", "ak_.gif", kFace,
               {{eyesOpen, frown, {&kTear, 4, 7}}, {eyesOpen, frown, {&kTear, 4, 9}}}),
        Blinking(":-X", "al.gif", "al_.gif", kEyesOpen, {&kSealed, 6, 9}),
        Design(">:o", "am.gif", "am_.gif", kRed,
               {{{&kBrowsAngry, 3, 3}, eyesOpen, {&kMouthShout, 5, 9}},
                {{&kBrowsAngry, 3, 4}, eyesOpen, {&kMouthO, 6, 10}}}),
        Blinking(":-|", "an.gif", "an_.gif", kEyesOpen, {&kFlat, 5, 10}),
        Design(":-\\", "ao.gif", "ao_.gif", kFace,
               {{eyesOpen, {&kSkeptic, 5, 9}}, {{&kEyesOpen, 3, 5}, {&kSkeptic, 5, 9}}}),
        Design("*JOKINGLY*", "ap.gif", "ap_.gif", kFace,
               {{{&kEyesWink, 4, 5}, {&kTongueOut, 4, 10}}, {{&kEyesWink, 4, 5}, grin}}),
        Blinking("]:->", "aq.gif", "aq_.gif", kEyesOpen, grin, {{&kHorns, 2, 0}}),
        Blinking("[:-}", "ar.gif", "ar_.gif", kEyesOpen, smile,
                 {{&kHeadband, 3, 0}, {&kEarCup, 0, 6}, {&kEarCup, 14, 6}}),
        Design("*KISSED*", "as.gif", "as_.gif", kFace,
               {{eyesHappy, smile, {&kLipsMark, 11, 8}}, {eyesHappy, smile}}),
        Design(":-!", "at.gif", "at_.gif", kFace,
               {{eyesOpen, {&kFlat, 4, 10}, {&kBang, 13, 6}}, {eyesOpen, {&kFlat, 4, 10}}}),
        Design("*TIRED*", "au.gif", "au_.gif", kFace,
               {{{&kEyesSleepy, 4, 6}, {&kMouthO, 6, 10}, {&kZ, 11, 0}},
                {{&kEyesSleepy, 4, 6}, {&kMouthO, 6, 10}, {&kZ, 12, -1}}}),
        Design("*STOP*", "av.gif", "av_.gif", kFace,
               {{eyesOpen, {&kFlat, 4, 10}, {&kStopSign, 9, 9}},
                {eyesOpen, {&kFlat, 4, 10}, {&kStopSign, 9, 8}}}),
        Design("*KISSING*", "aw.gif", "aw_.gif", kFace,
               {{eyesClosed, {&kLips, 6, 10}, {&kHeart, 11, 2}},
                {eyesClosed, {&kLips, 6, 10}, {&kHeart, 12, 0}}}),
        Design("@}->--", "ax.gif", "ax_.gif", kClear,
               {{{&kRose, 0, 5}}, {{&kRose, 0, 5}, {&kRoseOpen, 0, 5}}}),
        Design("*THUMBS UP*", "ay.gif", "ay_.gif", kFace,
               {{eyesOpen, smile, {&kThumb, 11, 10}}, {eyesOpen, smile, {&kThumb, 11, 9}}}),
        Design("*DRINK*", "az.gif", "ba_.gif", kFace,
               {{eyesHappy, smile, {&kMug, 10, 10}},
                {eyesHappy, smile, {&kMug, 10, 10}, {&kFoam, 10, 9}}}),
        Design("*IN LOVE*", "ba.gif", "bb_.gif", kFace,
               {{{&kEyesHeart, 4, 4}, smile}, {{&kEyesHeart, 4, 4}, smile, {&kHeart, 12, 0}}}),
        Design("@=", "bb.gif", "bc_.gif", kLine,
               {{{&kBombGlint, 4, 4}, {&kFuse, 12, 0}, {&kSpark, 13, -1}},
                {{&kBombGlint, 4, 4}, {&kFuse, 12, 0}, {&kSparkSmall, 13, -1}}}),
        Design("*HELP*", "bc.gif", "", kFace,
               {{{&kEyesWide, 4, 4}, {&kMouthO, 6, 10}, {&kHand, 11, 0}},
                {{&kEyesWide, 4, 4}, {&kMouthO, 6, 10}, {&kHand, 11, 1}, {&kQuestion, 0, 0}}}),
        Design("\\m/", "bd.gif", "", kFace,
               {{eyesHappy, grin, {&kRockHand, 0, 0}, {&kRockHand, 11, 0}},
                {eyesHappy, grin, {&kRockHand, 0, 1}, {&kRockHand, 11, 1}}}),
        Design("%)", "be.gif", "", kFace,
               {{{&kEyeSpiral, 4, 4}, {&kEyeSpiral, 9, 4}, {&kSkeptic, 5, 10}},
                {{&kEyeSpiralTurned, 4, 4}, {&kEyeSpiralTurned, 9, 4}, {&kSkeptic, 5, 10}}}),
        Blinking("*OK*", "bf.gif", "", kEyesOpen, smile, {{&kCheck, 11, 0}}),
        Design("*SUP*", "bg.gif", "", kFace,
               {{eyesOpen, smile, {&kHand, 11, 1}}, {eyesOpen, smile, {&kHand, 12, 0}}}),
        Design("*SORRY*", "bh.gif", "", kFace,
               {{eyesClosed, frown, {&kCheeks, 2, 8}}, {eyesClosed, frown, {&kTear, 4, 8}}}),
        Design("*BRAVO*", "bi.gif", "", kFace,
               {{eyesHappy, grin, {&kHand, 0, 11}, {&kHand, 11, 11}},
                {eyesHappy, grin, {&kHand, 2, 11}, {&kHand, 9, 11}}}),
    };
}

}  // namespace

// A function-local static is built on the first call and then reused, so references to it stay
// valid.
const std::vector<SmileyDesign>& SmileyDesigns() {
    static const std::vector<SmileyDesign> designs = MakeDesigns();
    return designs;
}

std::vector<SmileyFrame> DrawSmiley(const SmileyDesign& design, bool animated) {
    std::vector<SmileyFrame> frames;
    // Static output uses only frame 0. Every design here has two frames.
    const std::size_t count = animated ? design.frames.size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
        // The first frame shows for 0.8 s and each later one for 0.4 s.
        SmileyFrame frame{Canvas(), i == 0 ? 80 : 40};
        // kClear skips the face, leaving the background transparent.
        if (design.face != kClear) {
            frame.canvas.Face(design.face);
        }
        for (const Placed& placed : design.frames[i]) {
            // Drawn in list order, so later sprites overwrite earlier ones.
            frame.canvas.Draw(placed);
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace nuv::tools
