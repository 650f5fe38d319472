// A sender's name shared between messages: every copy, move and assignment leaves each
// holder with the name it was given, whatever becomes of the others.
#include "SenderName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace nuv {
namespace {

struct Step {
    const char* name;
    // Starts from `ann` holding "Ann" and `bob` holding "Bob".
    std::function<void(SenderName& ann, SenderName& bob)> act;
    const char16_t* annAfter;
    const char16_t* bobAfter;
};

class SenderNameSteps : public ::testing::TestWithParam<Step> {};

TEST_P(SenderNameSteps, LeaveEachHolderItsName) {
    SenderName ann(CString(u"Ann"));
    SenderName bob(CString(u"Bob"));
    GetParam().act(ann, bob);
    EXPECT_EQ(ann, GetParam().annAfter);
    EXPECT_EQ(bob, GetParam().bobAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SenderNameSteps,
    ::testing::Values(
        Step{"CopyOutlivesTheOriginal",
             [](SenderName& ann, SenderName&) {
                 SenderName copy(ann);
                 ann = SenderName();
                 ann = copy;
             },
             u"Ann", u"Bob"},
        Step{"CopyAssigned", [](SenderName& ann, SenderName& bob) { ann = bob; }, u"Bob", u"Bob"},
        Step{"SelfAssigned",
             [](SenderName& ann, SenderName&) {
                 SenderName& same = ann;
                 ann = same;
             },
             u"Ann", u"Bob"},
        Step{"MovedFrom", [](SenderName& ann, SenderName& bob) { ann = std::move(bob); }, u"Bob",
             u""},
        Step{"MovedInto",
             [](SenderName& ann, SenderName&) {
                 SenderName moved(std::move(ann));
                 ann = std::move(moved);
             },
             u"Ann", u"Bob"},
        Step{"SharesTheSameName",
             [](SenderName& ann, SenderName&) {
                 SenderName other(CString(u"Ann"));
                 EXPECT_TRUE(ann.ShareWith(other));
             },
             u"Ann", u"Bob"},
        Step{"KeepsItsOwnWhenTheNamesDiffer",
             [](SenderName& ann, SenderName& bob) { EXPECT_FALSE(ann.ShareWith(bob)); }, u"Ann",
             u"Bob"}),
    [](const auto& step) { return std::string(step.param.name); });

}  // namespace
}  // namespace nuv
