// The one set of fields the whole game shares, under the names the game's rules use.
#pragma once

#include "engine/entity.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace starreef {

// A value of a quest record: a number or a text.
using Value = std::variant<double, std::string>;
using Table = std::map<std::string, Value>;

struct GameState {
    // Player (saved in user.txt). They hold no value until the player is read or made: `hasPlayer`.
    std::string Name;
    double realPoints = 0;
    double Points = 0;
    std::string language;
    double open = 0;
    double Aquas = 0;
    double curAqua = 0;
    std::string playSound;
    std::string playFX;
    double questState = 0;

    // The aquarium on screen (saved in aqua<N>.txt): `hasAqua` once one was loaded or made.
    double background = 0;
    double fishCount = 0;
    std::vector<std::string> fishName;
    std::vector<double> fishStars;
    std::vector<double> fishRate;
    std::vector<double> fishTimeSpan;
    std::vector<double> fishClicked;
    std::vector<double> fishNextStar;
    double decoCount = 0;
    std::vector<std::string> decoName;
    std::vector<std::string> decoEffectType;
    std::vector<double> decoEffect;
    std::vector<double> decoX;
    std::vector<double> decoY;
    std::vector<double> decoScale;
    // What each decoration added to addPoints or subTime: its effect, or 0 when its effect type's check string
    // failed at load (then selling it takes nothing back from the sums).
    std::vector<double> decoAdded;

    // Derived from the decorations of the aquarium on screen.
    double addPoints = 0;
    double subTime = 0;

    // Background collection (bgs.txt).
    std::vector<double> bgCollection;

    // Run-time fields, set by the start-up: `hasRunDefaults`.
    std::string Mode;
    std::string dialogType;
    double drag = 0;
    double aquaAmount = 0;
    double addSell = 0;
    double counterTest = 0;
    double sendDataCount = 0;
    std::string shopCategory;
    double shopPage = 0;
    std::vector<std::string> shopSprite;
    std::vector<Value> shopPoints;
    std::vector<double> shopCooldown;
    std::vector<double> shopCost;
    std::vector<double> shopLimit;
    std::map<std::string, std::string> premium;  // picture name -> what it grants: "fish", "deco", "aqua"
    Table quest;
    double questCollect = 0;
    std::string questAction;
    std::map<std::string, std::string> t_lang;
    std::vector<engine::EntityId> mouseclick;
    double mousex = 0;
    std::optional<nlohmann::json> json;
    std::optional<std::vector<std::array<std::string, 5>>> stats_values;
    std::optional<double> stats_index;
    std::optional<double> allClicks;

    bool hasPlayer = false;
    bool hasAqua = false;
    bool hasRunDefaults = false;
    bool hasBgs = false;
    bool hasShop = false;
    bool hasRouter = false;
};

// The lists of the aquarium on screen, kept parallel: emptied with their counts, or grown by one entry.
void clearAquarium(GameState& state);
void appendFish(GameState& state, const std::string& name, double stars, double rate, double timeSpan,
                double clicked, double nextStar);
// `counted`: its effect is in addPoints or subTime (the caller adds it).
void appendDecoration(GameState& state, const std::string& name, const std::string& effectType, double effect,
                      double x, double y, double scale, bool counted = true);
// Takes entry i out of every list of its group; the entries behind it move up, keeping their order.
void removeFish(GameState& state, std::size_t i);
void removeDecoration(GameState& state, std::size_t i);

// Every field by its name, null where it holds no value yet.
nlohmann::json toJson(const GameState& state);
// A number as JSON: whole numbers without a fraction.
nlohmann::json numberJson(double value);
nlohmann::json valueJson(const Value& value);

// A quest record's number or text.
double tableNumber(const Table& table, const std::string& key, double fallback = 0);
std::string tableText(const Table& table, const std::string& key);

}  // namespace starreef
