// Writing files inside the game's data folder. The folder may hold links
// planted by someone else; a write never follows one out of the folder, and
// a file replaced as a whole goes through a fresh temporary file, so a crash
// leaves the old or the new content.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Opens `path` for appending (created 0644 when missing) without following
// a link at that name. A file descriptor, or -1 with errno set.
int OpenForAppend(const std::string& path);

// Writes all of `data` to `fd`; false on the first failed write.
bool WriteFully(int fd, std::string_view data);
// The same for a text given in pieces, written one after the other.
bool WriteFully(int fd, std::span<const std::string_view> pieces);

// Writes `text` to a new file at `path` (a stale one, link or not, is removed
// first) and syncs it. False, with the reason in `error` and nothing left at
// `path`, on failure.
bool WriteNewFile(const std::string& path, std::string_view text, std::string* error = nullptr);
// The same for a text given in pieces, written one after the other.
bool WriteNewFile(const std::string& path, std::span<const std::string_view> pieces, std::string* error = nullptr);

// Replaces `path` by `text`: writes path + ".tmp" (WriteNewFile) and renames
// it into place. False, with the reason in `error` and the old file
// untouched, on failure.
bool ReplaceFile(const std::string& path, std::string_view text, std::string* error = nullptr);

}  // namespace engine
