/*
 * Keeps the parallel fish and decoration lists in step with their counts, reads values out of
 * quest records and turns the whole state into JSON. The functions that clear, append and remove
 * treat all lists of a group together, so index i means the same fish or decoration in each of
 * them. For the JSON form, numbers pass through numberJson, and the has flags decide which fields
 * come out as null.
 */
#include "core/game_state.h"

#include "core/line_file.h"

#include <cmath>

namespace starreef {

using nlohmann::json;

json numberJson(double v) {
    // Whole values below 9.0e15 in size become integers, so 350.0 is written 350 while 0.5 stays
    // 0.5. The limit lies under 2^53, about 9.007e15, so the cast is exact. Infinity and NaN have
    // no JSON form and become null.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
    if (!std::isfinite(v)) return nullptr;
    return v;
}

json valueJson(const Value& v) {
    if (auto d = std::get_if<double>(&v)) return numberJson(*d);
    return std::get<std::string>(v);
}

static json numbers(const std::vector<double>& list) {
    json a = json::array();
    for (double v : list) a.push_back(numberJson(v));
    return a;
}

// Leaves background, hasAqua and the sums addPoints and subTime as they are.
void clearAquarium(GameState& s) {
    s.fishName.clear();
    s.fishStars.clear();
    s.fishRate.clear();
    s.fishTimeSpan.clear();
    s.fishClicked.clear();
    s.fishNextStar.clear();
    s.decoName.clear();
    s.decoEffectType.clear();
    s.decoEffect.clear();
    s.decoX.clear();
    s.decoY.clear();
    s.decoScale.clear();
    s.decoAdded.clear();
    s.fishCount = 0;
    s.decoCount = 0;
}

void appendFish(GameState& s, const std::string& name, double stars, double rate, double timeSpan, double clicked,
                double nextStar) {
    s.fishName.push_back(name);
    s.fishStars.push_back(stars);
    s.fishRate.push_back(rate);
    s.fishTimeSpan.push_back(timeSpan);
    s.fishClicked.push_back(clicked);
    s.fishNextStar.push_back(nextStar);
    // Taken from the list's size instead of counted up, so it cannot drift from the lists.
    s.fishCount = static_cast<double>(s.fishName.size());
}

void appendDecoration(GameState& s, const std::string& name, const std::string& effectType, double effect, double x,
                      double y, double scale, bool counted) {
    s.decoName.push_back(name);
    s.decoEffectType.push_back(effectType);
    s.decoEffect.push_back(effect);
    s.decoX.push_back(x);
    s.decoY.push_back(y);
    s.decoScale.push_back(scale);
    // With effect 5 and counted false, decoEffect holds 5 and decoAdded holds 0.
    s.decoAdded.push_back(counted ? effect : 0);
    s.decoCount = static_cast<double>(s.decoName.size());
}

namespace {
template <class T>
void eraseAt(std::vector<T>& list, std::size_t i) {
    // An index past the end changes nothing: with 3 entries, index 3 is ignored.
    if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}
}  // namespace

void removeFish(GameState& s, std::size_t i) {
    eraseAt(s.fishName, i);
    eraseAt(s.fishStars, i);
    eraseAt(s.fishRate, i);
    eraseAt(s.fishTimeSpan, i);
    eraseAt(s.fishClicked, i);
    eraseAt(s.fishNextStar, i);
    s.fishCount = static_cast<double>(s.fishName.size());
}

// Does not touch addPoints or subTime: a caller that takes the decoration's share back must read
// decoAdded[i] before this call, as afterwards i names the next decoration.
void removeDecoration(GameState& s, std::size_t i) {
    eraseAt(s.decoName, i);
    eraseAt(s.decoEffectType, i);
    eraseAt(s.decoEffect, i);
    eraseAt(s.decoX, i);
    eraseAt(s.decoY, i);
    eraseAt(s.decoScale, i);
    eraseAt(s.decoAdded, i);
    s.decoCount = static_cast<double>(s.decoName.size());
}

double tableNumber(const Table& t, const std::string& key, double fallback) {
    auto it = t.find(key);
    if (it == t.end()) return fallback;
    if (auto d = std::get_if<double>(&it->second)) return *d;
    // A text that starts with no number gives 0, not the fallback, which stands in for a missing
    // key only.
    return parseNumber(std::get<std::string>(it->second));
}

std::string tableText(const Table& t, const std::string& key) {
    auto it = t.find(key);
    if (it == t.end()) return "";
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    // Goes through numberJson so that 5.0 reads "5" and not "5.0"; a number that is not finite
    // reads "null".
    return json(numberJson(std::get<double>(it->second))).dump();
}

json toJson(const GameState& s) {
    json j;
    // The value is built either way and dropped when the flag is off. The name is still entered,
    // with null, so the object has the same keys whatever the flags say.
    auto player = [&](const char* name, json v) { j[name] = s.hasPlayer ? std::move(v) : json(nullptr); };
    player("Name", s.Name);
    player("realPoints", numberJson(s.realPoints));
    player("Points", numberJson(s.Points));
    player("open", numberJson(s.open));
    player("playSound", s.playSound);
    player("playFX", s.playFX);
    // Null only while the language is empty and neither flag is set; a language chosen before that
    // already shows.
    j["language"] = s.language.empty() && !s.hasPlayer && !s.hasRunDefaults ? json(nullptr) : json(s.language);
    bool defaults = s.hasRunDefaults || s.hasPlayer;
    j["Aquas"] = defaults ? numberJson(s.Aquas) : json(nullptr);
    j["curAqua"] = defaults ? numberJson(s.curAqua) : json(nullptr);
    j["questState"] = defaults ? numberJson(s.questState) : json(nullptr);

    auto aqua = [&](const char* name, json v) { j[name] = s.hasAqua ? std::move(v) : json(nullptr); };
    aqua("background", numberJson(s.background));
    aqua("fishCount", numberJson(s.fishCount));
    aqua("fishName", s.fishName);
    aqua("fishStars", numbers(s.fishStars));
    aqua("fishRate", numbers(s.fishRate));
    aqua("fishTimeSpan", numbers(s.fishTimeSpan));
    aqua("fishClicked", numbers(s.fishClicked));
    aqua("fishNextStar", numbers(s.fishNextStar));
    aqua("decoCount", numberJson(s.decoCount));
    aqua("decoName", s.decoName);
    aqua("decoEffectType", s.decoEffectType);
    aqua("decoEffect", numbers(s.decoEffect));
    aqua("decoX", numbers(s.decoX));
    aqua("decoY", numbers(s.decoY));
    aqua("decoScale", numbers(s.decoScale));
    aqua("decoAdded", numbers(s.decoAdded));

    auto run = [&](const char* name, json v) { j[name] = s.hasRunDefaults ? std::move(v) : json(nullptr); };
    run("addPoints", numberJson(s.addPoints));
    run("subTime", numberJson(s.subTime));
    j["bgCollection"] = s.hasBgs || s.hasPlayer ? numbers(s.bgCollection) : json(nullptr);
    run("Mode", s.Mode);
    run("dialogType", s.dialogType);
    run("drag", numberJson(s.drag));
    run("aquaAmount", numberJson(s.aquaAmount));
    run("addSell", numberJson(s.addSell));
    run("counterTest", numberJson(s.counterTest));
    run("sendDataCount", numberJson(s.sendDataCount));
    run("shopCategory", s.shopCategory);
    run("shopPage", numberJson(s.shopPage));
    auto shop = [&](const char* name, json v) { j[name] = s.hasShop ? std::move(v) : json(nullptr); };
    shop("shopSprite", s.shopSprite);
    // Entries may be numbers or texts, so each goes through valueJson; numbers takes doubles only.
    json points = json::array();
    for (const Value& v : s.shopPoints) points.push_back(valueJson(v));
    shop("shopPoints", points);
    shop("shopCooldown", numbers(s.shopCooldown));
    shop("shopCost", numbers(s.shopCost));
    shop("shopLimit", numbers(s.shopLimit));
    // An empty map becomes null here, while an empty t_lang further down becomes an empty object.
    j["premium"] = s.premium.empty() ? json(nullptr) : json(s.premium);
    json quest = json::object();
    for (const auto& [k, v] : s.quest) quest[k] = valueJson(v);
    run("quest", quest);
    run("questCollect", numberJson(s.questCollect));
    run("questAction", s.questAction);
    j["t_lang"] = s.t_lang;
    j["mouseclick"] = s.hasRouter ? json(s.mouseclick) : json(nullptr);
    j["mousex"] = s.hasRouter ? numberJson(s.mousex) : json(nullptr);
    j["json"] = s.json ? *s.json : json(nullptr);
    j["stats_values"] = s.stats_values ? json(*s.stats_values) : json(nullptr);
    j["stats_index"] = s.stats_index ? numberJson(*s.stats_index) : json(nullptr);
    j["allClicks"] = s.allClicks ? numberJson(*s.allClicks) : json(nullptr);
    return j;
}

}  // namespace starreef
