#pragma once
// Replacing a file so that a crash leaves either the old file or the new one, never a half-written
// one: the bytes go to a temporary file beside it, are flushed to disk, the temporary file is renamed
// over the target and the folder is flushed too. Files that hold player data are written this way.
//
// The temporary file of "x.json" is always "x.json.tmp-atomic", locked by its writer while it
// writes: writers of one file take turns, and what a killed writer left is overwritten by the next
// write of that file, or removed by the first write into its folder after a restart.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// The text of an errno value, for error messages.
std::string ErrnoText(int e);

// Creates the target's folder when missing: owner-only unless `mode` lets others read the file.
// Throws SaveFileWriteError (a std::runtime_error) when any step fails; the target is then as it was.
void WriteFileAtomic(const std::string& path, std::string_view bytes, mode_t mode = 0600);

// Removes the temporary files of interrupted writes in `folder` (those no writer holds). The first
// WriteFileAtomic into a folder in each process does this, which covers a restart after a crash.
void RemoveInterruptedWrites(const std::string& folder);

}  // namespace platform
