/*
 * Reads the network file's statements into a NetworkFile and writes a roster back in those same
 * statements. Parser walks the text line by line and keeps the current group and the UINs listed
 * so far, so the order of lines counts. A contact takes the group named last above it, and echo,
 * greet, online-after and authorisation lines must follow their contact. A bad line only adds a
 * "line N: reason" entry to problems. NetworkFileStamp and RosterFileText let a saved roster name
 * the exact content it was made from.
 */
#include "NetworkFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "ContactFields.h"
#include "PlainWords.h"
#include "platform/utf.h"

namespace protocol {

namespace {

// A day is far beyond any demo; it also keeps the milliseconds inside 32 bits.
constexpr std::uint32_t kMaxDelaySeconds = 24 * 60 * 60;

// Reads a whole word of decimal digits as seconds and returns milliseconds, so "90" gives 90000. A
// sign, a fraction, trailing characters or an empty word fail. So does any count above 86400,
// whose 86,400,000 ms still fits in 32 bits.
std::optional<std::uint32_t> ParseDelayMs(std::string_view word) {
    std::uint32_t seconds = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    if (error != std::errc() || end != word.data() + word.size() || seconds > kMaxDelaySeconds) {
        return std::nullopt;
    }
    return seconds * 1000;
}

class Parser {
  public:
    explicit Parser(Comments comments) : comments_(comments) {}

    NetworkFile Parse(std::string_view text) {
        std::size_t start = 0;
        // The <= makes a last line without a trailing newline count, and an empty text still
        // counts as one empty line. A find that returns npos is clamped to the text's end.
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            ++lineNumber_;
            auto line = text.substr(start, end - start);
            // Cutting at '#' before trimming drops a comment together with the blanks before it.
            // With Comments::None a '#' stays part of the line.
            if (comments_ == Comments::Allowed) {
                line = line.substr(0, line.find('#'));
            }
            line = TrimBlanks(line);
            if (!line.empty()) {
                ParseLine(line);
            }
            start = end + 1;
        }
        // file_ is moved out, so a Parser serves only one Parse.
        return std::move(file_);
    }

  private:
    // lineNumber_ counts every line, including blank and comment-only ones, so the reported number
    // matches the line in an editor.
    void Problem(const std::string& reason) {
        file_.problems.push_back("line " + std::to_string(lineNumber_) + ": " + reason);
    }

    // The UIN word of a behaviour line; it must name a contact listed above.
    std::optional<std::u16string> KnownUin(std::string_view word) {
        const auto uin = platform::ToUtf16(word);
        if (!listed_.contains(uin)) {
            Problem("no contact " + std::string(word) + " above this line");
            return std::nullopt;
        }
        return uin;
    }

    // Keywords must match exactly. An 'ungrouped' with words after it, or a 'network-file' without
    // a stamp, falls through to the unknown-statement report.
    void ParseLine(std::string_view rest) {
        const auto keyword = NextWord(rest);
        if (keyword == "group") {
            ParseGroup(rest);
        } else if (keyword == "ungrouped" && rest.empty()) {
            group_.clear();
        } else if (keyword == "contact") {
            ParseContact(rest);
        } else if (keyword == "online-after" || keyword == "echo" || keyword == "greet") {
            ParseTimed(keyword, rest);
        } else if (keyword == "privacy") {
            ParsePrivacy(rest);
        } else if (keyword == "authorisation") {
            ParseAuthorisation(rest);
        } else if (keyword == "network-file" && !rest.empty()) {
            file_.madeFrom = std::string(rest);
        } else {
            Problem("unknown statement '" + std::string(keyword) + "'");
        }
    }

    // Naming a group already listed makes it current again without listing it twice, so a group's
    // contacts may be split across the file. Groups keep the order of their first mention.
    void ParseGroup(std::string_view rest) {
        const auto name = CleanName(platform::ToUtf16(rest));
        if (!name) {
            Problem("group without a name");
            return;
        }
        group_ = *name;
        auto& groups = file_.roster.groups;
        if (std::find(groups.begin(), groups.end(), group_) == groups.end()) {
            groups.push_back(group_);
        }
    }

    // The checks run in order and only the first failure is reported. The UIN enters listed_ only
    // when the whole line is good, so a repeated UIN keeps the first line's contact, and behaviour
    // lines for a rejected contact are reported too.
    void ParseContact(std::string_view rest) {
        const auto uin = platform::ToUtf16(NextWord(rest));
        const auto status = StatusFromWord(NextWord(rest));
        const auto name = CleanName(platform::ToUtf16(rest));
        if (!IsValidUin(uin)) {
            Problem("a UIN has 5 to 10 digits");
        } else if (!status) {
            Problem("unknown status");
        } else if (!name) {
            Problem("contact without a name");
        } else if (!listed_.insert(uin).second) {
            Problem("contact listed twice");
        } else {
            file_.roster.contacts.push_back({uin, *name, group_, *status});
        }
    }

    // An echo line replaces an earlier one for the same UIN, since echoDelayMs holds one delay
    // each. online-after and greet lines add up, so a contact may greet several times. The
    // greeting text is everything after the seconds.
    void ParseTimed(std::string_view keyword, std::string_view rest) {
        const auto uin = KnownUin(NextWord(rest));
        if (!uin) {
            return;
        }
        const auto delayMs = ParseDelayMs(NextWord(rest));
        if (!delayMs) {
            Problem("seconds must be a whole number up to a day");
            return;
        }
        if (keyword == "echo") {
            file_.echoDelayMs[*uin] = *delayMs;
        } else if (keyword == "online-after") {
            file_.comesOnline.push_back({*uin, *delayMs, {}});
        } else if (const auto text = CleanMessage(platform::ToUtf16(rest)); !text.empty()) {
            file_.greetings.push_back({*uin, *delayMs, text});
        } else {
            Problem("greeting without a text");
        }
    }

    // KnownUin found the UIN in listed_, which holds only UINs pushed into contacts, so find_if
    // always finds a contact here. What follows the UIN must be exactly awaited or denied.
    void ParseAuthorisation(std::string_view rest) {
        const auto uin = KnownUin(NextWord(rest));
        if (!uin) {
            return;
        }
        auto& contacts = file_.roster.contacts;
        const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                          [&](const RosterContact& c) { return c.uin == *uin; });
        if (rest == "awaited") {
            contact->authorisation = Authorisation::Awaited;
        } else if (rest == "denied") {
            contact->authorisation = Authorisation::Denied;
        } else {
            Problem("authorisation is awaited or denied");
        }
    }

    // Unlike behaviour lines, a privacy line needs no contact above it, and its list word is the
    // whole rest of the line. A repeated UIN and list pair is dropped without a report, while one
    // UIN may sit on several lists.
    void ParsePrivacy(std::string_view rest) {
        const auto uin = platform::ToUtf16(NextWord(rest));
        const auto list = PrivacyListFromWord(rest);
        if (!IsValidUin(uin)) {
            Problem("a UIN has 5 to 10 digits");
        } else if (!list) {
            Problem("the list is ignored, visible or invisible");
        } else if (auto& privacy = file_.roster.privacy;
                   std::find(privacy.begin(), privacy.end(), PrivacyEntry{uin, *list}) ==
                   privacy.end()) {
            privacy.push_back({uin, *list});
        }
    }

    Comments comments_;
    NetworkFile file_;
    std::unordered_set<std::u16string> listed_;  // the UINs of file_.roster.contacts
    std::u16string group_;
    int lineNumber_ = 0;
};

}  // namespace

std::string_view PrivacyListWord(PrivacyList list) {
    switch (list) {
        case PrivacyList::Visible:
            return "visible";
        case PrivacyList::Invisible:
            return "invisible";
        case PrivacyList::Ignored:
            break;
    }
    return "ignored";
}

// Tries each list in kAllPrivacyLists against PrivacyListWord, so the match is exact and
// case-sensitive.
std::optional<PrivacyList> PrivacyListFromWord(std::string_view word) {
    for (const PrivacyList list : kAllPrivacyLists) {
        if (word == PrivacyListWord(list)) {
            return list;
        }
    }
    return std::nullopt;
}

NetworkFile ParseNetworkFile(std::string_view utf8, Comments comments) {
    return Parser(comments).Parse(utf8);
}

// The stamp is the byte count, a dash and the decimal hash, so two files share a stamp only if
// they agree in both size and hash.
std::string NetworkFileStamp(std::string_view utf8) {
    // FNV-1a over the bytes, and their count: enough to tell an edited file.
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char byte : utf8) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
    }
    return std::to_string(utf8.size()) + "-" + std::to_string(hash);
}

// Output is read back by ParseNetworkFile with Comments::None: the stamp first, then each group
// with its contacts, then the ungrouped contacts, then the privacy entries. Each authorisation
// line follows its contact line, because ParseAuthorisation needs the contact above it. A contact
// is written only under its own group or under ungrouped.
std::string RosterFileText(const Roster& roster, const std::string& stamp) {
    std::string text = "network-file " + stamp + "\n";
    const auto contactsOf = [&](const std::u16string& group) {
        for (const RosterContact& contact : roster.contacts) {
            if (contact.group != group) {
                continue;
            }
            text += "contact " + platform::ToUtf8(contact.uin) + " " +
                    std::string(StatusWord(contact.status)) + " " + platform::ToUtf8(contact.name) +
                    "\n";
            if (contact.authorisation != Authorisation::Granted) {
                text +=
                    "authorisation " + platform::ToUtf8(contact.uin) +
                    (contact.authorisation == Authorisation::Awaited ? " awaited\n" : " denied\n");
            }
        }
    };
    for (const std::u16string& group : roster.groups) {
        text += "group " + platform::ToUtf8(group) + "\n";
        contactsOf(group);
    }
    text += "ungrouped\n";
    contactsOf(u"");
    for (const PrivacyEntry& entry : roster.privacy) {
        text += "privacy " + platform::ToUtf8(entry.uin) + " " +
                std::string(PrivacyListWord(entry.list)) + "\n";
    }
    return text;
}

}  // namespace protocol
