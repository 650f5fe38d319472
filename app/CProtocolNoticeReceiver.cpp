/*
 * Routes each protocol notice to the conversation window given at construction. OnNotice visits
 * the notice variant with a generic lambda that calls the matching private On overload. Each
 * overload turns the notice's fields into a call on the chat: delivery state, typing state or
 * automatic answers.
 */
#include "CProtocolNoticeReceiver.h"

#include <variant>

#include "Exhaustive.h"

namespace nuv {

void CProtocolNoticeReceiver::OnNotice(const protocol::Notice& notice) {
    // The trailing return type names On(n), so the lambda can be called only for kinds that have
    // an overload; kHandlesEveryKind checks this for every alternative.
    const auto handle = [this](const auto& n) -> decltype(On(n)) { On(n); };
    static_assert(protocol::kHandlesEveryKind<decltype(handle), protocol::Notice>,
                  "every kind of notice needs its On overload");
    std::visit(handle, notice);
}

void CProtocolNoticeReceiver::On(const protocol::notice::MessageSent& notice) {
    chat_.SetDeliveryState(notice.id, DeliveryState::Sent);
}

void CProtocolNoticeReceiver::On(const protocol::notice::MessageRefused& notice) {
    // RecipientOffline maps to its own failure reason; every other refusal becomes Refused.
    chat_.SetDeliveryState(notice.id, DeliveryState::Failed,
                           notice.reason == protocol::RefusalReason::RecipientOffline
                               ? FailureReason::RecipientOffline
                               : FailureReason::Refused);
}

void CProtocolNoticeReceiver::On(const protocol::notice::TypingChanged& notice) {
    chat_.SetTyping(notice.contact, notice.state);
}

void CProtocolNoticeReceiver::On(const protocol::notice::AutomaticAnswerReceived& notice) {
    chat_.MarkAutomaticAnswer(notice.contact, notice.messages);
}

void CProtocolNoticeReceiver::On(const protocol::notice::AutomaticAnswerSent& notice) {
    chat_.ShowAutomaticAnswer(notice.contact, notice.id, CString(notice.text));
}

}  // namespace nuv
