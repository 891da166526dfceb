/*
 * Loads the texts of the current language and hands them out with numbers filled in. A language
 * file alternates a key line with its text line, and loadLang turns these pairs into the table
 * that getString searches. Lookups read only that table, so a change of the language in the game
 * state shows after loadLang has run again.
 */
#include "text/language.h"

#include "core/game.h"
#include "core/line_file.h"

namespace starreef {

std::string languageFileName(const std::string& code) { return "lang_" + code + ".txt"; }

void loadLang(Game& game) {
    auto& table = game.state.t_lang;
    table.clear();
    const std::string& code = game.state.language;
    auto lines = game.assetLines(languageFileName(code));
    if (!lines) {
        game.platform.messageBox.show("Language " + code + " does not exists");
        return;
    }
    for (std::size_t i = 0; i < lines->size(); i += 2) {
        // With an odd number of lines the last key gets an empty text, and getString then returns
        // that empty text, not the key.
        std::string text = i + 1 < lines->size() ? (*lines)[i + 1] : std::string();
        table.emplace((*lines)[i], std::move(text));  // a key given twice keeps its first text
    }
}

// Fills one occurrence; a second one in the same text stays as written. A text without the
// placeholder is left unchanged.
static void replaceFirst(std::string& text, const std::string& placeholder, double value) {
    auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), numberText(value));
}

std::string getString(const Game& game, const std::string& form, const std::string& key, double first,
                      double second) {
    if (form != "plain" && form != "amount" && form != "shopFish") return "";
    auto it = game.state.t_lang.find(key);
    std::string text = it == game.state.t_lang.end() ? key : it->second;
    if (form == "amount") {
        replaceFirst(text, "*AMOUNT*", first);
    } else if (form == "shopFish") {
        replaceFirst(text, "*STARS*", first);
        replaceFirst(text, "*TIME*", second);
    }
    return text;
}

std::string deviceLanguage(const Game& game) {
    std::string code = game.platform.device.language();
    return game.assetExists(languageFileName(code)) ? code : "en";
}

}  // namespace starreef
