#include "aquarium/decoration.h"

#include "aquarium/effects.h"
#include "core/aquarium_file.h"
#include "core/layers.h"
#include "ui/selling.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace starreef {

namespace {

// Depth of the decoration kind; each decoration stands at this less its y, so the lower one is in front.
constexpr double kindDepth = depthOf(Layer::decorations);
constexpr double purchaseStartY = 50;
constexpr double grabLift = 3;

}  // namespace

double perspectiveScale(double y) { return (y - 490) / 900; }

Decoration& Decoration::spawn(Game& game, int decoID, bool falling) {
    const GameState& s = game.state;
    const auto i = static_cast<std::size_t>(decoID);
    const bool known = decoID >= 0 && i < s.decoName.size() && i < s.decoX.size() && i < s.decoY.size() &&
                       i < s.decoScale.size();
    double x = known ? s.decoX[i] : 0;
    double y = known ? s.decoY[i] : 0;
    Decoration& d = game.scene().create<Decoration>(x, falling ? purchaseStartY : y, game);
    d.decoID = decoID;
    if (!known) return d;
    // A name that matches no picture shows nothing: the canvas skips unknown sprites, and the empty box
    // that such an entity has can be neither pressed nor grabbed.
    d.sprite = s.decoName[i];
    d.xscale = d.yscale = s.decoScale[i];
    d.depth = kindDepth - y;
    if (falling) d.fall = 1;
    return d;
}

void Decoration::onCreate() {
    depth = kindDepth;
    imageSpeed = 0;  // a still picture
    move_me = 0;
    clX = clY = 0;
    fall = 0;
    vsp = 0;
    grav = 0.125;
}

bool Decoration::hasEntry() const {
    const GameState& s = game.state;
    const auto i = static_cast<std::size_t>(decoID);
    return decoID >= 0 && i < s.decoX.size() && i < s.decoY.size() && i < s.decoScale.size();
}

void Decoration::onClick() {
    GameState& s = game.state;
    if (s.Mode == "construct") {
        if (s.drag != 0) return;  // one decoration at a time
        const engine::Input& in = engine().input();
        clX = in.x - x;
        clY = in.y - (y - grabLift);
        followPointer();
        move_me = 1;
        s.drag = 1;
    } else if (s.Mode == "sell") {
        offerDecoForSale(game, decoID);
    }
}

void Decoration::onRelease() {
    // Released over any decoration in construct mode: the one being dragged is put down where the pointer
    // leaves it (no floor rule here).
    if (game.state.Mode != "construct") return;
    for (engine::Entity* e : scene().all(kinds::deco)) {
        auto* d = dynamic_cast<Decoration*>(e);
        if (!d || d->move_me != 1) continue;
        d->followPointer();
        d->xscale = d->yscale = perspectiveScale(d->y);
        d->depth = kindDepth - d->y;
        d->move_me = 0;
        game.state.drag = 0;
        d->storePlace();
        return;
    }
}

void Decoration::onStep() {
    if (game.state.drag == 1 && move_me == 1) {
        followPointer();
        xscale = yscale = perspectiveScale(y);
        depth = kindDepth - y;
        if (std::round(y) < decoFloorLine) {
            // Pulled above the floor line: set down on the floor's back edge, and the drag is over.
            y = decoSetDownY;
            xscale = yscale = perspectiveScale(y);
            depth = kindDepth - y;
            move_me = 0;
            game.state.drag = 0;
            storePlace();
        }
        return;
    }
    if (fall == 1) sink();
}

void Decoration::followPointer() {
    const engine::Input& in = engine().input();
    x = in.x - clX;
    y = in.y - clY;
}

void Decoration::storePlace() {
    if (hasEntry()) {
        const auto i = static_cast<std::size_t>(decoID);
        GameState& s = game.state;
        s.decoX[i] = x;
        s.decoY[i] = y;
        s.decoScale[i] = xscale;
    }
    saveAqua(game);
}

void Decoration::sink() {
    const double target = hasEntry() ? game.state.decoY[static_cast<std::size_t>(decoID)] : y;
    if (y < target - vsp) {
        vsp += grav;
        y += vsp;
        if (game.platform.random.whole(1, 4) == 1) {
            // Trail bubbles rise from anywhere across the middle half of the picture as drawn.
            const engine::Sprite* s = spriteInfo();
            const long long reach =
                s ? static_cast<long long>(std::floor(std::abs(s->width * xscale) / 4)) : 0;
            spawnTrailBubble(game, x + static_cast<double>(game.platform.random.whole(-reach, reach)), y);
        }
    } else {
        fall = 0;
        vsp = 0;
        y = target;
    }
}

void Decoration::describe(nlohmann::json& fields) const {
    fields["decoID"] = decoID;
    fields["move_me"] = move_me;
    fields["clX"] = clX;
    fields["clY"] = clY;
    fields["fall"] = fall;
    fields["vsp"] = vsp;
    fields["grav"] = grav;
}

}  // namespace starreef
