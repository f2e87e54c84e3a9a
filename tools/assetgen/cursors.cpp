// The ten cursors, drawn as shapes on the 32 x 32 grid. Pixel (x, y) has
// its centre at (x + 0.5, y + 0.5); each hot spot sits where the cursor acts:
// the palm, the finger tip, the cross's centre, the lens, the brush and
// pipette tips, the disc.
#include <cmath>
#include <numbers>

#include "tools/assetgen/cursor_shapes.h"

namespace assetgen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSkin{252, 250, 246};
constexpr Rgb kGlass{226, 236, 244};
constexpr Rgb kDark{64, 64, 68};
constexpr Rgb kSteel{176, 180, 186};

// Fingers are three pixels wide with one-pixel gaps, so the outline draws
// the line between two fingers.
void OpenHand(CursorDrawing& d) {
    d.Capsule({10.5, 4.6}, {10.5, 14}, 1.6, kSkin);
    d.Capsule({14.5, 2.6}, {14.5, 14}, 1.6, kSkin);
    d.Capsule({18.5, 3.6}, {18.5, 14}, 1.6, kSkin);
    d.Capsule({22.5, 6.6}, {22.5, 15}, 1.6, kSkin);
    d.Capsule({8.2, 19.5}, {4.2, 13.2}, 1.7, kSkin);
    d.Polygon({{8.8, 12.5}, {24.2, 12.5}, {24.2, 19}, {21.5, 24.2}, {11, 24.2}, {7.8, 20.5}}, kSkin);
}

void ClosedHand(CursorDrawing& d) {
    d.Capsule({10.5, 10.6}, {10.5, 14}, 1.6, kSkin);
    d.Capsule({14.5, 9.6}, {14.5, 14}, 1.6, kSkin);
    d.Capsule({18.5, 9.6}, {18.5, 14}, 1.6, kSkin);
    d.Capsule({22.5, 10.6}, {22.5, 15}, 1.6, kSkin);
    d.Polygon({{8.8, 13.5}, {24.2, 13.5}, {24.2, 19}, {21.5, 24.2}, {11, 24.2}, {7.8, 20.5}}, kSkin);
    d.Capsule({8.8, 18.5}, {12.5, 15.5}, 1.6, kSkin);
    d.Ink({10, 20}, {14, 17});  // the folded thumb's lower edge
}

// The pointing hand; dy moves it down for the pressing look.
void PointingHand(CursorDrawing& d, double dy) {
    d.Capsule({6.5, 2.6 + dy}, {6.5, 14 + dy}, 1.6, kSkin);
    d.Capsule({10.5, 11.6 + dy}, {10.5, 15 + dy}, 1.6, kSkin);
    d.Capsule({14.5, 11.6 + dy}, {14.5, 15 + dy}, 1.6, kSkin);
    d.Capsule({18.5, 12.6 + dy}, {18.5, 16 + dy}, 1.6, kSkin);
    d.Capsule({3.6, 21 + dy}, {1.9, 16.2 + dy}, 1.5, kSkin);
    d.Polygon({{4.8, 14.5 + dy}, {20.2, 14.5 + dy}, {20.2, 21 + dy}, {17.5, 27.2 + dy}, {7.5, 27.2 + dy},
               {4.2, 22.5 + dy}},
              kSkin);
}

void MoveCross(CursorDrawing& d) {
    const double c = 14.5;
    const Point arm[] = {{-1.5, -8}, {-4.5, -8}, {0, -12.5}, {4.5, -8}, {1.5, -8}, {1.5, -1.5}};
    std::vector<Point> points;
    for (int quarter = 0; quarter < 4; ++quarter)
        for (Point p : arm) {
            for (int k = 0; k < quarter; ++k) p = {-p.y, p.x};  // a quarter turn clockwise on screen
            points.push_back({c + p.x, c + p.y});
        }
    d.Polygon(points, kWhite);
}

void Zoom(CursorDrawing& d) {
    d.Capsule({16, 16}, {23, 23}, 2.3, kDark);
    d.Disc({10.5, 10.5}, 7.6, kDark);
    d.Disc({10.5, 10.5}, 6.0, kGlass);
    d.Ink({8, 10}, {13, 10});
    d.Ink({10, 8}, {10, 13});
}

void Rotate(CursorDrawing& d) {
    const Point c{15.5, 13.5};
    const double inner = 6.2, outer = 9.4;
    const double from = -30, to = 215;  // degrees, clockwise on screen from the right
    std::vector<Point> arc;
    auto at = [&](double degrees, double r) {
        const double a = degrees * std::numbers::pi / 180;
        return Point{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    for (double a = from; a <= to; a += 10) arc.push_back(at(a, outer));
    for (double a = to; a >= from; a -= 10) arc.push_back(at(a, inner));
    d.Polygon(arc, kWhite);
    // The arrow head at the open end, pointing on round the circle.
    const double r = (inner + outer) / 2;
    d.Polygon({at(from + 4, r - 5.0), at(from + 4, r + 5.0), at(from - 42, r)}, kWhite);
    d.Disc(c, 1.3, kWhite);  // the pivot, where the cursor acts
}

void Paint(CursorDrawing& d) {
    d.Capsule({16.5, 17.5}, {24, 25}, 2.1, {196, 128, 70});
    d.Capsule({12.5, 13.5}, {15, 16}, 2.4, kSteel);
    d.Polygon({{6.2, 7.2}, {12.8, 10.6}, {13.6, 11.4}, {10.6, 14.4}, {9.8, 13.6}}, {92, 70, 54});
    d.Ink({14, 12}, {11, 15}, {120, 124, 130});
}

void Probe(CursorDrawing& d) {
    d.Capsule({7.0, 26.0}, {9.5, 23.5}, 1.0, kGlass);
    d.Capsule({10, 23}, {18.5, 14.5}, 1.7, kGlass);
    d.Capsule({19, 14}, {20.5, 12.5}, 2.6, kSteel);
    d.Capsule({21.5, 11.5}, {24.5, 8.5}, 2.8, kDark);
    d.Ink({11, 23}, {17, 17}, {120, 150, 170});  // the liquid in the tube
}

void Disc(CursorDrawing& d) {
    d.Disc({8.5, 10.5}, 8.2, {214, 218, 224});
    d.Polygon({{8.5, 10.5}, {8.5, 2.0}, {14.5, 4.5}}, {240, 244, 248});
    d.Polygon({{8.5, 10.5}, {8.5, 19.0}, {2.5, 16.5}}, {240, 244, 248});
    d.Disc({8.5, 10.5}, 3.0, {170, 176, 186});
    d.Hole({8.5, 10.5}, 1.2);
}

CursorPicture Make(const char* name, int x, int y, void (*draw)(CursorDrawing&)) {
    CursorDrawing d;
    draw(d);
    return {name, x, y, d.Render()};
}

}  // namespace

std::vector<CursorPicture> DrawCursors() {
    return {
        Make("HANDOPENED", 15, 12, OpenHand),
        Make("HANDCLOSED", 15, 12, ClosedHand),
        Make("FINGER", 6, 0, [](CursorDrawing& d) { PointingHand(d, 0); }),
        Make("FINGERPUSH", 6, 2,
             [](CursorDrawing& d) {
                 PointingHand(d, 2);
                 d.Ink({2, 1}, {3, 2});
                 d.Ink({11, 1}, {10, 2});
             }),
        Make("CROSSMOVE", 14, 14, MoveCross),
        Make("ZOOM", 10, 10, Zoom),
        Make("ROTATE", 15, 13, Rotate),
        Make("PAINT", 6, 7, Paint),
        Make("PROBE", 6, 27, Probe),
        Make("CD", 8, 10, Disc),
    };
}

}  // namespace assetgen
