/*
 * Answers a question with one line of JSON, taken from the game as it stands at the call and
 * running no frame.
 */
#include "app/web_questions.h"

#include <nlohmann/json.hpp>

namespace starreef {

std::string answerPageQuestion(GameSession& session, const std::string& question) {
    nlohmann::json answer;
    engine::Scene& scene = session.engine().scene();
    answer["scene"] = scene.name();
    if (question == "scene") {
        answer["frame"] = session.engine().frameNumber();
    } else if (question == "player") {
        const GameState& s = session.game().state;
        answer["name"] = s.Name;
        answer["points"] = s.Points;
        answer["language"] = s.language;
    } else if (question.rfind("find ", 0) == 0) {
        // Made an array from the start, so that a kind with no entities answers [] and not null.
        nlohmann::json boxes = nlohmann::json::array();
        for (const engine::Entity* e : scene.all(question.substr(5))) {
            const engine::Rect b = e->bounds();
            boxes.push_back({b.left, b.top, b.right, b.bottom});
        }
        answer["boxes"] = std::move(boxes);
    } else {
        // This replaces the whole object, so the scene name set above is dropped.
        answer = {{"error", "the game answers \"scene\", \"player\" and \"find KIND\""}};
    }
    // Bytes that are not valid UTF-8, in a name for example, are replaced; the default handling
    // would throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace starreef
