#pragma once
// The presentation run on the headless back end, driven by hand: pointer
// moves, presses and releases in window coordinates, and time counted in
// director ticks on the manual clock. The screenshot tool and the
// presentation's tests use it.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/forma.h"

namespace platform {
class HeadlessBackend;
class HeadlessWindow;
}  // namespace platform

class HeadlessSession {
public:
    // The application's back end must be backend.
    explicit HeadlessSession(platform::HeadlessBackend& backend, TiForma::Options options = {});
    // Runs a presentation made elsewhere (another scene text).
    HeadlessSession(platform::HeadlessBackend& backend, std::unique_ptr<TiForma> form);
    ~HeadlessSession();

    TiForma& Form() { return *form_; }
    // Runs what is pending, the idle work included.
    void Settle();
    // Lets count director ticks (25 ms each) pass.
    void Ticks(int count);
    void MoveTo(int x, int y);
    void Press(int button = 0);
    void Release(int button = 0);
    void Click(int x, int y);
    // The window's picture: top row first, 3 bytes a pixel (blue, green, red).
    std::vector<uint8_t> Snapshot();
    int Width() const;
    int Height() const;

private:
    void Send(int kind, int button);

    platform::HeadlessBackend& backend_;
    std::unique_ptr<TiForma> form_;
    int x_ = 0, y_ = 0;
    uint32_t buttons_ = 0;
};
