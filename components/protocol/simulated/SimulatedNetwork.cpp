/*
 * Plays the server for the demo. Most requests, from the program or from scripts, are posted to
 * the scheduler, so the roster, the session state and the sink are touched by one action at a
 * time, and each answer leaves as an event sent to the sink. The network file is read by the first
 * action that needs it, and a saved roster file replaces its roster while the file's stamp still
 * matches. Every roster change is written back at once. What the user sent is kept under
 * sentMutex_, so tests can read it from other threads.
 */
#include "SimulatedNetwork.h"

#include <algorithm>
#include <future>
#include <span>
#include <utility>

#include "DemoNetwork.h"
#include "ProgramFolder.h"
#include "SafeFileReplace.h"
#include "platform/device_paths.h"
#include "platform/regular_file.h"
#include "platform/utf.h"
#include "win32/kernel.h"

namespace protocol {

namespace {

// Room for a roster of some hundred thousand contacts.
constexpr std::size_t kMaxNetworkFileBytes = 64 << 20;

// Problems found in the files and failed saves are reported only through this debugger output.
void Trace(const std::string& line) {
    OutputDebugStringW(platform::ToUtf16("SimulatedNetwork: " + line + "\n").c_str());
}

}  // namespace

void UseAsDemoNetwork() {
    // The network file is looked up at the first login: the protocol object may be made
    // before the platform is ready.
    SetDemoNetworkMaker([] { return std::make_unique<SimulatedNetwork>(); });
}

SimulatedNetwork::SimulatedNetwork(std::u16string networkFile)
    : networkFile_(std::move(networkFile)) {}

// Posted like the other requests, so sink_ is set and read only inside scheduler actions. Events
// from actions posted earlier still go to the former sink.
void SimulatedNetwork::SetEventSink(EventSink sink) {
    scheduler_.Post([this, sink = std::move(sink)] { sink_ = sink; });
}

// With no sink set, the event is dropped. The sink runs inside the current action, on whichever
// thread runs it.
void SimulatedNetwork::Emit(NetworkEvent event) {
    if (sink_) {
        sink_(std::move(event));
    }
}

// loaded_ is set before reading, so a missing or broken file is not tried again, and a path that
// cannot be mapped counts as no file. Without a file the roster is empty and the stamp is taken of
// empty text. A roster saved then is used again only while the network file stays missing or
// empty.
void SimulatedNetwork::LoadFileOnce() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (networkFile_.empty()) {
        // An empty name means the network file in the program folder.
        networkFile_ = (GetProgramFolder() + kNetworkFileName).Str();
    }
    const auto path = platform::device::ToHostPath(networkFile_);
    const auto text =
        path ? platform::kernel::ReadRegularFile(*path, kMaxNetworkFileBytes) : std::nullopt;
    if (!text) {
        Trace("no network file " + platform::ToUtf8(networkFile_) + ", empty roster");
    } else {
        file_ = ParseNetworkFile(*text);
        for (const auto& problem : file_.problems) {
            Trace(platform::ToUtf8(networkFile_) + " " + problem);
        }
    }
    // The saved roster replaces only file_.roster; online-after, greet and echo still come from
    // the network file.
    LoadSavedRoster(text.value_or(std::string()));
    // Must follow the roster's replacement, because contactAt_ holds positions in that vector.
    IndexRoster();
}

// The roster file sits in the network file's folder. A name with no slash gives the bare roster
// file name.
std::u16string SimulatedNetwork::RosterFile() const {
    const auto slash = networkFile_.find_last_of(u"\\/");
    return (slash == std::u16string::npos ? std::u16string() : networkFile_.substr(0, slash + 1)) +
           kRosterFileName;
}

// networkStamp_ is kept for SaveRoster. A roster file without a network-file line has an empty
// madeFrom, which never equals a stamp, since every stamp holds a '-'.
void SimulatedNetwork::LoadSavedRoster(const std::string& networkText) {
    networkStamp_ = NetworkFileStamp(networkText);
    const auto path = platform::device::ToHostPath(RosterFile());
    const auto text =
        path ? platform::kernel::ReadRegularFile(*path, kMaxNetworkFileBytes) : std::nullopt;
    if (!text) {
        return;
    }
    // Read without comments, because RosterFileText writes names with any '#' they hold.
    NetworkFile saved = ParseNetworkFile(*text, Comments::None);
    if (saved.madeFrom != networkStamp_) {
        // The network file was edited since: it holds what the demo should show now.
        Trace("roster file of another network file, not used");
        return;
    }
    for (const auto& problem : saved.problems) {
        Trace(platform::ToUtf8(RosterFile()) + " " + problem);
    }
    // Groups and privacy entries come from the roster file as well. Its bad lines are traced and
    // skipped, and the rest is used.
    file_.roster = std::move(saved.roster);
}

// The whole file is written again on every change. If the write fails, the roster in memory keeps
// the change and only a trace reports it.
void SimulatedNetwork::SaveRoster() {
    const std::string text = RosterFileText(file_.roster, networkStamp_);
    const auto bytes = std::as_bytes(std::span(text));
    if (ReplaceFileSafely(CString(RosterFile()), {{reinterpret_cast<const BYTE*>(bytes.data()),
                                                   bytes.size()}}) != FileReplaceResult::Done) {
        Trace("the roster file could not be written");
    }
}

// The pointer goes into the contacts vector, so it must be used before any AppendContact or erase
// in the same action.
RosterContact* SimulatedNetwork::Find(const std::u16string& uin) {
    const auto found = contactAt_.find(uin);
    return found == contactAt_.end() ? nullptr : &file_.roster.contacts[found->second];
}

// The index is taken before push_back, so it equals the new contact's position: with 3 contacts,
// the new one is at 3.
void SimulatedNetwork::AppendContact(RosterContact contact) {
    contactAt_.emplace(contact.uin, file_.roster.contacts.size());
    file_.roster.contacts.push_back(std::move(contact));
}

// Needed after an erase shifts later contacts down. emplace keeps the first index if a UIN
// repeats.
void SimulatedNetwork::IndexRoster() {
    contactAt_.clear();
    const auto& contacts = file_.roster.contacts;
    for (std::size_t at = 0; at < contacts.size(); ++at) {
        contactAt_.emplace(contacts[at].uin, at);
    }
}

// Returns true only when the name was added. A new group goes last, which is also its place in the
// roster file.
bool SimulatedNetwork::AddGroupIfMissing(const std::u16string& name) {
    auto& groups = file_.roster.groups;
    if (std::find(groups.begin(), groups.end(), name) != groups.end()) {
        return false;
    }
    groups.push_back(name);
    return true;
}

// The session number is taken when posting, so the action is dropped after a logoff or a new
// login. A greeting posted in session 2 does not run once a relogin has made it 3.
void SimulatedNetwork::InSession(std::uint32_t delayMs, std::function<void()> action) {
    scheduler_.PostAfter(delayMs, [this, session = session_, action = std::move(action)] {
        if (connected_ && session_ == session) {
            action();
        }
    });
}

// Own details are reset only when the account's UIN changes, so a relogin keeps what
// StoreOwnDetails stored. A login while already connected sends no event, and failNextLogin_
// spoils exactly one attempt. Contacts coming online and greetings are timed from this login.
void SimulatedNetwork::Connect(const Account& account, const PasswordDigest& /*password*/,
                               ContactStatus /*status*/) {
    scheduler_.Post([this, account] {
        LoadFileOnce();
        if (ownUin_ != account.uin) {
            ownUin_ = account.uin;
            std::lock_guard lock(sentMutex_);
            ownDetails_ = UserDetails{};
            ownDetails_.nickname = account.nickname;
        }
        if (connected_) {
            return;
        }
        if (failNextLogin_) {
            failNextLogin_ = false;
            Emit(network_event::LoginFailed{});
            return;
        }
        connected_ = true;
        // Raised before the timed actions are posted, so InSession binds them to this session.
        ++session_;
        // Messages of an earlier session are never answered, as on a real server.
        heldMessages_.clear();
        Emit(network_event::LoggedIn{file_.roster});
        for (const auto& line : file_.comesOnline) {
            InSession(line.delayMs,
                      [this, uin = line.uin] { SetContactStatus(uin, ContactStatus::Online); });
        }
        for (const auto& line : file_.greetings) {
            InSession(line.delayMs, [this, line] {
                Emit(network_event::MessageReceived{line.uin, line.text});
            });
        }
    });
}

// Disconnect and DropConnection differ only in the event they send. Clearing connected_ makes
// every waiting InSession action, and later requests, do nothing.
void SimulatedNetwork::Disconnect() {
    scheduler_.Post([this] {
        if (connected_) {
            connected_ = false;
            Emit(network_event::LoggedOff{});
        }
    });
}

void SimulatedNetwork::DropConnection() {
    scheduler_.Post([this] {
        if (connected_) {
            connected_ = false;
            Emit(network_event::ConnectionLost{});
        }
    });
}

// The flag waits for the next login attempt made while not connected.
void SimulatedNetwork::FailNextLogin() {
    scheduler_.Post([this] { failNextLogin_ = true; });
}

void SimulatedNetwork::SetStatus(ContactStatus /*status*/) {
    // The simulated contacts do not react to the user's own status.
}

// The message is first accepted or held. A contact that is Away and has a non-empty away text
// answers it once, because answeredUser_ keeps the UIN until SetContactAway clears it, so two
// messages get one answer. Only a contact in echoDelayMs whose status counts as online echoes the
// text, after its delay and within this session.
void SimulatedNetwork::SendTextMessage(std::uint64_t id, const std::u16string& uin,
                                       const std::u16string& text) {
    scheduler_.Post([this, id, uin, text] {
        if (!connected_) {
            return;
        }
        TakeMessage(id, uin, text);
        const RosterContact* contact = Find(uin);
        const auto away = awayTexts_.find(uin);
        if (contact && contact->status == ContactStatus::Away && away != awayTexts_.end() &&
            !away->second.empty() && answeredUser_.insert(uin).second) {
            Emit(network_event::MessageReceived{uin, away->second, 0, true});
        }
        const auto echo = file_.echoDelayMs.find(uin);
        if (echo == file_.echoDelayMs.end() || !contact || !IsOnlineStatus(contact->status)) {
            return;
        }
        InSession(echo->second, [this, uin, text] {
            Emit(network_event::MessageReceived{uin, text});
        });
    });
}

// Recorded under sentMutex_ for TakeSentMessage and SentMessages. Held ids wait for
// AcknowledgeHeld or RefuseHeld, and each login empties the list.
void SimulatedNetwork::TakeMessage(MessageId id, const std::u16string& uin,
                                   const std::u16string& text) {
    {
        std::lock_guard lock(sentMutex_);
        sent_.emplace_back(uin, text);
    }
    if (holdAcknowledgements_) {
        heldMessages_.push_back(id);
    } else {
        Emit(network_event::MessageAccepted{id});
    }
}

// Taken like a user message, but it draws no away answer and no echo.
void SimulatedNetwork::SendAutomaticAnswer(MessageId id, const std::u16string& uin,
                                           const std::u16string& text) {
    scheduler_.Post([this, id, uin, text] {
        if (connected_) {
            TakeMessage(id, uin, text);
        }
    });
}

// Not posted: the text is kept under sentMutex_ and read by UserAwayText from any thread.
void SimulatedNetwork::SetAwayText(const std::u16string& text) {
    std::lock_guard lock(sentMutex_);
    userAwayText_ = text;
}

std::u16string SimulatedNetwork::UserAwayText() const {
    std::lock_guard lock(sentMutex_);
    return userAwayText_;
}

// The state is recorded even when no echo follows. An echoing, online contact mirrors it back at
// once, not after its echo delay.
void SimulatedNetwork::SendTyping(const std::u16string& uin, TypingState state) {
    scheduler_.Post([this, uin, state] {
        if (!connected_) {
            return;
        }
        {
            std::lock_guard lock(sentMutex_);
            typingSent_[uin] = state;
        }
        const auto echo = file_.echoDelayMs.find(uin);
        const RosterContact* contact = Find(uin);
        if (echo != file_.echoDelayMs.end() && contact && IsOnlineStatus(contact->status)) {
            Emit(network_event::TypingChanged{uin, state});
        }
    });
}

void SimulatedNetwork::SetContactTyping(const std::u16string& uin, TypingState state) {
    scheduler_.Post([this, uin, state] {
        if (connected_) {
            Emit(network_event::TypingChanged{uin, state});
        }
    });
}

// The text action is posted before SetContactStatus posts its own, so the text is set and the
// one-time answer re-armed by the time the contact turns Away.
void SimulatedNetwork::SetContactAway(const std::u16string& uin, const std::u16string& text) {
    scheduler_.Post([this, uin, text] {
        awayTexts_[uin] = text;
        answeredUser_.erase(uin);
    });
    SetContactStatus(uin, ContactStatus::Away);
}

// An unknown UIN, or a contact without away text, gets an empty text.
void SimulatedNetwork::RequestAwayText(const std::u16string& uin) {
    scheduler_.Post([this, uin] {
        if (!connected_) {
            return;
        }
        const auto found = awayTexts_.find(uin);
        Emit(network_event::AwayTextArrived{uin, found != awayTexts_.end() ? found->second : u""});
    });
}

// Checks the own UIN first, then a stored entry in details_, where nullopt means no details, then
// builds details from the roster name. The nickname is the full name, the first word is the first
// name and the rest is the last name, so "Blue Sky Team" gives "Blue" and "Sky Team". A name
// without a space has an empty last name, and an unknown UIN gives nullopt.
std::optional<UserDetails> SimulatedNetwork::DetailsOf(const std::u16string& uin) {
    if (uin == ownUin_) {
        std::lock_guard lock(sentMutex_);
        return ownDetails_;
    }
    if (const auto known = details_.find(uin); known != details_.end()) {
        return known->second;
    }
    const RosterContact* contact = Find(uin);
    if (!contact) {
        return std::nullopt;
    }
    UserDetails details;
    details.nickname = contact->name;
    const auto blank = contact->name.find(u' ');
    details.firstName = contact->name.substr(0, blank);
    if (blank != std::u16string::npos) {
        details.lastName = contact->name.substr(blank + 1);
    }
    return details;
}

void SimulatedNetwork::RequestDetails(const std::u16string& uin) {
    scheduler_.Post([this, uin] {
        if (connected_) {
            Emit(network_event::DetailsArrived{uin, DetailsOf(uin)});
        }
    });
}

// Only the six listed fields are copied, and storing always reports success.
void SimulatedNetwork::StoreOwnDetails(const UserDetails& details) {
    scheduler_.Post([this, details] {
        if (!connected_) {
            return;
        }
        {
            std::lock_guard lock(sentMutex_);
            for (const auto field :
                 {&UserDetails::nickname, &UserDetails::firstName, &UserDetails::lastName,
                  &UserDetails::email, &UserDetails::city, &UserDetails::about}) {
                ownDetails_.*field = details.*field;
            }
        }
        Emit(network_event::OwnDetailsStored{true});
    });
}

// A null field stores nullopt, so DetailsOf reports no details for that UIN; for the own UIN this
// has no effect, because DetailsOf answers the own UIN before looking at details_. Otherwise the
// change starts from the present details, so earlier fields stay, and LoadFileOnce makes the
// roster name available as that start.
void SimulatedNetwork::SetDetails(const std::u16string& uin, std::u16string UserDetails::*field,
                                  const std::u16string& text) {
    scheduler_.Post([this, uin, field, text] {
        LoadFileOnce();
        if (uin == ownUin_ && field) {
            std::lock_guard lock(sentMutex_);
            ownDetails_.*field = text;
            return;
        }
        if (!field) {
            details_[uin] = std::nullopt;
            return;
        }
        auto details = DetailsOf(uin).value_or(UserDetails{});
        details.*field = text;
        details_[uin] = std::move(details);
    });
}

UserDetails SimulatedNetwork::OwnDetails() const {
    std::lock_guard lock(sentMutex_);
    return ownDetails_;
}

// The user's addition. A UIN already present is refused with ContactNotAdded. Otherwise the
// contact starts offline and awaiting authorisation, and it is saved before the event is sent.
void SimulatedNetwork::AddContact(const NewContact& contact) {
    scheduler_.Post([this, contact] {
        if (!connected_) {
            return;
        }
        if (Find(contact.uin)) {
            Emit(network_event::ContactNotAdded{contact.uin});
            return;
        }
        const RosterContact added{contact.uin, contact.name, contact.group, ContactStatus::Offline,
                                  Authorisation::Awaited};
        AddGroupIfMissing(contact.group);
        AppendContact(added);
        SaveRoster();
        Emit(network_event::ContactAdded{added});
    });
}

// The reason is not kept; the answer waits in answers_ for TakeAnswer.
void SimulatedNetwork::AnswerAuthorisation(const std::u16string& uin, bool grant,
                                           const std::u16string& /*reason*/) {
    scheduler_.Post([this, uin, grant] {
        if (connected_) {
            std::lock_guard lock(sentMutex_);
            answers_.emplace_back(uin, grant);
        }
    });
}

TypingState SimulatedNetwork::TypingSentTo(const std::u16string& uin) const {
    std::lock_guard lock(sentMutex_);
    const auto found = typingSent_.find(uin);
    return found != typingSent_.end() ? found->second : TypingState::None;
}

// DeleteContact posts once more, so the removal runs in a later action, and connected_ is checked
// only here.
void SimulatedNetwork::RemoveContact(const std::u16string& uin) {
    // The user's change, which the network takes only while connected.
    scheduler_.Post([this, uin] {
        if (connected_) {
            DeleteContact(uin);
        }
    });
}

void SimulatedNetwork::SetContactName(const std::u16string& uin, const std::u16string& name) {
    scheduler_.Post([this, uin, name] {
        if (connected_) {
            RenameContact(uin, name);
        }
    });
}

// A move to the empty group, or to the contact's own group, is ignored. A group not yet listed is
// created first.
void SimulatedNetwork::MoveContact(const std::u16string& uin, const std::u16string& group) {
    scheduler_.Post([this, uin, group] {
        RosterContact* contact = Find(uin);
        if (!connected_ || !contact || group.empty() || contact->group == group) {
            return;
        }
        AddGroupIfMissing(group);
        contact->group = group;
        SaveRoster();
        Emit(network_event::ContactMoved{uin, group});
    });
}

void SimulatedNetwork::CreateGroup(const std::u16string& name) {
    scheduler_.Post([this, name] {
        if (connected_ && !name.empty()) {
            AddGroup(name);
        }
    });
}

// Refused for an unknown group, for an empty new name or for a name already in use, which keeps
// group names unique. Contacts follow the group to its new name.
void SimulatedNetwork::RenameGroup(const std::u16string& name, const std::u16string& newName) {
    scheduler_.Post([this, name, newName] {
        auto& groups = file_.roster.groups;
        const auto group = std::find(groups.begin(), groups.end(), name);
        if (!connected_ || group == groups.end() || newName.empty() ||
            std::find(groups.begin(), groups.end(), newName) != groups.end()) {
            return;
        }
        *group = newName;
        for (RosterContact& contact : file_.roster.contacts) {
            if (contact.group == name) {
                contact.group = newName;
            }
        }
        SaveRoster();
        Emit(network_event::GroupRenamed{name, newName});
    });
}

// Only a group with no contacts is removed. When erase returns 0 there is no such group, and
// nothing is saved.
void SimulatedNetwork::RemoveGroup(const std::u16string& name) {
    scheduler_.Post([this, name] {
        const auto& contacts = file_.roster.contacts;
        const bool holdsContacts =
            std::any_of(contacts.begin(), contacts.end(),
                        [&](const RosterContact& c) { return c.group == name; });
        if (!connected_ || holdsContacts || std::erase(file_.roster.groups, name) == 0) {
            return;
        }
        SaveRoster();
        Emit(network_event::GroupDeleted{name});
    });
}

// The user's change needs a connection. ChangePrivacy below works offline and loads the file
// first.
void SimulatedNetwork::SetPrivacy(const PrivacyEntry& entry, bool listed) {
    scheduler_.Post([this, entry, listed] {
        if (connected_) {
            StorePrivacy(entry, listed);
        }
    });
}

void SimulatedNetwork::ChangePrivacy(const PrivacyEntry& entry, bool listed) {
    scheduler_.Post([this, entry, listed] {
        LoadFileOnce();
        StorePrivacy(entry, listed);
    });
}

// Entries compare by UIN and list, so one UIN may be on several lists. An entry already in the
// wanted state means no save and no event, and offline changes are saved but not reported.
void SimulatedNetwork::StorePrivacy(const PrivacyEntry& entry, bool listed) {
    auto& privacy = file_.roster.privacy;
    const bool wasListed = std::find(privacy.begin(), privacy.end(), entry) != privacy.end();
    if (wasListed == listed) {
        return;
    }
    if (listed) {
        privacy.push_back(entry);
    } else {
        std::erase(privacy, entry);
    }
    SaveRoster();
    if (connected_) {
        Emit(network_event::PrivacyChanged{entry, listed});
    }
}

// Blocks until the posted action answers. The action reads uin and answer by reference, which stay
// alive because get waits for it. For that reason this must not be called from an action, which
// would wait on itself. Lists come back in kAllPrivacyLists order.
std::vector<PrivacyList> SimulatedNetwork::ListsOf(const std::u16string& uin) {
    std::promise<std::vector<PrivacyList>> answer;
    auto lists = answer.get_future();
    scheduler_.Post([this, &uin, &answer] {
        LoadFileOnce();
        std::vector<PrivacyList> found;
        for (const PrivacyList list : kAllPrivacyLists) {
            const auto& privacy = file_.roster.privacy;
            if (std::find(privacy.begin(), privacy.end(), PrivacyEntry{uin, list}) !=
                privacy.end()) {
                found.push_back(list);
            }
        }
        answer.set_value(std::move(found));
    });
    return lists.get();
}

// Only a contact still awaiting authorisation changes. The choice is saved even offline, but the
// event needs a connection.
void SimulatedNetwork::AnswerRequest(const std::u16string& uin, bool grant,
                                     const std::u16string& reason) {
    scheduler_.Post([this, uin, grant, reason] {
        RosterContact* contact = Find(uin);
        if (!contact || contact->authorisation != Authorisation::Awaited) {
            return;
        }
        contact->authorisation = grant ? Authorisation::Granted : Authorisation::Denied;
        SaveRoster();
        if (connected_) {
            Emit(network_event::AuthorisationChanged{uin, contact->authorisation, reason});
        }
    });
}

void SimulatedNetwork::AskUser(const std::u16string& uin, const std::u16string& reason) {
    scheduler_.Post([this, uin, reason] {
        if (connected_) {
            Emit(network_event::AuthorisationRequested{uin, reason});
        }
    });
}

void SimulatedNetwork::AddUser(const std::u16string& uin) {
    scheduler_.Post([this, uin] {
        if (connected_) {
            Emit(network_event::AddedByOther{uin});
        }
    });
}

// Only the first matching record is removed, so the same answer given twice must be taken twice.
bool SimulatedNetwork::TakeAnswer(const std::u16string& uin, bool grant) {
    std::lock_guard lock(sentMutex_);
    const auto found = std::find(answers_.begin(), answers_.end(), std::pair(uin, grant));
    if (found == answers_.end()) {
        return false;
    }
    answers_.erase(found);
    return true;
}

// Gives one line per answer, such as "12345 grant".
std::vector<std::u16string> SimulatedNetwork::Answers() const {
    std::lock_guard lock(sentMutex_);
    std::vector<std::u16string> lines;
    for (const auto& [uin, grant] : answers_) {
        lines.push_back(uin + (grant ? u" grant" : u" deny"));
    }
    return lines;
}

bool SimulatedNetwork::TakeSentMessage(const std::u16string& uin, const std::u16string& text) {
    std::lock_guard lock(sentMutex_);
    const auto found = std::find(sent_.begin(), sent_.end(), std::pair(uin, text));
    if (found == sent_.end()) {
        return false;
    }
    sent_.erase(found);
    return true;
}

// Each line reads "UIN: text".
std::vector<std::u16string> SimulatedNetwork::SentMessages() const {
    std::lock_guard lock(sentMutex_);
    std::vector<std::u16string> lines;
    for (const auto& [uin, text] : sent_) {
        lines.push_back(uin + u": " + text);
    }
    return lines;
}

// The script's status change. It applies even offline, so the next login shows it, but it is not
// saved to the roster file. An unknown UIN is ignored.
void SimulatedNetwork::SetContactStatus(const std::u16string& uin, ContactStatus status) {
    scheduler_.Post([this, uin, status] {
        LoadFileOnce();
        if (RosterContact* contact = Find(uin)) {
            contact->status = status;
            if (connected_) {
                Emit(network_event::ContactStatusChanged{uin, status});
            }
        }
    });
}

// The script's addition works offline. It skips a UIN already present without an event, keeps the
// given status and authorisation, and adds only a non-empty group.
void SimulatedNetwork::AddContact(RosterContact contact) {
    scheduler_.Post([this, contact = std::move(contact)] {
        LoadFileOnce();
        if (Find(contact.uin)) {
            return;
        }
        if (!contact.group.empty()) {
            AddGroupIfMissing(contact.group);
        }
        AppendContact(contact);
        SaveRoster();
        if (connected_) {
            Emit(network_event::ContactAdded{contact});
        }
    });
}

void SimulatedNetwork::RenameContact(const std::u16string& uin, const std::u16string& name) {
    scheduler_.Post([this, uin, name] {
        LoadFileOnce();
        if (RosterContact* contact = Find(uin)) {
            contact->name = name;
            SaveRoster();
            if (connected_) {
                Emit(network_event::ContactRenamed{uin, name});
            }
        }
    });
}

// IndexRoster follows the erase because later contacts shift down. Privacy entries for the UIN
// stay.
void SimulatedNetwork::DeleteContact(const std::u16string& uin) {
    scheduler_.Post([this, uin] {
        LoadFileOnce();
        if (std::erase_if(file_.roster.contacts,
                          [&](const RosterContact& c) { return c.uin == uin; }) == 0) {
            return;
        }
        IndexRoster();
        SaveRoster();
        if (connected_) {
            Emit(network_event::ContactDeleted{uin});
        }
    });
}

// Only a group that was not there before is saved and reported.
void SimulatedNetwork::AddGroup(const std::u16string& name) {
    scheduler_.Post([this, name] {
        LoadFileOnce();
        if (!AddGroupIfMissing(name)) {
            return;
        }
        SaveRoster();
        if (connected_) {
            Emit(network_event::GroupAdded{name});
        }
    });
}

// Arrives at once, unlike timed greetings, and only while connected.
void SimulatedNetwork::DeliverMessage(const std::u16string& uin, const std::u16string& text) {
    scheduler_.Post([this, uin, text] {
        if (connected_) {
            Emit(network_event::MessageReceived{uin, text});
        }
    });
}

// Posted, so messages sent before this call are still acknowledged at once.
void SimulatedNetwork::HoldAcknowledgements() {
    scheduler_.Post([this] { holdAcknowledgements_ = true; });
}

// Runs inside posted actions. Holding ends and the list empties even when offline, in which case
// the held ids get no answer. Otherwise each held id gets one event, in the order the messages
// were sent.
void SimulatedNetwork::AnswerHeld(const std::function<NetworkEvent(MessageId)>& answer) {
    holdAcknowledgements_ = false;
    const std::vector<MessageId> held = std::exchange(heldMessages_, {});
    if (!connected_) {
        return;
    }
    for (const MessageId id : held) {
        Emit(answer(id));
    }
}

void SimulatedNetwork::AcknowledgeHeld() {
    scheduler_.Post(
        [this] { AnswerHeld([](MessageId id) { return network_event::MessageAccepted{id}; }); });
}

void SimulatedNetwork::RefuseHeld(RefusalReason reason) {
    scheduler_.Post([this, reason] {
        AnswerHeld([reason](MessageId id) { return network_event::MessageRefused{id, reason}; });
    });
}

}  // namespace protocol
