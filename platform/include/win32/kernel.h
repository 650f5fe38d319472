// Windows CE core services: files, threads and synchronisation, time, version, debug
// output, code pages, resources, strings and local memory.
#pragma once

#include <cstddef>

#include "win32/types.h"

using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using PLONG = LONG*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;
using LPFILETIME = FILETIME*;
using LPSYSTEMTIME = SYSTEMTIME*;
using SIZE_T = std::size_t;

// Optional argument of the Create* functions below; Win32 callers set nLength to
// sizeof(SECURITY_ATTRIBUTES) before passing it, and a null pointer asks for the defaults.
struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Overlapped I/O is not supported; the pointer must be null.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Counts WCHARs including the terminating null, so cFileName below holds names of at most 259
// characters.
constexpr DWORD MAX_PATH = 260;

// Filled by FindFirstFileW and FindNextFileW. The size is split into two DWORDs: size =
// (nFileSizeHigh << 32) | nFileSizeLow, so a 5 GiB file reads high 1, low 0x40000000.
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

// Same members, in the same order, as the first six of WIN32_FIND_DATAW, so size and time fields
// are read the same way in both.
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};

// Filled by GetVersionExW; Win32 callers set dwOSVersionInfoSize to sizeof(OSVERSIONINFOW) first,
// and dwPlatformId is compared with VER_PLATFORM_WIN32_CE.
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

// Error codes (GetLastError).
constexpr DWORD ERROR_SUCCESS = 0;
// The numbers follow Win32's, so values compared with GetLastError keep their usual meaning; the
// list is not in numeric order, so check every entry for a clash before adding one.
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// CreateFileW access, sharing, disposition and attributes.
constexpr DWORD GENERIC_READ = 0x80000000;
// Access rights are bits and combine with |: GENERIC_READ | GENERIC_WRITE is 0xC0000000 for
// read-write access.
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
// Dispositions are plain numbers from 1 to 5, not bits: pass exactly one, never an | of two.
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
// Attributes are bits tested with &; a read-only folder reports 0x11 (FILE_ATTRIBUTE_READONLY |
// FILE_ATTRIBUTE_DIRECTORY).
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
// All three share 0xFFFFFFFF. When a high-part pointer is passed, a real low DWORD can equal it
// too (a size of 0x1FFFFFFFF), so Win32 callers then tell failure apart by GetLastError returning
// something other than ERROR_SUCCESS.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
// Origins for SetFilePointer's dwMoveMethod; the distance is signed, so FILE_END with -4 lands
// four bytes before the end.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;

// Waiting.
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

constexpr DWORD VER_PLATFORM_WIN32_CE = 3;

// Code pages.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Resource types (numeric, passed as MAKEINTRESOURCEW).
inline LPCWSTR const RT_BITMAP = MAKEINTRESOURCEW(2);
// Each type is a small integer carried in the pointer, so IS_INTRESOURCE is true for it and it is
// compared by value, never read as a string.
inline LPCWSTR const RT_STRING = MAKEINTRESOURCEW(6);
inline LPCWSTR const RT_RCDATA = MAKEINTRESOURCEW(10);
inline LPCWSTR const RT_GROUP_ICON = MAKEINTRESOURCEW(14);

// LocalAlloc flags.
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
// LMEM_FIXED is 0, so LPTR equals LMEM_ZEROINIT (0x0040): fixed, zero-filled memory.
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// Files and folders (paths are device paths, see kernel/device.h).
// CreateFileW ignores security attributes except platform::kernel::OwnerOnlyAccess
// (platform/owner_only_files.h).
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// Under Win32's contract a read at end of file succeeds with *lpNumberOfBytesRead set to 0, so
// read loops stop on a zero count rather than on failure.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
// With lpDistanceToMoveHigh given, the move is a signed 64-bit distance whose high half is that
// LONG and low half lDistanceToMove; the new low position is returned and the high half written
// back.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                     DWORD dwMoveMethod);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL SetEndOfFile(HANDLE hFile);
BOOL FlushFileBuffers(HANDLE hFile);
BOOL CloseHandle(HANDLE hObject);
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryW(LPCWSTR lpPathName);
BOOL DeleteFileW(LPCWSTR lpFileName);
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
// Puts the replacement in place of the replaced file, which must exist; the replacement takes
// over the replaced file's owner (where this process may set it), group and permissions.
// No backup is made: lpBackupFileName must be null and dwReplaceFlags 0.
BOOL ReplaceFileW(LPCWSTR lpReplacedFileName, LPCWSTR lpReplacementFileName,
                  LPCWSTR lpBackupFileName, DWORD dwReplaceFlags, LPVOID lpExclude,
                  LPVOID lpReserved);
DWORD GetFileAttributesW(LPCWSTR lpFileName);
// Only GetFileExInfoStandard; lpFileInformation points to a WIN32_FILE_ATTRIBUTE_DATA. The
// three times are the file's last write (the device keeps no other).
BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                          LPVOID lpFileInformation);
// Under Win32 a failed search returns INVALID_HANDLE_VALUE, not null, and a successful one is
// closed with FindClose rather than CloseHandle.
HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// Errors.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// Modules.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// The program's command line: its name, then the arguments meant for the program.
LPWSTR GetCommandLineW();

// Threads and synchronisation.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, DWORD dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId);
[[noreturn]] void ExitThread(DWORD dwExitCode);
DWORD GetCurrentThreadId();
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                        LONG lMaximumCount, LPCWSTR lpName);
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
BOOL ReleaseMutex(HANDLE hMutex);
LONG InterlockedIncrement(LONG volatile* lpAddend);
LONG InterlockedDecrement(LONG volatile* lpAddend);

// Time (all from the runtime's clock; FILETIME counts 100 ns since 1601-01-01 UTC).
void Sleep(DWORD dwMilliseconds);
// Counts milliseconds in a DWORD, so it wraps after about 49.7 days; elapsed time is now - start
// in unsigned arithmetic, e.g. start 0xFFFFFF00 and now 0x100 give 0x200, 512 ms.
DWORD GetTickCount();
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
// SYSTEMTIME holds calendar fields and FILETIME a single count; 10,000,000 FILETIME units are one
// second, so adding a second means adding 10,000,000 to the joined 64-bit value.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);

// System.
BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);
void OutputDebugStringW(LPCWSTR lpOutputString);

// Code pages: CP_UTF8, and CP_ACP treated as UTF-8.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// Both conversions take -1 as the input length to count the terminating null too, and an output
// size of 0 to return the length needed without writing, so callers ask for the size first, then
// convert.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// Resources (see kernel/resources.h): RT_RCDATA and named types look in the custom data.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
// Used in this order: FindResourceW locates, LoadResource gives a handle, LockResource the bytes
// and SizeofResource their byte count.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// Strings.
int lstrlenW(LPCWSTR lpString);
LPWSTR lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2);
int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);

// Local memory.
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
HLOCAL LocalFree(HLOCAL hMem);
