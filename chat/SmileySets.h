// The two smiley picture sets shipped with the program. One row per code, in matching order:
// where codes overlap ("O:-)" and ":-)"), the earlier row wins.
#pragma once

#include <array>

namespace nuv {

struct SmileySetRow {
    const char16_t* code;
    const char16_t* animatedFile;
    const char16_t* staticFile;  // null: the static set has no picture for this code
};

inline constexpr const char16_t* kAnimatedSmileyFolder = u"Smilies\\Animated\\";
inline constexpr const char16_t* kStaticSmileyFolder = u"Smilies\\Static\\";

inline constexpr std::array<SmileySetRow, 35> kSmileySetRows = {{
    {u"O:-)", u"aa.gif", u"aa_.gif"},
    {u":-)", u"ab.gif", u"ab_.gif"},
    {u":-(", u"ac.gif", u"ac_.gif"},
    {u";-)", u"ad.gif", u"ad_.gif"},
    {u":-P", u"ae.gif", u"ae_.gif"},
    {u"8-)", u"af.gif", u"af_.gif"},
    {u":-D", u"ag.gif", u"ag_.gif"},
    {u":-[", u"ah.gif", u"ah_.gif"},
    {u"=-O", u"ai.gif", u"ai_.gif"},
    {u":-*", u"aj.gif", u"aj_.gif"},
    {u":'(", u"ak.gif", u"ak_.gif"},
    {u":-X", u"al.gif", u"al_.gif"},
    {u">:o", u"am.gif", u"am_.gif"},
    {u":-|", u"an.gif", u"an_.gif"},
    {u":-\\", u"ao.gif", u"ao_.gif"},
    {u"*JOKINGLY*", u"ap.gif", u"ap_.gif"},
    {u"]:->", u"aq.gif", u"aq_.gif"},
    {u"[:-}", u"ar.gif", u"ar_.gif"},
    {u"*KISSED*", u"as.gif", u"as_.gif"},
    {u":-!", u"at.gif", u"at_.gif"},
    {u"*TIRED*", u"au.gif", u"au_.gif"},
    {u"*STOP*", u"av.gif", u"av_.gif"},
    {u"*KISSING*", u"aw.gif", u"aw_.gif"},
    {u"@}->--", u"ax.gif", u"ax_.gif"},
    {u"*THUMBS UP*", u"ay.gif", u"ay_.gif"},
    {u"*DRINK*", u"az.gif", u"ba_.gif"},
    {u"*IN LOVE*", u"ba.gif", u"bb_.gif"},
    {u"@=", u"bb.gif", u"bc_.gif"},
    {u"*HELP*", u"bc.gif", nullptr},
    {u"\\m/", u"bd.gif", nullptr},
    {u"%)", u"be.gif", nullptr},
    {u"*OK*", u"bf.gif", nullptr},
    {u"*SUP*", u"bg.gif", nullptr},
    {u"*SORRY*", u"bh.gif", nullptr},
    {u"*BRAVO*", u"bi.gif", nullptr},
}};

}  // namespace nuv
