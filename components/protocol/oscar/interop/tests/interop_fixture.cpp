#include "interop_fixture.h"

#include <iostream>

#include "toc_session.h"

namespace protocol::oscar::interop {

std::string Connect(const PeerAccount& account) {
    return "key soft1\nkey down\nkey right\nmenu Connect\n"
           "wait-text Password of 20\n"
           "type " +
           account.password + "\nkey enter\n";
}

std::string Disconnect() {
    return "key soft1\nkey down\nkey right\nmenu Disconnect\n";
}

std::string SetStatus(const std::string& status) {
    return "key soft1\nkey down\nkey right\nmenu Status\nmenu " + status + "\n";
}

std::string HideGroups() {
    return "key soft1\nmenu Show groups\n";
}

std::string OpenConversation(const std::string& contact) {
    return "tap-text " + contact + "\nkey enter\nwait-text Send 20\n";
}

std::string Send(const std::string& text) {
    return "type " + text + "\nkey soft1\n";
}

std::string ExpectStatus(const std::string& contact, const std::string& status) {
    return "tap-text " + contact + "\nkey soft2\nmenu Details\nwait-text Status: " + status +
           " 20\nanswer ok\n";
}

std::vector<std::string> Texts(const std::vector<StoredMessage>& history, bool sent) {
    std::vector<std::string> texts;
    for (const StoredMessage& message : history) {
        if (message.sent == sent) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

void InteropTest::SetUp() {
    if (!PeerServer::Available()) {
        GTEST_SKIP() << "the independent OSCAR server is not at " << PeerServer::Folder()
                     << "; the interoperability tests need it";
    }
    server_.emplace();
    const ManagementApi& api = server_->Api();
    api.SetAuthorizationRequired(kFirstAccount.uin, false);
    api.SetAuthorizationRequired(kSecondAccount.uin, false);
    {
        TocSession editor(server_->TocPort(), kFirstAccount.uin, kFirstAccount.password);
        editor.AddContacts(kFirstGroup, {{kSecondAccount.uin, kSecondAsSeenByFirst}});
        editor.AddContacts(kUnusedContactGroup, {{kUnusedContactUin, kUnusedContact}});
    }
    {
        TocSession editor(server_->TocPort(), kSecondAccount.uin, kSecondAccount.password);
        editor.AddContacts("Friends", {{kFirstAccount.uin, kFirstAsSeenBySecond}});
    }
    first_.emplace("first", kFirstAccount, server_->Address());
    second_.emplace("second", kSecondAccount, server_->Address());
}

void InteropTest::TearDown() {
    if (HasFailure() && server_) {
        for (NuvProgram* program : {first_ ? &*first_ : nullptr, second_ ? &*second_ : nullptr}) {
            if (program) {
                std::cerr << "--- program of " << program->Account().uin << ":\n"
                          << program->Output();
            }
        }
        const std::string log = server_->Log();
        constexpr std::size_t kTail = 6000;
        std::cerr << "--- server log (end):\n"
                  << (log.size() > kTail ? log.substr(log.size() - kTail) : log) << "\n";
    }
    first_.reset();
    second_.reset();
    server_.reset();
}

::testing::AssertionResult InteropTest::Finished(NuvProgram& program) {
    const int status = program.Finish(kRunLimit);
    if (status == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the program of " << program.Account().uin << " ended with " << status << ":\n"
           << program.Output();
}

}  // namespace protocol::oscar::interop
