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

// Whether a kind takes presses; their places in the registration order are the rows' order.
enum Presses { noPresses, presses };

KindRow row(const char* name, const char* className, Presses pressed, Flags flags = {}) {
    return {name, className, pressed == presses ? 1 : 0, flags.dialogPart, flags.holdsOffPause};
}

// Numbers the clickable rows 1, 2, ... in the order they stand.
std::vector<KindRow> numbered(std::vector<KindRow> rows) {
    int next = 1;
    for (KindRow& r : rows)
        if (r.clickOrder > 0) r.clickOrder = next++;
    return rows;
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
    static const std::vector<KindRow> table = numbered({
        // The clickable kinds, in the router's registration order.
        row(pause, "ContinueButton", presses),
        row(start, "StartButton", presses),
        row(fish, "Fish", presses),
        row(deco, "Decoration", presses),
        row(shop, "ShopButton", presses),
        row(construct, "ConstructSwitch", presses),
        row(sell, "SellSwitch", presses),
        row(showButtons, "OpenToggle", presses),
        row(hideButtons, "CloseToggle", presses),
        row(buyFish, "FishTab", presses),
        row(buyBackground, "BackgroundTab", presses),
        row(buyDeco, "DecorationTab", presses),
        row(buySale, "SaleTab", presses),
        row(shopClose, "ShopCloseButton", presses),
        row(shopArrowLeft, "PageBackArrow", presses),
        row(shopArrowRight, "PageForwardArrow", presses),
        row(shopBuyButton, "BuyButton", presses, inDialog),
        row(arrowLeft, "PreviousAquariumArrow", presses),
        row(arrowRight, "NextAquariumArrow", presses),
        row(popup, "Popup", presses, dialogBox),
        row(popupClose, "CloseButton", presses),
        row(sellButton, "ActionButton", presses, inDialog),
        row(highscores, "RankingButton", presses),
        row(quest, "QuestPanel", presses),
        row(sortRanking, "SortArrow", presses, inDialog),
        row(settings, "SettingsButton", presses),
        row(playSound, "MusicToggle", presses, inDialog),
        row(playFX, "EffectsToggle", presses, inDialog),
        row(name, "NamePlate", presses),
        row(points, "StarCounter", presses),
        row(language, "LanguageFlag", presses, inDialog),
        row(shopWindow, "ShopWindow", presses, holdsPause),
        row(fallingStar, "FallingStar", presses),
        row(info, "InfoButton", presses),
        row(agb, "TermsButton", presses, inDialog),
        row(privacy, "PrivacyButton", presses, inDialog),
        row(imprint, "ImprintButton", presses, inDialog),
        row(ratingSend, "RatingSendButton", presses),
        row(ratingClose, "RatingCloseButton", presses),
        // Kinds that take no presses.
        row(globalInit, "GlobalInit", noPresses),
        row(mouseControll, "InputRouter", noPresses),
        row(title, "TitleBackdrop", noPresses),
        row(wait, "WaitBackdrop", noPresses),
        row(controll, "AquariumController", noPresses),
        row(changeAqua, "AquariumPlate", noPresses),
        row(clickFeedback, "FeedbackStar", noPresses),
        row(clickEffect, "BurstSpark", noPresses),
        row(bubble, "AmbientBubble", noPresses),
        row(fallingBubble, "TrailBubble", noPresses),
        row(sparkle, "Sparkle", noPresses),
        row(errorTxt, "FloatingMessage", noPresses),
        row(arrowInfo, "HintArrow", noPresses),
        row(shopItem, "ShopItem", noPresses, inDialog),
        row(buttonMini, "MiniFrame", noPresses, inDialog),
        row(questPopup, "QuestPopup", noPresses, inDialog),
        row(loadData, "LoadData", noPresses),
        row(rating, "RatingPrompt", noPresses),
    });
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
