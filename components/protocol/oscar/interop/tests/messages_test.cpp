// Messages both ways between two programs through the independent server: ASCII, Latin-1
// letters, Cyrillic and characters outside the Basic Multilingual Plane, a text longer than
// one message carries, and 8-bit and UTF-8 texts from other kinds of client.
#include <algorithm>

#include "interop_fixture.h"
#include "toc_session.h"

namespace protocol::oscar::interop {
namespace {

// NUV sends a text of ASCII alone as ASCII and any other as UCS-2: Latin-1 letters,
// Cyrillic and characters outside the Basic Multilingual Plane (as surrogate pairs).
constexpr char kAsciiFromFirst[] = "Hello from Anna, plain ASCII";
constexpr char kOthersFromFirst[] = "Grüße aus Köln, Привет, notes 𝄞 and 😀";
constexpr char kOthersFromSecond[] = "Ärger über Öl? Всё хорошо 😀";
constexpr char kAsciiFromSecond[] = "Fine, thanks";
constexpr char kGoodbye[] = "Thanks, bye";

// Longer than one message carries (3,000 UTF-16 units), with letters that need UCS-2, so
// that the server sees messages of some 6,000 bytes; every line is numbered, so that a cut
// shows where.
std::string LongText() {
    std::string text = "LONG-START";
    for (int line = 0; line < 140; ++line) {
        text += " Zeile " + std::to_string(line) + ": Größe ändern";
    }
    return text + " LONG-END";
}

TEST_F(InteropTest, MessagesBothWaysInEveryCharacterSetAndALongTextArriveWhole) {
    const std::string longText = LongText();
    // The first writes once the second is online, the long text first; the second
    // answers once the last one arrived; the first says goodbye once it has the answers and
    // leaves when the second did. The server's rate limit on messages paces a burst (NUV
    // holds back what would exceed it), so there are few.
    first().Start(HideGroups() + Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst +
                  " 20\n" + "wait-text Online 1 20\n" + OpenConversation(kSecondAsSeenByFirst) +
                  Send(longText) + Send(kOthersFromFirst) + Send(kAsciiFromFirst) + "wait-text " +
                  kAsciiFromSecond + " 30\n" + first().ScreenshotLine("conversation") +
                  Send(kGoodbye) + "tap-text ok\nwait-text Online 0 30\n");
    // Typing the long text takes the first program most of a minute in a sanitizer build.
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + "wait-text " + kAsciiFromFirst +
                   " 100\n" + Send(kOthersFromSecond) + Send(kAsciiFromSecond) + "wait-text " +
                   kGoodbye + " 30\n" + second().ScreenshotLine("conversation"));
    ASSERT_TRUE(Finished(second()));
    ASSERT_TRUE(Finished(first()));

    const std::vector<std::string> answers = {kOthersFromSecond, kAsciiFromSecond};
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), false), answers);
    const auto secondHistory = second().History(kFirstAccount.uin);
    EXPECT_EQ(Texts(secondHistory, true), answers);
    // The long text arrives in pieces that together are the text, in order, before what
    // was written after it.
    std::vector<std::string> received = Texts(secondHistory, false);
    ASSERT_GE(received.size(), 5u);
    const std::vector<std::string> last(received.end() - 3, received.end());
    EXPECT_EQ(last, (std::vector<std::string>{kOthersFromFirst, kAsciiFromFirst, kGoodbye}));
    received.resize(received.size() - 3);
    std::string joined;
    for (const std::string& piece : received) {
        joined += piece;
    }
    EXPECT_EQ(joined, longText);
    EXPECT_GE(received.size(), 2u);
}

TEST_F(InteropTest, TextsFromOtherClientsReadAsTheyMeantThem) {
    // An old client signs on as the second account; once the first counts it online, the
    // first's session is complete and messages reach it.
    TocSession oldClient(server().TocPort(), kSecondAccount.uin, kSecondAccount.password);
    first().Start(HideGroups() + Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst +
                  " 20\n" + "wait-text Online 1 20\n" + OpenConversation(kSecondAsSeenByFirst) +
                  first().DumpLine("open") + "wait-text Grüße von TOC 20\n" +
                  "wait-text Grüße über die API 20\n");
    ASSERT_TRUE(first().WaitForDump("open", kRunLimit)) << first().Output();
    // The old client's text goes as ISO-8859-1 bytes, the API's as UTF-8 bytes; both are
    // declared ASCII.
    oldClient.SendMessage(kFirstAccount.uin,
                          "Gr\xFC\xDF"
                          "e von TOC");
    server().Api().SendMessage(kSecondAccount.uin, kFirstAccount.uin, "Grüße über die API");
    EXPECT_TRUE(Finished(first()));
    // The two roads through the server do not keep the order between them.
    std::vector<std::string> received = Texts(first().History(kSecondAccount.uin), false);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<std::string>{"Grüße von TOC", "Grüße über die API"}));
}

}  // namespace
}  // namespace protocol::oscar::interop
