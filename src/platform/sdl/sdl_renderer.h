// The one renderer class behind both the window and the off-screen software canvas.
#pragma once

#include "platform/sdl/changed_area.h"
#include "platform/sdl/sdl_platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;

namespace platform {

class SdlRenderer : public SoftwareRenderer {
public:
    // Takes over a window's SDL renderer, whose logical size is the scene size: every drawing goes straight
    // onto the window, scaled and placed in the letterbox, and pictures and text are rasterised at the
    // size they are shown in the window (again whenever that changes). On SDL's software renderer the
    // window's pixels are drawn on as the off-screen canvas's are, turned pictures from cached copies.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Renderer* renderer, int sceneWidth, int sceneHeight);
    // Draws in software onto a surface of scene size. Needs no display and no SDL video subsystem.
    static std::unique_ptr<SdlRenderer> offscreen(int sceneWidth, int sceneHeight);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color clear) override;
    void endFrame() override;
    void drawImage(const ImageRef& image, double x, double y, double ox, double oy, double xscale,
                   double yscale, double angle, Color blend, double alpha) override;
    void drawText(const FontRef& font, const std::string& text, double x, double y,
                  const TextStyle& style) override;
    TextSize measureText(const FontRef& font, const std::string& text, double wrapWidth,
                         double lineSpacing) override;
    void fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) override;
    void fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                       double alpha) override;
    bool savePng(const std::string& path) override;
    void setEnabled(bool enabled) override;

    // Window pixels per scene unit (1 for the software canvas).
    double pixelScale() const;
    // Every texture is gone (the graphics device was reset): forget them all, they load again.
    void dropTextures();
    SDL_Renderer* sdlRenderer() const;
    // Pictures rasterised and kept, each size of one counted apart.
    std::size_t picturesRasterised() const;
    // The bytes those take.
    std::size_t pictureBytes() const;
    // The box of a picture already rasterised at its own size, in its own units from its top left corner,
    // whose pixels are all wholly opaque (nothing when it has none of any size, or is not rasterised).
    std::optional<Box> opaqueCore(const ImageRef& image);

    // The window shows a new frame: pictures not drawn for long are let go, and one picture may be made
    // again at the size it has been drawn at for a while.
    void countFrame();

    // Whether this is a window drawn in software (which can draw a frame in parts).
    bool drawsInSoftware() const;
    // A window drawn in software can draw a frame in parts over the frame it shows: beginPartialFrame,
    // then for each part beginPart and the drawing that touches it, then endPartialFrame. False, and
    // nothing begun, where the whole frame must be drawn instead: SDL draws the window, or its size, scale
    // or pixels changed since the last frame (which is then drawn whole).
    bool beginPartialFrame();
    // Clips drawing to the window pixels of a scene box and clears them; returns the scene box those
    // pixels cover (empty when none), in which everything must be drawn again.
    Box beginPart(const Box& sceneArea, Color clear);
    // Unclipped again; the window pixels drawn on since beginPartialFrame, to be shown.
    const std::vector<SDL_Rect>& endPartialFrame();
    // The underlay: what the first calls of a frame draw, while they stay the same from frame to frame (a
    // backdrop and what stands still on it), kept beside the window's pixels so that a part starts from it
    // instead of drawing them again. One the window's size at most.
    // keepUnderlay, during a whole frame, keeps what the frame has drawn so far (false if it cannot);
    // drawUnderlay, in a part just begun, puts the kept pixels there (false, and nothing drawn, when there
    // are none or the window's shape changed since: see underlayFits); dropUnderlay lets them go.
    bool keepUnderlay();
    bool drawUnderlay();
    void dropUnderlay();
    // Whether there is an underlay kept from the canvas drawn on now, at its shape.
    bool underlayFits() const;
    // A picture of the frame that a partial frame leaves as it is: it counts as drawn (kept, not let go).
    // Returns which picture draws it now: another number once it is rasterised anew (0 while there is none).
    std::uint64_t keepImage(const ImageRef& image, double xscale, double yscale);
    // Counts up whenever a picture is rasterised, or one is let go: what was found out about pictures
    // (opaqueCore) may have changed since it last read the same.
    std::uint64_t picturesChanged() const;
    // Whether this frame rasterised a picture anew at another size (which the parts left as they are
    // still show at the old one).
    bool resizedPictureThisFrame() const;

    // From now on a window's pictures are rasterised by a thread of their own (not in the browser, which has
    // none): a frame leaves out a picture until it is made, and takeMadePictures brings it in.
    void makePicturesOffTheFrame();
    // Keeps the pictures made off the frame since the last call; their files (where a frame left them out,
    // it must be drawn again).
    std::vector<std::string> takeMadePictures();
    // Pictures ordered and not taken yet.
    std::size_t picturesBeingMade() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
