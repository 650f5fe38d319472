// The pictures last loaded from each device file, with the file's size and write time at
// that load. Every smiley in every message loads its file: an unchanged file costs one look
// at its attributes instead of a read, and a file that changed or went is read again (or
// fails) as before.
//
// A file system keeps write times only to its clock's tick, so a file rewritten with the
// same size within a tick of its last write looks unchanged. A file is therefore trusted
// unchanged only when its write time lay well before the read that filled its entry;
// files written moments before are read every time until they have aged.
//
// Entries hold their pictures weakly, so the decoded-picture cache's budget still decides
// what stays in memory. A file that is no GIF we can show is remembered as such until it
// changes: a hostile picture that takes seconds to fail is tried once, not at every
// occurrence of its smiley. Safe on several threads.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "win32/kernel.h"

class GifPicture;

class GifFileCache {
  public:
    // The process's cache; it lives until the process ends.
    static GifFileCache& Shared();

    // The picture of the device file `path`, or null when it is missing, unreadable, too
    // large or no GIF we can show.
    std::shared_ptr<const GifPicture> Load(LPCWSTR path);

  private:
    struct Stamp {
        DWORD sizeLow = 0;
        DWORD sizeHigh = 0;
        FILETIME written{};
        bool operator==(const Stamp& other) const;
    };
    struct Entry {
        Stamp stamp;
        bool settled = false;  // the file was written well before it was read
        bool failed = false;   // its bytes decoded to no picture
        std::weak_ptr<const GifPicture> picture;
    };

    // Looked up by a view of the caller's path: a load that finds its entry copies nothing.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view path) const {
            return std::hash<std::u16string_view>{}(path);
        }
    };

    std::mutex mutex_;
    std::unordered_map<std::u16string, Entry, PathHash, std::equal_to<>> entries_;
};
