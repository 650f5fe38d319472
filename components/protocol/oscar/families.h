// The SNAC families and subtypes this client speaks, named as in the protocol's
// documentation.
#pragma once

#include <cstdint>

namespace protocol::oscar {

namespace family {
// Family numbers go in each Command's family field; authorisation.cpp uses kRoster and
// away_messages.cpp uses kLocation.
inline constexpr std::uint16_t kService = 0x0001;
inline constexpr std::uint16_t kLocation = 0x0002;
inline constexpr std::uint16_t kBuddy = 0x0003;
inline constexpr std::uint16_t kMessaging = 0x0004;
inline constexpr std::uint16_t kPrivacy = 0x0009;
inline constexpr std::uint16_t kRoster = 0x0013;
inline constexpr std::uint16_t kIcqExtensions = 0x0015;
inline constexpr std::uint16_t kAuthorization = 0x0017;
}  // namespace family

// 0x0001: connection service
namespace service {
// Subtypes are numbered within their family, so one value means different things in different
// namespaces. For example, 0x02 is kClientReady here, while location, buddy and privacy use it for
// kRightsRequest.
inline constexpr std::uint16_t kError = 0x01;
inline constexpr std::uint16_t kClientReady = 0x02;
inline constexpr std::uint16_t kServerFamilies = 0x03;
inline constexpr std::uint16_t kRateRequest = 0x06;
inline constexpr std::uint16_t kRateInfo = 0x07;
inline constexpr std::uint16_t kRateAck = 0x08;
inline constexpr std::uint16_t kRateChange = 0x0A;
inline constexpr std::uint16_t kSelfInfoRequest = 0x0E;
inline constexpr std::uint16_t kVersions = 0x17;
inline constexpr std::uint16_t kVersionsReply = 0x18;
inline constexpr std::uint16_t kSetStatus = 0x1E;
}  // namespace service

// 0x0002: location (capabilities)
namespace location {
inline constexpr std::uint16_t kRightsRequest = 0x02;
// SetAwayTextCommand sends kSetInfo, and AwayTextQuery sends kUserInfoQuery.
inline constexpr std::uint16_t kSetInfo = 0x04;
// The reply that ParseAwayTextReply reads.
inline constexpr std::uint16_t kUserInfo = 0x06;
inline constexpr std::uint16_t kUserInfoQuery = 0x15;
}  // namespace location

// 0x0003: buddy presence
namespace buddy {
inline constexpr std::uint16_t kRightsRequest = 0x02;
inline constexpr std::uint16_t kOnline = 0x0B;
inline constexpr std::uint16_t kOffline = 0x0C;
}  // namespace buddy

// 0x0004: instant messages
namespace messaging {
inline constexpr std::uint16_t kError = 0x01;
inline constexpr std::uint16_t kSetParameters = 0x02;
inline constexpr std::uint16_t kParametersRequest = 0x04;
inline constexpr std::uint16_t kSend = 0x06;
inline constexpr std::uint16_t kReceive = 0x07;
inline constexpr std::uint16_t kServerAck = 0x0C;
inline constexpr std::uint16_t kTyping = 0x14;
}  // namespace messaging

// 0x0009: privacy
namespace privacy {
inline constexpr std::uint16_t kRightsRequest = 0x02;
}  // namespace privacy

// 0x0013: server-stored contact list
namespace roster {
inline constexpr std::uint16_t kError = 0x01;
inline constexpr std::uint16_t kRightsRequest = 0x02;
inline constexpr std::uint16_t kCheck = 0x05;
inline constexpr std::uint16_t kList = 0x06;
inline constexpr std::uint16_t kActivate = 0x07;
// The privacy-list benchmark feeds RosterChanges::Apply with kAdd and a stored-item body.
inline constexpr std::uint16_t kAdd = 0x08;
inline constexpr std::uint16_t kUpdate = 0x09;
inline constexpr std::uint16_t kDelete = 0x0A;
inline constexpr std::uint16_t kStatus = 0x0E;
inline constexpr std::uint16_t kUpToDate = 0x0F;
// AskAuthorisation and AnswerAuthorisation send 0x18 and 0x1A. The odd values 0x19, 0x1B and 0x1C
// are what the server passes on, and the parsers in authorisation.cpp read them.
inline constexpr std::uint16_t kAskAuthorisation = 0x18;
inline constexpr std::uint16_t kAuthorisationAsked = 0x19;
inline constexpr std::uint16_t kAnswerAuthorisation = 0x1A;
inline constexpr std::uint16_t kAuthorisationAnswered = 0x1B;
inline constexpr std::uint16_t kYouWereAdded = 0x1C;
}  // namespace roster

// 0x0015: ICQ extensions (the server's message store)
namespace icq {
inline constexpr std::uint16_t kRequest = 0x02;
inline constexpr std::uint16_t kReply = 0x03;
}  // namespace icq

// 0x0017: authorization
namespace auth {
inline constexpr std::uint16_t kLoginRequest = 0x02;
inline constexpr std::uint16_t kLoginReply = 0x03;
inline constexpr std::uint16_t kKeyRequest = 0x06;
inline constexpr std::uint16_t kKeyReply = 0x07;
}  // namespace auth

}  // namespace protocol::oscar
