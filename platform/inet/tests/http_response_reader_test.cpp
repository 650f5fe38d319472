/*
 * Drives HttpResponseReader with complete responses and checks the final state, status code and
 * decoded body. Each case is fed once in one piece and once byte by byte, draining the body after
 * every byte, and FeedEnd is then called when the case models the server's close. Further tests
 * put a bound on the size of the header block and look headers up by name.
 */
#include "inet/http_response_reader.h"

#include <gtest/gtest.h>

namespace platform::inet {
namespace {

using State = HttpResponseReader::State;

struct Case {
    const char* what;
    std::string bytes;
    bool serverCloses;
    State state;
    int status;
    std::string body;
};

// Takes all the decoded bytes the reader holds right now; calling it after every byte also checks
// that repeated TakeBody calls neither lose nor repeat bytes.
std::string Drain(HttpResponseReader& reader) {
    std::string body(reader.BodyAvailable(), '\0');
    body.resize(reader.TakeBody(body.data(), body.size()));
    return body;
}

// Every response is fed whole and byte by byte: framing must not depend on how TCP splits it.
TEST(HttpResponseReader, FramesBodiesHoweverTheBytesArrive) {
    // Content-Length limits the body even when more bytes follow (2 of "1021" gives "10"). A close
    // before that length is reached is still Done with what arrived. Chunk extensions after ';'
    // and trailers are skipped. A bad status line leaves the status at 0, while a bad length keeps
    // the 200 that was already parsed.
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n1021", false, State::Done, 200,
         "1021"},
        {"length ignores extra bytes", "HTTP/1.1 200 OK\r\ncontent-length:2\r\n\r\n1021", false,
         State::Done, 200, "10"},
        {"length cut short by close", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n102", true,
         State::Done, 200, "102"},
        {"until close", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\n1025 and a word", true, State::Done,
         200, "1025 and a word"},
        {"until close, still open", "HTTP/1.0 200 OK\r\n\r\n10", false, State::Body, 200, "10"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n10\r\n2;x=y\r\n21\r\n0\r\nT: "
         "1\r\n\r\n",
         false, State::Done, 200, "1021"},
        {"chunked, bad size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\nzz\r\n", false,
         State::Malformed, 200, ""},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, 204, ""},
        {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Done, 200, ""},
        {"error status keeps its body", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!",
         false, State::Done, 404, "no!"},
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Malformed, 0, ""},
        {"four-digit status", "HTTP/1.1 2000 OK\r\nContent-Length: 4\r\n\r\n9999", false,
         State::Malformed, 0, ""},
        {"two-digit status", "HTTP/1.1 20 OK\r\n\r\n", false, State::Malformed, 0, ""},
        {"no minor version", "HTTP/1.x 200 OK\r\n\r\n", false, State::Malformed, 0, ""},
        {"status without a reason", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\n10", false,
         State::Done, 200, "10"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Malformed,
         200, ""},
        {"closed inside the headers", "HTTP/1.1 200 OK\r\nContent-", true, State::Malformed, 0, ""},
        {"closed before anything", "", true, State::Malformed, 0, ""},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? " (byte by byte)" : ""));
            HttpResponseReader reader;
            std::string body;
            if (byteByByte) {
                for (const char ch : c.bytes) {
                    reader.Feed(std::string_view(&ch, 1));
                    body += Drain(reader);
                }
            } else {
                reader.Feed(c.bytes);
            }
            // FeedEnd comes after the byte-by-byte drain, so the final Drain catches any bytes
            // that only the close releases.
            if (c.serverCloses) {
                reader.FeedEnd();
            }
            body += Drain(reader);
            EXPECT_EQ(reader.GetState(), c.state);
            EXPECT_EQ(reader.StatusCode(), c.status);
            EXPECT_EQ(body, c.body);
        }
    }
}

TEST(HttpResponseReader, RefusesAnEndlessHeaderBlock) {
    HttpResponseReader reader;
    reader.Feed("HTTP/1.1 200 OK\r\n");
    const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
    // Each line is 1012 bytes, so 100 of them come to about 100 KB; the loop stops at the first
    // change of state, so the reader must refuse the header block somewhere below that size.
    for (int i = 0; i < 100 && reader.GetState() == State::Headers; ++i) {
        reader.Feed(line);
    }
    EXPECT_EQ(reader.GetState(), State::Malformed);
    EXPECT_FALSE(reader.HeadersComplete());
}

TEST(HttpResponseReader, HeadersAreFoundByNameIgnoringCase) {
    HttpResponseReader reader;
    // The spaces around the value are trimmed: "  1021 " comes back as "1021".
    reader.Feed("HTTP/1.1 200 OK\r\nX-Build:  1021 \r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(reader.Header("x-build"), "1021");
    EXPECT_EQ(reader.Header("missing"), "");
}

}  // namespace
}  // namespace platform::inet
