// Finding a folder's entry by its name apart from case without reading the folder each time:
// the names of the folders asked about are kept, folded, and kept true by the host's change
// notices (Linux inotify), which tell of every create, rename and removal in them, ours or
// another process's, before the call that made it returns.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::kernel {

// Which folder is meant: a path may come to name another folder (its own, or one on its way,
// renamed and replaced), which the host's notices for the old one do not tell.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// The name of the entry of `folder` (a host path) that equals `name` apart from case, as the
// folder holds it; nullopt when none does.
std::optional<std::string> EntryNamedNoCase(const std::string& folder, FolderIdentity identity,
                                            std::u16string_view name);

}  // namespace platform::kernel
