#pragma once
// Files and directories of this file system. Paths may be written with
// backslashes, as the framework composes them; ResolvePath turns such a text
// into a path of this file system.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Backslashes become "/". When that path does not exist as written, each
// component is looked up without regard to letter case, so that the
// lower-cased names the framework composes find files of any case. A path
// that matches nothing is returned with only the separators changed.
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);       // a regular file
bool DirectoryExists(std::string_view path);

// The full file name of the running program, and its directory (the text up
// to, not including, the last separator, "/" or "\").
std::string ExeFileName();
std::string ExtractFileDir(std::string_view path);

// The system's directory for temporary files, with a trailing "/":
// $TMPDIR when it names a folder we may write in, else /tmp.
std::string TempPath();

// Creates a directory that must not exist yet, with the given mode.
bool CreateDirectoryExclusive(std::string_view path, unsigned mode);
// The names (not paths) of a directory's entries, sorted; "." and ".." left out.
std::vector<std::string> ListDirectory(std::string_view path);
bool DeleteFile(std::string_view path);
bool RemoveDirectory(std::string_view path);  // must be empty
// Deletes a directory with everything below it; true when it is gone.
bool RemoveDirectoryTree(std::string_view path);

// Writes bytes to a file, replacing it; raises FileOpenError or StreamError.
void WriteFileBytes(std::string_view path, std::span<const uint8_t> bytes);
std::vector<uint8_t> ReadFileBytes(std::string_view path);

}  // namespace platform
