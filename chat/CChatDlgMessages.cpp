// A message's row: a coloured header naming the sender and the body, in which every smiley
// code of the text is replaced by its picture.
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "CCLItem.h"
#include "CChatDlg.h"
#include "CGIFItem.h"
#include "CLocalizationManager.h"
#include "SmileyTable.h"
#include "StringIds.h"

namespace nuv {

namespace {

constexpr COLORREF kIncomingHeaderColor = 0x000000FF;
constexpr COLORREF kOwnHeaderColor = 0x00FF0000;
constexpr COLORREF kBodyColor = 0;
constexpr BYTE kMessageCharSet = 255;
constexpr WCHAR kLabelSeparator[] = u" : ";

// The conversation font as every message carries it: no weight of its own and the
// messages' character set.
LOGFONTW MessageFont(const FontDescription& font) {
    LOGFONTW logical = LogicalFont(font);
    logical.lfWeight = 0;
    logical.lfCharSet = kMessageCharSet;
    return logical;
}

// The first entry in table order whose code starts at `at` and whose picture loads.
std::unique_ptr<CGIFItem> PictureAt(const CString& text, int at) {
    for (const SmileyEntry& entry : GetSmileyTable().Entries()) {
        // Compared in place: a message is matched against every code at every position.
        if (text.Str().compare(static_cast<std::size_t>(at), entry.code.Str().size(),
                               entry.code.Str()) != 0) {
            continue;
        }
        auto picture = std::make_unique<CGIFItem>();
        if (picture->GetImage().Load(entry.file) == 0) {
            // The first match decides: a picture that does not load leaves its code as text.
            return nullptr;
        }
        picture->SetAlias(entry.code);
        return picture;
    }
    return nullptr;
}

// The first characters of the table's codes. Most characters of a message start no code, and
// only those that may are looked up in the table; the test runs for every character.
class CodeStarts {
  public:
    explicit CodeStarts(const std::vector<SmileyEntry>& entries) {
        for (const SmileyEntry& entry : entries) {
            if (entry.code.IsEmpty()) {
                continue;
            }
            const WCHAR first = entry.code.Str().front();
            if (first < kAsciiEnd) {
                ascii_.set(first);
            } else {
                others_ += first;
            }
        }
    }

    bool Contains(WCHAR ch) const {
        return ch < kAsciiEnd ? ascii_.test(ch) : others_.find(ch) != std::u16string::npos;
    }

  private:
    static constexpr WCHAR kAsciiEnd = 128;
    std::bitset<kAsciiEnd> ascii_;
    std::u16string others_;
};

}  // namespace

CItems CChatDlg::BuildMessageBody(const CString& text) {
    const CodeStarts codeStarts(GetSmileyTable().Entries());
    // Characters go in by runs, straight from the text: one append for each stretch between
    // pictures and carriage returns.
    CItems body;
    const std::u16string_view characters = text.Str();
    std::size_t runStart = 0;
    const auto addRun = [&](std::size_t end) {
        if (end > runStart) {
            body.AddText(CString(characters.substr(runStart, end - runStart)));
        }
    };
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const int at = static_cast<int>(i);
        if (auto picture = codeStarts.Contains(characters[i]) ? PictureAt(text, at) : nullptr) {
            addRun(i);
            i += static_cast<std::size_t>(picture->GetAlias().GetLength()) - 1;
            runStart = i + 1;
            body.Add(std::move(picture));
            messageList_.SetGIFCount(messageList_.GetGIFCount() + 1);
        } else if (characters[i] == u'\r') {
            addRun(i);
            runStart = i + 1;
        }
    }
    addRun(characters.size());
    return body;
}

CListView::CLVItem CChatDlg::BuildRow(const ConversationMessage& message, CTime now) {
    CLVItemElement body;
    body.items = BuildMessageBody(message.text.ToCString());
    body.font = MessageFont(chatFont_);
    body.color = kBodyColor;
    return ComposeRow(message, std::move(body), now);
}

CListView::CLVItem CChatDlg::ComposeRow(const ConversationMessage& message, CLVItemElement body,
                                        CTime now) const {
    CListView::CLVItem row;
    for (CLVItemElement& mark : HeaderMarks(message, view_, body.font, now)) {
        row.AddElement(std::move(mark));
    }
    CLVItemElement header;
    header.items = CItems(
        message.sender.Get() +
        (message.automatic ? CLocalizationManager::GetString(kAutomaticAnswerMark) : CString()) +
        kLabelSeparator);
    header.font = body.font;
    header.color =
        message.direction == MessageDirection::Sent ? kOwnHeaderColor : kIncomingHeaderColor;
    row.AddElement(std::move(header));
    row.AddElement(std::move(body));
    return row;
}

void CChatDlg::ShowIncomingMessage(CCLItem* contact, DWORD unixTime, const CString& text) {
    // What it typed has arrived.
    SetTyping(contact, protocol::TypingState::None);
    ConversationMessage message;
    message.direction = MessageDirection::Received;
    message.sender = contact->GetDisplayName();
    message.unixTime = unixTime;
    message.text = text;
    AppendMessage(contact, std::move(message));
}

void CChatDlg::ShowOwnMessage(CCLItem* contact, protocol::MessageId id, DWORD unixTime,
                              const CString& text) {
    AppendMessage(contact, OwnMessage(id, unixTime, text, ownLabel_));
}

ConversationMessage CChatDlg::OwnMessage(protocol::MessageId id, DWORD unixTime,
                                         const CString& text, const CString& ownLabel) {
    ConversationMessage message;
    message.id = id;
    message.direction = MessageDirection::Sent;
    message.sender = ownLabel;
    message.unixTime = unixTime;
    message.text = text;
    // A message no library took will never be reported on.
    if (id != protocol::kNoMessageId) {
        message.delivery = DeliveryState::Waiting;
    } else {
        message.delivery = DeliveryState::Failed;
        message.failure = FailureReason::NoNetwork;
    }
    return message;
}

}  // namespace nuv
