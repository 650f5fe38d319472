// A displayed message: a coloured header naming the sender and the body, in which every
// smiley code of the text is replaced by its picture.
#include <memory>

#include "CCLItem.h"
#include "CCharItem.h"
#include "CChatDlg.h"
#include "CGIFItem.h"
#include "SmileyTable.h"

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
        if (text.SubString(at, entry.code.GetLength()) != entry.code) {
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

}  // namespace

CItems CChatDlg::BuildMessageBody(const CString& text) {
    CItems body;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        if (auto picture = PictureAt(text, i)) {
            i += picture->GetAlias().GetLength() - 1;
            body.Add(std::move(picture));
            messageList_.SetGIFCount(messageList_.GetGIFCount() + 1);
            continue;
        }
        const WCHAR character = text[i];
        if (character != u'\r') {
            body.Add(std::make_unique<CCharItem>(character));
        }
    }
    return body;
}

CListView::CLVItem CChatDlg::BuildMessage(const CString& label, COLORREF headerColor,
                                          const CString& text) {
    CLVItemElement header;
    header.items = CItems(label + kLabelSeparator);
    header.font = MessageFont(chatFont_);
    header.color = headerColor;
    CLVItemElement body;
    body.items = BuildMessageBody(text);
    body.font = header.font;
    body.color = kBodyColor;
    CListView::CLVItem message;
    message.AddElement(std::move(header));
    message.AddElement(std::move(body));
    return message;
}

void CChatDlg::ShowIncomingMessage(CCLItem* contact, DWORD, const CString& text) {
    AppendMessage(contact, BuildMessage(contact->GetDisplayName(), kIncomingHeaderColor, text));
}

void CChatDlg::ShowOwnMessage(CCLItem* contact, DWORD, const CString& text) {
    AppendMessage(contact, BuildMessage(ownLabel_, kOwnHeaderColor, text));
}

}  // namespace nuv
