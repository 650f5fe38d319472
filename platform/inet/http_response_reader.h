// Reads an HTTP/1.x response as it arrives in pieces: the status line and headers, then the
// body framed by Content-Length, chunked transfer coding, or the end of the connection.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::inet {

class HttpResponseReader {
  public:
    enum class State { Headers, Body, Done, Malformed };

    // Feeds bytes received from the server; decoded body bytes become available.
    void Feed(std::string_view bytes);
    // The server closed the connection: a body that runs to the close ends here, a cut-off
    // body ends with what arrived, and a cut-off header block is malformed.
    void FeedEnd();

    State GetState() const { return state_; }
    bool HeadersComplete() const { return headersComplete_; }
    int StatusCode() const { return statusCode_; }
    // Header value by name (case-insensitive), empty when absent.
    std::string Header(std::string_view name) const;

    std::size_t BodyAvailable() const { return body_.size() - bodyRead_; }
    // Moves up to `count` decoded body bytes into `out`; returns how many.
    std::size_t TakeBody(char* out, std::size_t count);

  private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    void ParseHeaders();
    void FeedBody();
    void FeedChunked();
    bool TakeLine(std::string& line);

    State state_ = State::Headers;
    std::string pending_;  // received but not yet parsed
    std::string headerBlock_;
    bool headersComplete_ = false;
    int statusCode_ = 0;
    Framing framing_ = Framing::UntilClose;
    std::size_t remaining_ = 0;  // body bytes left (Length) or chunk bytes left (Chunked)
    ChunkStep chunkStep_ = ChunkStep::Size;
    std::string body_;
    std::size_t bodyRead_ = 0;
};

}  // namespace platform::inet
