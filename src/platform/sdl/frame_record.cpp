/*
 * Records each drawing call of a frame as a value with a box and a hash, so that two frames can be
 * compared and one can be replayed onto another renderer. beginFrame moves the finished frame into
 * before_; the draw methods then fill in a Call and hand it to keep, which appends to calls_ and
 * bounds_ in step, so that one index serves both. The comparing methods read the two lists, and
 * play turns a Call back into a renderer call. Ask about a frame only after its last drawing call,
 * because its covers are worked out once, at the first question.
 */
#include "platform/sdl/frame_record.h"

#include "platform/file_names.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace platform {

namespace {

// A little more than a pixel of the scene: rounding to whole pixels and smoothing reach that far.
constexpr double drawingMargin = 1.5;
// Pictures smaller than this (in square scene units) are not looked at as covering what lies under them.
constexpr double smallestCover = 200.0 * 200.0;

// A number's bits, the same for both zeros (which compare equal).
std::size_t bitsOf(double v) {
    // operator== looks at the hashes first, so 0.0 and -0.0 with different bits would make two
    // equal calls count as different.
    if (v == 0) return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);  // (the browser build's library has no std::bit_cast)
    return static_cast<std::size_t>(bits);
}

// The file goes in by address, so the hash means something only within one run and only for names
// that came through named. Of the style only alpha is mixed in: two texts that differ just in
// alignment share a hash, and operator== tells them apart.
std::size_t hashOf(const FrameRecord::Call& c) {
    std::size_t h = std::hash<const void*>{}(c.file) ^ (c.text.empty() ? 0 : std::hash<std::string>{}(c.text) << 1);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(c.kind));
    mix(static_cast<std::size_t>(c.width) << 20 ^ static_cast<std::size_t>(c.height));
    for (double v : c.v) mix(bitsOf(v));
    mix(std::size_t{c.color.r} << 16 | std::size_t{c.color.g} << 8 | c.color.b);
    mix(bitsOf(c.style.alpha));
    return h;
}

// Of a sequence of distinct numbers, the positions of one longest increasing run through it (not
// necessarily adjacent).
std::vector<std::size_t> longestIncreasing(const std::vector<std::size_t>& values) {
    // For {2, 0, 1, 3}: 2 starts a run, 0 replaces it as the smaller tail, and 1 and 3 each extend
    // it, so tails ends as positions {1, 2, 3} and those are the result. The values under tails
    // stay in rising order, which the binary search relies on.
    std::vector<std::size_t> tails;  // positions: the smallest tail of a run of each length
    std::vector<long> previous(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&values](std::size_t pos, std::size_t v) { return values[pos] < v; });
        // The link is to the tail of the run one shorter, taken now because that tail may be
        // replaced later.
        if (at != tails.begin()) previous[i] = static_cast<long>(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<std::size_t> run;
    // Following the links from the last tail gives the run backwards, hence the reversal; empty
    // input starts at -1 and gives an empty run.
    for (long i = tails.empty() ? -1 : static_cast<long>(tails.back()); i >= 0; i = previous[static_cast<std::size_t>(i)])
        run.push_back(static_cast<std::size_t>(i));
    std::reverse(run.begin(), run.end());
    return run;
}

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.halign == b.halign && a.valign == b.valign && sameColor(a.color, b.color) && a.alpha == b.alpha &&
           a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.xscale == b.xscale &&
           a.yscale == b.yscale && a.angle == b.angle;
}

}  // namespace

// The hash comes first because it settles nearly every unequal pair with one comparison, and the
// text last because it costs the most. Files are compared as pointers. The box takes no part, so
// equal calls need not have equal boxes.
bool FrameRecord::Call::operator==(const Call& o) const {
    return hash == o.hash && kind == o.kind && width == o.width && height == o.height && std::equal(v, v + 9, o.v) &&
           sameColor(color, o.color) && sameStyle(style, o.style) && file == o.file && text == o.text;
}

void FrameRecord::beginFrame(Color clear) {
    // Swapping and then clearing lets both lists keep their memory from frame to frame. calls_,
    // bounds_ and wholeTexts_ must be emptied together, since the last two refer to places in the
    // first.
    before_.swap(calls_);
    calls_.clear();
    bounds_.clear();
    wholeTexts_.clear();
    measured_.font = nullptr;  // measured anew each frame (the window may have another size)
    clearBefore_ = clear_;
    clear_ = clear;
    // 1 means that there is no earlier frame to compare with, 2 that there is; the exact count
    // beyond that does not matter. frameNumber_ goes on counting, which is what makes the stored
    // covers out of date.
    frames_ = std::min(frames_ + 1, 2);
    ++frameNumber_;
}

// The lists are compared place by place, so the same calls in another order count as a change too.
bool FrameRecord::changed() const {
    return frames_ < 2 || !sameColor(clear_, clearBefore_) || calls_ != before_;
}

// Works in three steps: pair equal calls of the two frames, report whatever is unpaired or out of
// order, then cut away what covers hide. An empty list differs from no list: it means that nothing
// visible changed, even if changed() is true. The boxes may overlap one another.
std::optional<std::vector<Box>> FrameRecord::changedAreas() const {
    if (frames_ < 2 || !sameColor(clear_, clearBefore_)) return std::nullopt;
    // Each call of this frame is paired with an equal one of the frame before, in order of appearance: the
    // calls before, sorted by hash (and by place among equal hashes).
    std::vector<std::pair<std::size_t, std::size_t>> earlier(before_.size());
    // Sorting the pairs orders them by hash and then by place, so a search for {hash, 0} lands on
    // the earliest call with that hash.
    for (std::size_t j = 0; j < before_.size(); ++j) earlier[j] = {before_[j].hash, j};
    std::sort(earlier.begin(), earlier.end());
    std::vector<char> pairedBefore(before_.size(), 0);
    std::vector<std::size_t> nowPaired, beforePaired;  // pairs, in this frame's order
    // What changed: a call's box, its place in its own frame's order, and which frame that is.
    struct Change {
        Box box;
        std::size_t at;
        bool now;
    };
    std::vector<Change> changes;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        long found = -1;
        // The first unpaired equal call in the frame before's order.
        for (auto it = std::lower_bound(earlier.begin(), earlier.end(), std::pair<std::size_t, std::size_t>{c.hash, 0});
             it != earlier.end() && it->first == c.hash; ++it) {
            const std::size_t j = it->second;
            // The flag lets each earlier call be used once: if a call drawn twice before is now
            // drawn three times, the third finds no partner and is reported as new. The full
            // comparison is still needed because different calls can share a hash.
            if (!pairedBefore[j] && before_[j] == c) {
                found = static_cast<long>(j);
                break;
            }
        }
        if (found < 0) {
            changes.push_back({c.bounds, i, true});
            continue;
        }
        pairedBefore[static_cast<std::size_t>(found)] = 1;
        nowPaired.push_back(i);
        beforePaired.push_back(static_cast<std::size_t>(found));
    }
    for (std::size_t j = 0; j < before_.size(); ++j)
        if (!pairedBefore[j]) changes.push_back({before_[j].bounds, j, false});
    // Pairs that kept their order among each other draw the same pixels; any other pair was drawn over or
    // under something else than before.
    const std::vector<std::size_t> kept = longestIncreasing(beforePaired);
    // If beforePaired is {2, 0, 1}, kept is {1, 2}: only pair 0, the call that moved from last to
    // first, is reported. Taking the longest run keeps the number of redrawn calls small.
    std::vector<char> inOrder(nowPaired.size(), 0);
    for (std::size_t k : kept) inOrder[k] = 1;
    for (std::size_t k = 0; k < nowPaired.size(); ++k)
        if (!inOrder[k]) {
            // Both entries are needed although the calls are equal, because each has its place in
            // its own frame and is tested below against what lay over it there.
            changes.push_back({calls_[nowPaired[k]].bounds, nowPaired[k], true});
            changes.push_back({before_[beforePaired[k]].bounds, beforePaired[k], false});
        }

    // A change wholly under the opaque middle of a picture drawn over it in both frames, the same and in
    // the same order, cannot be seen (the fish behind a shop window).
    struct Cover {
        Box box;
        std::size_t now, before;
    };
    std::vector<Cover> covers;
    // The list is in rising order of place, as the search below requires.
    const std::vector<std::pair<std::size_t, Box>>& frameCovers = coversOfThisFrame();
    for (std::size_t k : kept) {
        const auto found = std::lower_bound(frameCovers.begin(), frameCovers.end(), nowPaired[k],
                                            [](const auto& cover, std::size_t at) { return cover.first < at; });
        if (found != frameCovers.end() && found->first == nowPaired[k])
            covers.push_back({found->second, nowPaired[k], beforePaired[k]});
    }
    std::vector<Box> changed;
    changed.reserve(changes.size());
    for (const Change& change : changes) {
        // What a cover drawn over the change hides of it: all of it, or a band across one side of it (a bubble
        // rising from under the shop window's edge changes only where it shows).
        Box b = change.box;
        for (const Cover& cover : covers) {
            // A cover hides only what was drawn before it, so places are compared within the frame
            // the change belongs to. The equal case is the cover itself.
            if ((change.now ? cover.now : cover.before) <= change.at) continue;
            const Box& o = cover.box;
            const bool across = o.left <= b.left && b.right <= o.right, down = o.top <= b.top && b.bottom <= o.bottom;
            if (across && down) {
                b = Box{};
                break;
            }
            // With a change from 100 to 300 downwards and a cover across its whole width from 50
            // to 200, the top moves to 200. A cover that crosses only the middle cuts nothing, as
            // the rest would be two boxes. Later covers work on what is left, so several can hide
            // a change together; whatever one pass fails to cut merely gets drawn again.
            if (across && o.top <= b.top && o.bottom > b.top) b.top = o.bottom;
            else if (across && o.bottom >= b.bottom && o.top < b.bottom) b.bottom = o.top;
            else if (down && o.left <= b.left && o.right > b.left) b.left = o.right;
            else if (down && o.right >= b.right && o.left < b.right) b.right = o.left;
        }
        if (!b.empty()) changed.push_back(b);
    }
    return changed;
}

// The order of the numbers in v is a contract with play, which reads them back by index. Unused
// places stay zero so that they never make two calls differ.
void FrameRecord::drawImage(const ImageRef& image, double x, double y, double ox, double oy, double xscale,
                            double yscale, double angle, Color blend, double alpha) {
    Call c;
    c.kind = Call::Kind::image;
    // A name that the reference already carries saves the lookup.
    c.file = image.keptName ? image.keptName : named(image.file);
    c.width = image.width;
    c.height = image.height;
    double v[9] = {x, y, ox, oy, xscale, yscale, angle, alpha, 0};
    std::copy(v, v + 9, c.v);
    c.color = blend;
    c.bounds = placedBox(x, y, ox, oy, image.width, image.height, xscale, yscale, angle).grownBy(drawingMargin);
    // The hash has to come after every field it reads is set; here and in the other draw methods
    // it is therefore the last step before keep.
    c.hash = hashOf(c);
    keep(std::move(c));
}

void FrameRecord::drawText(const FontRef& font, const std::string& text, double x, double y,
                           const TextStyle& style) {
    Call c;
    c.kind = Call::Kind::text;
    // The kept name is needed before the box, because textBounds recognises the font by this
    // pointer. The font size travels in width, and the colour and alpha in the style.
    c.file = named(font.file);
    c.width = font.size;
    c.text = text;
    c.v[0] = x;
    c.v[1] = y;
    c.style = style;
    c.bounds = textBounds(font, c.file, text, x, y, style);
    c.hash = hashOf(c);
    keep(std::move(c));
}

Box FrameRecord::textBounds(const FontRef& font, const std::string* fontName, const std::string& text, double x,
                            double y, const TextStyle& style) {
    Measured& m = measured_;
    // Only what affects measuring is compared. Position, alignment, scale, angle and colour may
    // differ, so an outline's shifted copies reuse the size.
    if (!(m.font == fontName && m.fontSize == font.size && m.wrapWidth == style.wrapWidth &&
          m.lineSpacing == style.lineSpacing && m.text == text)) {
        m.font = fontName;
        m.fontSize = font.size;
        m.text.assign(text);
        m.wrapWidth = style.wrapWidth;
        m.lineSpacing = style.lineSpacing;
        m.size = measurer_.measureText(font, text, style.wrapWidth, style.lineSpacing);
    }
    const TextSize size = m.size;
    // The block as laid out, then room for what glyphs and the lines' own height reach past it, and for a
    // font drawn at another size in the window measuring a little differently.
    double left = 0, top = 0;
    // left and top are the block's corner relative to the point (x, y), before scaling and
    // turning: a centred block 100 wide starts at -50.
    if (style.halign == HAlign::center) left = -size.width / 2;
    if (style.halign == HAlign::right) left = -size.width;
    if (style.valign == VAlign::middle) top = -size.height / 2;
    if (style.valign == VAlign::bottom) top = -size.height;
    // A negative line spacing is taken as the font size.
    const double step = style.lineSpacing >= 0 ? style.lineSpacing : font.size;
    // For size 20, width 100 and default spacing, across is 3 + 5 + 2 = 10 and down is 8 + 5 + 2 =
    // 15. Centred, that gives an origin of 60 in a box 120 wide.
    const double across = size.width * 0.03 + font.size * 0.25 + 2;
    const double down = std::max(0.0, font.size * 1.4 - step) + font.size * 0.25 + 2;
    return placedBox(x, y, across - left, down - top, size.width + 2 * across, size.height + 2 * down,
                     style.xscale, style.yscale, style.angle)
        .grownBy(drawingMargin);
}

TextSize FrameRecord::measureText(const FontRef& font, const std::string& text, double wrapWidth,
                                  double lineSpacing) {
    return measurer_.measureText(font, text, wrapWidth, lineSpacing);
}

void FrameRecord::fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    Call c;
    c.kind = Call::Kind::rect;
    double v[9] = {x1, y1, x2, y2, alpha, 0, 0, 0, 0};
    std::copy(v, v + 9, c.v);
    c.color = color;
    // The corners may come in either order, but a box needs its smaller side first. v keeps them
    // as given, for the target to receive.
    c.bounds = Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.grownBy(drawingMargin);
    c.hash = hashOf(c);
    keep(std::move(c));
}

void FrameRecord::fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                                double alpha) {
    Call c;
    c.kind = Call::Kind::roundRect;
    // The radius takes place 4 here and pushes alpha to 5, while fillRect has alpha at 4.
    double v[9] = {x1, y1, x2, y2, radius, alpha, 0, 0, 0};
    std::copy(v, v + 9, c.v);
    c.color = color;
    c.bounds = Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.grownBy(drawingMargin);
    c.hash = hashOf(c);
    keep(std::move(c));
}

void FrameRecord::keep(Call&& c) {
    bounds_.push_back(c.bounds);
    // The size before the push is the place this call is about to get, so this line must stay
    // ahead of the push_back.
    if (c.kind == Call::Kind::text && !cutLikeAPicture(c.style)) wholeTexts_.push_back(calls_.size());
    calls_.push_back(std::move(c));
}

const std::string* FrameRecord::named(const std::string& file) {
    // The shift drops low address bits that aligned strings tend to share, which spreads them
    // better over the 256 slots. Two strings that fall in one slot only displace each other and
    // cost another lookup.
    auto& recent = recentNames_[(reinterpret_cast<std::uintptr_t>(&file) >> 4) % recentNames_.size()];
    // The address alone is not enough: another string may since live there, or the same one may
    // hold a new name.
    if (recent.first == &file && *recent.second == file) return recent.second;
    recent = {&file, keptFileName(file)};
    return recent.second;
}

FrameRecord::Known& FrameRecord::known(const Call& c) const {
    const Picture picture{c.file, c.width, c.height};
    auto it = pictures_.find(picture);
    if (it == pictures_.end()) {
        // The map's elements do not move when it grows and none are removed, so references to them
        // stay good for as long as the record lives.
        const ImageRef ref{c.file ? *c.file : std::string(), c.width, c.height, c.file};
        it = pictures_.emplace(picture, Known{ref, false, std::nullopt}).first;
    }
    return it->second;
}

const ImageRef& FrameRecord::pictureOf(const Call& c) const { return known(c).ref; }

const FontRef& FrameRecord::fontOf(const Call& c) const {
    font_.file.assign(c.file ? *c.file : std::string());
    font_.size = c.width;
    return font_;
}

void FrameRecord::play(Renderer& target, const Call& c) const {
    // The indices mirror the order in which the draw methods filled v; a change there has to be
    // made here too.
    switch (c.kind) {
        case Call::Kind::image:
            target.drawImage(pictureOf(c), c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6],
                             c.color, c.v[7]);
            break;
        case Call::Kind::text: target.drawText(fontOf(c), c.text, c.v[0], c.v[1], c.style); break;
        case Call::Kind::rect: target.fillRect(c.v[0], c.v[1], c.v[2], c.v[3], c.color, c.v[4]); break;
        case Call::Kind::roundRect: target.fillRoundRect(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.color, c.v[5]); break;
    }
}

Box FrameRecord::grownOverText(const Box& area, double reach) const {
    Box grown = area;
    // Growing over one text can bring the next within reach, so the pass repeats until nothing is
    // added. It ends because each repeat needs a larger area and there are only so many boxes to
    // join.
    for (bool again = true; again;) {
        again = false;
        const Box around = grown.grownBy(reach);
        for (const std::size_t i : wholeTexts_) {
            const Box& box = bounds_[i];
            if (!box.overlaps(around)) continue;
            const Box joined = grown.joinedWith(box);
            if (joined.area() > grown.area()) {
                grown = joined;
                again = true;
            }
        }
    }
    return grown;
}

std::optional<Box> FrameRecord::coverOf(const Call& c) const {
    // Fading, turning or tinting makes the core's promise void, so such a picture covers nothing.
    if (!opaqueCore_ || c.kind != Call::Kind::image || c.v[7] < 1 || c.v[6] != 0 || !sameColor(c.color, Color{}))
        return std::nullopt;
    Known& picture = known(c);
    // The answer is remembered even when there is no core, so a picture is asked about once until
    // forgetOpaqueCores.
    if (!picture.coreAsked) {
        picture.core = opaqueCore_(picture.ref);
        picture.coreAsked = true;
    }
    const std::optional<Box>& core = picture.core;
    if (!core || core->empty()) return std::nullopt;
    // Moving the origin by the core's corner places the core as a picture of its own: with origin
    // 50 and a core starting at 10, the origin becomes 40. The box is then shrunk, since smoothing
    // may leave its edge not fully opaque.
    const Box box = placedBox(c.v[0], c.v[1], c.v[2] - core->left, c.v[3] - core->top, core->right - core->left,
                              core->bottom - core->top, c.v[4], c.v[5], 0)
                        .grownBy(-drawingMargin);
    if (box.area() < smallestCover) return std::nullopt;
    return box;
}

std::vector<Box> FrameRecord::boxesOfPictures(const std::vector<std::string>& files) const {
    std::vector<Box> boxes;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::image && c.file && std::find(files.begin(), files.end(), *c.file) != files.end())
            boxes.push_back(c.bounds);
    return boxes;
}

const std::vector<std::pair<std::size_t, Box>>& FrameRecord::coversOfThisFrame() const {
    // Calls recorded after the first question in a frame would be missing from the list until the
    // next beginFrame.
    if (coversFrame_ != frameNumber_) {
        covers_.clear();
        for (std::size_t i = 0; i < calls_.size(); ++i)
            if (const auto box = coverOf(calls_[i])) covers_.push_back({i, *box});
        coversFrame_ = frameNumber_;
    }
    return covers_;
}

std::size_t FrameRecord::firstSeenWithin(const Box& area) const {
    // Nothing under the opaque middle of a picture that holds the whole area can be seen.
    coversOfThisFrame();
    // Going backwards finds the topmost cover first, which lets the most calls be skipped. One
    // cover must hold the whole area; several that do so together are not recognised. The fallback
    // 0 means drawing from the start.
    for (auto it = covers_.rbegin(); it != covers_.rend(); ++it) {
        const Box& o = it->second;
        if (o.left <= area.left && o.top <= area.top && area.right <= o.right && area.bottom <= o.bottom)
            return it->first;
    }
    return 0;
}

void FrameRecord::playWithin(Renderer& target, const Box& area, std::size_t from) const {
    for (std::size_t i = from; i < calls_.size(); ++i)
        if (bounds_[i].overlaps(area)) play(target, calls_[i]);
}

void FrameRecord::playOnto(Renderer& target) const { playOnto(target, 0, {}); }

void FrameRecord::playOnto(Renderer& target, std::size_t split, const std::function<void()>& halfway) const {
    target.beginFrame(clear_);
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        // halfway runs exactly once if given: with a split of 0 after the target is cleared and
        // before the first call, and with a split at or past the end after the last call, still
        // before endFrame.
        if (i == split && halfway) halfway();
        play(target, calls_[i]);
    }
    if (split >= calls_.size() && halfway) halfway();
    target.endFrame();
}

std::size_t FrameRecord::sameLeadingCalls() const {
    // Calls drawn over another clearing colour do not leave the same pixels, so none count as
    // shared.
    if (frames_ < 2 || !sameColor(clear_, clearBefore_)) return 0;
    const std::size_t most = std::min(calls_.size(), before_.size());
    std::size_t same = 0;
    while (same < most && calls_[same] == before_[same]) ++same;
    return same;
}

bool FrameRecord::savePng(const std::string& path) {
    // The frame is replayed from the record onto a separate renderer, so the window's own is not
    // touched. The result is false when no software renderer can be made or the writing fails.
    auto software = makeSoftwareRenderer(sceneWidth_, sceneHeight_);
    if (!software) return false;
    playOnto(*software);
    return software->savePng(path);
}

}  // namespace platform
