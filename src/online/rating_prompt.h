// The invitation to rate the game (o_rating with its buttons o_rating_send and o_rating_close): after ten
// minutes in the aquarium scene it slides down from the top edge, until the player once says yes.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

#include <string>

namespace starreef {

// Written by the yes button; while it exists the prompt never shows.
inline constexpr const char* ratingMarkerFile = "kv_rate.txt";

// Creates the prompt for this start of the aquarium scene (it removes itself at once when the marker exists).
void createRatingPrompt(Game& game);

// The store address for the device: the settings key store.ios, store.ios_legacy, store.android or store.home.
std::string ratingStoreKey(const Game& game);

// The message with a line break right after its first "!" (any further "!" keeps its line).
std::string ratingMessageLines(const std::string& message);

// o_rating: the panel. Not clickable itself: a press on its body reaches whatever lies behind it.
class RatingPrompt : public GameEntity {
public:
    explicit RatingPrompt(Game& game) : GameEntity(game, kinds::rating) {}
    void onLanguageChanged() override;
    void onCreate() override;
    void onTimer(int index) override;
    void onStep() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    // The no button sends the prompt away.
    void slideOut();

    int shown = 0;            // 1 once the countdown has ended
    std::string message;      // "rating_text", looked up at creation
    double vsp = 0;           // vertical speed, px per frame
    double grav = 3;          // acceleration, px per frame per frame
    int countdown = 600;      // seconds left
    std::string slide;        // "in", "out" or "" while it stands still
    engine::EntityId sendButton = engine::noEntity;
    engine::EntityId closeButton = engine::noEntity;

private:
    void show();
    double width() const;
    double height() const;
    void moveBy(double dy);
    void removeAll();
};

// o_rating_send: the yes button.
class RatingSendButton : public HoverButton {
public:
    explicit RatingSendButton(Game& game) : HoverButton(game, kinds::ratingSend) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

// o_rating_close: the no button; only its label is drawn.
class RatingCloseButton : public GameEntity {
public:
    explicit RatingCloseButton(Game& game) : GameEntity(game, kinds::ratingClose) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    engine::EntityId panel = engine::noEntity;
};

}  // namespace starreef
