// Replacing the whole content of a file so that a failure at any step leaves the old file
// as it was: the new bytes go to a temporary file beside it ("<path>.tmp"), are flushed to
// the disk, and only then take the old file's place in one rename. A step that fails
// removes the temporary file again.
#pragma once

#include <initializer_list>
#include <span>

#include "CString.h"
#include "win32/types.h"

// Who may read the file once it is replaced.
enum class FileReaders {
    // Whoever the old file allowed: it keeps its owner, group and permissions. A new
    // file gets the device's usual ones.
    AsBefore,
    // The user running the program alone, whatever the old file allowed: for secrets.
    OwnerAlone,
};

enum class FileReplaceResult {
    Done,
    CannotCreate,      // the temporary file could not be created
    WriteFailed,       // writing it or flushing it to the disk failed
    CannotPutInPlace,  // it could not take the old file's place
};

// Makes `parts`, one after the other, the content of the file at the device path `path`,
// creating it when it is missing. Each part is written as it is, in one write.
FileReplaceResult ReplaceFileSafely(const CString& path,
                                    std::initializer_list<std::span<const BYTE>> parts,
                                    FileReaders readers = FileReaders::AsBefore);
