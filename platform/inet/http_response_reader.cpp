/*
 * Parses an HTTP/1.x response that arrives in pieces. Feed appends bytes to pending_ and waits for
 * the blank line that ends the headers. It then parses the status and framing headers once and
 * moves body bytes into body_ by one of three framings: until the connection closes, by
 * Content-Length, or chunked. The state goes from Headers to Body and then to Done or Malformed,
 * and input after either end state is ignored. FeedEnd marks the connection's close, and TakeBody
 * lets the caller drain decoded body bytes as they arrive.
 */
#include "inet/http_response_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "inet/ascii_text.h"

namespace platform::inet {

namespace {

// A server that sends more header bytes than this is not one we want to talk to.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Limit on one chunk-size, chunk-end or trailer line while its CR LF has not yet arrived.
constexpr std::size_t kMaxLineBytes = 8 * 1024;

}  // namespace

void HttpResponseReader::Feed(std::string_view bytes) {
    if (state_ == State::Done || state_ == State::Malformed) {
        return;
    }
    pending_.append(bytes);
    if (state_ == State::Headers) {
        // The whole pending text is searched each time, so a terminator split across two Feed
        // calls is still found.
        const auto end = pending_.find("\r\n\r\n");
        if (end == std::string::npos) {
            // The limit applies only while the terminator is still missing.
            if (pending_.size() > kMaxHeaderBytes) {
                state_ = State::Malformed;
            }
            return;
        }
        // headerBlock_ keeps the last header's CR LF so every line in it ends in CR LF; bytes
        // after the blank line stay in pending_ as the start of the body.
        headerBlock_ = pending_.substr(0, end + 2);
        pending_.erase(0, end + 4);
        ParseHeaders();
    }
    // Checked again after the headers are parsed, so body bytes that arrived with them are
    // consumed in the same call.
    if (state_ == State::Body) {
        FeedBody();
    }
}

void HttpResponseReader::FeedEnd() {
    // A close before the headers end is an error; in Body, a close ends the response as Done
    // whatever the framing, even when a Length or chunked body is cut short.
    if (state_ == State::Headers) {
        state_ = State::Malformed;
    } else if (state_ == State::Body) {
        state_ = State::Done;
    }
}

void HttpResponseReader::ParseHeaders() {
    // Status line: HTTP/1.x SP three digits, then SP and a reason or nothing. A longer
    // number is not a status, however it starts.
    const auto lineEnd = headerBlock_.find("\r\n");
    // The block always ends in CR LF, so a line end is always found here.
    const std::string_view status(headerBlock_.data(), lineEnd);
    // "HTTP/1.1 200" (12 characters) and "HTTP/1.0 404 Not Found" pass; "HTTP/1.1 2000" fails
    // because the character after the three digits must be a space.
    if (status.size() < 12 || status.substr(0, 7) != "HTTP/1." || status[7] < '0' ||
        status[7] > '9' || status[8] != ' ' || (status.size() > 12 && status[12] != ' ')) {
        state_ = State::Malformed;
        return;
    }
    // The code must be exactly three digits, at least 100; "2x0" stops at 'x' and fails the end
    // check.
    const auto [end, error] = std::from_chars(status.data() + 9, status.data() + 12, statusCode_);
    if (error != std::errc() || end != status.data() + 12 || statusCode_ < 100) {
        state_ = State::Malformed;
        return;
    }
    headersComplete_ = true;
    state_ = State::Body;
    // 1xx, 204 and 304 responses carry no body, so they are done as soon as their headers end.
    if (statusCode_ < 200 || statusCode_ == 204 || statusCode_ == 304) {
        state_ = State::Done;
        return;
    }
    // Chunked wins over Content-Length; the trimmed value must equal "chunked" ignoring case, so
    // "gzip, chunked" does not count.
    if (EqualsIgnoringCase(Trim(Header("Transfer-Encoding")), "chunked")) {
        framing_ = Framing::Chunked;
        return;
    }
    // Without Content-Length, the framing set at construction stays.
    const auto length = Header("Content-Length");
    if (!length.empty()) {
        const auto [lengthEnd, lengthError] =
            std::from_chars(length.data(), length.data() + length.size(), remaining_);
        if (lengthError != std::errc() || lengthEnd != length.data() + length.size()) {
            state_ = State::Malformed;
            return;
        }
        framing_ = Framing::Length;
        // A zero length finishes the response at once.
        if (remaining_ == 0) {
            state_ = State::Done;
        }
    }
}

std::string HttpResponseReader::Header(std::string_view name) const {
    // The search starts after the status line; each pass reads the line that follows the CR LF at
    // `at`.
    std::size_t at = headerBlock_.find("\r\n");
    // The test at + 2 < size stops at the final CR LF, which has no line after it.
    while (at != std::string::npos && at + 2 < headerBlock_.size()) {
        const auto start = at + 2;
        const auto end = headerBlock_.find("\r\n", start);
        const std::string_view line(headerBlock_.data() + start, end - start);
        const auto colon = line.find(':');
        // Names are trimmed and compared ignoring case; the first matching line wins, and a
        // missing header gives an empty string, the same as a header present with an empty value.
        if (colon != std::string_view::npos &&
            EqualsIgnoringCase(Trim(line.substr(0, colon)), name)) {
            return std::string(Trim(line.substr(colon + 1)));
        }
        at = end;
    }
    return {};
}

void HttpResponseReader::FeedBody() {
    switch (framing_) {
        case Framing::UntilClose:
            // Until the connection closes, every byte is body.
            body_.append(pending_);
            pending_.clear();
            break;
        case Framing::Length: {
            // Takes no more than what is still owed, so bytes past the announced length never
            // reach body_.
            const auto take = std::min(remaining_, pending_.size());
            body_.append(pending_, 0, take);
            pending_.clear();  // anything past the announced length is not ours
            remaining_ -= take;
            if (remaining_ == 0) {
                state_ = State::Done;
            }
            break;
        }
        case Framing::Chunked:
            FeedChunked();
            break;
    }
}

// Removes one line ending in CR LF from pending_ and returns it without the CR LF; when no full
// line is there, pending_ is unchanged and false is returned.
bool HttpResponseReader::TakeLine(std::string& line) {
    const auto end = pending_.find("\r\n");
    if (end == std::string::npos) {
        if (pending_.size() > kMaxLineBytes) {
            state_ = State::Malformed;
        }
        return false;
    }
    line = pending_.substr(0, end);
    pending_.erase(0, end + 2);
    return true;
}

void HttpResponseReader::FeedChunked() {
    std::string line;
    // Loops while the input allows progress; each step returns when it needs more bytes, and
    // chunkStep_ keeps the step so a chunk split over many Feed calls resumes where it stopped.
    while (state_ == State::Body) {
        switch (chunkStep_) {
            case ChunkStep::Size: {
                if (!TakeLine(line)) {
                    return;
                }
                // Chunk extensions after ';' are ignored, so "1a;x=y" gives 26 bytes.
                const auto digits = line.substr(0, line.find(';'));
                const auto trimmed = Trim(digits);
                const auto [end, error] = std::from_chars(
                    trimmed.data(), trimmed.data() + trimmed.size(), remaining_, 16);
                if (trimmed.empty() || error != std::errc() ||
                    end != trimmed.data() + trimmed.size()) {
                    state_ = State::Malformed;
                    return;
                }
                // A zero size marks the last chunk, after which only trailer lines follow.
                chunkStep_ = remaining_ == 0 ? ChunkStep::Trailer : ChunkStep::Data;
                break;
            }
            case ChunkStep::Data: {
                if (pending_.empty()) {
                    return;
                }
                const auto take = std::min(remaining_, pending_.size());
                body_.append(pending_, 0, take);
                pending_.erase(0, take);
                remaining_ -= take;
                if (remaining_ == 0) {
                    chunkStep_ = ChunkStep::DataEnd;
                }
                break;
            }
            case ChunkStep::DataEnd:
                // The data of each chunk must be followed directly by CR LF, which comes out here
                // as an empty line.
                if (!TakeLine(line)) {
                    return;
                }
                if (!line.empty()) {
                    state_ = State::Malformed;
                    return;
                }
                chunkStep_ = ChunkStep::Size;
                break;
            case ChunkStep::Trailer:
                // Trailer lines are read and dropped; the first empty line ends the body.
                if (!TakeLine(line)) {
                    return;
                }
                if (line.empty()) {
                    state_ = State::Done;
                }
                break;
        }
    }
}

std::size_t HttpResponseReader::TakeBody(char* out, std::size_t count) {
    // Returns fewer bytes than count when less is buffered, and 0 when nothing is.
    const auto take = std::min(count, BodyAvailable());
    std::memcpy(out, body_.data() + bodyRead_, take);
    bodyRead_ += take;
    // Once every decoded byte has been handed out, body_ is emptied so it does not keep growing
    // during a long body.
    if (bodyRead_ == body_.size()) {
        body_.clear();
        bodyRead_ = 0;
    }
    return take;
}

}  // namespace platform::inet
