// The legal buttons: terms o_agb, privacy o_privacy and imprint o_imprint. Each opens its page, whose
// address comes from the language file. On the title scene they show only their label; the info dialog
// shows them with their button picture.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class LegalButton : public GameEntity {
public:
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;
    const std::string& labelKey() const { return label_; }
    const std::string& linkKey() const { return link_; }

protected:
    // `picture` sp_agb..., `label` and `link` the keys of its text and its address.
    LegalButton(Game& game, const char* kind, const char* picture, const char* label, const char* link,
                bool withPicture)
        : GameEntity(game, kind), picture_(picture), label_(label), link_(link), withPicture_(withPicture) {}

private:
    std::string picture_, label_, link_;
    bool withPicture_;
};

class TermsButton : public LegalButton {
public:
    TermsButton(Game& game, bool withPicture)
        : LegalButton(game, kinds::agb, "sp_agb", "agb", "lk_agb", withPicture) {}
};

class PrivacyButton : public LegalButton {
public:
    PrivacyButton(Game& game, bool withPicture)
        : LegalButton(game, kinds::privacy, "sp_privacy", "data", "lk_privacy", withPicture) {}
};

class ImprintButton : public LegalButton {
public:
    ImprintButton(Game& game, bool withPicture)
        : LegalButton(game, kinds::imprint, "sp_imprint", "imprint", "lk_imprint", withPicture) {}
};

// The three buttons in their order: terms, privacy, imprint.
inline constexpr int legalButtonCount = 3;
LegalButton& createLegalButton(Game& game, int index, double x, double y, bool withPicture);

}  // namespace starreef
