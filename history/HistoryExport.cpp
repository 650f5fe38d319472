#include "HistoryExport.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "Utf8Sequence.h"

namespace {

std::string_view Chars(std::span<const BYTE> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The text as the viewer shows it: valid UTF-8 as it is, anything else through the
// decoder, which puts replacement characters in place of the bad bytes.
std::string_view ShownText(std::span<const BYTE> utf8, std::string& decoded) {
    for (std::size_t at = 0; at < utf8.size();) {
        if (utf8[at] < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = DecodeUtf8Sequence(utf8, at).second;
        if (length == 0) {
            CString text;
            text.ImportUTF8(reinterpret_cast<const char*>(utf8.data()),
                            static_cast<int>(utf8.size()));
            decoded = text.ToUTF8();
            return decoded;
        }
        at += length;
    }
    return Chars(utf8);
}

// The bytes HTML text must not hold as they are, looked up in one step each (a search for
// any of a set calls memchr for every byte of the text).
constexpr std::array<bool, 256> SpecialHtmlBytes() {
    std::array<bool, 256> special{};
    for (const char byte : std::string_view("&<>\"\n\r")) {
        special[static_cast<unsigned char>(byte)] = true;
    }
    return special;
}
constexpr std::array<bool, 256> kSpecialHtmlBytes = SpecialHtmlBytes();

// Runs of ordinary characters are appended whole: most of a message is one.
void AppendEscaped(std::string& out, std::string_view text) {
    while (!text.empty()) {
        std::size_t special = 0;
        while (special < text.size() &&
               !kSpecialHtmlBytes[static_cast<unsigned char>(text[special])]) {
            ++special;
        }
        out.append(text.substr(0, special));
        if (special == text.size()) {
            return;
        }
        switch (text[special]) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br>\n";
                break;
            default:  // '\r', left out: the line break that may follow it is kept
                break;
        }
        text.remove_prefix(special + 1);
    }
}

struct Line {
    std::string_view time;  // empty without one
    std::string_view name;
    std::string_view direction;  // empty for flags that say neither
    const char* className;
};

void AppendText(std::string& out, const Line& line, std::string_view text) {
    if (!line.time.empty()) {
        out += line.time;
        out += ", ";
    }
    out += line.name;
    if (!line.direction.empty()) {
        out += ", ";
        out += line.direction;
    }
    out += ":\r\n";
    out += text;
    out += "\r\n\r\n";
}

void AppendHtml(std::string& out, const Line& line, std::string_view text) {
    out += "<p class=\"";
    out += line.className;
    out += "\">";
    if (!line.time.empty()) {
        out += "<span class=\"time\">";
        out += line.time;
        out += "</span> ";
    }
    out += "<b>";
    AppendEscaped(out, line.name);
    out += "</b>";
    if (!line.direction.empty()) {
        out += " <i>";
        AppendEscaped(out, line.direction);
        out += "</i>";
    }
    out += "<br>\n";
    AppendEscaped(out, text);
    out += "</p>\n";
}

// The time texts of a history's messages, most of which share their day with the one
// before: the date is formatted once a day, the time of day from its digits.
class UtcTimeCache {
  public:
    std::string_view Text(DWORD unixTime) {
        constexpr DWORD kSecondsADay = 86400;
        if (text_.empty() || unixTime / kSecondsADay != day_) {
            day_ = unixTime / kSecondsADay;
            text_ = UtcTimeText(unixTime);
        }
        // "YYYY-MM-DD hh:mm:ss UTC": seconds, minutes and hours, each two digits.
        DWORD left = unixTime % kSecondsADay;
        for (const std::size_t at : {std::size_t{17}, std::size_t{14}, std::size_t{11}}) {
            const DWORD part = at == 11 ? left : left % 60;
            text_[at] = static_cast<char>('0' + part / 10);
            text_[at + 1] = static_cast<char>('0' + part % 10);
            left /= 60;
        }
        return text_;
    }

  private:
    DWORD day_ = 0;
    std::string text_;
};

}  // namespace

std::string UtcTimeText(DWORD unixTime) {
    using namespace std::chrono;
    const sys_seconds moment{seconds{unixTime}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{moment - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", int{date.year()},
        unsigned{date.month()}, unsigned{date.day()}, static_cast<int>(clock.hours().count()),
        static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

HistoryMessageCount ExportHistory(const HistoryBytes& history, const CString& contactName,
                                  const CString& ownLabel, const HistoryExportWords& words,
                                  HistoryExportFormat format, std::string& out) {
    const bool html = format == HistoryExportFormat::Html;
    const std::string title = words.title.ToUTF8();
    const std::string contact = contactName.ToUTF8();
    const std::string own = ownLabel.ToUTF8();
    const std::string received = words.received.ToUTF8();
    const std::string sent = words.sent.ToUTF8();
    out.reserve(out.size() + history.file.size() + history.file.size() / 2);
    if (html) {
        out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
        AppendEscaped(out, title);
        out += "</title>\n</head>\n<body>\n<h1>";
        AppendEscaped(out, title);
        out += "</h1>\n";
    } else {
        out += title;
        out += "\r\n\r\n";
    }
    std::string decoded;
    UtcTimeCache times;
    const HistoryMessageCount count =
        ForEachHistoryMessage(history, [&](std::span<const BYTE>, const HistoryRecordParts& parts) {
            const int direction = parts.Direction();
            const std::optional<DWORD> time = parts.UnixTime();
            const Line line{time ? times.Text(*time) : std::string_view(),
                            direction == 1 ? own : contact,
                            direction == 1   ? std::string_view(sent)
                            : direction == 0 ? std::string_view(received)
                                             : std::string_view(),
                            direction == 1   ? "sent"
                            : direction == 0 ? "received"
                                             : "other"};
            const std::string_view text =
                ShownText(parts.text.value_or(std::span<const BYTE>()), decoded);
            if (html) {
                AppendHtml(out, line, text);
            } else {
                AppendText(out, line, text);
            }
        });
    if (html) {
        out += "</body>\n</html>\n";
    }
    return count;
}
