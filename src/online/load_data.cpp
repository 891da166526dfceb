/*
 * Carries out one exchange with the ranking service per LoadData entity. startRequest creates the
 * entity and sets a timer; the timer sends the request, or for a name change first opens the text
 * input, whose result sets a second timer. onHttpResult accepts only the answer to its own
 * request, passes it on by mode and removes the entity. A successful upload made while the ranking
 * dialog is open starts a new entity that fetches the list. Lists end up in the game state and the
 * cache, a new name in the player file.
 */
#include "online/load_data.h"

#include "aquarium/fish.h"
#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "online/ranking_cache.h"
#include "protocol/ranking_protocol.h"
#include "text/language.h"
#include "ui/dialog_table.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

namespace starreef {

namespace {

// Collections of the fish on screen.
double collectionSum(Game& game) {
    const GameState& s = game.state;
    double sum = 0;
    // fishID is the index into fishClicked, and a fish whose id lies outside it adds nothing. With
    // counts 3, 5 and 2 and fish 0 and 2 on screen, the sum is 5.
    game.scene().forEach(kinds::fish, [&](engine::Entity& e) {
        const auto* fish = dynamic_cast<const Fish*>(&e);
        if (fish && fish->fishID >= 0 && static_cast<std::size_t>(fish->fishID) < s.fishClicked.size())
            sum += s.fishClicked[static_cast<std::size_t>(fish->fishID)];
    });
    return sum;
}

// A cell as it is kept: one line of text without control characters (a line break in it would break the
// cache file apart; the service's other control characters have no place on the ranking board).
std::string withoutControlCharacters(std::string text) {
    // The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would be -61, count as
    // below 0x20 and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

}  // namespace

// The timer leaves the caller's frame to finish before onTimer reads mode, val and sort. The
// entity removes itself when the exchange ends, so the returned reference must not be kept.
LoadData& startRequest(Game& game, const std::string& mode, const std::string& column, int order) {
    auto& request = game.scene().create<LoadData>(0, 0, game);
    request.mode = mode;
    request.val = column;
    request.sort = order;
    request.setTimer(LoadData::startTimer, 1);
    return request;
}

LoadData& startNameChange(Game& game) { return startRequest(game, "changeName"); }

std::string rankingAddress(const Game& game, const std::string& query) {
    std::string base = game.settings.get("ranking.base_url");
    // Adds the slash only where it is missing, so a base setting works with or without one at its
    // end.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + "index.php?" + query;
}

void showNoConnection(Game& game) {
    if (game.dialogs && game.dialogs->showMessageScreen)
        game.dialogs->showMessageScreen(game, getString(game, "plain", "noConnection"));
}

void tellRankingDialog(Game& game, bool unreachable) {
    if (game.state.dialogType != "Score") return;
    if (auto* dialog = game.scene().firstAs<Popup>(kinds::popup))
        dialog->status = unreachable ? getString(game, "plain", "noConnection") : "";
}

// A list for the ranking dialog (the upload that comes first included) that could not be had.
void LoadData::listMissing() {
    // A failed upload counts too, because the list is requested only after the upload is answered
    // with "OK".
    if (mode == "getData" || mode == "setDataStars") tellRankingDialog(game, true);
}

void LoadData::onTimer(int index) {
    // A name change passes here twice: startTimer opens the input, and sendTimer sends the request
    // once val holds the name.
    if (index == startTimer && mode == "changeName")
        askName();
    else if (index == startTimer || index == sendTimer)
        sendRequest();
}

void LoadData::askName() {
    if (game.platform.device.networkAvailable()) {
        dialogId = game.platform.textInput.open(getString(game, "plain", "setName"), "");
        return;
    }
    closeDialogs(game);
    if (!scene().exists(kinds::popup)) openDialog(game, "noConnection").text = getString(game, "plain", "noConnection");
    remove();
}

void LoadData::sendRequest() {
    if (!game.platform.device.networkAvailable()) {
        // The upload also starts by itself during play, after a number of collections, so it fails
        // without a message screen. An open ranking dialog is still told by listMissing.
        if (mode != "setDataStars") showNoConnection(game);
        listMissing();
        remove();
        return;
    }
    GameState& s = game.state;
    platform::HttpRequest request;
    ranking::Query query;
    if (mode == "getData") {
        query = ranking::getDataQuery(s.Name, val, sort);
    } else if (mode == "setDataStars") {
        // Counted at sending time and kept in the state, so the query carries the current sum.
        s.allClicks = collectionSum(game);
        query = ranking::setDataStarsQuery(s.Name, s.realPoints, *s.allClicks, getFishAll(game));
        request.body = ranking::buildQuery(query);
    } else if (mode == "changeName") {
        // s.Name is still the old name here; it changes only when the service answers "OK".
        query = ranking::changeNameQuery(s.Name, val);
    } else {
        remove();
        return;
    }
    request.url = rankingAddress(game, ranking::buildQuery(query));
    requestId = game.platform.http.post(request);
    send = 1;
}

void LoadData::onTextInputResult(const platform::TextInputResult& result) {
    // Zero means that no input is open. A result with another id belongs to someone else and is
    // ignored.
    if (dialogId == 0 || result.requestId != dialogId) return;
    dialogId = 0;
    if (!result.confirmed) {
        remove();
        return;
    }
    // A name is one line of the player file: no line breaks or other control characters in it.
    if (!ranking::isValidName(result.text)) {
        // The input opens again under a new id until a valid name is entered or the player
        // cancels.
        dialogId = game.platform.textInput.open(getString(game, "plain", "setName"), "");
        return;
    }
    val = result.text;
    setTimer(sendTimer, 1);
}

void LoadData::onHttpResult(const platform::HttpResponse& answer) {
    // Several exchanges can be under way at once, so an answer is matched by its request id.
    if (send != 1 || answer.requestId != requestId) return;
    // No answer came, or the service could not serve it (503 while its database is away): the transfer
    // failed. Only a served request's text is an answer; a refusal of the service is "200 refused: ...".
    if (answer.status < 200 || answer.status > 299) {
        listMissing();
        remove();
        return;
    }
    if (mode == "getData")
        listArrived(answer.body);
    else
        answerArrived(answer.body);
    remove();
}

void LoadData::listArrived(const std::string& body) {
    auto rows = ranking::parseRankingList(body);
    // A body that cannot be parsed leaves the state and the cache as they were.
    if (!rows) return;
    tellRankingDialog(game, false);
    GameState& s = game.state;
    nlohmann::json list = nlohmann::json::array();
    std::vector<RankingRow> table;
    for (auto& row : *rows) {
        RankingRow cells;
        for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = withoutControlCharacters(row[i]);
        // Copied into the JSON list before the next line moves the cells away; in the other order
        // the list would get moved-from strings.
        list.push_back(cells);
        table.push_back(std::move(cells));
    }
    s.json = std::move(list);
    s.stats_index = static_cast<double>(table.size());
    s.stats_values = table;
    // Stored under the column and order this request asked for.
    writeRankingCache(game, val, sort, table);
}

void LoadData::answerArrived(const std::string& body) {
    GameState& s = game.state;
    if (body == "OK") {
        // The dialog may have been closed since the upload went out; then no list is fetched.
        if (mode == "setDataStars" && s.dialogType == "Score") startRequest(game, "getData", "stars", 0);
        if (mode == "changeName") {
            // The new name is set before saveUser writes the player file, and the cached lists,
            // fetched before the change, are dropped.
            s.Name = val;
            saveUser(game);
            forgetRankingCache(game);
        }
        return;
    }
    if (!scene().exists(kinds::popup)) openDialog(game, "nameTaken").text = getString(game, "plain", "nameTaken");
}

void LoadData::describe(nlohmann::json& fields) const {
    fields["mode"] = mode;
    fields["val"] = val;
    fields["sort"] = sort;
    fields["send"] = send;
    fields["requestId"] = requestId;
    fields["dialogId"] = dialogId;
}

}  // namespace starreef
