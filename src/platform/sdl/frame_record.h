// A frame's drawing kept as a list of calls: the window compares it with the frame shown before (what
// moved, appeared, went or changed must be drawn again, nothing else) and plays it onto the renderer that
// really draws, at the window's size or at scene size for a screenshot.
#pragma once

#include "platform/renderer.h"
#include "platform/sdl/changed_area.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FrameRecord : public Renderer {
public:
    // Measuring goes straight to the renderer that draws (measurements are in scene units there).
    FrameRecord(Renderer& measurer, int sceneWidth, int sceneHeight)
        : measurer_(measurer), sceneWidth_(sceneWidth), sceneHeight_(sceneHeight) {}

    void beginFrame(Color clear) override;
    void endFrame() override {}
    void drawImage(const ImageRef& image, double x, double y, double ox, double oy, double xscale, double yscale,
                   double angle, Color blend, double alpha) override;
    void drawText(const FontRef& font, const std::string& text, double x, double y, const TextStyle& style) override;
    TextSize measureText(const FontRef& font, const std::string& text, double wrapWidth, double lineSpacing) override;
    void fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) override;
    void fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                       double alpha) override;
    // A picture of the frame so far at scene size, drawn in software.
    bool savePng(const std::string& path) override;

    // Whether the frame drawn since beginFrame draws anything other than the one before it.
    bool changed() const;
    // Draws the frame onto `target` (which gets its own beginFrame and endFrame).
    void playOnto(Renderer& target) const;
    // The same, with `halfway` run once the first `split` calls are drawn (to keep what they drew).
    void playOnto(Renderer& target, std::size_t split, const std::function<void()>& halfway) const;
    // How many of this frame's first calls are the same as the frame before's, one for one in the same
    // places (none on the first frame or under another clearing colour).
    std::size_t sameLeadingCalls() const;
    // Where the frame drawn since beginFrame may look different from the one before: the boxes, in scene
    // units, of every call that is new, gone, changed or drawn in another order among the others, each at
    // its old and its new place. Nothing when the whole frame must be drawn (the first frame, another
    // clearing colour).
    std::optional<std::vector<Box>> changedAreas() const;
    // Draws, in order, the calls from `from` on that touch `area` (the target is clipped to it, and cleared
    // there or drawn on with the calls before already).
    void playWithin(Renderer& target, const Box& area, std::size_t from) const;
    // The first call that can be seen within `area`: the topmost picture whose opaque middle holds all of
    // it (the shop window over the aquarium), or else the first.
    std::size_t firstSeenWithin(const Box& area) const;
    // `area` grown until it holds whole every line of stretched or turned text that touches `reach`, its
    // surroundings (such text is drawn from lines rasterised whole, which a clip cannot cut through pixel for
    // pixel alike).
    Box grownOverText(const Box& area, double reach) const;
    // The boxes of this frame's pictures drawn from one of `files`.
    std::vector<Box> boxesOfPictures(const std::vector<std::string>& files) const;
    // Each picture drawn in none of `areas`, or among the first `untouched` calls, with its scales.
    template <class Visit>
    void forEachImageOutside(const std::vector<Box>& areas, std::size_t untouched, Visit&& visit) const {
        forEachImageWhere(calls_.size(), visit, [&](std::size_t i) {
            const Box& box = bounds_[i];
            return i < untouched ||
                   std::none_of(areas.begin(), areas.end(), [&box](const Box& a) { return box.overlaps(a); });
        });
    }
    // Each picture among the first `count` calls, with its scales, in order.
    template <class Visit>
    void forEachImageBefore(std::size_t count, Visit&& visit) const {
        forEachImageWhere(count, visit, [](std::size_t) { return true; });
    }
    Color clearColor() const { return clear_; }
    // Tells, for a picture, the box of it (in its own units, from its top left corner) that is wholly
    // opaque wherever it is drawn upright, unfaded and untinted, if it has one: what lies under that box
    // needs no drawing when it changes.
    void setOpaqueCores(std::function<std::optional<Box>(const ImageRef&)> opaqueCore) {
        opaqueCore_ = std::move(opaqueCore);
        forgetOpaqueCores();
    }
    // What setOpaqueCores told may have changed (the pictures were rasterised anew): it is asked again.
    void forgetOpaqueCores() {
        for (auto& [picture, known] : pictures_) known.coreAsked = false;
    }

    struct Call {
        enum class Kind { image, text, rect, roundRect } kind = Kind::image;
        const std::string* file = nullptr;  // image or font file, one string per name (see named)
        int width = 0, height = 0;  // image size, or font size in width
        std::string text;
        double v[9] = {};  // the call's numbers, in the order of its arguments
        Color color;
        TextStyle style;
        Box bounds;  // every pixel it may touch, in scene units
        std::size_t hash = 0;  // of everything operator== compares
        bool operator==(const Call& o) const;
    };

private:
    // Each picture among the first `count` calls whose place `wanted` takes, with its scales, in order.
    template <class Visit, class Wanted>
    void forEachImageWhere(std::size_t count, Visit& visit, Wanted&& wanted) const {
        for (std::size_t i = 0; i < std::min(count, calls_.size()); ++i) {
            const Call& c = calls_[i];
            if (c.kind == Call::Kind::image && wanted(i)) visit(pictureOf(c), c.v[4], c.v[5]);
        }
    }
    void play(Renderer& target, const Call& c) const;
    // Adds a call to this frame.
    void keep(Call&& c);
    // The one string kept for a file name: calls compare and hash it as a pointer, and recording a frame
    // copies no names.
    const std::string* named(const std::string& file);
    // A call's picture, the same reference for every call of the same picture (which the renderer then finds
    // again at once); its font, in one reference reused from call to call (valid until the next).
    const ImageRef& pictureOf(const Call& c) const;
    const FontRef& fontOf(const Call& c) const;
    // The box of a call's picture that is opaque wherever it lands, if it is drawn so that it has one and
    // it is large enough to be worth looking at.
    std::optional<Box> coverOf(const Call& c) const;
    Box textBounds(const FontRef& font, const std::string* fontName, const std::string& text, double x, double y,
                   const TextStyle& style);
    // The text this frame measured last: the same text again at once (outlined text is drawn many times over,
    // a little apart) is not measured again.
    struct Measured {
        const std::string* font = nullptr;
        int fontSize = 0;
        std::string text;
        double wrapWidth = 0, lineSpacing = 0;
        TextSize size;
    };
    Measured measured_;

    Renderer& measurer_;
    int sceneWidth_, sceneHeight_;
    Color clear_, clearBefore_;
    std::vector<Call> calls_, before_;
    // This frame's calls' boxes, by their place, packed close for the many passes over them that look at
    // nothing else; and the places of its stretched or turned text.
    std::vector<Box> bounds_;
    std::vector<std::size_t> wholeTexts_;
    // The names found lately, by the address of the string they were found from (most come from the same
    // strings frame after frame: the fonts' own), each checked against its string before it is used.
    std::array<std::pair<const std::string*, const std::string*>, 256> recentNames_{};
    // A picture: its name and size.
    struct Picture {
        const std::string* file;
        int width, height;
        bool operator==(const Picture&) const = default;
    };
    struct PictureHash {
        std::size_t operator()(const Picture& p) const {
            return std::hash<const void*>{}(p.file) ^ (static_cast<std::size_t>(p.width) << 20) ^
                   static_cast<std::size_t>(p.height);
        }
    };
    // What the record knows of each picture drawn (as many as the game has pictures, at the sizes it draws
    // them): the reference the renderer is given, and its opaque core once asked for.
    struct Known {
        ImageRef ref;
        bool coreAsked = false;
        std::optional<Box> core;
    };
    Known& known(const Call& c) const;
    mutable std::unordered_map<Picture, Known, PictureHash> pictures_;
    // The covers of this frame's calls, by their place in it, found once a frame (for its changes and its parts).
    const std::vector<std::pair<std::size_t, Box>>& coversOfThisFrame() const;
    mutable std::vector<std::pair<std::size_t, Box>> covers_;
    mutable long coversFrame_ = -1;
    long frameNumber_ = 0;  // frames begun
    mutable FontRef font_;
    std::function<std::optional<Box>(const ImageRef&)> opaqueCore_;
    int frames_ = 0;  // frames begun, counted up to 2
};

}  // namespace platform
