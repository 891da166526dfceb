#include "aquarium/fish_labels.h"

#include "aquarium/fish.h"
#include "engine/engine.h"

#include <cmath>
#include <vector>

namespace starreef {

namespace {

constexpr double labelSpacing = 4;  // between two labels stacked one below the other

// The labels of one frame, made once and asked by every fish that draws (a screenshot draws the frame again).
struct Layout {
    const engine::Scene* scene = nullptr;
    long long frame = -1;
    struct Label {
        engine::EntityId fish;
        double x, naturalY;  // where the fish stood: another scene at the same address and frame is told apart
        double y;            // the label's middle
    };
    std::vector<Label> labels;
};

Layout& layout() {
    static Layout current;
    return current;
}

const double* find(const Layout& l, const Fish& fish) {
    for (const auto& label : l.labels)
        if (label.fish == fish.id() && label.x == fish.drawnX() && label.naturalY == fish.naturalLabelY())
            return &label.y;
    return nullptr;
}

void makeLayout(Layout& l, engine::Scene& scene, double width, double height) {
    l.labels.clear();
    struct Placed {
        double x, y;
    };
    std::vector<Placed> placed;
    for (engine::Entity* e : scene.all(kinds::fish)) {
        const auto* fish = dynamic_cast<const Fish*>(e);
        if (!fish) continue;
        const double x = fish->drawnX(), naturalY = fish->naturalLabelY();
        double y = naturalY;
        // Below every earlier label it meets, until it meets none; at most once past each.
        for (std::size_t pass = 0; pass <= placed.size(); ++pass) {
            bool moved = false;
            for (const Placed& p : placed) {
                if (std::abs(p.x - x) < width && std::abs(p.y - y) < height) {
                    y = p.y + height + labelSpacing;
                    moved = true;
                }
            }
            if (!moved) break;
        }
        placed.push_back({x, y});
        l.labels.push_back({fish->id(), x, naturalY, y});
    }
}

}  // namespace

double fishLabelY(const Fish& fish) {
    engine::Engine& engine = fish.engine();
    Layout& l = layout();
    const double* y = nullptr;
    if (l.scene == &engine.scene() && l.frame == engine.frameNumber()) y = find(l, fish);
    if (!y) {
        const engine::Sprite* box = engine.sprites().sprite("sp_timeBox");
        makeLayout(l, engine.scene(), box ? box->width : 0, box ? box->height : 0);
        l.scene = &engine.scene();
        l.frame = engine.frameNumber();
        y = find(l, fish);
    }
    return y ? *y : fish.naturalLabelY();
}

}  // namespace starreef
