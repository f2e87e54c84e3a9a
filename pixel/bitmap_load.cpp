// Loading pictures into bitmaps: obtaining the bytes (file, stream, loader)
// and taking over the decoded pixels.
#include <cstring>
#include <memory>

#include "pixel/bitmap.h"
#include "pixel/image_decode.h"
#include "platform/files.h"
#include "platform/report_error.h"
#include "platform/stream.h"
#include "resources/loader.h"

void TiBitmapAbstract::LoadFromFile(const std::string& fileName) {
    std::unique_ptr<platform::FileStream> file;
    try {
        file = std::make_unique<platform::FileStream>(platform::ResolvePath(fileName), platform::FileStream::Mode::Read);
    } catch (const platform::Exception& error) {
        // A file that cannot be opened leaves the picture as it was.
        platform::ReportSwallowed("the picture '" + fileName + "' is not read", &error);
        return;
    }
    LoadFromStream(*file, fileName);
}

void TiBitmapAbstract::LoadFromStream(platform::Stream& stream, const std::string& name) {
    const std::vector<uint8_t> bytes = stream.ReadAll();
    if (bytes.empty()) return;
    LoadFromBytes(bytes, name, kMaxPictureSide);
}

void TiBitmapAbstract::LoadFromLoader(TiLoader& loader, const std::string& name) {
    platform::Stream* stream = nullptr;
    try {
        stream = loader.OpenStream(name);
    } catch (const platform::Exception& error) {
        // An asset the loader cannot give leaves the picture as it was.
        platform::ReportSwallowed("the picture '" + name + "' is not read", &error);
        return;
    }
    // The stream goes back to the loader however decoding ends.
    TiLoader::Lease lease(loader, stream);
    if (lease) LoadFromStream(*lease.get(), name);
}

void TiBitmapAbstract::LoadFromBytes(std::span<const uint8_t> bytes, const std::string& name, int32_t maxSide) {
    // Decoding goes into a fresh bitmap, so a failure leaves this one as it was.
    std::unique_ptr<TiBitmapAbstract> decoded;
    if (BytesPerPixel() == 3)
        decoded = std::make_unique<TiBitmap24>();
    else
        decoded = std::make_unique<TiBitmap8>();
    DecodePicture(bytes, name, *decoded, maxSide);
    // Taking over the memory saves a copy; a bitmap of the same size keeps
    // its ClipRect as SetSize promises, and a device-backed one keeps its own
    // memory for the window layer.
    if (DeviceBacked() || (decoded->Width() == Width() && decoded->Height() == Height())) {
        SetSize(decoded->Width(), decoded->Height());
        std::memcpy(Bits(), decoded->Bits(), static_cast<size_t>(ImageSize()));
    } else {
        TakePixels(*decoded);
    }
}
