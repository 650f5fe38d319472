/*
 * Registers the "net" script commands, which let automation scripts drive a simulated network and
 * check what the program sent to it. Each command's handler parses its arguments, throws
 * AutomationError on bad input, and returns a ScriptAction that does the work when run. Actions
 * built by Act change the network through a step and then Settle and Idle; expect actions Idle and
 * Settle and then compare what the network recorded. The protocol object they use is a global that
 * SetScriptTarget sets and ClearScriptTarget clears under a mutex, and Target checks it each time
 * an action runs. Registration happens once, on the first SetScriptTarget or
 * RegisterScriptCommands.
 */
#include "NetScriptCommands.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AutomaticAnswers.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "NetworkFile.h"
#include "PlainWords.h"
#include "SimulatedNetwork.h"
#include "platform/automation_error.h"
#include "platform/driver.h"
#include "platform/script_commands.h"
#include "platform/utf.h"

namespace protocol {

namespace {

using platform::automation::AutomationError;
using platform::automation::Driver;
using platform::automation::ScriptAction;

// Guards `target`, which SetScriptTarget and ClearScriptTarget change and each action reads
// through Target.
std::mutex targetMutex;
CREDAzezovev* target = nullptr;

// Called inside each action, not in the handlers, so an action fails if the target was cleared, or
// replaced by one without a simulated network, after the script line was parsed.
CREDAzezovev& Target() {
    std::lock_guard lock(targetMutex);
    if (!target || !dynamic_cast<SimulatedNetwork*>(target->GetNetwork())) {
        throw AutomationError("no protocol object with a simulated network");
    }
    // Such an account connects to its server, never to the demo network the commands drive.
    if (!target->CurrentAccount().server.empty()) {
        throw AutomationError("the account names a server: net commands drive the demo network");
    }
    return *target;
}

SimulatedNetwork& NetworkOf(CREDAzezovev& protocol) {
    // Target has already checked that the network is a SimulatedNetwork, so this cast does not
    // throw for an object Target returned.
    return dynamic_cast<SimulatedNetwork&>(*protocol.GetNetwork());
}

// Runs `step` on the protocol object, waits for the network's answer and lets the program
// handle what it reported.
ScriptAction Act(std::function<void(CREDAzezovev&, SimulatedNetwork&)> step) {
    // The order matters: the step's calls reach the network, Settle lets the network answer, and
    // Idle lets the program handle those answers, so the next action sees their effects.
    return [step = std::move(step)](Driver& driver) {
        CREDAzezovev& protocol = Target();
        step(protocol, NetworkOf(protocol));
        protocol.GetNetwork()->Settle();
        driver.Idle();
    };
}

// Words separated by blanks; "double quotes" keep blanks inside one word.
std::vector<std::string> QuotedWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        if (text[at] == '"') {
            // For a "b c" d this gives the words a, b c and d. A quote inside a word, as in x"y,
            // stays part of that word, and "" gives an empty word.
            const auto close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                throw AutomationError("a quote is not closed");
            }
            words.emplace_back(text.substr(at + 1, close - at - 1));
            // A closing quote followed directly by text, as in "a"b, makes b the next word.
            at = close + 1;
        } else {
            // find_first_of returns npos for the last word, and min turns that into the end of the
            // text.
            const auto end = std::min(text.find_first_of(" \t", at), text.size());
            words.emplace_back(text.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

std::u16string ExpectUin(std::string_view word) {
    // The converted UTF-16 string is what the actions keep and pass to the network.
    auto uin = platform::ToUtf16(word);
    if (!IsValidUin(uin)) {
        throw AutomationError("'" + std::string(word) + "' is not a UIN (5 to 10 digits)");
    }
    return uin;
}

std::u16string ExpectName(std::string_view text, const char* what) {
    // `what` completes the error message, as in "expects a NAME".
    const auto name = CleanName(platform::ToUtf16(text));
    if (!name) {
        throw AutomationError(std::string("expects ") + what);
    }
    return *name;
}

void ExpectNothing(std::string_view arguments) {
    // Blanks alone count as no arguments.
    if (!TrimBlanks(arguments).empty()) {
        throw AutomationError("takes no arguments");
    }
}

// "UIN REST": the UIN checked, the rest trimmed. Named members rather than a pair, since
// the actions capture the UIN and clang 14 cannot capture structured bindings.
struct UinAndRest {
    // The UIN is copied into actions by value.
    std::u16string uin;
    // A view into the caller's arguments, so it is valid only as long as those arguments are.
    std::string_view rest;
};
UinAndRest SplitUin(std::string_view arguments) {
    auto uin = ExpectUin(NextWord(arguments));
    return {std::move(uin), arguments};
}

// "UIN TEXT": the UIN checked and a text that is not empty once cleaned as a message.
struct UinAndText {
    std::u16string uin;
    std::u16string text;
};
UinAndText SplitUinAndText(std::string_view arguments) {
    auto split = SplitUin(arguments);
    auto text = CleanMessage(platform::ToUtf16(split.rest));
    // A text that CleanMessage leaves empty is refused, so a missing TEXT and an empty one fail
    // alike.
    if (text.empty()) {
        throw AutomationError("expects UIN TEXT");
    }
    return {std::move(split.uin), std::move(text)};
}

ScriptAction Presence(std::string_view arguments, ContactStatus status) {
    const auto split = SplitUin(arguments);
    // Nothing may follow the UIN.
    ExpectNothing(split.rest);
    // The UIN and status are copied into the action, since `split` does not outlive the handler.
    return Act([uin = split.uin, status](CREDAzezovev&, SimulatedNetwork& network) {
        network.SetContactStatus(uin, status);
    });
}

// Passes when the network received `text` for `uin` (each sent message passes one
// expectation); otherwise names what it did receive.
ScriptAction ExpectSent(const std::u16string& uin, const std::u16string& text) {
    return [uin, text](Driver& driver) {
        // The program runs before the network settles, so a message it is about to send is
        // received before the check.
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        if (network.TakeSentMessage(uin, text)) {
            return;
        }
        // On a miss, the error lists every message the network holds, each on its own indented
        // line.
        std::string received;
        for (const auto& line : network.SentMessages()) {
            received += "\n  " + platform::ToUtf8(line);
        }
        throw AutomationError(
            "the network did not receive \"" + platform::ToUtf8(text) + "\" for " +
            platform::ToUtf8(uin) +
            (received.empty() ? "; it received nothing" : "; it received:" + received));
    };
}

// Passes when the user leaves `text` as the away message (empty: none).
ScriptAction ExpectAwayText(const std::u16string& text) {
    return [text](Driver& driver) {
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        if (const std::u16string left = network.UserAwayText(); left != text) {
            throw AutomationError("the user's away message is \"" + platform::ToUtf8(left) +
                                  "\", not \"" + platform::ToUtf8(text) + "\"");
        }
    };
}

// A field of the details by its name in scripts.
std::u16string UserDetails::*ExpectDetailsField(std::string_view word) {
    // Maps script words to pointers to members, so SetDetails and ExpectOwnDetails can read or set
    // any of these fields through one value.
    const struct {
        std::string_view name;
        std::u16string UserDetails::*field;
    } fields[] = {
        {"nickname", &UserDetails::nickname}, {"first", &UserDetails::firstName},
        {"last", &UserDetails::lastName},     {"email", &UserDetails::email},
        {"city", &UserDetails::city},         {"state", &UserDetails::state},
        {"homepage", &UserDetails::homepage}, {"about", &UserDetails::about},
    };
    for (const auto& known : fields) {
        if (known.name == word) {
            return known.field;
        }
    }
    // The message lists the same names as the table, so the two must change together.
    throw AutomationError("'" + std::string(word) +
                          "' is not a details field (nickname, first, last, email, city, state, "
                          "homepage, about)");
}

// "UIN FIELD TEXT" sets one field of what the server holds; "UIN none" makes it hold
// nothing of UIN.
ScriptAction SetDetails(std::string_view arguments) {
    const auto split = SplitUin(arguments);
    std::string_view rest = split.rest;
    const std::string_view word = NextWord(rest);
    // "none" stands for a null field pointer, and the check below then requires no text: "12345
    // none" is accepted, but "12345 none x" and "12345 city" are refused.
    const auto field = word == "none" ? nullptr : ExpectDetailsField(word);
    const std::u16string text = CleanMessage(platform::ToUtf16(TrimBlanks(rest)));
    if ((field == nullptr) != text.empty()) {
        throw AutomationError("expects UIN FIELD TEXT or UIN none");
    }
    return Act([uin = split.uin, field, text](CREDAzezovev&, SimulatedNetwork& network) {
        network.SetDetails(uin, field, text);
    });
}

// Passes when the server holds TEXT (may be empty) as the user's own FIELD.
ScriptAction ExpectOwnDetails(std::string_view arguments) {
    const auto field = ExpectDetailsField(NextWord(arguments));
    // The expected text is cleaned like a message when the command is parsed. An empty TEXT is
    // allowed and matches a field the server holds empty.
    return [field, text = CleanMessage(platform::ToUtf16(TrimBlanks(arguments)))](Driver& driver) {
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        // .* reads the chosen member of the details the network holds for the user.
        if (const std::u16string held = network.OwnDetails().*field; held != text) {
            throw AutomationError("the server holds \"" + platform::ToUtf8(held) + "\", not \"" +
                                  platform::ToUtf8(text) + "\"");
        }
    };
}

// "typing", "paused" or "stopped".
TypingState ExpectTypingState(std::string_view word) {
    if (word == "typing") {
        return TypingState::Typing;
    }
    if (word == "paused") {
        return TypingState::Paused;
    }
    if (word == "stopped") {
        return TypingState::None;
    }
    // Any other word, including an empty one, is refused.
    throw AutomationError("expects UIN typing|paused|stopped");
}

// Passes when the user last told `uin` that they are in `state`.
ScriptAction ExpectTyping(const std::u16string& uin, TypingState state) {
    return [uin, state](Driver& driver) {
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        // An echoing contact's answer reaches the program too.
        driver.Idle();
        // Only the last state sent to `uin` is compared, so typing followed by stopped passes only
        // "stopped".
        if (network.TypingSentTo(uin) != state) {
            throw AutomationError("the network was not told that typing to " +
                                  platform::ToUtf8(uin) + " is in that state");
        }
    };
}

// Passes when the user answered the request of `uin` so; otherwise names the answers given.
ScriptAction ExpectAnswer(const std::u16string& uin, bool grant) {
    return [uin, grant](Driver& driver) {
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        if (network.TakeAnswer(uin, grant)) {
            return;
        }
        // On a miss, the error lists every answer the network holds, each on its own indented
        // line.
        std::string given;
        for (const auto& line : network.Answers()) {
            given += "\n  " + platform::ToUtf8(line);
        }
        throw AutomationError("the user did not " + std::string(grant ? "grant" : "deny") +
                              " the request of " + platform::ToUtf8(uin) +
                              (given.empty() ? "; no answers" : "; answers:" + given));
    };
}

// "UIN [TEXT]": the contact's answer to the user's request.
ScriptAction AnswerOfContact(std::string_view arguments, bool grant) {
    const auto split = SplitUin(arguments);
    // The reason may be empty: unlike the UIN TEXT commands, grant and deny need no text.
    const auto reason = CleanMessage(platform::ToUtf16(TrimBlanks(split.rest)));
    return Act([uin = split.uin, grant, reason](CREDAzezovev&, SimulatedNetwork& network) {
        network.AnswerRequest(uin, grant, reason);
    });
}

PrivacyList ExpectPrivacyList(std::string_view word) {
    const auto list = PrivacyListFromWord(word);
    if (!list) {
        throw AutomationError("'" + std::string(word) +
                              "' is no list: ignored, visible or invisible");
    }
    return *list;
}

// "UIN LIST on|off": another client of the account changes the list.
ScriptAction ChangePrivacy(std::string_view arguments) {
    auto split = SplitUin(arguments);
    const PrivacyList list = ExpectPrivacyList(NextWord(split.rest));
    // Anything after on or off makes the rest differ from both words, so "on x" is refused.
    const auto onOff = TrimBlanks(split.rest);
    if (onOff != "on" && onOff != "off") {
        throw AutomationError("expects UIN LIST on|off");
    }
    return Act(
        [entry = PrivacyEntry{split.uin, list}, listed = onOff == "on"](
            CREDAzezovev&, SimulatedNetwork& network) { network.ChangePrivacy(entry, listed); });
}

std::string ListWords(const std::vector<PrivacyList>& lists) {
    std::string words;
    for (const PrivacyList list : lists) {
        // Joins the words with single blanks. No lists gives "none", the same word scripts use.
        words += (words.empty() ? "" : " ") + std::string(PrivacyListWord(list));
    }
    return words.empty() ? "none" : words;
}

// "UIN LIST..." or "UIN none": passes when the network keeps the UIN on exactly those lists.
ScriptAction ExpectPrivacy(std::string_view arguments) {
    auto split = SplitUin(arguments);
    if (split.rest.empty()) {
        throw AutomationError("expects UIN LIST... or UIN none");
    }
    std::vector<PrivacyList> expected;
    // "none" counts only as the whole rest; among other words it goes to ExpectPrivacyList and is
    // refused there.
    if (split.rest != "none") {
        while (!split.rest.empty()) {
            expected.push_back(ExpectPrivacyList(NextWord(split.rest)));
        }
    }
    // Sorting and removing duplicates makes "visible visible" equal "visible". ListsOf's result is
    // compared as a vector, so the two agree only when it also gives each list once, in this
    // order.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    return [uin = split.uin, expected](Driver& driver) {
        driver.Idle();
        SimulatedNetwork& network = NetworkOf(Target());
        network.Settle();
        // The program has the news too when the command returns: its menus say it.
        driver.Idle();
        if (const auto lists = network.ListsOf(uin); lists != expected) {
            throw AutomationError("the network keeps " + platform::ToUtf8(uin) + " on " +
                                  ListWords(lists) + ", not on " + ListWords(expected));
        }
    };
}

// Each handler checks its arguments when it is called, so a bad argument throws before any action
// exists.
void RegisterCommands() {
    using platform::automation::RegisterScriptCommand;
    // Commands that take no arguments call ExpectNothing, so an extra word fails instead of being
    // ignored.
    RegisterScriptCommand("net login", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act([](CREDAzezovev& protocol, SimulatedNetwork&) { protocol.Login(); });
    });
    RegisterScriptCommand("net login-fail", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act([](CREDAzezovev& protocol, SimulatedNetwork& network) {
            // FailNextLogin comes before Login so that it applies to this login.
            network.FailNextLogin();
            protocol.Login();
        });
    });
    RegisterScriptCommand("net logoff", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act([](CREDAzezovev& protocol, SimulatedNetwork&) { protocol.Logoff(); });
    });
    RegisterScriptCommand("net settle", [](std::string_view arguments) {
        ExpectNothing(arguments);
        // An empty step leaves only Settle and Idle, which lets a script wait for pending traffic.
        return Act([](CREDAzezovev&, SimulatedNetwork&) {});
    });
    RegisterScriptCommand("net drop", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act([](CREDAzezovev&, SimulatedNetwork& network) { network.DropConnection(); });
    });
    RegisterScriptCommand("net online", [](std::string_view arguments) {
        return Presence(arguments, ContactStatus::Online);
    });
    RegisterScriptCommand("net offline", [](std::string_view arguments) {
        return Presence(arguments, ContactStatus::Offline);
    });
    RegisterScriptCommand("net add", [](std::string_view arguments) {
        const auto words = QuotedWords(arguments);
        // The words are UIN, NAME and an optional GROUP; without a GROUP an empty group is passed.
        if (words.size() < 2 || words.size() > 3) {
            throw AutomationError("expects UIN NAME [GROUP] (quote names with blanks)");
        }
        RosterContact contact{ExpectUin(words[0]), ExpectName(words[1], "a NAME"),
                              words.size() == 3 ? ExpectName(words[2], "a GROUP") : u"",
                              ContactStatus::Offline};
        return Act(
            [contact](CREDAzezovev&, SimulatedNetwork& network) { network.AddContact(contact); });
    });
    RegisterScriptCommand("net update", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        // The whole rest after the UIN is the name, so unlike "net add" it needs no quotes for
        // blanks.
        const auto name = ExpectName(split.rest, "UIN NAME");
        return Act([uin = split.uin, name](CREDAzezovev&, SimulatedNetwork& network) {
            network.RenameContact(uin, name);
        });
    });
    RegisterScriptCommand("net delete", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        ExpectNothing(split.rest);
        return Act([uin = split.uin](CREDAzezovev&, SimulatedNetwork& network) {
            network.DeleteContact(uin);
        });
    });
    RegisterScriptCommand("net message", [](std::string_view arguments) {
        const auto split = SplitUinAndText(arguments);
        return Act([uin = split.uin, text = split.text](CREDAzezovev&, SimulatedNetwork& network) {
            network.DeliverMessage(uin, text);
        });
    });
    RegisterScriptCommand("net expect-sent", [](std::string_view arguments) {
        const auto split = SplitUinAndText(arguments);
        return ExpectSent(split.uin, split.text);
    });
    RegisterScriptCommand("net typing", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        const TypingState state = ExpectTypingState(TrimBlanks(split.rest));
        return Act([uin = split.uin, state](CREDAzezovev&, SimulatedNetwork& network) {
            network.SetContactTyping(uin, state);
        });
    });
    RegisterScriptCommand("net away", [](std::string_view arguments) {
        const auto split = SplitUinAndText(arguments);
        return Act([uin = split.uin, text = split.text](CREDAzezovev&, SimulatedNetwork& network) {
            network.SetContactAway(uin, text);
        });
    });
    RegisterScriptCommand("net details", SetDetails);
    RegisterScriptCommand("net expect-own-details", ExpectOwnDetails);
    RegisterScriptCommand("net expect-away-text", [](std::string_view arguments) {
        // The whole argument, cleaned by CleanAwayText, is the expected text.
        return ExpectAwayText(CleanAwayText(platform::ToUtf16(arguments)));
    });
    RegisterScriptCommand("net expect-typing", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        return ExpectTyping(split.uin, ExpectTypingState(TrimBlanks(split.rest)));
    });
    RegisterScriptCommand("net hold-acks", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act(
            [](CREDAzezovev&, SimulatedNetwork& network) { network.HoldAcknowledgements(); });
    });
    RegisterScriptCommand("net ack", [](std::string_view arguments) {
        ExpectNothing(arguments);
        return Act([](CREDAzezovev&, SimulatedNetwork& network) { network.AcknowledgeHeld(); });
    });
    RegisterScriptCommand("net refuse", [](std::string_view arguments) {
        const auto word = TrimBlanks(arguments);
        if (!word.empty() && word != "offline") {
            throw AutomationError("expects nothing or \"offline\"");
        }
        // No word gives RefusalReason::Other, and "offline" gives RecipientOffline.
        const RefusalReason reason =
            word.empty() ? RefusalReason::Other : RefusalReason::RecipientOffline;
        return Act(
            [reason](CREDAzezovev&, SimulatedNetwork& network) { network.RefuseHeld(reason); });
    });

    RegisterScriptCommand(
        "net grant", [](std::string_view arguments) { return AnswerOfContact(arguments, true); });
    RegisterScriptCommand(
        "net deny", [](std::string_view arguments) { return AnswerOfContact(arguments, false); });
    RegisterScriptCommand("net ask", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        // Like grant and deny, the request's reason may be empty.
        const auto reason = CleanMessage(platform::ToUtf16(TrimBlanks(split.rest)));
        return Act([uin = split.uin, reason](CREDAzezovev&, SimulatedNetwork& network) {
            network.AskUser(uin, reason);
        });
    });
    RegisterScriptCommand("net added-you", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        ExpectNothing(split.rest);
        return Act(
            [uin = split.uin](CREDAzezovev&, SimulatedNetwork& network) { network.AddUser(uin); });
    });
    RegisterScriptCommand("net expect-answer", [](std::string_view arguments) {
        const auto split = SplitUin(arguments);
        const auto answer = TrimBlanks(split.rest);
        // Only exactly "grant" or "deny" is accepted after trimming, and the flag is true only for
        // grant.
        if (answer != "grant" && answer != "deny") {
            throw AutomationError("expects UIN grant|deny");
        }
        return ExpectAnswer(split.uin, answer == "grant");
    });
    RegisterScriptCommand("net privacy", ChangePrivacy);
    RegisterScriptCommand("net expect-privacy", ExpectPrivacy);
    RegisterScriptCommand("net group-add", [](std::string_view arguments) {
        // The whole argument is the group name, blanks included.
        const auto name = ExpectName(arguments, "a group NAME");
        return Act([name](CREDAzezovev&, SimulatedNetwork& network) { network.AddGroup(name); });
    });
}

}  // namespace

void RegisterScriptCommands() {
    // call_once runs the registration once, even when SetScriptTarget is called on several
    // threads, so no command is registered twice.
    static std::once_flag registered;
    std::call_once(registered, RegisterCommands);
}

void SetScriptTarget(CREDAzezovev* protocol) {
    // Registering here means that setting a target is enough to make the commands available.
    RegisterScriptCommands();
    std::lock_guard lock(targetMutex);
    target = protocol;
}

void ClearScriptTarget(CREDAzezovev* protocol) {
    std::lock_guard lock(targetMutex);
    // Only the current target is cleared, so clearing an object that has already been replaced
    // leaves the newer target in place.
    if (target == protocol) {
        target = nullptr;
    }
}

}  // namespace protocol
