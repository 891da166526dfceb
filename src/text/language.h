// The texts of the current language, looked up by key.
#pragma once

#include <string>

namespace starreef {

struct Game;

std::string languageFileName(const std::string& code);
// Reads lang_<language>.txt into the text table; a missing file shows a message and leaves it empty.
void loadLang(Game& game);
// "plain", "amount" (fills *AMOUNT*) or "shopFish" (fills *STARS* then *TIME*); any other form gives "".
// A key the table does not hold gives the key itself, so a gap shows on screen instead of nothing.
std::string getString(const Game& game, const std::string& form, const std::string& key, double first = 0,
                      double second = 0);
// The device's language if a language file exists for it, else "en".
std::string deviceLanguage(const Game& game);

}  // namespace starreef
