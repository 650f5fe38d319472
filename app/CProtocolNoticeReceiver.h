// The program's receiver of the protocol library's notices, the news that its event handler
// has no operation for. Each kind goes to the module that owns what it changes; a kind
// without its On overload here does not compile.
#pragma once

#include "CChatDlg.h"
#include "Notice.h"

namespace nuv {

class CProtocolNoticeReceiver : public protocol::NoticeReceiver {
  public:
    explicit CProtocolNoticeReceiver(CChatDlg& chat) : chat_(chat) {}

    void OnNotice(const protocol::Notice& notice) override;

  private:
    void On(const protocol::notice::MessageSent& notice);
    void On(const protocol::notice::MessageRefused& notice);
    void On(const protocol::notice::TypingChanged& notice);
    void On(const protocol::notice::AutomaticAnswerReceived& notice);
    void On(const protocol::notice::AutomaticAnswerSent& notice);

    CChatDlg& chat_;
};

}  // namespace nuv
