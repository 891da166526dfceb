// A player in an empty running aquarium scene with the shop's catalogue loaded, for the shop's tests.
#pragma once

#include "core/aquarium_file.h"
#include "core/kinds.h"
#include "shop/buy_button.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_window.h"
#include "support/test_game.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace starreef::testing {

// A copy of the shipped data with some catalogue files replaced.
inline std::string assetsWith(const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    const std::string dir = makeTempDir();
    for (const auto& entry : fs::directory_iterator(sourceDataDir()))
        fs::create_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    for (const auto& [name, text] : files) {
        fs::remove(fs::path(dir) / name);
        std::ofstream(fs::path(dir) / name) << text;
    }
    return dir;
}

// n fish records: sp_fish_1 ... with the price 10 and the limit 5.
inline std::string fishCatalogue(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "sp_fish_" + std::to_string(i) + "\n5\n60\n10\n5\n";
    return text;
}

struct ShopFixture {
    explicit ShopFixture(std::string assets = sourceDataDir()) : t("2026-06-01T12:00:00", 7, std::move(assets)) {
        t.startEmptyAquariumScene();
        GameState& s = t.state();
        s.Points = 1000;
        s.bgCollection = {0, 0};
        generateAqua(*t.game);  // the starter aquarium: one fish on backdrop 0
        fillPremiumSet(*t.game);
        loadShopContent(*t.game);
    }

    GameState& state() { return t.state(); }
    engine::Scene& scene() { return t.engine->scene(); }
    int count(const std::string& kind) { return scene().count(kind); }
    engine::Entity* first(const std::string& kind) { return scene().first(kind); }
    ShopWindow& open() { return scene().create<ShopWindow>(0, 0, *t.game); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) t.engine->runFrame({});
    }
    void click(const std::string& kind) { first(kind)->onClick(); }
    // The buy button of an item on the page.
    BuyButton* button(const std::string& picture) {
        for (engine::Entity* e : scene().all(kinds::shopBuyButton))
            if (auto* b = dynamic_cast<BuyButton*>(e); b && b->spriteName == picture) return b;
        return nullptr;
    }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == name;
        return n;
    }
    // The aquariums 1 .. n-1 next to the starter one, each with these fish and decorations.
    void ownAquariums(int n, const std::vector<std::string>& fish = {}, const std::vector<std::string>& decos = {}) {
        GameState& s = state();
        const double keep = s.curAqua;
        for (int a = 1; a < n; ++a) {
            s.curAqua = a;
            clearAquarium(s);
            for (const auto& f : fish) appendFish(s, f, 0, 5, 60, 0, 60);
            for (const auto& d : decos) appendDecoration(s, d, "points", 2, 500, 1300, 0.9);
            saveAqua(*t.game);
        }
        s.Aquas = n;
        s.curAqua = keep;
        loadAqua(*t.game);
    }
    // The current aquarium holding `fish` fish and `decos` decorations, all of other kinds than the first fish
    // and the first two decorations, one of a kind.
    void fillCurrent(int fish, int decos) {
        GameState& s = state();
        clearAquarium(s);
        for (int i = 0; i < fish; ++i) appendFish(s, "sp_fish_" + std::to_string(i % 26 + 2), 0, 5, 60, 0, 60);
        for (int i = 0; i < decos; ++i)
            appendDecoration(s, "sp_deco_" + std::to_string(i % 22 + 4), "time", 1, 500, 1300, 0.9);
        saveAqua(*t.game);
        loadAqua(*t.game);
    }

    TestGame t;
};

}  // namespace starreef::testing
