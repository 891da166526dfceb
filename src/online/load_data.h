// o_loadData: one exchange with the ranking service (an upload, a ranking list or a name change), made for
// that exchange and removed when it ends.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class LoadData : public GameEntity {
public:
    explicit LoadData(Game& game) : GameEntity(game, kinds::loadData) {}
    void onTimer(int index) override;
    void onHttpResult(const platform::HttpResponse& answer) override;
    void onTextInputResult(const platform::TextInputResult& result) override;
    void describe(nlohmann::json& fields) const override;

    // Timer 0 starts the exchange (sends it, or for a name change opens the name dialog); timer 1 sends a
    // name change once the name is entered.
    static constexpr int startTimer = 0;
    static constexpr int sendTimer = 1;

    std::string mode;  // "getData", "setDataStars" or "changeName"
    std::string val;   // the list's column, or the new name
    int sort = 0;      // the list's order
    int send = 0;      // 1 once the request has gone out
    int requestId = 0;
    int dialogId = 0;

private:
    void sendRequest();
    void askName();
    void listArrived(const std::string& body);
    void answerArrived(const std::string& body);
    void listMissing();
};

// Starts an exchange: it goes out next frame.
LoadData& startRequest(Game& game, const std::string& mode, const std::string& column = "", int order = 0);
// Starts a name change: the name dialog opens next frame.
LoadData& startNameChange(Game& game);

// The address of a request: index.php under the ranking service's base address, then the query.
std::string rankingAddress(const Game& game, const std::string& query);
// The message screen with the text of the key "noConnection".
void showNoConnection(Game& game);
// The open ranking dialog's line in place of its table: the no-connection text when its list could not be
// had, nothing once a list is on its way or there.
void tellRankingDialog(Game& game, bool unreachable);

}  // namespace starreef
