// Every entity kind of the game, named once, with what the input router and the dialogs need to know of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace starreef {

// The kinds' names. A class passes its constant to its base; `git grep kinds::fish` finds the class.
namespace kinds {
// Flow: title, start-up, router, wait scene.
inline constexpr const char* pause = "o_pause";
inline constexpr const char* start = "o_start";
inline constexpr const char* globalInit = "o_globalInit";
inline constexpr const char* mouseControll = "o_mouse_controll";
inline constexpr const char* title = "o_title";
inline constexpr const char* wait = "o_wait";
// The aquarium scene.
inline constexpr const char* controll = "o_controll";
inline constexpr const char* fish = "o_fish";
inline constexpr const char* deco = "o_deco";
inline constexpr const char* changeAqua = "o_changeAqua";
inline constexpr const char* arrowLeft = "o_arrowLeft";
inline constexpr const char* arrowRight = "o_arrowRight";
inline constexpr const char* points = "o_points";
inline constexpr const char* clickFeedback = "o_click_feedback";
inline constexpr const char* clickEffect = "o_click_effect";
inline constexpr const char* bubble = "o_bubble";
inline constexpr const char* fallingBubble = "o_fallingBubble";
inline constexpr const char* fallingStar = "o_fallingStar";
inline constexpr const char* sparkle = "o_sparkle";
inline constexpr const char* errorTxt = "o_errorTxt";
inline constexpr const char* arrowInfo = "o_arrow_info";
// The shop.
inline constexpr const char* shop = "o_shop";
inline constexpr const char* shopWindow = "o_shopWindow";
inline constexpr const char* buyFish = "o_buyFish";
inline constexpr const char* buyBackground = "o_buyBackground";
inline constexpr const char* buyDeco = "o_buyDeco";
inline constexpr const char* buySale = "o_buySale";
inline constexpr const char* shopClose = "o_shopClose";
inline constexpr const char* shopArrowLeft = "o_shopArrowLeft";
inline constexpr const char* shopArrowRight = "o_shopArrowRight";
inline constexpr const char* shopItem = "o_shopItem";
inline constexpr const char* shopBuyButton = "o_shopBuyButton";
// Dialogs, side menu and settings.
inline constexpr const char* popup = "o_popup";
inline constexpr const char* popupClose = "o_popupClose";
inline constexpr const char* sellButton = "o_sellButton";
inline constexpr const char* showButtons = "o_showButtons";
inline constexpr const char* hideButtons = "o_hideButtons";
inline constexpr const char* construct = "o_construct";
inline constexpr const char* sell = "o_sell";
inline constexpr const char* settings = "o_settings";
inline constexpr const char* highscores = "o_highscores";
inline constexpr const char* info = "o_info";
inline constexpr const char* playSound = "o_playSound";
inline constexpr const char* playFX = "o_playFX";
inline constexpr const char* buttonMini = "o_button_mini";
inline constexpr const char* language = "o_language";
inline constexpr const char* agb = "o_agb";
inline constexpr const char* privacy = "o_privacy";
inline constexpr const char* imprint = "o_imprint";
// Quests.
inline constexpr const char* quest = "o_quest";
inline constexpr const char* questPopup = "o_q_popup";
// Online ranking and rating prompt.
inline constexpr const char* name = "o_name";
inline constexpr const char* loadData = "o_loadData";
inline constexpr const char* sortRanking = "o_sortRanking";
inline constexpr const char* rating = "o_rating";
inline constexpr const char* ratingSend = "o_rating_send";
inline constexpr const char* ratingClose = "o_rating_close";
}  // namespace kinds

// One row per kind.
struct KindRow {
    const char* name;
    // Place in the router's registration order, 1 first, numbered by the rows' order in the table; on
    // equal depths the earlier place wins a press. 0: never registered (the kind takes no presses).
    int clickOrder = 0;
    bool dialogPart = false;     // removed when the dialogs are closed
    bool holdsOffPause = false;  // while one exists, a pause report does not leave for the wait scene
};

const std::vector<KindRow>& kindTable();
// The row of a kind; nullptr for a name that is no kind of the game.
const KindRow* findKind(std::string_view name);

// Built from the table: the clickable kinds in registration order, the kinds that belong to dialogs,
// the kinds that hold off the pause.
const std::vector<std::string>& clickableKinds();
const std::vector<std::string>& dialogKinds();
const std::vector<std::string>& pauseHoldingKinds();

}  // namespace starreef
