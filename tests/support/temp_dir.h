#pragma once
// A private directory for one test, removed with everything in it at the end.
#include <cstdlib>
#include <string>

#include "platform/files.h"

class TempDir {
public:
    explicit TempDir(const std::string& under = platform::TempPath()) {
        std::string pattern = under + (under.empty() || under.back() == '/' ? "" : "/") + "kalmira-test-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() { platform::RemoveDirectoryTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
