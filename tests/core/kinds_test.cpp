// The table of entity kinds against the routing rules.
#include "core/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using starreef::KindRow;

// Holds the table of entity kinds to lists written out by hand, so a change to click order or
// dialog membership must be made here as well. The first test compares the lists derived for
// clicks, pauses and dialogs; the second walks the table itself and looks up each row by name.
TEST(Kinds, ClickOrderIsTheRoutersRegistrationOrder) {
    const std::vector<std::string> order{
        "o_pause",        "o_start",         "o_fish",          "o_deco",         "o_shop",
        "o_construct",    "o_sell",          "o_showButtons",   "o_hideButtons",  "o_buyFish",
        "o_buyBackground", "o_buyDeco",      "o_buySale",       "o_shopClose",    "o_shopArrowLeft",
        "o_shopArrowRight", "o_shopBuyButton", "o_arrowLeft",   "o_arrowRight",   "o_popup",
        "o_popupClose",   "o_sellButton",    "o_highscores",    "o_quest",        "o_sortRanking",
        "o_settings",     "o_playSound",     "o_playFX",        "o_name",         "o_points",
        "o_language",     "o_shopWindow",    "o_fallingStar",   "o_info",         "o_agb",
        "o_privacy",      "o_imprint",       "o_rating_send",   "o_rating_close",
    };
    // Compared as vectors, so two kinds that merely swap places fail.
    EXPECT_EQ(starreef::clickableKinds(), order);
    EXPECT_EQ(starreef::pauseHoldingKinds(), (std::vector<std::string>{"o_popup", "o_shopWindow"}));
    // Dialog kinds are compared as a set, so their order is free. The two calls must return the
    // same container, because a list returned by value would give iterators of two different
    // objects.
    const std::set<std::string> dialog(starreef::dialogKinds().begin(), starreef::dialogKinds().end());
    EXPECT_EQ(dialog, (std::set<std::string>{"o_popup", "o_sortRanking", "o_sellButton", "o_q_popup", "o_playSound",
                                             "o_playFX", "o_language", "o_button_mini", "o_agb", "o_privacy",
                                             "o_imprint", "o_shopItem", "o_shopBuyButton"}));
}

TEST(Kinds, EveryKindHasOneRow) {
    std::set<std::string> names;
    for (const KindRow& row : starreef::kindTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        // Compares addresses: findKind must point into the table itself, not at a copy. The loop
        // variable has to stay a reference for this to hold.
        EXPECT_EQ(starreef::findKind(row.name), &row);
    }
    EXPECT_EQ(starreef::findKind("o_nothing"), nullptr);
}

}  // namespace
