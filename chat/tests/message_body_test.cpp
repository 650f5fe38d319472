/*
 * Tests how the chat dialog turns message text into body items and rows. Describe flattens the
 * items into text, writing each picture as its bracketed alias, and each case loads a smiley mode
 * before building a body. The cases check which codes match in which mode, that a lone CR is
 * dropped and CRLF becomes one newline, and what a failed picture leaves behind. They also check
 * that pictures are built only when rows are first fetched, and the header colour and font of each
 * row.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CGIFItem.h"
#include "chat_fixture.h"

namespace nuv::test {
namespace {

// Items read back as text: a character as itself, a picture as [file alias].
std::string Describe(const CItems& items) {
    std::string text;
    for (int i = 0; i < items.GetCount(); ++i) {
        const CItem* item = items.GetAt(i);
        if (item->GetType() == CItem::kGIFType) {
            auto* picture = static_cast<const CGIFItem*>(item);
            text += "[" + picture->GetAlias().ToUTF8() + "]";
        } else {
            // GetText is reached through const_cast because the items arrive as const.
            text += const_cast<CItem*>(item)->GetText().ToUTF8();
        }
    }
    return text;
}

using MessageBody = ChatWindowTest;

TEST_F(MessageBody, SmileyCodesBecomePicturesByTableOrder) {
    struct Case {
        unsigned mode;
        const char16_t* text;
        const char* items;
        int pictures;
    };
    // Codes are case sensitive ("*bravo*" stays text). The static set has *DRINK* but not *BRAVO*.
    // Text mode matches nothing. "O:-)" matches as a whole rather than leaving O before ":-)".
    const Case cases[] = {
        {kAnimatedSmileys, u"ab :-)", "ab [:-)]", 1},
        {kAnimatedSmileys, u"O:-)", "[O:-)]", 1},
        {kAnimatedSmileys, u"*THUMBS UP*", "[*THUMBS UP*]", 1},
        {kAnimatedSmileys, u":-):-(", "[:-)][:-(]", 2},
        {kAnimatedSmileys, u"a\r\nb", "a\nb", 0},
        {kAnimatedSmileys, u"\r\r", "", 0},
        {kAnimatedSmileys, u"\r:-)\r\n:-(x\r", "[:-)]\n[:-(]x", 2},
        {kAnimatedSmileys, u"", "", 0},
        {kAnimatedSmileys, u":-", ":-", 0},
        {kAnimatedSmileys, u"*bravo* *BRAVO*", "*bravo* [*BRAVO*]", 1},
        {kStaticSmileys, u"*BRAVO*", "*BRAVO*", 0},
        {kStaticSmileys, u"*DRINK*", "[*DRINK*]", 1},
        {kTextSmileys, u"O:-) :-)", "O:-) :-)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUTF8() + " in mode " + std::to_string(c.mode));
        LoadSmileys(c.mode);
        // The picture count keeps growing across cases in one test, so only the difference is
        // compared.
        const int before = chat_.GetPictureCount();
        EXPECT_EQ(Describe(chat_.BuildMessageBody(c.text)), c.items);
        EXPECT_EQ(chat_.GetPictureCount() - before, c.pictures);
    }
}

TEST_F(MessageBody, PicturesComeFromTheChosenSet) {
    LoadSmileys(kStaticSmileys);
    const CItems body = chat_.BuildMessageBody(u"*DRINK*");
    ASSERT_EQ(body.GetCount(), 1);
    const auto* picture = static_cast<const CGIFItem*>(body.GetAt(0));
    EXPECT_TRUE(picture->GetImage().IsLoaded());
    EXPECT_FALSE(picture->GetImage().IsAnimated()) << "the static set";
}

TEST_F(MessageBody, AFailedPictureLeavesItsFirstCharacterAndMatchingGoesOn) {
    LoadSmileys(kAnimatedSmileys);
    // The picture file is removed on the host folder behind the device path; a four-byte GIF
    // header then stands for a damaged file.
    std::filesystem::remove(Host(u"\\Program Files\\NUV\\Smilies\\Animated\\aa.gif"));
    // A damaged picture is the same as a missing one.
    WriteDeviceFile(u"\\Program Files\\NUV\\Smilies\\Animated\\ac.gif", {'G', 'I', 'F', '8'});
    // The O:-) picture fails, so its O stays as text and matching resumes at ":-)", which becomes
    // a picture; the failed ":-(" stays plain text.
    EXPECT_EQ(Describe(chat_.BuildMessageBody(u"O:-) :-(")), "O[:-)] :-(");
}

// A conversation's pictures are built when its rows are first drawn, not as its messages
// arrive.
TEST_F(MessageBody, EveryPictureBuiltCountsInTheMessageList) {
    // The incoming two-smiley message builds nothing yet, and BuildMessageBody builds *OK* at
    // once, giving 1. Fetching Ann's rows then builds her two pictures, giving 3, while Bob's text
    // adds none.
    LoadSmileys(kAnimatedSmileys);
    Incoming(Ann(), u":-) ;-)");
    chat_.BuildMessageBody(u"*OK*");
    Incoming(Bob(), u"no pictures");
    EXPECT_EQ(chat_.GetPictureCount(), 1);
    chat_.FindRows(Ann());
    chat_.FindRows(Bob());
    EXPECT_EQ(chat_.GetPictureCount(), 3);
}

TEST_F(MessageBody, HeadersNameTheSenderInItsColourWithTheConversationFont) {
    // Text mode keeps the bodies free of pictures, so each row has only two elements.
    LoadSmileys(kTextSmileys);
    chat_.SetChatFont({-14, u"DejaVu Sans"});
    Incoming(Ann(), u"");
    chat_.OpenConversation(Ann());
    Then([&] {
        driver_.Type(u"Hi");
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kSendCommand, 0);
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
    });
    chat_.ShowConversation(owner_, Ann(), u"Me");
    const auto& messages = *chat_.FindRows(Ann());
    ASSERT_EQ(messages.size(), 2u);
    struct Expected {
        const char* header;
        COLORREF color;
        const char* body;
    };
    // COLORREF stores 0x00BBGGRR, so the contact's header is red and the own header is blue; the
    // bodies use 0, which is black.
    const Expected expected[] = {{"Ann : ", 0x000000FF, ""}, {"Me : ", 0x00FF0000, "Hi"}};
    for (std::size_t m = 0; m < 2; ++m) {
        ASSERT_EQ(messages[m].GetElementCount(), 2);
        const CLVItemElement& header = messages[m].GetElement(0);
        const CLVItemElement& body = messages[m].GetElement(1);
        EXPECT_EQ(header.items.GetText().ToUTF8(), expected[m].header);
        EXPECT_EQ(header.color, expected[m].color);
        EXPECT_EQ(body.items.GetText().ToUTF8(), expected[m].body);
        EXPECT_EQ(body.color, 0u);
        for (const CLVItemElement* element : {&header, &body}) {
            EXPECT_EQ(element->font.lfHeight, -14);
            // 255 is OEM_CHARSET and a weight of 0 is FW_DONTCARE; every element gets them.
            EXPECT_EQ(element->font.lfCharSet, 255);
            EXPECT_EQ(element->font.lfWeight, 0);
            EXPECT_EQ(CString(element->font.lfFaceName), CString(u"DejaVu Sans"));
        }
    }
}

}  // namespace
}  // namespace nuv::test
