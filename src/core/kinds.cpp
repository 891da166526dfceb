/*
 * Holds the table of entity kinds and derives the name lists from it. The first call of kindTable
 * builds the rows and numbers the clickable ones; each list is then filtered from that table on
 * its own first use. Table and lists are static and constant, so the references and row pointers
 * handed out stay valid while the program runs.
 */
#include "core/kinds.h"

#include <algorithm>

namespace starreef {

namespace {

// The constants below fill these by position, so the order of the two members matters.
struct Flags {
    bool dialogPart = false, holdsOffPause = false;
};
constexpr Flags inDialog{true, false};
constexpr Flags holdsPause{false, true};
constexpr Flags dialogBox{true, true};

// Whether a kind takes presses; their places in the registration order are the rows' order.
enum Presses { noPresses, presses };

KindRow row(const char* name, Presses pressed, Flags flags = {}) {
    // The 1 only marks the row as clickable; numbered puts the real place in its stead.
    return {name, pressed == presses ? 1 : 0, flags.dialogPart, flags.holdsOffPause};
}

// Numbers the clickable rows 1, 2, ... in the order they stand.
std::vector<KindRow> numbered(std::vector<KindRow> rows) {
    // Rows at 0 use up no number: marks 1, 0, 1 come out as 1, 0, 2.
    int next = 1;
    for (KindRow& r : rows)
        if (r.clickOrder > 0) r.clickOrder = next++;
    return rows;
}

std::vector<std::string> namesWhere(bool (*test)(const KindRow&)) {
    std::vector<const KindRow*> rows;
    for (const KindRow& r : kindTable())
        if (test(r)) rows.push_back(&r);
    // Kinds that take no presses share place 0, so they come first, and the stable sort keeps them
    // in table order. Among the dialog kinds, shopItem, buttonMini and questPopup therefore stand
    // before shopBuyButton.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->clickOrder < b->clickOrder; });
    std::vector<std::string> names;
    for (const KindRow* r : rows) names.emplace_back(r->name);
    return names;
}

}  // namespace

const std::vector<KindRow>& kindTable() {
    using namespace kinds;
    // pause gets 1, start 2, fish 3. A clickable row put in between moves each clickable row
    // behind it up by one, which changes who wins a press on equal depths.
    static const std::vector<KindRow> table = numbered({
        // The clickable kinds, in the router's registration order.
        row(pause, presses),
        row(start, presses),
        row(fish, presses),
        row(deco, presses),
        row(shop, presses),
        row(construct, presses),
        row(sell, presses),
        row(showButtons, presses),
        row(hideButtons, presses),
        row(buyFish, presses),
        row(buyBackground, presses),
        row(buyDeco, presses),
        row(buySale, presses),
        row(shopClose, presses),
        row(shopArrowLeft, presses),
        row(shopArrowRight, presses),
        row(shopBuyButton, presses, inDialog),
        row(arrowLeft, presses),
        row(arrowRight, presses),
        row(popup, presses, dialogBox),
        row(popupClose, presses),
        row(sellButton, presses, inDialog),
        row(highscores, presses),
        row(quest, presses),
        row(sortRanking, presses, inDialog),
        row(settings, presses),
        row(playSound, presses, inDialog),
        row(playFX, presses, inDialog),
        row(name, presses),
        row(points, presses),
        row(language, presses, inDialog),
        row(shopWindow, presses, holdsPause),
        row(fallingStar, presses),
        row(info, presses),
        row(agb, presses, inDialog),
        row(privacy, presses, inDialog),
        row(imprint, presses, inDialog),
        row(ratingSend, presses),
        row(ratingClose, presses),
        // Kinds that take no presses.
        row(globalInit, noPresses),
        row(mouseControll, noPresses),
        row(title, noPresses),
        row(wait, noPresses),
        row(controll, noPresses),
        row(changeAqua, noPresses),
        row(clickFeedback, noPresses),
        row(clickEffect, noPresses),
        row(bubble, noPresses),
        row(fallingBubble, noPresses),
        row(sparkle, noPresses),
        row(errorTxt, noPresses),
        row(arrowInfo, noPresses),
        row(shopItem, noPresses, inDialog),
        row(buttonMini, noPresses, inDialog),
        row(questPopup, noPresses, inDialog),
        row(loadData, noPresses),
        row(rating, noPresses),
    });
    return table;
}

const KindRow* findKind(std::string_view name) {
    // The string_view comparison looks at the characters, not the pointer, so a name built at run
    // time is found too.
    for (const KindRow& r : kindTable())
        if (name == r.name) return &r;
    return nullptr;
}

const std::vector<std::string>& clickableKinds() {
    // The lambda captures nothing, which lets it convert to the plain function pointer namesWhere
    // takes.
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
