/*
 * Session sets up one run of the device and tears it down again. The constructor sets the root,
 * takes its lock, attaches the glyph store, installs the program from the image, sets the display,
 * registers the resources and creates the navigation bar; it throws DeviceInUse when another
 * process holds the root and runtime_error on any other failure. At each idle point, AtIdlePoint
 * finds and publishes the main window, refreshes the bar and saves glyphs. CloseStep is called
 * repeatedly to shut the program down one step at a time, and the destructor undoes the set-up.
 */
#include "runtime/session.h"

#include <stdexcept>

#include "automation/message_box_answer.h"
#include "gdi/glyph_store.h"
#include "kernel/device_lock.h"
#include "platform/device_paths.h"
#include "platform/surface.h"
#include "runtime/display_mode.h"
#include "shell/navigation_bar.h"
#include "shell/notification_area.h"
#include "user/desktop.h"
#include "user/instance_service.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace platform::runtime {

namespace {

// Beside the lock: the glyphs one run drew, kept for the next.
constexpr char kGlyphFileName[] = ".nuv.glyphs";

// Top-level windows of this module that have no owner, so owned dialogs and boxes do not count.
bool IsProgramWindow(HWND window, HINSTANCE program) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongW(window, GWL_HINSTANCE)) == program &&
           GetWindow(window, GW_OWNER) == nullptr;
}

// Tries Cancel, then No, then OK, taking the first answer the open box accepts; a box with only OK
// gets OK.
bool AnswerToClose() {
    for (const int answer : {IDCANCEL, IDNO, IDOK}) {
        if (automation::AnswerOpenMessageBox(answer)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Session::Session(const SessionSettings& settings, const ResourceModule& resources) {
    device::SetRoot(settings.deviceRoot);
    switch (device::LockRoot()) {
        case device::RootLock::Taken:
            break;
        case device::RootLock::HeldElsewhere:
            throw DeviceInUse("another copy of the program runs on " +
                              settings.deviceRoot.string());
        case device::RootLock::Failed:
            throw std::runtime_error("cannot lock the device root " + settings.deviceRoot.string());
    }
    gdi::glyph_store::KeepIn(device::Root() / kGlyphFileName);
    // Installs only when an image was found or given; without one, the root is used as it is.
    if (settings.deviceImage && !device::InstallProgram(*settings.deviceImage)) {
        throw std::runtime_error("cannot install the program from " +
                                 settings.deviceImage->string() + " into " +
                                 settings.deviceRoot.string());
    }
    gdi::Display() = DisplayFor(settings.vga);
    instance_ = RegisterResourceModule(resources);
    shell::ClearNotificationIcons();
    if (shell::CreateNavigationBar() == nullptr) {
        throw std::runtime_error("cannot create the navigation bar");
    }
}

// The glyphs are saved for the last time before the store is detached.
Session::~Session() {
    gdi::glyph_store::Save(gdi::glyph_store::When::End);
    gdi::glyph_store::KeepIn({});
    user::PublishMainWindow(nullptr);
    user::SetIdleHook(nullptr);
    shell::DestroyNavigationBar();
    shell::ClearNotificationIcons();
}

// Returns true when the navigation bar had something to refresh. Otherwise it saves glyphs and
// returns false. Until a main window is found, the search repeats at every idle point.
bool Session::AtIdlePoint() {
    if (mainWindow_ == nullptr) {
        // Handles grow with creation, so the smallest is the first window created; hidden
        // helper windows (a message loop's queue window) are never the main window.
        for (const auto& window : user::SnapshotTopLevel()) {
            if (window.visible && IsProgramWindow(window.hwnd, instance_) &&
                (mainWindow_ == nullptr || reinterpret_cast<UINT_PTR>(window.hwnd) <
                                               reinterpret_cast<UINT_PTR>(mainWindow_))) {
                // With two visible program windows at handles 0x20 and 0x18, 0x18 is chosen.
                mainWindow_ = window.hwnd;
            }
        }
        user::PublishMainWindow(mainWindow_);  // what a second start brings forward
    }
    if (shell::RefreshNavigationBar()) {
        return true;
    }
    gdi::glyph_store::Save(gdi::glyph_store::When::Idle);
    return false;
}

// Each call takes one step and returns true while more steps may follow: end an open menu, answer
// a message box, send WM_CLOSE once, then post quit once. After that it returns false.
bool Session::CloseStep() {
    // Innermost loops first: a box below an open popup waits until the popup is gone.
    if (EndMenu()) {
        return true;
    }
    if (user::OpenMessageBox()) {
        return AnswerToClose();
    }
    if (!closeSent_) {
        closeSent_ = true;
        if (mainWindow_ != nullptr && IsWindow(mainWindow_)) {
            SendMessageW(mainWindow_, WM_CLOSE, 0, 0);
            return true;
        }
    }
    if (quitPosted_) {
        return false;
    }
    quitPosted_ = true;
    if (mainWindow_ != nullptr && IsWindow(mainWindow_)) {
        // The main window is still there after WM_CLOSE was sent, so the close is recorded as a
        // failure, though quit is still posted.
        closeFailure_ = "the program did not close its main window";
    }
    // Ends the message loop, so the entry routine returns.
    PostQuitMessage(0);
    return true;
}

}  // namespace platform::runtime
