// The once-a-day question to the vendor's update server: which build is the newest? Runs on
// the user-interface thread when the main window's update timer fires (the caller kills the
// timer first). A newer build is announced in a message box; any positive answer records
// the time of the check, so the next successful login today starts no further check.
//
// It blocks the calling thread for at most the Internet client's timeouts: 5 s each to look
// the server up and connect, to send, for the response headers, for the availability query
// and for the read, so 25 s when a server stalls at every step (one that accepts and never
// answers: 5 s; a refused connection returns at once).
#pragma once

#include <cstddef>
#include <string>

#include "win32/types.h"

// The deployment's update server; a build names its own with -DNUV_UPDATE_HOST="\"host\"".
#ifndef NUV_UPDATE_HOST
#define NUV_UPDATE_HOST "update.nuv.example"
#endif

namespace nuv {

inline constexpr int kBuildNumber = 1020;
inline constexpr char16_t kUpdateHost[] = u"" NUV_UPDATE_HOST;

// Asks the update server (the build's fixed host, port 80, unless the device's hosts file
// says otherwise) and acts on the answer; every failure ends it silently.
void RunUpdateCheck(HWND mainWindow);

// The leading decimal number of the answer: leading white space skipped, an optional sign,
// digits up to the first other byte or the end; 0 without digits. Never reads past `size`;
// a number too large for an int is taken as the largest int.
int ParseBuildNumber(const char* bytes, std::size_t size);

// "User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)" for the platform
// version given, without a line end.
std::u16string UpdateUserAgentHeader(DWORD majorVersion, DWORD minorVersion);

}  // namespace nuv
