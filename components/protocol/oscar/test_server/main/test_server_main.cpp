// The test server with a small demo world, for trying the program against a real OSCAR
// connection by hand:
//     oscar_test_server [PORT]        (default 5190)
//     nuv --account 100200300@127.0.0.1:5190      password "secret"
// It runs until it is interrupted (Ctrl-C) or terminated.
#include <signal.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "oscar_test_server.h"

int main(int argc, char** argv) {
    using namespace protocol::oscar::testing;
    // Blocked before the server's thread starts, so that only sigwait below sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::uint16_t port = 5190;
    if (argc > 1) {
        const std::string text = argv[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
        if (error != std::errc{} || end != text.data() + text.size() || port == 0) {
            std::cerr << "usage: oscar_test_server [PORT]\n";
            return 2;
        }
    }
    std::unique_ptr<OscarTestServer> running;
    try {
        running = std::make_unique<OscarTestServer>(port);
    } catch (const std::runtime_error& failure) {
        std::cerr << "oscar_test_server: " << failure.what() << " (port " << port << ")\n";
        return 1;
    }
    OscarTestServer& server = *running;
    server.AddAccount({kTestUin,
                       kTestPassword,
                       {"Friends", "Work"},
                       {{"281045", "Anna Berg", "Friends"},
                        {"281046", "Ben Carter", "Friends"},
                        {"281048", "Echo Bot", "Friends"},
                        {"420117", "Dana", "Work"}}});
    server.SetPresence("281045", 0x0000);
    server.SetPresence("281046", 0x0001);
    server.SetPresence("281048", 0x0020);
    server.SetEcho("281048");
    server.KeepOfflineMessage(kTestUin, {"420117", "Sent while you were away"});
    std::cout << "OSCAR test server on " << server.Address() << "; account " << kTestUin
              << ", password \"" << kTestPassword << "\"; Ctrl-C ends it" << std::endl;
    int received = 0;
    sigwait(&stop, &received);
    return 0;
}
