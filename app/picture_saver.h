#pragma once
// Saves the house picture the presentation shows (Ctrl+S or the Print key)
// as a PNG file in the user's pictures folder, and says so for a few
// seconds on a line above the footer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/control.h"
#include "platform/native_window.h"

class TiChrome;
class TiEffectText;
namespace platform {
class Timer;
}

class PictureSaver {
public:
    static constexpr int kKeyPrint = platform::NativeKeyEvent::kKeyPrint;
    // The name of the message line among the scene's components.
    static constexpr const char* kMessageName = "obraz_komunikat";
    // How long the message stays.
    static constexpr uint32_t kMessageMs = 4000;

    // Finds what it needs among the components of scene (by their names)
    // and adds the message line to the footer page.
    explicit PictureSaver(platform::Component& scene);
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // True when the key was its own.
    bool KeyDown(int key, platform::ShiftState shift);
    // Saves the shown house picture in folder and returns the file's path;
    // raises when there is none to save or it cannot be written
    // (platform::NewFileError).
    std::string Save(const std::string& folder);

private:
    // The house picture on the screen: the view or the rotation.
    const TiChrome* ShownHouse() const;
    std::string DesignName() const;
    // text in UTF-8.
    void ShowMessage(const std::string& text, TColor colour);
    void HideMessage();

    platform::Component& scene_;
    TiEffectText* message_ = nullptr;  // owned by the scene
    std::unique_ptr<platform::Timer> hide_timer_;
};
