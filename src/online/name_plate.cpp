#include "online/name_plate.h"

#include "aquarium/effects.h"
#include "core/layers.h"
#include "engine/engine.h"
#include "online/load_data.h"
#include "ui/popup.h"

namespace starreef {

void createNamePlate(Game& game) { game.scene().create<NamePlate>(0, 0, game); }

void NamePlate::onCreate() {
    sprite = "sp_name";
    imageSpeed = 0;
    depth = depthOf(Layer::hud);
    // Its right edge at the middle of the scene.
    x = engine::sceneWidth / 2 - pictureWidth(game, sprite);
    y = namePlateTop;
}

void NamePlate::onClick() {
    startNameChange(game);
    game.playEffect("s_click");
}

void NamePlate::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    canvas.setColor({255, 255, 255});
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    // Centred in its room on the plate; a long name is drawn narrower so that it stays there.
    const double textWidth = canvas.measureText(game.state.Name).width;
    const double room = namePlateRoomRight - namePlateRoomLeft - 2 * namePlateMargin;
    const double scale = textWidth > room && textWidth > 0 ? room / textWidth : 1;
    canvas.drawText(x + (namePlateRoomLeft + namePlateRoomRight) / 2, y + namePlateTextTop, game.state.Name, -1, -1, scale, 1);
    canvas.reset();
}

}  // namespace starreef
