#include "core/aquarium_file.h"

#include "core/game.h"
#include "core/line_file.h"
#include "core/save_writer.h"

#include <algorithm>
#include <cmath>

namespace starreef {

namespace {

constexpr std::size_t decoLines = 12;
constexpr std::size_t fishLines = 22;

// What a file may say and still be drawn: backgrounds are frames of one picture, decorations stand between a
// twentieth of their size and three times it (the floor's perspective gives about 0.45 to 1.2), cool-downs are
// at most a few years.
constexpr double largestBackground = 999;
constexpr double smallestDecoScale = 0.05, largestDecoScale = 3;
constexpr double longestCooldown = 1e8;

int clampedInt(double v, int lo, int hi) { return static_cast<int>(std::clamp(std::floor(v), double(lo), double(hi))); }

// A count that claims more blocks than the file holds reads only the whole blocks that are there,
// so the lists stay parallel and a damaged count cannot make the game read or allocate without end.
struct BlockCounts {
    std::size_t decos = 0, fish = 0;
};
BlockCounts wholeBlocks(double fishCount, double decoCount, std::size_t linesAfterHeader) {
    auto count = [](double v) { return static_cast<std::size_t>(std::clamp(std::floor(v), 0.0, 1e6)); };
    BlockCounts b;
    b.decos = std::min(count(decoCount), linesAfterHeader / decoLines);
    b.fish = std::min(count(fishCount), (linesAfterHeader - b.decos * decoLines) / fishLines);
    return b;
}


// The moment a waiting fish's current cool-down began, so that loading gives back the wait that was left
// (a ready fish: now). The cool-down is the fish's own less the decorations' shortening, as the fish counts it.
double waitBegan(const GameState& s, std::size_t i, double now) {
    if (s.fishStars[i] >= 1) return now;
    const double run = s.fishTimeSpan[i] - s.subTime - s.fishNextStar[i];
    return std::isfinite(run) && run > 0 ? now - std::min(run, 1e9) : now;
}

}  // namespace

std::string aquariumFileName(double number) { return "aqua" + numberText(number) + ".txt"; }

void generateAqua(Game& game) {
    GameState& s = game.state;
    clearAquarium(s);
    s.background = 0;
    if (s.curAqua == 0) appendFish(s, "sp_fish_1", 1, 5, 60, 0, 60);
    else s.background = 1;
    s.addPoints = 0;
    s.subTime = 0;
    s.hasAqua = true;
    saveAqua(game);
}

void saveAqua(Game& game) {
    const GameState& s = game.state;
    SaveWriter w(game);
    w.number(s.background, "Background");
    w.number(s.fishCount, "fishCount");
    w.number(s.decoCount, "decoCount");
    for (std::size_t i = 0; i < s.decoName.size(); ++i) {
        w.text(s.decoName[i], "decoName");
        w.text(s.decoEffectType[i], "decoEffectType");
        w.number(s.decoEffect[i], "decoEffect");
        w.number(s.decoX[i], "decoX");
        w.number(s.decoY[i], "decoY");
        w.number(s.decoScale[i], "decoScale");
    }
    const double now = game.platform.clock.now();
    for (std::size_t i = 0; i < s.fishName.size(); ++i) {
        w.text(s.fishName[i], "fishName");
        w.number(s.fishStars[i], "fishStars");
        w.number(s.fishRate[i], "fishRate");
        w.number(s.fishTimeSpan[i], "fishTimeSpan");
        w.number(s.fishClicked[i], "fishClicked");
        platform::DateTime t = game.platform.clock.localParts(waitBegan(s, i, now));
        w.number(t.year, "year");
        w.number(t.month, "month");
        w.number(t.day, "day");
        w.number(t.hour, "hour");
        w.number(t.minute, "minute");
        w.number(t.second, "second");
    }
    game.platform.storage.writeLines(aquariumFileName(s.curAqua), w.lines);
}

AquariumCheck loadAqua(Game& game) {
    AquariumCheck check;
    GameState& s = game.state;
    s.addPoints = 0;
    s.subTime = 0;
    auto lines = game.platform.storage.readLines(aquariumFileName(s.curAqua));
    SaveReader r(game, LineReader(lines ? std::move(*lines) : std::vector<std::string>{}));
    s.background = heldTo(std::floor(r.uncheckedNumber()), 0, largestBackground);
    double fishCount = r.uncheckedNumber();
    double decoCount = r.uncheckedNumber();
    clearAquarium(s);

    const BlockCounts blocks = wholeBlocks(fishCount, decoCount, r.lines().left());
    const std::size_t decos = blocks.decos;
    for (std::size_t i = 0; i < decos; ++i) {
        CheckedText name = r.text("decoName");
        CheckedText type = r.text("decoEffectType");
        CheckedNumber effect = r.number("decoEffect");
        // Edited values are used, held to the scene and to sizes that can be drawn.
        const double x = heldTo(r.uncheckedNumber(), 0, engine::sceneWidth);
        const double y = heldTo(r.uncheckedNumber(), 0, engine::sceneHeight);
        const double scale = heldTo(r.uncheckedNumber(), smallestDecoScale, largestDecoScale);
        effect.value = heldTo(effect.value, 0, largestAmount);
        if (!name.valid || !type.valid || !effect.valid) check.decorationFailed = true;
        appendDecoration(s, name.value, type.value, effect.value, x, y, scale, type.valid);
        if (type.valid) (type.value == "points" ? s.addPoints : s.subTime) += effect.value;
    }

    const std::size_t fish = blocks.fish;
    double now = game.platform.clock.now();
    for (std::size_t i = 0; i < fish; ++i) {
        CheckedText name = r.text("fishName");
        CheckedNumber stars = r.number("fishStars");
        CheckedNumber rate = r.number("fishRate");
        CheckedNumber span = r.number("fishTimeSpan");
        CheckedNumber clicked = r.number("fishClicked");
        CheckedNumber year = r.number("year"), month = r.number("month"), day = r.number("day");
        CheckedNumber hour = r.number("hour"), minute = r.number("minute"), second = r.number("second");
        for (bool ok : {name.valid, stars.valid, rate.valid, span.valid, clicked.valid, year.valid, month.valid,
                        day.valid, hour.valid, minute.valid, second.valid})
            if (!ok) check.fishFailed = true;
        stars.value = heldTo(stars.value, 0, 1);
        rate.value = heldTo(rate.value, 0, largestAmount);
        span.value = heldTo(span.value, 0, longestCooldown);
        clicked.value = heldTo(clicked.value, 0, largestAmount);

        platform::DateTime saved{clampedInt(year.value, 1900, 9999), clampedInt(month.value, 1, 12),
                                 clampedInt(day.value, 1, 31),      clampedInt(hour.value, 0, 23),
                                 clampedInt(minute.value, 0, 59),   clampedInt(second.value, 0, 60)};
        double elapsed = now - game.platform.clock.fromLocalParts(saved);
        // A save time in the future means the clock was put back: count no time as passed, so no fish
        // waits longer than its own cool-down.
        if (elapsed < 0) elapsed = 0;
        double ready = stars.value;
        if (std::floor(elapsed) > span.value) ready = 1;
        double next = ready < 1 ? span.value - (elapsed + s.subTime) : 0;

        appendFish(s, name.value, ready, rate.value, span.value, clicked.value, next);
    }
    s.hasAqua = true;
    return check;
}

double getFishAll(Game& game) {
    double total = 0;
    for (int n = 0; n < static_cast<int>(game.state.Aquas); ++n) {
        std::string name = aquariumFileName(n);
        if (!game.platform.storage.exists(name)) continue;
        auto lines = game.platform.storage.readLines(name);
        if (!lines) continue;
        // The header's counts, no check string compared; held to the blocks the file holds, as loading does,
        // so an edited count cannot promise fish that no aquarium shows (or take them away).
        LineReader r(std::move(*lines));
        r.text();
        r.text();
        double fishCount = r.number();
        r.text();
        double decoCount = r.number();
        r.text();
        total += static_cast<double>(wholeBlocks(fishCount, decoCount, r.left()).fish);
    }
    return total;
}

OwnedItems::OwnedItems(Game& game) {
    for (int a = 0; a < static_cast<int>(game.state.Aquas); ++a) {
        // A missing file reads as an empty aquarium, as loading it does.
        auto lines = game.platform.storage.readLines(aquariumFileName(a));
        if (!lines) continue;
        const std::vector<std::string>& v = *lines;
        static const std::string none;
        auto line = [&](std::size_t i) -> const std::string& { return i < v.size() ? v[i] : none; };
        // The header: background, fish count and decoration count, each followed by its check string.
        constexpr std::size_t headerLines = 6;
        const std::size_t after = v.size() > headerLines ? v.size() - headerLines : 0;
        const BlockCounts blocks = wholeBlocks(parseNumber(line(2)), parseNumber(line(4)), after);
        // Each block starts with its name.
        for (std::size_t i = 0; i < blocks.decos; ++i) deco_.push_back(line(headerLines + i * decoLines));
        const std::size_t fishStart = headerLines + blocks.decos * decoLines;
        for (std::size_t i = 0; i < blocks.fish; ++i) fish_.push_back(line(fishStart + i * fishLines));
    }
}

double OwnedItems::fish(const std::string& picture) const {
    return static_cast<double>(std::count(fish_.begin(), fish_.end(), picture));
}

double OwnedItems::decorations(const std::string& picture) const {
    return static_cast<double>(std::count(deco_.begin(), deco_.end(), picture));
}

}  // namespace starreef
