// The requests for authorisation waiting for the user: one entry per person, in the order
// they last asked, with texts fit for one line, and a bound against floods.
#include <gtest/gtest.h>

#include "AuthorisationQueue.h"

namespace protocol {
namespace {

std::vector<std::u16string> Uins(const AuthorisationQueue& queue) {
    std::vector<std::u16string> uins;
    for (const WaitingRequest& request : queue.Waiting()) {
        uins.push_back(request.uin);
    }
    return uins;
}

TEST(AuthorisationQueueTest, OneEntryPerPersonInTheOrderTheyLastAsked) {
    AuthorisationQueue queue;
    queue.Request(u"100001", u"first");
    queue.Added(u"100002");
    queue.Request(u"100003", u"third");
    queue.Request(u"100001", u"again");
    // A request says more than a notice; a notice adds nothing to a request.
    queue.Request(u"100002", u"now asking");
    queue.Added(u"100003");
    EXPECT_EQ(Uins(queue), (std::vector<std::u16string>{u"100003", u"100001", u"100002"}));
    EXPECT_EQ(queue.Waiting()[1].reason, u"again");
    EXPECT_FALSE(queue.Waiting()[2].addedOnly);

    EXPECT_TRUE(queue.Remove(u"100001"));
    EXPECT_FALSE(queue.Remove(u"100001"));
    EXPECT_EQ(Uins(queue), (std::vector<std::u16string>{u"100003", u"100002"}));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
}

TEST(AuthorisationQueueTest, TextsBecomeOneBoundedLine) {
    const struct {
        std::u16string sent;
        std::u16string kept;
    } cases[] = {
        {u"  Hi,\r\nit's me\t ", u"Hi,  it's me"},
        {u"\n\n", u""},
        {u"bell\u0007 rings", u"bell rings"},
        {std::u16string(5000, u'x'), std::u16string(200, u'x')},
        // never half of a surrogate pair
        {std::u16string(199, u'a') + u"😀", std::u16string(199, u'a')},
    };
    for (const auto& [sent, kept] : cases) {
        AuthorisationQueue queue;
        queue.Request(u"100001", sent);
        ASSERT_EQ(queue.Waiting().size(), 1u);
        EXPECT_EQ(queue.Waiting()[0].reason, kept);
    }
}

TEST(AuthorisationQueueTest, NewcomersBeyondTheBoundAreDropped) {
    AuthorisationQueue queue;
    for (std::size_t i = 0; i < kMaxWaitingRequests + 25; ++i) {
        const std::string digits = std::to_string(9100000 + i);
        queue.Request(std::u16string(digits.begin(), digits.end()), u"bot");
    }
    EXPECT_EQ(queue.Waiting().size(), kMaxWaitingRequests);
    EXPECT_EQ(queue.Waiting().back().uin, u"9101999");
    // Someone already waiting asking again is no newcomer.
    queue.Request(queue.Waiting().front().uin, u"me again");
    EXPECT_EQ(queue.Waiting().size(), kMaxWaitingRequests);
    EXPECT_EQ(queue.Waiting().back().reason, u"me again");
}

}  // namespace
}  // namespace protocol
