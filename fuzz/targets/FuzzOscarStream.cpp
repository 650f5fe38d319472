/*
 * Feeds one fuzz input to every OSCAR parser and to two sessions. ParseEveryCommand gives the raw
 * bytes to each parser in turn and aborts when a parsed SNAC payload or TLV value points outside
 * the input. The first session receives the input right after connecting, before any sign-on
 * reply. The second is first brought online by a scripted exchange and only then gets the input,
 * after requests whose answers the input may supply. CountingHost totals what each session wrote
 * and reported, and the sum goes to a volatile so the sessions' work stays observable.
 */
#include <cstdlib>
#include <vector>

#include "FuzzTargets.h"
#include "oscar/byte_writer.h"
#include "oscar/flap.h"
#include "oscar/instant_messages.h"
#include "oscar/message_text.h"
#include "oscar/offline_messages.h"
#include "oscar/oscar_session.h"
#include "oscar/presence.h"
#include "oscar/rate_limiter.h"
#include "oscar/roster_changes.h"
#include "oscar/server_roster.h"
#include "oscar/service_setup.h"
#include "oscar/sign_on.h"
#include "oscar/snac.h"
#include "oscar/tlv.h"
#include "oscar/user_details.h"
#include "server_packets.h"

namespace {

using namespace protocol::oscar;

// What the sessions did, kept where the optimiser cannot drop it.
volatile std::size_t sessionWork = 0;

// Counts what a session did.
class CountingHost : public SessionHost {
  public:
    void Open(const std::string&, std::uint16_t) override { ++opened; }
    void Write(std::vector<std::uint8_t> bytes) override { written += bytes.size(); }
    void Close() override { ++closed; }
    void Report(protocol::NetworkEvent) override { ++reported; }
    std::size_t opened = 0, written = 0, closed = 0, reported = 0;
};

// A value inside the input must point into the input.
void ExpectInside(Bytes part, Bytes input) {
    // An empty part is accepted anywhere; otherwise its whole range must lie within the input's,
    // so a 4-byte value starting 2 bytes before the input's end aborts.
    if (!part.empty() &&
        (part.data() < input.data() || part.data() + part.size() > input.data() + input.size())) {
        std::abort();
    }
}

std::vector<std::uint8_t> Frame(const Command& command, std::uint16_t flags = 0) {
    ByteWriter snac;
    // A SNAC header of family, subtype, flags and a zero request id, then the payload, wrapped in
    // a data-channel FLAP with sequence 1.
    snac.U16(command.family).U16(command.subtype).U16(flags).U32(0).Append(command.data);
    return EncodeFlap(FlapChannel::Data, 1, snac.Data());
}

void ParseEveryCommand(Bytes input) {
    if (const auto snac = ParseSnac(input)) {
        ExpectInside(snac->data, input);
    }
    if (const auto tlvs = TlvList::Parse(input)) {
        for (const Tlv& tlv : tlvs->All()) {
            ExpectInside(tlv.value, input);
        }
    }
    ParseLoginReply(input);
    ParseKeyReply(input);
    ParseServerFamilies(input);
    ParseRateInfo(input);
    ParseRateChange(input);
    ServerRosterBuilder roster;
    // Build runs only when Add accepts the input, while the change subtypes below apply to that
    // roster either way.
    if (roster.Add(input)) {
        roster.Build();
    }
    for (const std::uint16_t change : {0x08, 0x09, 0x0A}) {
        RosterChanges(roster).Apply(change, input);
    }
    ByteReader reader(input);
    ReadUserInfo(reader);
    ParseReceivedMessage(input);
    ParseServerAck(input);
    ParseIcqReply(input);
    PlainTextOfHtml(DecodeMessageText(charset::kUcs2, input));
    PlainTextOfHtml(DecodeEightBitText(input));
    DetailsText(input, protocol::kMaxAboutUnits, true);
}

}  // namespace

int FuzzOscarStream(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, size);
    ParseEveryCommand(input);

    // A session that has just asked the authorization server to sign on.
    CountingHost signingOn;
    OscarSession first(signingOn, "login.example.net", 5190);
    first.Connect(testing::kTestUin, DigestOfPassword(testing::kTestPassword),
                  ContactStatus::Online, 0);
    first.OnConnected(0);
    first.OnBytes(input, 0);
    first.OnTimer(1);

    // A session brought online by a well-behaved server, then given the input.
    CountingHost online;
    OscarSession second(online, "login.example.net", 5190);
    second.Connect(testing::kTestUin, DigestOfPassword(testing::kTestPassword),
                   ContactStatus::Online, 0);
    second.OnConnected(0);
    second.OnBytes(EncodeFlap(FlapChannel::SignOn, 0, Hello()), 0);
    second.OnBytes(Frame(testing::KeyReply("42")), 0);
    second.OnBytes(Frame(testing::LoginTicket(testing::kTestUin, "bos.example.net:5190", {1, 2})),
                   0);
    // After the login ticket, the connection is reported again and the hello repeated, replaying
    // the exchange for the server the ticket names, before the service setup replies.
    second.OnConnected(0);
    second.OnBytes(EncodeFlap(FlapChannel::SignOn, 0, Hello()), 0);
    second.OnBytes(Frame(testing::ServerFamilies()), 0);
    second.OnBytes(Frame(testing::VersionsReply({})), 0);
    second.OnBytes(Frame(testing::RateInfoReply({})), 0);
    for (const auto& part : testing::RosterParts({testing::kTestUin, "", {"Friends"}, {}}, 10)) {
        second.OnBytes(Frame(part.command, part.flags), 0);
    }
    // A session still offline here means the scripted exchange did not sign on. The target reports
    // that as a crash before the second session is given the input.
    if (!second.Online()) {
        std::abort();
    }
    // Answers to these are read from the input too.
    second.RequestDetails(testing::kTestUin, 0);
    second.RequestDetails("281045", 0);
    second.StoreOwnDetails({}, 0);
    second.OnBytes(input, 0);
    second.SendMessage(1, "281045", u"ping", 0);
    second.OnTimer(kKeepAliveMs);
    sessionWork = signingOn.written + signingOn.reported + online.written + online.reported;
    return 0;
}
