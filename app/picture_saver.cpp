#include "app/picture_saver.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/saved_picture.h"
#include "effects/chrome.h"
#include "effects/effect_text.h"
#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/new_file.h"
#include "platform/pictures_folder.h"
#include "platform/report_error.h"
#include "platform/timer.h"
#include "platform/user_folders.h"

namespace {

// Between the bottom of the house picture (row 578) and the footer's line
// (row 592), from the picture's left edge and as wide.
constexpr int kMessageLeft = 15;
constexpr int kMessageTop = 579;
constexpr int kMessageWidth = 600;
constexpr int kMessageHeight = 13;
// 11-pixel text (8 points, capitals about 8 pixels high); both colours
// stand out from the white ground by more than 4.5 to 1.
constexpr int kMessageFontHeight = -11;
constexpr TColor kConfirmColour = 0x3C3C3C;  // dark grey, 11 to 1
constexpr TColor kErrorColour = 1051327;     // the red of the design's name, 6 to 1

// The control and every parent below the window are visible.
bool ShownOnScreen(const platform::Control& control) {
    for (const platform::Control* c = &control; c->Parent(); c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

// The path as the user reads it: the home folder as "~".
std::string ShortPath(const std::string& path) {
    const std::string home = platform::HomeFolder();
    if (home.size() <= 1 || path.compare(0, home.size(), home) != 0) return path;
    if (path.size() == home.size() || path[home.size()] == '/') return "~" + path.substr(home.size());
    return path;
}

// Why a file could not be written, in the user's words.
std::string FileErrorText(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "nie ma takiego folderu";
        case EACCES:
        case EPERM:
            return "brak uprawnień do zapisu";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "brak miejsca na dysku";
        case EROFS:
            return "dysk tylko do odczytu";
        case EEXIST:
            return "wszystkie nazwy są zajęte";
        default:
            return std::strerror(error);
    }
}

}  // namespace

PictureSaver::PictureSaver(platform::Component& scene)
    : scene_(scene), hide_timer_(std::make_unique<platform::Timer>()) {
    hide_timer_->SetEnabled(false);
    hide_timer_->SetInterval(kMessageMs);
    hide_timer_->OnTimer = [this](platform::Timer*) { HideMessage(); };

    auto* footer = dynamic_cast<platform::WinControl*>(scene_.FindComponent("system_footer"));
    if (!footer) return;
    message_ = new TiEffectText(&scene_);
    message_->SetName(kMessageName);
    message_->SetVisible(false);
    // The line shows and takes no clicks: what lies under it stays usable.
    message_->SetEnabled(false);
    message_->SetBounds(kMessageLeft, kMessageTop, kMessageWidth, kMessageHeight);
    message_->Font()->SetName("Tahoma");
    message_->Font()->SetHeight(kMessageFontHeight);
    message_->SetParent(footer);
}

PictureSaver::~PictureSaver() = default;

bool PictureSaver::KeyDown(int key, platform::ShiftState shift) {
    const auto modifiers = shift & (platform::ssCtrl | platform::ssAlt | platform::ssShift);
    if (!(key == 'S' && modifiers == platform::ssCtrl) && !(key == kKeyPrint && modifiers == 0)) return false;
    const std::string folder = platform::PicturesFolder();
    try {
        ShowMessage("Zapisano obraz: " + ShortPath(Save(folder)), kConfirmColour);
    } catch (const platform::NewFileError& error) {
        platform::ReportSwallowed("the house picture is not saved", &error);
        ShowMessage("Nie zapisano obrazu w " + ShortPath(folder) + ": " + FileErrorText(error.Error()), kErrorColour);
    } catch (const std::exception& error) {
        platform::ReportSwallowed("the house picture is not saved", &error);
        ShowMessage(std::string("Nie zapisano obrazu: ") + error.what(), kErrorColour);
    }
    return true;
}

std::string PictureSaver::Save(const std::string& folder) {
    const TiChrome* house = ShownHouse();
    std::unique_ptr<TiBitmap24> picture = house ? ComposeHousePicture(*house) : nullptr;
    if (!picture) throw platform::Exception("nie widać obrazu domu");
    if (folder.empty()) throw platform::Exception("nie ma folderu domowego");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stem = SavedPictureStem(platform::Cp1250ToUtf8(DesignName()), local);
    return platform::WriteNewFile(folder, stem, ".png", SavedPictureBytes(*picture, HouseColours(*house)));
}

const TiChrome* PictureSaver::ShownHouse() const {
    const TiChrome* shown = nullptr;
    for (const char* name : {"obrot_chrome", "widok_chrome"}) {
        auto* chrome = dynamic_cast<const TiChrome*>(scene_.FindComponent(name));
        if (!chrome || !chrome->Picture() || !ShownOnScreen(*chrome)) continue;
        // While the mode changes both may show; the one whose group has
        // come out wholly (and so takes the pointer) is the one looked at.
        if (chrome->Enabled()) return chrome;
        if (!shown) shown = chrome;
    }
    return shown;
}

std::string PictureSaver::DesignName() const {
    auto* name = dynamic_cast<const TiEffectText*>(scene_.FindComponent("nazwa_tekst"));
    return name ? name->Text() : std::string();
}

void PictureSaver::ShowMessage(const std::string& text, TColor colour) {
    if (!message_) return;
    message_->Font()->SetColor(colour);
    message_->SetText(platform::Utf8ToCp1250(text));
    message_->FitText();
    message_->SetVisible(true);
    message_->Invalidate();
    // A second save starts the time again.
    hide_timer_->SetEnabled(false);
    hide_timer_->SetEnabled(true);
}

void PictureSaver::HideMessage() {
    hide_timer_->SetEnabled(false);
    if (message_) message_->SetVisible(false);
}
