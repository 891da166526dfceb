#include "ui/language_flag.h"

#include "core/player_file.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

constexpr const char* flagSprite = "sp_language";
constexpr const char* chosenFlagSprite = "sp_language_choosen";

}  // namespace

void LanguageFlag::onCreate() {
    sprite = code == game.state.language ? chosenFlagSprite : flagSprite;
    frame = index;
    imageSpeed = 0;
    depth = popupControlDepth;
}

void LanguageFlag::onPress() {
    GameState& s = game.state;
    s.language = code;
    loadLang(game);
    languageChanged(game);
    // Every flag keeps its own frame; only the marking moves to this one.
    scene().forEach(kinds::language, [](engine::Entity& flag) { flag.sprite = flagSprite; });
    sprite = chosenFlagSprite;
    // Only the settings dialog keeps the choice; the flags make no sound.
    if (s.dialogType == "settings") saveUser(game);
}

void LanguageFlag::describe(nlohmann::json& fields) const {
    fields["index"] = index;
    fields["code"] = code;
}

}  // namespace starreef
