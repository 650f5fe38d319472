// Messages the user writes wait in the outbox file until a server takes them. A message
// the file cannot keep is neither promised nor sent, and a damaged file is kept aside,
// never written over, while what reads of it still goes out.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Outbox.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/idle_steps.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

namespace faults = platform::file_faults;
using Bytes = std::string;

class OutboxTest : public ProtocolTest {
  protected:
    std::filesystem::path OutboxFile() const {
        return root_ / "Program Files" / "NUV" / "outbox.dat";
    }
    static Bytes ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::u16string Account() const {
        return protocol_->CurrentAccount().uin + u"@" + protocol_->CurrentAccount().server;
    }
    // What a fresh start finds waiting.
    std::vector<std::u16string> Waiting() const {
        std::vector<std::u16string> texts;
        for (const OutboxEntry& entry : Outbox().Pending(Account())) {
            texts.push_back(entry.text);
        }
        return texts;
    }
    std::size_t BoxesSaying(std::u16string_view words) const {
        return static_cast<std::size_t>(std::count_if(
            boxes_.seen.begin(), boxes_.seen.end(),
            [&](const auto& box) { return box.text.find(words) != std::u16string::npos; }));
    }

    // Anna, known from a login, while the user is offline again.
    CCLItem* AnnaWhileOffline() {
        LogIn();
        protocol_->Logoff();
        Settle();
        return Contact(u"281045");
    }

    platform::testing::MessageBoxAnswers boxes_;
};

constexpr char16_t kNotSaved[] = u"could not be saved, so it was not sent";

// A write of the outbox that fails at any step, or stops half way, keeps no message: the
// sender hears that it was not sent, the file holds what it held, and the next login
// sends only what was stored.
TEST_F(OutboxTest, AMessageTheFileCannotKeepIsNeitherPromisedNorSent) {
    CCLItem* anna = AnnaWhileOffline();
    ASSERT_NE(anna, nullptr);
    ASSERT_NE(protocol_->SendTextMessageTo(anna, u"stored first"), kNoMessageId);
    std::size_t failures = 0;
    for (const auto mode : {faults::Mode::Fail, faults::Mode::ShortWrite}) {
        bool reachedSuccess = false;
        for (int okOps = 0; okOps < 8 && !reachedSuccess; ++okOps) {
            const Bytes before = ReadBytes(OutboxFile());
            faults::FailAfter(okOps, mode);
            const MessageId id = protocol_->SendTextMessageTo(anna, u"written on a full disk");
            faults::Reset();
            if (id != kNoMessageId) {
                reachedSuccess = true;
                continue;
            }
            ++failures;
            EXPECT_EQ(ReadBytes(OutboxFile()), before) << "step " << okOps;
        }
        EXPECT_TRUE(reachedSuccess);
    }
    ASSERT_GT(failures, 0u);
    platform::user::PumpUntilIdle();
    EXPECT_EQ(BoxesSaying(kNotSaved), failures);
    EXPECT_EQ(Waiting(), (std::vector<std::u16string>{u"stored first", u"written on a full disk",
                                                      u"written on a full disk"}));

    LogIn();
    Network().Settle();
    EXPECT_EQ(
        Network().SentMessages(),
        (std::vector<std::u16string>{u"281045: stored first", u"281045: written on a full disk",
                                     u"281045: written on a full disk"}));
}

// A text longer than the file keeps of a message is refused whole, never cut.
TEST_F(OutboxTest, ATextTooLongForTheFileIsRefusedWholeAndTheSenderTold) {
    CCLItem* anna = AnnaWhileOffline();
    ASSERT_NE(anna, nullptr);
    struct Case {
        const char* name;
        std::u16string text;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"65,535 bytes", std::u16string(65535, u'x'), true},
        {"one byte more", std::u16string(65536, u'x'), false},
        {"three-byte characters beyond the limit", std::u16string(21846, u'\u20AC'), false},
    };
    std::vector<std::u16string> kept;
    for (const Case& c : cases) {
        EXPECT_EQ(protocol_->SendTextMessageTo(anna, CString(c.text)) != kNoMessageId, c.kept)
            << c.name;
        if (c.kept) {
            kept.push_back(c.text);
        }
    }
    platform::user::PumpUntilIdle();
    EXPECT_EQ(BoxesSaying(u"The message is too long"), 2u);
    EXPECT_EQ(Waiting(), kept);
}

// A damaged or unreadable outbox is read as far as it can be and set aside whole before
// the next write, and the user hears of it once; its readable messages still go out.
TEST_F(OutboxTest, ADamagedOutboxIsSetAsideAndWhatReadsOfItStillGoesOut) {
    struct Case {
        const char* name;
        Bytes tail;  // after two whole messages
        std::vector<std::u16string> sent;
    };
    const std::vector<Case> cases = {
        {"an element cut short", Bytes("\0\4\0\11x", 5), {u"281045: one", u"281045: two"}},
        {"an element out of order", Bytes("\0\3\0\1x", 5), {u"281045: one", u"281045: two"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(OutboxFile());
        std::filesystem::remove(root_ / "Program Files" / "NUV" / "outbox.dat.bad");
        {
            Outbox writer;
            ASSERT_TRUE(writer.Add(Account(), u"281045", u"one"));
            ASSERT_TRUE(writer.Add(Account(), u"281045", u"two"));
        }
        std::ofstream(OutboxFile(), std::ios::binary | std::ios::app) << c.tail;
        const Bytes damaged = ReadBytes(OutboxFile());
        boxes_.seen.clear();

        protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_);
        handler_.protocol = protocol_.get();
        LogIn();
        Network().Settle();
        platform::user::PumpUntilIdle();
        EXPECT_EQ(Network().SentMessages(), c.sent) << c.name;
        EXPECT_EQ(BoxesSaying(u"could not be read"), 1u) << c.name;
        EXPECT_EQ(ReadBytes(root_ / "Program Files" / "NUV" / "outbox.dat.bad"), damaged) << c.name;
        Network().TakeSentMessage(u"281045", u"one");
        Network().TakeSentMessage(u"281045", u"two");
    }
}

TEST_F(OutboxTest, AnOutboxThatCannotBeReadIsSetAsideNotWrittenOver) {
    std::filesystem::create_directories(OutboxFile() / "inside");
    CCLItem* anna = AnnaWhileOffline();
    ASSERT_NE(anna, nullptr);
    ASSERT_NE(protocol_->SendTextMessageTo(anna, u"new"), kNoMessageId);
    platform::user::PumpUntilIdle();
    EXPECT_EQ(BoxesSaying(u"could not be read"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "Program Files" / "NUV" / "outbox.dat.bad" /
                                              "inside"));
    EXPECT_EQ(Waiting(), std::vector<std::u16string>{u"new"});
}

}  // namespace
}  // namespace protocol::testing
