// The title scene rm_init: the play button and the three legal buttons.
#pragma once

#include "core/game_entity.h"

namespace starreef {

void setUpTitleScene(Game& game);

// The play button.
class StartButton : public GameEntity {
public:
    explicit StartButton(Game& game) : GameEntity(game, "o_start") {}
    void onCreate() override;
    void onEnter() override { frame = 1; }
    void onLeave() override { frame = 0; }
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

// The legal buttons o_agb, o_privacy and o_imprint. On the title scene they show only their label;
// the info dialog shows them with their button picture.
class LegalButton : public GameEntity {
public:
    LegalButton(Game& game, std::string kind, bool withPicture);
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;
    const std::string& labelKey() const { return label_; }
    const std::string& linkKey() const { return link_; }

private:
    std::string label_, link_;
    bool withPicture_;
};

}  // namespace starreef
