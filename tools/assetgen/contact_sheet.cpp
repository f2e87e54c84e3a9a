/*
 * Builds one review sheet: three mock-ups of the start window, every picture in the two archives,
 * the front view recoloured with each colour set, and the cursors, each an item with a label.
 * Items are scaled, shelved left to right in rows, copied onto a canvas, labelled with the
 * folder's EMBED6 font and written as a PNG.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "pixel/bitmap.h"
#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "resources/storage.h"
#include "tools/assetgen/bitmap_raster.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/cursor_shapes.h"
#include "tools/assetgen/design.h"
#include "tools/assetgen/image_encode.h"
#include "tools/assetgen/mock_page.h"
#include "tools/assetgen/tables.h"
#include "tools/assetgen/text_render.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1900, kGap = 14, kLabelHeight = 14;
constexpr Rgb kSheetGround{214, 212, 206};

struct Item {
    std::string label;
    Raster picture;  // RGB
};

// Small pictures are enlarged, very tall ones (the stacked masks) reduced,
// so that everything can be judged on one sheet.
Raster Scaled(const Raster& r) {
    // up and down never both apply: enlarging needs a size of at most 80, reducing a height over
    // 1000. E.g. 30 x 20 becomes 90 x 60, each pixel repeated 3 x 3.
    int up = 1, down = 1;
    if (std::max(r.width, r.height) <= 40) up = 3;
    else if (std::max(r.width, r.height) <= 80) up = 2;
    if (r.height > 1000) down = 4;
    Raster out(r.width * up / down, r.height * up / down, 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int k = 0; k < 3; ++k) {
                int sum = 0;
                for (int dy = 0; dy < down; ++dy)
                    for (int dx = 0; dx < down; ++dx)
                        sum += r.Row((y * down + dy) / up)[((x * down + dx) / up) * 3 + k];
                out.Row(y)[x * 3 + k] = static_cast<uint8_t>(sum / (down * down));
            }
    return out;
}

bool IsPicture(const std::string& name) {
    // The length test keeps a bare ".png" out.
    return name.size() > 4 && (name.ends_with(".png") || name.ends_with(".jpg"));
}

std::vector<uint8_t> EntryBytes(TiStorage& storage, const std::string& name) {
    platform::MemoryStream stream;
    storage.ReadInto(name, stream);
    return stream.Bytes();
}

void AddArchive(const std::string& path, std::vector<Item>& items) {
    TiStorage storage;
    storage.SetFileName(path);
    storage.SetOpened(true);
    for (const TiStorage::Entry& e : storage.Entries()) {
        if (!IsPicture(e.name)) continue;
        TiBitmap24 bitmap;
        bitmap.LoadFromBytes(EntryBytes(storage, e.name), e.name, 8192);
        // Entry names are taken as code page 1250 and turned to UTF-8 for the label.
        items.push_back({platform::Cp1250ToUtf8(e.name) + "  " + std::to_string(bitmap.Width()) + "x" +
                             std::to_string(bitmap.Height()),
                         ToRaster(bitmap)});
    }
}

// The front view recoloured with the design's colours and every ready-made
// composition, by the program's DrawChrome.
void AddRecoloured(const std::string& path, std::vector<Item>& items) {
    TiStorage storage;
    storage.SetFileName(path);
    storage.SetOpened(true);
    TiBitmap24 picture;
    TiBitmap8 masks;
    picture.LoadFromBytes(EntryBytes(storage, "i\\projekt\\widok_k1.jpg"), "widok_k1.jpg", 8192);
    masks.LoadFromBytes(EntryBytes(storage, "i\\projekt\\widok_m1.jpg"), "widok_m1.jpg", 8192);
    // Index 0 holds the design's colours, followed by each composition in table order.
    std::vector<std::array<Rgb, kChannels>> sets{TheDesign().colours};
    for (const Composition& c : TheCompositions()) sets.push_back(c);
    for (size_t i = 0; i < sets.size(); ++i) {
        std::vector<TColor> colours;
        for (const Rgb& c : sets[i]) colours.push_back(ToTColor(c));
        TiBitmap24 target;
        target.SetSize(picture.Width(), picture.Height());
        target.DrawChrome(picture, masks, 0, 0, colours);
        items.push_back({i == 0 ? std::string("front view, the design's colours")
                                : "front view, composition " + std::to_string(i + 1),
                         ToRaster(target)});
    }
}

// The cursors as the generator draws them, over a light ground.
void AddCursors(std::vector<Item>& items) {
    for (const CursorPicture& cursor : DrawCursors()) {
        Raster r(cursor.picture.width, cursor.picture.height, 3);
        for (size_t i = 0; i < static_cast<size_t>(r.width) * r.height; ++i) {
            const uint8_t* p = &cursor.picture.pixels[i * 4];
            // Straight alpha over a grey of 236: alpha 0 gives 236, alpha 255 the cursor's own
            // colour, 128 about half of each.
            for (int k = 0; k < 3; ++k) r.pixels[i * 3 + k] = static_cast<uint8_t>((p[k] * p[3] + 236 * (255 - p[3])) / 255);
        }
        // The label carries the hotspot.
        items.push_back({cursor.name + " (" + std::to_string(cursor.hotX) + "," + std::to_string(cursor.hotY) + ")", r});
    }
}

}  // namespace

void WriteContactSheet(const std::string& outPng, const std::string& folder) {
    // The storage takes relative names as asset names; give it a path.
    const std::string dir = std::filesystem::absolute(folder).string();
    std::vector<Item> items;
    items.push_back({"start window (mock-up)", MockStartWindow(dir, MockPalette::kNone)});
    items.push_back({"roof selected, palette table (mock-up)", MockStartWindow(dir, MockPalette::kTable)});
    items.push_back({"roof selected, colour picker (mock-up)", MockStartWindow(dir, MockPalette::kWheel)});
    AddArchive(dir + "/DATA1.idata", items);
    AddArchive(dir + "/DATA3.idata", items);
    AddRecoloured(dir + "/DATA3.idata", items);
    AddCursors(items);

    // Shelves: left to right, a new row when the next does not fit.
    struct Place {
        int x, y;
        Raster picture;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Item& item : items) {
        Raster picture = Scaled(item.picture);
        // A cell is at least 230 wide even for a narrower picture; e.g. at x 14 a 300-wide picture
        // moves the next cell to 328.
        const int w = std::max(picture.width, 230);
        // x > kGap keeps the first item of a row in place even when it is wider than the sheet, so
        // no empty row is ever started.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            // Each row adds its tallest picture plus the label band and a gap.
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y, std::move(picture)});
        rowHeight = std::max(rowHeight, places.back().picture.height);
        x += w + kGap;
    }
    // The sheet ends below the last row's labels.
    const int height = y + rowHeight + kLabelHeight + kGap;

    Canvas sheet(kSheetWidth, height, kSheetGround);
    TextRenderer text(dir + "/EMBED6");
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        for (int j = 0; j < p.picture.height; ++j)
            for (int k = 0; k < p.picture.width; ++k) {
                const uint8_t* q = p.picture.Row(j) + k * 3;
                // Weight 1 replaces the ground with the picture's colour.
                sheet.Blend(p.x + k, p.y + j, {q[0], q[1], q[2]}, 1.0);
            }
        // The label is placed 11 pixels below its picture, within the kLabelHeight band left under
        // each row.
        text.Draw(sheet, p.x, p.y + p.picture.height + 11, items[i].label, {10, false, 0, false}, {40, 40, 40});
    }
    WritePicture(outPng, sheet.Picture());
}

}  // namespace assetgen
