// The table of entity kinds against the routing rules and against the classes that carry the kinds.
#include "core/kinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using starreef::KindRow;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
    EXPECT_EQ(starreef::clickableKinds(), order);
    EXPECT_EQ(starreef::pauseHoldingKinds(), (std::vector<std::string>{"o_popup", "o_shopWindow"}));
    const std::set<std::string> dialog(starreef::dialogKinds().begin(), starreef::dialogKinds().end());
    EXPECT_EQ(dialog, (std::set<std::string>{"o_popup", "o_sortRanking", "o_sellButton", "o_q_popup", "o_playSound",
                                             "o_playFX", "o_language", "o_button_mini", "o_agb", "o_privacy",
                                             "o_imprint", "o_shopItem", "o_shopBuyButton"}));
}

TEST(Kinds, EveryKindHasOneRowAndEveryRowItsOwnClass) {
    const std::string header = readAll(std::filesystem::path(STARREEF_SOURCE_DIR) / "src/core/kinds.h");
    const std::regex constant(R"re(inline constexpr const char\* (\w+) = "(o_\w+)";)re");
    std::set<std::string> names, classes;
    int constants = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        ++constants;
        EXPECT_NE(starreef::findKind((*it)[2].str()), nullptr) << (*it)[2] << " has no row";
    }
    for (const KindRow& row : starreef::kindTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        EXPECT_TRUE(classes.insert(row.className).second) << row.className << " twice";
    }
    EXPECT_EQ(static_cast<int>(names.size()), constants);
    EXPECT_EQ(starreef::findKind("o_nothing"), nullptr);
}

// Reads the classes of the game's sources: which kind each passes to its base, which define a click handler.
struct ClassFacts {
    std::map<std::string, std::string> base, kindConstant;
    std::set<std::string> clicks;
};

ClassFacts scanSources() {
    ClassFacts facts;
    const std::regex decl(R"re(class (\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+)\s*\{)re");
    const std::regex outOfLine(R"re((\w+)::\1\([^)]*\)\s*:\s*\w+\(game, kinds::(\w+))re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(STARREEF_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = readAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it) {
            const std::string name = (*it)[1];
            facts.base[name] = (*it)[2];
            // The class body runs to the first line that closes a class.
            const auto start = static_cast<std::size_t>(it->position() + it->length());
            const std::string body = text.substr(start, text.find("\n};", start) - start);
            if (body.find("void onClick() override") != std::string::npos) facts.clicks.insert(name);
            std::smatch use;
            // Only a constructor's own kind counts: "(game, kinds::x" in the class's initialiser list.
            const std::regex own(R"re(\(game, kinds::(\w+))re");
            if (std::regex_search(body, use, own)) facts.kindConstant[name] = use[1];
        }
        for (std::sregex_iterator it(text.begin(), text.end(), outOfLine), end; it != end; ++it)
            facts.kindConstant[(*it)[1]] = (*it)[2];
    }
    return facts;
}

TEST(Kinds, EveryClassWithAClickHandlerHasAPlaceAndItsRowNamesIt) {
    const std::string header = readAll(std::filesystem::path(STARREEF_SOURCE_DIR) / "src/core/kinds.h");
    std::map<std::string, std::string> kindOfConstant;
    const std::regex constant(R"re(inline constexpr const char\* (\w+) = "(o_\w+)";)re");
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it)
        kindOfConstant[(*it)[1]] = (*it)[2];

    const ClassFacts facts = scanSources();
    ASSERT_GT(facts.kindConstant.size(), 40u) << "the scan found too few entity classes";
    for (const auto& [cls, constantName] : facts.kindConstant) {
        SCOPED_TRACE(cls);
        ASSERT_TRUE(kindOfConstant.count(constantName)) << "kinds::" << constantName;
        const KindRow* row = starreef::findKind(kindOfConstant[constantName]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className, cls) << "the row of " << row->name << " names another class";
        bool clicks = false;
        for (std::string c = cls; !c.empty() && !clicks; c = facts.base.count(c) ? facts.base.at(c) : "")
            clicks = facts.clicks.count(c) > 0;
        if (clicks) {
            EXPECT_GT(row->clickOrder, 0) << row->name << " has a click handler but no place";
        }
    }
}

}  // namespace
