#pragma once
// The per-user settings store: keys under the current user, each holding
// named string values. A key such as "\Software\Maker\Product\Unit" is the
// file "<config>/Maker/Product/Unit.ini" (config is $XDG_CONFIG_HOME, else
// $HOME/.config), one value a line "Name=Data".
//
// A write changes only its own line: under an advisory lock on the file
// "Unit.ini.lock" beside it, the file is read as it stands, the line set,
// and the whole replaced atomically (a temporary file in the same
// directory, flushed, then renamed over it). So copies of the program that
// write at the same time never undo each other, a crash or a failed write
// leaves the previous file as it was, and a failed write raises. A file
// that is a symbolic link stays one: the file it leads to is replaced.
// A file larger than kMaxFileSize is neither read nor ever rewritten: both
// raise.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsKey {
public:
    static constexpr size_t kMaxFileSize = size_t{1} << 20;

    // The file that holds a key (the key may start with "\" and with
    // "\Software", which are not part of the file name).
    static std::string FileOfKey(std::string_view key);

    // Opens a key. With create, a missing key is made (an empty file in
    // new directories of mode 0700); without, Exists() tells whether it is there.
    SettingsKey(std::string_view key, bool create);

    bool Exists() const;
    const std::string& FileName() const { return file_; }

    bool ValueExists(std::string_view name) const;
    // The value's data; empty when the value or the key is missing.
    std::string ReadString(std::string_view name) const;
    // Sets a value, keeping every other line of the file. A name must not be
    // empty or hold "=" or a line break, data no line break (the file could
    // not give them back): such a write raises and changes nothing.
    void WriteString(std::string_view name, std::string_view data);
    // Writes data into the first of names whose value is missing or empty
    // in the file as it stands at that moment, in one locked read and
    // replace; its index, or nothing (and no write) when all are in use.
    std::optional<size_t> WriteFirstFree(const std::vector<std::string>& names, std::string_view data);

private:
    // Reads the file (nothing when it is missing) and replaces it with
    // what change makes of it, unless that is nothing; all under the lock.
    void Update(const std::function<std::optional<std::string>(const std::optional<std::string>&)>& change);

    std::string file_;
};

}  // namespace platform
