/*
 * Drives a TOC2 sign-on and a few commands over a LoopbackConnection, sending all text as FLAP
 * frames and reading replies one frame at a time. The constructor runs the whole sign-on
 * handshake, so a constructed object is already signed on. AddContacts, SendMessage and SetAway
 * then send through SendFrame, and AddContacts also waits for replies through ReceiveCommand.
 * sequence_ numbers every sent frame, starting at 1.
 */
#include "toc_session.h"

#include <cstdio>
#include <stdexcept>

namespace protocol::oscar::interop {

namespace {

constexpr std::uint8_t kSignOnFrame = 1;
constexpr std::uint8_t kDataFrame = 2;
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// Writes the low `bytes` bytes of `value`, most significant first, so BigEndian(258, 2) gives 0x01
// 0x02. Bytes above that width are dropped.
std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
    return out;
}

// TOC's "roasted" password: each byte XORed with the key, written as hex after "0x".
std::string RoastedPassword(std::string_view password) {
    static constexpr std::string_view kRoastKey = "Tic/Toc";
    std::string roasted = "0x";
    // The key repeats every seven bytes. For example, "ab" gives 'a'^'T' = 0x35 and 'b'^'i' =
    // 0x0b, so the result is "0x350b".
    for (std::size_t i = 0; i < password.size(); ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x",
                      static_cast<unsigned char>(password[i] ^ kRoastKey[i % kRoastKey.size()]));
        roasted += hex;
    }
    return roasted;
}

// The sign-on code TOC2 asks for, made from the first characters of the name and password.
long long SignOnCode(std::string_view uin, std::string_view password) {
    // Both views must be non-empty, since only index 0 of each is read.
    const long long name = uin[0] - 96;
    const long long secret = password[0] - 96;
    const long long a = name * 7696 + 738816;
    const long long b = name * 746512;
    return secret * a - a + b + 71665152;
}

// An argument in TOC's quotes, with the characters TOC treats specially escaped.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Each of these characters gets a backslash in front of it, so a"b becomes "a\"b" inside
        // the outer quotes.
        if (std::string_view("\"\\$[]{}()").find(c) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

TocSession::TocSession(std::uint16_t tocPort, std::string_view uin, std::string_view password)
    : connection_(tocPort) {
    // The opening line must come before any frame. The server then answers with its own sign-on
    // frame of a 6-byte header and a 4-byte payload, which is read but not checked.
    connection_.Send("FLAPON\r\n\r\n");
    if (!connection_.Receive(6 + 4, kAnswerLimit)) {
        throw std::runtime_error("TOC: no sign-on frame from the server");
    }
    // The client's sign-on frame is made of a 4-byte value 1, a 2-byte value 1, the name's length
    // in 2 bytes, and then the name itself.
    SendFrame(kSignOnFrame,
              BigEndian(1, 4) + BigEndian(1, 2) + BigEndian(uin.size(), 2) + std::string(uin));
    SendFrame(kDataFrame, "toc2_signon 127.0.0.1 " + std::to_string(tocPort) + " " +
                              std::string(uin) + " " + RoastedPassword(password) +
                              " English \"TIC:NUV interop\" 160 " +
                              std::to_string(SignOnCode(uin, password)));
    const std::string answer = ReceiveCommand();
    if (answer.rfind("SIGN_ON:", 0) != 0) {
        throw std::runtime_error("TOC: sign-on refused: " + answer);
    }
    // NICK and CONFIG2 follow; the session is ready after toc_init_done.
    ReceiveCommand();
    ReceiveCommand();
    SendFrame(kDataFrame, "toc_init_done");
}

void TocSession::AddContacts(std::string_view group, const std::vector<NamedContact>& contacts) {
    // TOC takes commands of at most 2,048 bytes; a long list goes in several.
    constexpr std::size_t kMaxCommand = 2000;
    const std::string command = "toc2_new_buddies {g:" + std::string(group) + "\n";
    auto next = contacts.begin();
    while (next != contacts.end()) {
        std::string config = command;
        std::size_t count = 0;
        for (; next != contacts.end(); ++next, ++count) {
            std::string line = "b:" + next->uin;
            if (!next->nickname.empty()) {
                line += ":" + next->nickname;
            }
            line += "\n";
            // The +1 leaves room for the closing brace. A contact is held back only when the
            // command already holds one, so a single line over the limit still goes out alone and
            // the loop always moves forward.
            if (count > 0 && config.size() + line.size() + 1 > kMaxCommand) {
                break;
            }
            config += line;
        }
        SendFrame(kDataFrame, config + "}");
        // Waits for one NEW_BUDDY_REPLY2 per contact in this command. Other commands that arrive
        // in between are read and dropped, and an ERROR ends the whole call with an exception,
        // leaving later batches unsent.
        for (std::size_t confirmed = 0; confirmed < count;) {
            const std::string answer = ReceiveCommand();
            if (answer.rfind("NEW_BUDDY_REPLY2:", 0) == 0) {
                ++confirmed;
            } else if (answer.rfind("ERROR:", 0) == 0) {
                throw std::runtime_error("TOC: adding to " + std::string(group) + ": " + answer);
            }
        }
    }
}

void TocSession::SendMessage(std::string_view to, std::string_view bytes) {
    SendFrame(kDataFrame, "toc2_send_im " + std::string(to) + " " + Quoted(bytes));
}

void TocSession::SetAway(std::string_view text) {
    SendFrame(kDataFrame, "toc_set_away " + Quoted(text));
}

void TocSession::SendFrame(std::uint8_t type, std::string_view payload) {
    std::string text(payload);
    if (type == kDataFrame) {
        text += '\0';  // TOC commands end with a zero byte
    }
    // The header is '*', the frame type, the sequence (incremented first, so the first frame
    // carries 1), and the payload length including the zero byte.
    connection_.Send(std::string("*") + static_cast<char>(type) + BigEndian(++sequence_, 2) +
                     BigEndian(static_cast<std::uint32_t>(text.size()), 2) + text);
}

std::string TocSession::ReceiveCommand() {
    for (;;) {
        const auto header = connection_.Receive(6, kAnswerLimit);
        if (!header) {
            throw std::runtime_error("TOC: no answer from the server");
        }
        // Bytes 4 and 5 of the header hold the payload length, big-endian: 0x01 0x02 means 258
        // bytes.
        const std::size_t length = (static_cast<unsigned char>((*header)[4]) << 8) |
                                   static_cast<unsigned char>((*header)[5]);
        const auto payload = connection_.Receive(length, kAnswerLimit);
        if (!payload) {
            throw std::runtime_error("TOC: a frame cut off");
        }
        // Frames of other types are read whole and skipped, so reading stays in step with the
        // frame boundaries.
        if ((*header)[1] == kDataFrame) {
            return *payload;
        }
    }
}

}  // namespace protocol::oscar::interop
