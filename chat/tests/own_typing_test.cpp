/*
 * Tests OwnTyping, which reports the user's own typing state through a callback. The fixture's
 * callback records each report as "NAME state", indexing the names by the enum's value. The tests
 * drive TextChanged, Check, Stop and Forget with times in increasing order, then compare the
 * recorded reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCLItem.h"
#include "OwnTyping.h"

namespace nuv::test {
namespace {

using protocol::TypingState;

class OwnTypingTest : public ::testing::Test {
  protected:
    CCLItem ann_{nullptr, u"281045", u"Ann", ContactStatus::Online};
    CCLItem bob_{nullptr, u"281046", u"Bob", ContactStatus::Online};
    std::vector<std::string> told_;
    OwnTyping typing_{[this](CCLItem* contact, TypingState state) {
        // The order must match the TypingState values, because the state's integer value indexes
        // this array.
        static const char* const kNames[] = {"stopped", "paused", "typing"};
        told_.push_back(contact->GetDisplayName().ToUTF8() + " " + kNames[static_cast<int>(state)]);
    }};
};

TEST_F(OwnTypingTest, EachStateIsToldOnceWhenItChanges) {
    // The second change at 1000 reports nothing new. Check reports paused at 6000 but not at 5999.
    // The change at 9500 reports typing again. Only one "stopped" follows, from the call at 9600
    // or from Stop, not both.
    typing_.TextChanged(&ann_, false, 0);
    typing_.TextChanged(&ann_, false, 1000);
    typing_.Check(5999);
    typing_.Check(6000);
    typing_.Check(9000);
    typing_.TextChanged(&ann_, false, 9500);
    typing_.TextChanged(&ann_, true, 9600);
    typing_.Stop();
    EXPECT_EQ(told_,
              (std::vector<std::string>{"Ann typing", "Ann paused", "Ann typing", "Ann stopped"}));
    EXPECT_FALSE(typing_.Typing());
}

TEST_F(OwnTypingTest, WritingToAnotherContactStopsTheFirst) {
    typing_.TextChanged(&ann_, false, 0);
    typing_.TextChanged(&bob_, false, 10);
    typing_.Stop();
    // A second Stop with nothing active reports nothing.
    typing_.Stop();
    EXPECT_EQ(told_,
              (std::vector<std::string>{"Ann typing", "Ann stopped", "Bob typing", "Bob stopped"}));
}

TEST_F(OwnTypingTest, AForgottenContactIsToldNothingMore) {
    typing_.TextChanged(&ann_, false, 0);
    // Forgetting an untracked contact does nothing; once Ann is forgotten, neither Stop nor Check
    // reports anything for her.
    typing_.Forget(&bob_);
    typing_.Forget(&ann_);
    typing_.Stop();
    typing_.Check(10000);
    EXPECT_EQ(told_, std::vector<std::string>{"Ann typing"});
}

}  // namespace
}  // namespace nuv::test
