#pragma once
// The per-user settings store: keys under the current user, each holding
// named string values. A key such as "\Software\Maker\Product\Unit" is the
// file "<config>/Maker/Product/Unit.ini" (config is $XDG_CONFIG_HOME, else
// $HOME/.config), one value a line "Name=Data".
//
// Every write replaces the whole file atomically (a temporary file in the
// same directory, flushed, then renamed over it): a crash or a failed write
// leaves the previous file as it was, and a failed write raises.
#include <string>
#include <string_view>

namespace platform {

class SettingsKey {
public:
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

private:
    std::string file_;
};

}  // namespace platform
