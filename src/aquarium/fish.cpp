#include "aquarium/fish.h"

#include "aquarium/effects.h"
#include "aquarium/fish_labels.h"
#include "core/aquarium_file.h"
#include "core/game_state.h"
#include "core/layers.h"
#include "core/player_file.h"
#include "encoding/number_text.h"
#include "engine/canvas.h"
#include "core/quest.h"
#include "ui/selling.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starreef {

namespace {

// The fish pictures have four swimming frames; this gives one beat about every half second.
constexpr double swimAnimationSpeed = 0.15;
// Fish swim in front of the decorations standing on the floor and of the bubbles, and behind the other effects
// (a smaller depth is drawn on top).
constexpr double fishDepth = depthOf(Layer::fish);  // in front of every decoration (their depth is -y, y up to the bottom edge)
// The label box sits this far below the lower edge of the fish's picture.
constexpr double labelGap = 40;
// For a fish without a picture the label goes this far below its position.
constexpr double labelOffsetWithoutPicture = 90;

// A random speed of 4, 5 or 6 pixels per step (5 twice as likely as the others).
double drawSpeed(Game& game) { return std::round(game.platform.random.real(4, 6)); }

}  // namespace

std::string countdownText(double seconds) {
    // A fish that has just become ready may have gone a fraction below 0 (after a load): it shows 0:00.
    if (seconds < 0) seconds = 0;
    long long minutes = static_cast<long long>(std::floor(seconds / 60));
    double rest = std::fmod(seconds, 60);
    std::string text = encoding::numberText(minutes) + ":";
    if (rest < 10) text += "0";
    text += encoding::numberText(static_cast<long long>(std::floor(rest)));
    return text;
}

Fish& Fish::spawn(Game& game, double x, double y, int fishID) {
    Fish& fish = game.scene().create<Fish>(x, y, game);
    fish.fishID = fishID;
    const GameState& s = game.state;
    if (fishID >= 0 && static_cast<std::size_t>(fishID) < s.fishName.size()) fish.sprite = s.fishName[fishID];
    // The first frame was drawn from 0 to 60 at creation; it becomes a frame of the picture now that it is known.
    int frames = fish.frameCount();
    fish.frame = frames > 0 ? std::fmod(fish.frame, frames) : 0;
    return fish;
}

void Fish::onCreate() {
    platform::Random& random = game.platform.random;
    xMove = random.whole(0, 1) == 0 ? -1 : 1;
    yMove = static_cast<double>(random.whole(-1, 1));
    maxMove = random.real(120, 180);
    moves = 0;
    moveSpeed = drawSpeed(game);
    // Already turned and tilted the way it swims.
    xscale = xMove;
    angle = yMove * 20;
    setTimer(starTimer, 1);
    setTimer(moveTimer, 1);
    flipCounter = 0;
    tiltCounter = 0;
    frame = static_cast<double>(random.whole(0, 60));
    imageSpeed = swimAnimationSpeed;
    depth = fishDepth;
}

void Fish::onTimer(int index) {
    switch (index) {
        case starTimer: starStep(); break;
        case moveTimer: moveStep(); break;
        case tiltTimer: tiltStep(); break;
        case flipTimer: flipStep(); break;
        default: break;
    }
}

void Fish::moveStep() {
    beginStep(2);
    y += yMove * xMove * moveSpeed;
    x -= xMove * moveSpeed;
    moves += 1;

    // Each test sees what the one before left: a run that ends beside a wall, turning the fish into it,
    // is turned back by the side test in the same step.
    if (moves >= maxMove) {
        moveSpeed = drawSpeed(game);
        maxMove = game.platform.random.real(100, 180);
        moves = 0;
        if (yMove == 0)
            yMove = game.platform.random.whole(0, 1) == 0 ? -1 : 1;
        else
            yMove = 0;
        xMove = -xMove;
        setTimer(tiltTimer, 1);
        setTimer(flipTimer, 1);
    }
    if (y >= bottomY && yMove * xMove > 0) {
        yMove = 0;
        moves = std::round(moves / 2);
        setTimer(tiltTimer, 1);
    }
    if (y <= topY && yMove * xMove < 0) {
        yMove = 0;
        moves = std::round(moves / 2);
        setTimer(tiltTimer, 1);
    }
    if ((x <= leftX && xMove == 1) || (x >= rightX && xMove == -1)) {
        xMove = -xMove;
        moves = std::round(moves / 2);
        setTimer(flipTimer, 1);
    }
    setTimer(moveTimer, 2);
}

void Fish::tiltStep() {
    // Towards a tilt the angle grows 4 degrees a firing; back to level it drops to 0 at once.
    if (angle != yMove * 20) {
        angle = yMove * tiltCounter;
        tiltCounter += 4;
        setTimer(tiltTimer, 2);
    } else {
        tiltCounter = 0;
    }
}

void Fish::flipStep() {
    // 1, 0.8, 0.4, -0.2, -1 for a turn to the right, mirrored for a turn to the left.
    if (xscale != xMove) {
        xscale += xMove * flipCounter / 5;
        if (std::fabs(xscale - xMove) < 1e-9) xscale = xMove;  // the sums land on +-1; keep them exact
        flipCounter += 1;
        setTimer(flipTimer, 2);
    } else {
        flipCounter = 0;
    }
}

void Fish::starStep() {
    if (!hasEntry()) return;
    GameState& s = game.state;
    auto i = static_cast<std::size_t>(fishID);
    if (s.fishStars[i] == 0) {
        s.fishNextStar[i] -= 1;
        // The countdown ticks every frame rate - 10 frames, so it runs a little ahead of the clock.
        setTimer(starTimer, engine::frameRate - 10);
        currentTimer = countdownText(s.fishNextStar[i]);
        if (s.fishNextStar[i] <= 0) {
            s.fishStars[i] = 1;
            s.fishNextStar[i] = s.fishTimeSpan[i] - s.subTime;
            saveAqua(game);
        }
    } else {
        currentTimer.clear();
    }
}

void Fish::onClick() {
    GameState& s = game.state;
    if (s.Mode == "sell") {
        offerFishForSale(game, fishID);
        return;
    }
    // Normal and construct mode collect alike; a fish that is counting down does not react.
    if (!hasEntry()) return;
    auto i = static_cast<std::size_t>(fishID);
    if (!(s.fishStars[i] > 0)) return;

    game.playEffect("s_sell");
    s.counterTest += 1;
    double stars = reward();
    s.Points += stars;
    s.realPoints += stars;
    s.fishNextStar[i] = s.fishTimeSpan[i] - s.subTime;
    s.fishClicked[i] += 1;
    setTimer(starTimer, 1);
    s.fishStars[i] = 0;
    spawnRewardBurst(game, x, y, stars, 101);
    s.questAction = "click";
    checkQuest(game);
    saveUser(game);
    saveAqua(game);
}

double Fish::naturalLabelY() const {
    const engine::Sprite* picture = spriteInfo();
    const double py = drawnY();
    return picture ? py + (picture->bbox.bottom - picture->originY) * yscale + labelGap : py + labelOffsetWithoutPicture;
}

void Fish::onDraw(engine::Canvas& canvas) {
    // A fish whose name matches no picture draws no picture (and, having no box, cannot be tapped);
    // its label is still shown so the player sees it counting down.
    // Drawn gliding between its movement steps.
    const double px = drawnX(), py = drawnY();
    const engine::Sprite* picture = spriteInfo();
    if (picture) canvas.drawSprite(sprite, static_cast<int>(std::floor(frame)), px, py, xscale, yscale, angle);

    const double boxY = fishLabelY(*this);
    canvas.drawSprite("sp_timeBox", 1, px, boxY);

    canvas.setFont("fo_shop");
    canvas.setColor({255, 255, 255});
    if (currentTimer.empty()) {
        // The reward on the left, the small star on the right.
        canvas.setAlign(engine::HAlign::right, engine::VAlign::middle);
        canvas.drawText(px + 20, boxY, encoding::numberText(static_cast<long long>(std::round(reward()))));
        canvas.drawSprite("sp_star_small", 0, px + 58, boxY);
    } else {
        // Right-aligned clear of the clock; a countdown of hours that would not fit takes the small font.
        constexpr double textRight = 30, textRoom = 130;
        if (canvas.measureText(currentTimer).width > textRoom) canvas.setFont("fo_small");
        canvas.setAlign(engine::HAlign::right, engine::VAlign::middle);
        canvas.drawText(px + textRight, boxY, currentTimer);
        canvas.drawSprite("sp_clock", 0, px + 66, boxY);
    }
    canvas.reset();
}

void Fish::describe(nlohmann::json& fields) const {
    fields["fishID"] = fishID;
    fields["xMove"] = numberJson(xMove);
    fields["yMove"] = numberJson(yMove);
    fields["moveSpeed"] = numberJson(moveSpeed);
    fields["maxMove"] = numberJson(maxMove);
    fields["moves"] = numberJson(moves);
    fields["flip"] = numberJson(flipCounter);
    fields["tilt"] = numberJson(tiltCounter);
    fields["currentTimer"] = currentTimer;
}

bool Fish::hasEntry() const {
    const GameState& s = game.state;
    if (fishID < 0) return false;
    auto i = static_cast<std::size_t>(fishID);
    return i < s.fishStars.size() && i < s.fishNextStar.size() && i < s.fishTimeSpan.size() &&
           i < s.fishRate.size() && i < s.fishClicked.size();
}

double Fish::reward() const {
    const GameState& s = game.state;
    auto i = static_cast<std::size_t>(fishID);
    double rate = fishID >= 0 && i < s.fishRate.size() ? s.fishRate[i] : 0;
    return rate + s.addPoints;
}

}  // namespace starreef
