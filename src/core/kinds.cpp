#include "core/kinds.h"

#include <algorithm>

namespace starreef {

namespace {

struct Flags {
    bool dialogPart = false, holdsOffPause = false;
};
constexpr Flags inDialog{true, false};
constexpr Flags holdsPause{false, true};
constexpr Flags dialogBox{true, true};

KindRow row(const char* name, const char* className, int clickOrder, Flags flags = {}) {
    return {name, className, clickOrder, flags.dialogPart, flags.holdsOffPause};
}

std::vector<std::string> namesWhere(bool (*test)(const KindRow&)) {
    std::vector<const KindRow*> rows;
    for (const KindRow& r : kindTable())
        if (test(r)) rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->clickOrder < b->clickOrder; });
    std::vector<std::string> names;
    for (const KindRow* r : rows) names.emplace_back(r->name);
    return names;
}

}  // namespace

const std::vector<KindRow>& kindTable() {
    using namespace kinds;
    static const std::vector<KindRow> table{
        // The clickable kinds, in the router's registration order.
        row(pause, "ContinueButton", 1),
        row(start, "StartButton", 2),
        row(fish, "Fish", 3),
        row(deco, "Decoration", 4),
        row(shop, "ShopButton", 5),
        row(construct, "ConstructSwitch", 6),
        row(sell, "SellSwitch", 7),
        row(showButtons, "OpenToggle", 8),
        row(hideButtons, "CloseToggle", 9),
        row(buyFish, "FishTab", 10),
        row(buyBackground, "BackgroundTab", 11),
        row(buyDeco, "DecorationTab", 12),
        row(buySale, "SaleTab", 13),
        row(shopClose, "ShopCloseButton", 14),
        row(shopArrowLeft, "PageBackArrow", 15),
        row(shopArrowRight, "PageForwardArrow", 16),
        row(shopBuyButton, "BuyButton", 17, inDialog),
        row(arrowLeft, "PreviousAquariumArrow", 18),
        row(arrowRight, "NextAquariumArrow", 19),
        row(popup, "Popup", 20, dialogBox),
        row(popupClose, "CloseButton", 21),
        row(sellButton, "ActionButton", 22, inDialog),
        row(highscores, "RankingButton", 23),
        row(quest, "QuestPanel", 24),
        row(sortRanking, "SortArrow", 25, inDialog),
        row(settings, "SettingsButton", 26),
        row(playSound, "MusicToggle", 27, inDialog),
        row(playFX, "EffectsToggle", 28, inDialog),
        row(name, "NamePlate", 29),
        row(points, "StarCounter", 30),
        row(language, "LanguageFlag", 31, inDialog),
        row(shopWindow, "ShopWindow", 32, holdsPause),
        row(fallingStar, "FallingStar", 33),
        row(info, "InfoButton", 34),
        row(agb, "TermsButton", 35, inDialog),
        row(privacy, "PrivacyButton", 36, inDialog),
        row(imprint, "ImprintButton", 37, inDialog),
        row(ratingSend, "RatingSendButton", 38),
        row(ratingClose, "RatingCloseButton", 39),
        // Kinds that take no presses.
        row(globalInit, "GlobalInit", 0),
        row(mouseControll, "InputRouter", 0),
        row(title, "TitleBackdrop", 0),
        row(wait, "WaitBackdrop", 0),
        row(controll, "AquariumController", 0),
        row(changeAqua, "AquariumPlate", 0),
        row(clickFeedback, "FeedbackStar", 0),
        row(clickEffect, "BurstSpark", 0),
        row(bubble, "AmbientBubble", 0),
        row(fallingBubble, "TrailBubble", 0),
        row(sparkle, "Sparkle", 0),
        row(errorTxt, "FloatingMessage", 0),
        row(arrowInfo, "HintArrow", 0),
        row(shopItem, "ShopItem", 0, inDialog),
        row(buttonMini, "MiniFrame", 0, inDialog),
        row(questPopup, "QuestPopup", 0, inDialog),
        row(loadData, "LoadData", 0),
        row(rating, "RatingPrompt", 0),
    };
    return table;
}

const KindRow* findKind(std::string_view name) {
    for (const KindRow& r : kindTable())
        if (name == r.name) return &r;
    return nullptr;
}

const std::vector<std::string>& clickableKinds() {
    static const std::vector<std::string> kinds = namesWhere([](const KindRow& r) { return r.clickOrder > 0; });
    return kinds;
}

const std::vector<std::string>& dialogKinds() {
    static const std::vector<std::string> kinds = namesWhere([](const KindRow& r) { return r.dialogPart; });
    return kinds;
}

const std::vector<std::string>& pauseHoldingKinds() {
    static const std::vector<std::string> kinds = namesWhere([](const KindRow& r) { return r.holdsOffPause; });
    return kinds;
}

}  // namespace starreef
