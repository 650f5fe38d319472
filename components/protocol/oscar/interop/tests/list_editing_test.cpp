// The stored list edited in NUV through the independent server: a contact renamed and
// removed, another moved into a new group, a group renamed; the server keeps all of it and
// the next login shows it.
#include <map>
#include <thread>

#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

using GroupsByName = std::map<std::string, std::vector<std::string>>;

GroupsByName GroupsOf(const ManagementApi& api, const std::string& uin) {
    GroupsByName groups;
    for (const StoredGroup& group : api.StoredList(uin)) {
        if (!group.name.empty()) {  // the root, which orders the groups
            groups[group.name] = group.contacts;
        }
    }
    return groups;
}

std::string RowCommand(const std::string& row, const std::string& command) {
    return "tap-text " + row + "\nkey soft2\nmenu " + command + "\n";
}

TEST_F(InteropTest, TheListEditedInTheProgramIsWhatTheServerKeepsAndTheNextLoginShows) {
    const std::string unused = kUnusedContact;
    first().Start(Connect(kFirstAccount) + "wait-text " + unused + " 20\n" +
                  RowCommand(kUnusedContactGroup, "Rename group...") +
                  "wait-text Rename group 20\ntype Arbeit\nbutton OK\nwait-text Arbeit 20\n" +
                  RowCommand(unused, "Rename...") +
                  "wait-text Rename contact 20\ntype Zoe R\nbutton OK\nwait-text Zoe R 20\n" +
                  RowCommand("Zoe R", "Remove") +
                  "wait-text Remove Zoe R from your contact list? 20\nanswer yes\n" +
                  RowCommand(kSecondAsSeenByFirst, "Move to group...") +
                  "wait-text New group... 20\ntap-text New group...\nwait-text New group 20\n"
                  "type Chor\nbutton OK\nwait-text Chor 20\n" +
                  first().DumpLine("edited") + "wait-text Never shown 150\n");
    ASSERT_TRUE(first().WaitForDump("edited", kRunLimit)) << first().Output();
    // The move ends with its old item deleted after the screen showed the new group.
    const GroupsByName expected{{kFirstGroup, {}}, {"Arbeit", {}}, {"Chor", {kSecondAccount.uin}}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (GroupsOf(server().Api(), kFirstAccount.uin) != expected &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(GroupsOf(server().Api(), kFirstAccount.uin), expected);
    first().Stop();

    // Empty groups are not shown.
    first().Start(Connect(kFirstAccount) + "wait-text Chor 20\nexpect-text " +
                  kSecondAsSeenByFirst + "\nexpect-no-text " + kFirstGroup +
                  "\nexpect-no-text Zoe R\nexpect-no-text " + unused + "\n");
    EXPECT_TRUE(Finished(first()));
}

}  // namespace
}  // namespace protocol::oscar::interop
