/*
 * Builds the SNAC payloads that bring a main-service connection up, and parses the server's list
 * of families. VersionsRequest and ClientReady both walk kFamilies, so the families announced in
 * the version request are the same ones, in the same order, as those declared ready.
 * RightsRequests bundles the per-family rights queries that are sent after the rate limits.
 */
#include "oscar/service_setup.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/instant_messages.h"

namespace protocol::oscar {

namespace {

struct FamilyVersion {
    std::uint16_t family;
    std::uint16_t version;
};

// The families this client uses, with the versions ICQ clients of its time announced.
constexpr FamilyVersion kFamilies[] = {
    {family::kService, 4}, {family::kRoster, 4},        {family::kLocation, 1},
    {family::kBuddy, 1},   {family::kIcqExtensions, 1}, {family::kMessaging, 1},
    {family::kPrivacy, 1},
};

// Client ready carries a tool id and version per family; these are the ICQ client's.
constexpr std::uint16_t kToolId = 0x0110;
constexpr std::uint16_t kToolVersion = 0x047B;

constexpr std::uint16_t kCapabilitiesTlv = 0x0005;
// {0946134D-4C7F-11D1-8222-444553540000}: speaks with ICQ and AIM clients alike.
constexpr std::uint8_t kInteroperabilityCapability[16] = {
    0x09, 0x46, 0x13, 0x4D, 0x4C, 0x7F, 0x11, 0xD1, 0x82, 0x22, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

}  // namespace

std::optional<std::vector<std::uint16_t>> ParseServerFamilies(Bytes data) {
    // An odd length is refused so that the loop below reads only whole 16-bit ids; empty data
    // gives an empty list.
    if (data.size() % 2 != 0) {
        return std::nullopt;
    }
    ByteReader reader(data);
    std::vector<std::uint16_t> families;
    while (!reader.AtEnd()) {
        families.push_back(reader.U16());
    }
    return families;
}

Command VersionsRequest() {
    ByteWriter data;
    for (const auto& [id, version] : kFamilies) {
        data.U16(id).U16(version);
    }
    return {family::kService, service::kVersions, data.Take()};
}

Command RateRequest() {
    return {family::kService, service::kRateRequest, {}};
}

// Echoes the given rate class ids, each as a 16-bit value, in the order given.
Command RateAck(const std::vector<std::uint16_t>& classIds) {
    ByteWriter data;
    for (const std::uint16_t id : classIds) {
        data.U16(id);
    }
    return {family::kService, service::kRateAck, data.Take()};
}

Command SelfInfoRequest() {
    return {family::kService, service::kSelfInfoRequest, {}};
}

std::vector<Command> RightsRequests() {
    return {
        SelfInfoRequest(),
        {family::kRoster, roster::kRightsRequest, {}},
        {family::kLocation, location::kRightsRequest, {}},
        {family::kBuddy, buddy::kRightsRequest, {}},
        MessageParametersRequest(),
        {family::kPrivacy, privacy::kRightsRequest, {}},
    };
}

Command SetCapabilities() {
    ByteWriter data;
    data.Tlv(kCapabilitiesTlv, kInteroperabilityCapability);
    return {family::kLocation, location::kSetInfo, data.Take()};
}

// Each family takes eight bytes: id, version, tool id and tool version. With the seven families
// here that is 56 bytes, against 28 in VersionsRequest.
Command ClientReady() {
    ByteWriter data;
    for (const auto& [id, version] : kFamilies) {
        data.U16(id).U16(version).U16(kToolId).U16(kToolVersion);
    }
    return {family::kService, service::kClientReady, data.Take()};
}

}  // namespace protocol::oscar
