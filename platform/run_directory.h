#pragma once
// The private folder of one run for files written at run time (the font the
// program carries). It is named "kalmira-PID-XXXXXX" so that a later start
// can tell a leftover of a run that is gone from the folder of a live one.
#include <string>

namespace platform {

// Creates a new folder "kalmira-<pid>-XXXXXX" in TempPath() with mode 0700
// (mkdtemp: a name that existed, link or not, is never taken) and returns it
// with a trailing "/". The first call removes this user's leftovers of runs
// whose process is gone and sets up the removal of every folder made here at
// normal exit and when SIGINT, SIGTERM or SIGHUP ends the program. Raises
// platform::Exception when no folder can be made.
std::string CreateRunDirectory();

// Removes a folder made by CreateRunDirectory, with the files in it, and
// forgets it. Failures are ignored: a file still in use may stay behind.
void RemoveRunDirectory(const std::string& path);

// Removes the folders "kalmira-<pid>-XXXXXX" directly in base that are real
// folders (not links) owned by this user and whose process is gone. Other
// users' folders, live runs' folders and every other name are kept. Returns
// how many folders went.
int RemoveStaleRunDirectories(const std::string& base);

}  // namespace platform
