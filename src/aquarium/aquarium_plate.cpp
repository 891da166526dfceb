/*
 * Shows the current aquarium's number and fish count, and lets the player move to its neighbours.
 * The plate decides once, on creation, which arrows exist; a click tests the state again before it
 * switches. A switch restarts the scene instead of updating plate or arrows in place, while the
 * number and caption are read from the game state at every draw.
 */
#include "aquarium/aquarium_plate.h"

#include "aquarium/aquarium_switch.h"
#include "aquarium/effects.h"
#include "core/layers.h"
#include "core/line_file.h"

namespace starreef {

namespace {

constexpr double captionPadding = 12;
constexpr double captionBackingAlpha = 0.7;

// Black text with a white copy 2 px right and down behind it.
void drawEmbossed(engine::Canvas& canvas, double x, double y, const std::string& text) {
    canvas.setColor({255, 255, 255});
    canvas.drawText(x + 2, y + 2, text);
    canvas.setColor({0, 0, 0});
    canvas.drawText(x, y, text);
}

}  // namespace

void AquariumPlate::onCreate() {
    sprite = "sp_changeAqua";
    imageSpeed = 0;
    depth = depthOf(Layer::hud);
    x = 125;
    y = 10;
    const engine::Sprite* plate = spriteInfo();
    double width = plate ? plate->width : 260;
    const GameState& s = game.state;
    // curAqua counts from 0: with Aquas at 3 this arrow appears at 0 and 1, but not at 2, the last
    // aquarium.
    if (s.Aquas - 1 > s.curAqua) scene().create<NextAquariumArrow>(x + width + 15, y + 15, game);
    if (s.curAqua != 0) {
        // Placed at x = 0 first, because its width is known only once onCreate has set the
        // picture. Its right edge then lands 15 px left of the plate, at 110; without a picture x
        // becomes 125 - 15 - 104 = 6.
        auto& left = scene().create<PreviousAquariumArrow>(0, y + 15, game);
        const engine::Sprite* arrow = left.spriteInfo();
        left.x = x - 15 - (arrow ? arrow->width - arrow->originX : 104);
    }
}

void AquariumPlate::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    const engine::Sprite* plate = spriteInfo();
    double width = plate ? plate->width : 260, height = plate ? plate->height : 160;
    canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
    canvas.setFont("fo_big");
    drawEmbossed(canvas, x + width / 2, y + height * 0.42, numberText(game.state.curAqua + 1));
    canvas.setFont("fo_shop");
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    const std::string caption = numberText(game.state.fishCount) + "/" + numberText(game.state.aquaAmount);
    // On a light backing of its own, so that it reads the same over water and over a fish swimming past.
    const platform::TextSize size = canvas.measureText(caption);
    // Half the padding is used vertically: with a plate 160 high the text starts at y = 174 and
    // the backing at 168.
    canvas.fillRoundRect(x + width / 2 - size.width / 2 - captionPadding, y + height + 4 - captionPadding / 2,
                         x + width / 2 + size.width / 2 + captionPadding, y + height + 4 + size.height + captionPadding / 2,
                         captionPadding, {255, 255, 255}, captionBackingAlpha);
    drawEmbossed(canvas, x + width / 2, y + height + 4, caption);
    canvas.reset();
}

void AquariumArrow::onCreate() {
    sprite = next_ ? "sp_arrowRight" : "sp_arrowLeft";
    imageSpeed = 0;
    depth = depthOf(Layer::hud);
}

void AquariumArrow::onClick() {
    game.playEffect("s_click");
    const GameState& s = game.state;
    if (!next_) {
        if (s.curAqua > 0) previousAquarium(game);
        return;
    }
    if (s.Aquas - 1 > s.curAqua) {
        nextAquarium(game);
    } else {
        const engine::Input& in = engine().input();
        showFloatingMessage(game, in.x - 20, in.y - 50, "You have to buy the aquarium. Go to the shop!");
    }
}

}  // namespace starreef
