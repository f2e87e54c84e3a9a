#pragma once
// The offline house renderer: for one view, the supersampled shading
// picture and the exact coverage of each channel, and which channel's
// element the centre ray of a pixel hits.
#include <memory>

#include "tools/assetgen/house/house_model.h"
#include "tools/assetgen/house/view.h"
#include "tools/assetgen/house/view_image.h"

namespace house {

struct RenderSettings {
    int width = 600;
    int height = 470;
    int samplesPerSide = 5;    // primary rays per pixel: its square
    int skyRaysPerSample = 1;  // occlusion rays for sky light, per primary ray
    int threads = 2;           // any count gives the same bytes
    // Spend samples only where they show: every pixel is first probed at its
    // corners (shared with its neighbours) and its centre, and takes the full
    // samplesPerSide² only where the probes disagree: an element's edge, a
    // shadow's edge, a colour step such as a joint. Elsewhere the probes'
    // mean is the pixel. samplesPerSide must be odd, so that the centre
    // stays one of a pixel's samples.
    bool adaptive = false;
};

class HouseRenderer {
public:
    // frame 1 is the front view, frame 2 the back view; the renderer builds
    // a model of its own.
    explicit HouseRenderer(int frame);
    // Any view of a model that several renderers share.
    HouseRenderer(std::shared_ptr<const HouseModel> model, const ViewSetup& view);
    HouseRenderer(const HouseRenderer&) = delete;
    HouseRenderer& operator=(const HouseRenderer&) = delete;

    ViewImage Render(const RenderSettings& settings) const;

    // The channel of the element that the ray through the centre of pixel
    // (x, y) of a width x height rendering hits first; kNoChannel for glass,
    // shrubs, lawn and sky, and outside the picture.
    int ChannelAtCentre(int x, int y, int width = 600, int height = 470) const;
    // The same for the ray through any point of the 600 x 470 view.
    int ChannelAt(double frameX, double frameY) const;

    const ViewSetup& View() const { return view_; }
    const HouseModel& Model() const { return *model_; }

private:
    struct Probe;
    class PixelSampler;

    Ray PixelRay(double x, double y, int width, int height) const;
    void RenderAdaptive(const RenderSettings& settings, ViewImage& image) const;

    std::shared_ptr<const HouseModel> model_;
    ViewSetup view_;
};

}  // namespace house
