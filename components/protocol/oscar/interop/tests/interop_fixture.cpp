/*
 * Sets up and tears down the two-program interop fixture, and provides helpers the tests share.
 * SetUp starts a fresh server, turns authorization off for both accounts and writes each account's
 * stored list through short TOC sessions before either program exists. TearDown prints the
 * programs' output and the server log's tail only when the test failed, then destroys the programs
 * before the server.
 */
#include "interop_fixture.h"

#include <iostream>
#include <thread>

#include "toc_session.h"

namespace protocol::oscar::interop {

// Keeps the history's order and picks only messages whose sent flag matches.
std::vector<std::string> Texts(const std::vector<StoredMessage>& history, bool sent) {
    std::vector<std::string> texts;
    for (const StoredMessage& message : history) {
        if (message.sent == sent) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

// Asks `holds` before each deadline check, so a condition already true returns true even with a
// zero limit.
bool HoldsWithin(std::chrono::seconds limit, const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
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
        // Each TocSession lives only in its block, so both sessions are gone before the programs
        // are created.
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
        // A program whose optional is empty is passed as null and skipped.
        for (NuvProgram* program : {first_ ? &*first_ : nullptr, second_ ? &*second_ : nullptr}) {
            if (program) {
                std::cerr << "--- program of " << program->Account().uin << ":\n"
                          << program->Output();
            }
        }
        const std::string log = server_->Log();
        // Only the last 6000 characters of the log are printed; a shorter log is printed whole.
        constexpr std::size_t kTail = 6000;
        std::cerr << "--- server log (end):\n"
                  << (log.size() > kTail ? log.substr(log.size() - kTail) : log) << "\n";
    }
    first_.reset();
    second_.reset();
    server_.reset();
}

::testing::AssertionResult InteropTest::Finished(NuvProgram& program) {
    // Any nonzero status, not only a timeout, fails with the program's output.
    const int status = program.Finish(kRunLimit);
    if (status == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the program of " << program.Account().uin << " ended with " << status << ":\n"
           << program.Output();
}

}  // namespace protocol::oscar::interop
