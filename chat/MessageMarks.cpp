/*
 * Turns the user's display settings into the small coloured elements drawn before a message
 * header, and into the strip's note of waiting messages. ReadConversationView reads the three
 * settings into a ConversationView. HeaderMarks then builds, in order, an optional time element
 * and an optional delivery element, each a CLVItemElement in the caller's font. TimeOf and
 * FailureText supply their texts.
 */
#include "MessageMarks.h"

#include <string>

#include "CLocalizationManager.h"
#include "SettingsCatalogue.h"
#include "StringIds.h"

namespace nuv {

namespace {

// Signs rather than words: they stay small beside the header in every language.
constexpr WCHAR kWaitingSign[] = u"\u25F7 ";
constexpr WCHAR kSentSign[] = u"\u2714 ";
constexpr WCHAR kFailedSign[] = u"\u2718 ";
constexpr COLORREF kWaitingColor = 0x00808080;
constexpr COLORREF kSentColor = 0x00008000;
constexpr COLORREF kFailedColor = 0x000000C0;
constexpr COLORREF kTimeColor = 0x00808080;
constexpr WCHAR kWaitingNoteSign[] = u"\u2709 ";

// Refused, None and any value outside the enumerators all fall through to the refused text, so a
// failed message with no recorded reason still gets one.
UINT FailureText(FailureReason why) {
    switch (why) {
        case FailureReason::NoNetwork:
            return kNotSentNoNetworkText;
        case FailureReason::RecipientOffline:
            return kNotDeliveredOfflineText;
        case FailureReason::None:
        case FailureReason::Refused:
            break;
    }
    return kNotDeliveredRefusedText;
}

// "hh:mm" on the day of `now`, else "YYYY-MM-DD hh:mm", in local time.
CString TimeOf(DWORD unixTime, CTime now) {
    const CString stamp = CTime(unixTime).GetShortDateString();
    const CString today = now.GetShortDateString();
    constexpr int kDateLength = 11;  // "YYYY-MM-DD "
    if (stamp.GetLength() > kDateLength &&
        stamp.SubString(0, kDateLength) == today.SubString(0, kDateLength)) {
        return stamp.SubString(kDateLength, stamp.GetLength() - kDateLength);
    }
    return stamp;
}

CLVItemElement Mark(const CString& text, COLORREF color, const LOGFONTW& font) {
    CLVItemElement mark;
    mark.items = CItems(text);
    mark.font = font;
    mark.color = color;
    return mark;
}

}  // namespace

ConversationView ReadConversationView() {
    ConversationView view;
    view.deliveryMarks = ReadShowDeliveryMarks() != 0;
    view.waitingConversations = ReadMarkWaitingConversations() != 0;
    view.times = ReadShowMessageTimes() != 0;
    return view;
}

// The count is written in decimal digits after the sign, so a count of 12 gives the sign followed
// by 12.
CString WaitingNote(int count) {
    return CString(kWaitingNoteSign) + CString::FromUTF8(std::to_string(count));
}

std::vector<CLVItemElement> HeaderMarks(const ConversationMessage& message,
                                        const ConversationView& view, const LOGFONTW& font,
                                        CTime now) {
    std::vector<CLVItemElement> marks;
    if (view.times) {
        // The trailing space separates the time from the delivery sign or from the header.
        marks.push_back(Mark(TimeOf(message.unixTime, now) + u" ", kTimeColor, font));
    }
    // With delivery marks off, the time element is the only mark.
    if (!view.deliveryMarks) {
        return marks;
    }
    switch (message.delivery) {
        // A received message has no delivery state and gets no sign.
        case DeliveryState::None:
            break;
        case DeliveryState::Waiting:
            marks.push_back(Mark(kWaitingSign, kWaitingColor, font));
            break;
        case DeliveryState::Sent:
            marks.push_back(Mark(kSentSign, kSentColor, font));
            break;
        case DeliveryState::Failed:
            // The reason ends its own line; the header starts the next one.
            marks.push_back(Mark(CString(kFailedSign) +
                                     CLocalizationManager::GetString(FailureText(message.failure)) +
                                     u"\n",
                                 kFailedColor, font));
            break;
    }
    return marks;
}

}  // namespace nuv
