#pragma once
// Replacing a file so that a crash leaves either the old file or the new one, never a half-written
// one: the bytes go to a temporary file beside it, are flushed to disk, and the temporary file is
// renamed over the target. Files that hold player data are written this way.
#include <sys/types.h>
#include <string>
#include <string_view>

namespace platform {

// Creates the target's folder when missing. Throws SaveFileWriteError (a std::runtime_error) and
// leaves no temporary file behind when any step fails.
void WriteFileAtomic(const std::string& path, std::string_view bytes, mode_t mode = 0600);

}  // namespace platform
