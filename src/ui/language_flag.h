// A language flag o_language of the settings dialog: a press on it switches the language at once.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class LanguageFlag : public GameEntity {
public:
    // Flag `index` shows frame `index` of sp_language; flag 0 stands for "de", every other for "en".
    LanguageFlag(Game& game, int index) : GameEntity(game, kinds::language), index(index), code(index == 0 ? "de" : "en") {}
    void onCreate() override;
    // The flag's own press handler: it acts on the press itself, not through the input router's click.
    void onPress() override;
    void describe(nlohmann::json& fields) const override;

    int index;
    std::string code;
};

}  // namespace starreef
