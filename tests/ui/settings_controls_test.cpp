// The controls of the settings dialog: the music and effects toggles, their mini frames and the language flags.
#include "ui/settings_controls.h"

#include "core/player_file.h"
#include "engine/engine.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/language_flag.h"
#include "ui/popup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using platform::PointerEvent;
using starreef::LanguageFlag;
using starreef::SoundToggle;
using starreef::testing::TestGame;

// Puts a test in an empty aquarium scene and drives the controls with pointer events, one frame
// per event. What a control did is then read from three places: the live state, the record of
// started sounds and the player file. The router is left out here because the sound toggles need
// it for their clicks while the flags do not, so a test that wants it calls withRouter first.
struct Settings : ::testing::Test {
    Settings() {
        t.startEmptyAquariumScene();
    }
    engine::Scene& scene() { return t.engine->scene(); }
    void withRouter() { scene().create<starreef::InputRouter>(0, 0, *t.game); }
    void press(const engine::Entity& e) { t.engine->runFrame({{PointerEvent::Type::press, e.x, e.y}}); }
    // Counts starts, not sounds still running: a loop that was stopped stays in the record. The
    // loop flag keeps music loops and single effects apart.
    int played(const std::string& name, bool loop) const {
        int n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == name && p.loop == loop;
        return n;
    }
    // The player file as the game would read it back.
    starreef::GameState saved() {
        // Loading writes over the live state, so that state is copied first and put back
        // afterwards. Without this a check would change what it checks: with "de" in memory and
        // "en" in the file, the result says "en" and the live language is still "de" for the next
        // line.
        starreef::GameState now = t.state();
        starreef::loadUser(*t.game);
        starreef::GameState read = t.state();
        t.state() = now;
        return read;
    }
    bool looping() const { return t.platform->audio.isPlaying("s_blubber"); }
    TestGame t;
};

TEST_F(Settings, TogglesShowTheirSettingAtCreation) {
    for (const char* value : {"on", "off"}) {
        t.state().playSound = t.state().playFX = value;
        for (bool music : {true, false}) {
            auto& toggle = starreef::createSoundToggle(*t.game, 500, 500, music);
            EXPECT_EQ(toggle.kind(), music ? "o_playSound" : "o_playFX");
            // Frame 0 stands for on and frame 1 for off. The value and the flag are printed
            // because two loops share this line.
            EXPECT_EQ(toggle.frame, std::string(value) == "on" ? 0 : 1) << value << music;
            EXPECT_EQ(toggle.imageSpeed, 0);
        }
    }
}

TEST_F(Settings, MusicToggleStopsAndStartsOneLoopAndSavesEveryPress) {
    withRouter();
    t.game->playSound("s_blubber", 1, true);  // the aquarium scene's loop
    auto& toggle = starreef::createSoundToggle(*t.game, 500, 500, true);

    press(toggle);
    EXPECT_EQ(t.state().playSound, "off");
    EXPECT_EQ(toggle.frame, 1);
    EXPECT_FALSE(looping());
    EXPECT_EQ(saved().playSound, "off");
    // The press that turns the music off still clicks, unlike the effects toggle below.
    EXPECT_EQ(played("s_click", false), 1);

    press(toggle);
    EXPECT_EQ(t.state().playSound, "on");
    EXPECT_EQ(toggle.frame, 0);
    EXPECT_TRUE(looping());
    EXPECT_EQ(played("s_blubber", true), 2);  // the scene's and this one
    EXPECT_EQ(saved().playSound, "on");

    // Switched on while the loop still plays: no second loop.
    t.state().playSound = "off";
    // The press goes by the state, which was just set to "off" by hand, so the result is "on"
    // although the toggle was last pressed to "on".
    press(toggle);
    EXPECT_EQ(t.state().playSound, "on");
    EXPECT_EQ(played("s_blubber", true), 2);
    EXPECT_EQ(played("s_click", false), 3);

    // Switched off while nothing plays: nothing to stop, still saved.
    t.platform->audio.stopAll();
    press(toggle);
    EXPECT_EQ(saved().playSound, "off");
    EXPECT_FALSE(looping());
}

TEST_F(Settings, EffectsToggleClicksOnlyWhenSwitchedOnAndSavesEveryPress) {
    withRouter();
    auto& toggle = starreef::createSoundToggle(*t.game, 500, 500, false);
    struct Case {
        const char* before;
        const char* after;
        double frame;
        int clicks;
    };
    // The click follows the setting after the switch: from on to off it is already silent, from
    // off to on it sounds once.
    for (const Case& c : {Case{"on", "off", 1, 0}, Case{"off", "on", 0, 1}}) {
        SCOPED_TRACE(c.before);
        t.state().playFX = c.before;
        // Empties the record so that the counts below belong to this case alone.
        t.platform->audio.played.clear();
        press(toggle);
        EXPECT_EQ(t.state().playFX, c.after);
        EXPECT_EQ(toggle.frame, c.frame);
        EXPECT_EQ(played("s_click", false), c.clicks);
        EXPECT_EQ(saved().playFX, c.after);
        EXPECT_EQ(played("s_blubber", true), 0);
        EXPECT_EQ(t.state().playSound, "on");  // the music setting is left alone
    }
}

TEST_F(Settings, MiniFrameLightsUnderThePointerAndTakesNoPress) {
    withRouter();
    auto& mini = scene().create<starreef::MiniFrame>(500, 500, *t.game);
    EXPECT_EQ(mini.depth, starreef::popupMiniFrameDepth);
    EXPECT_EQ(mini.frame, 0);
    t.engine->runFrame({{PointerEvent::Type::move, 500, 500}});
    EXPECT_EQ(mini.frame, 1);
    // No press is sent here. A kind missing from the clickable list is what taking no press means
    // in this test.
    EXPECT_EQ(std::count(starreef::clickableKinds().begin(), starreef::clickableKinds().end(), "o_button_mini"), 0);
    t.engine->runFrame({{PointerEvent::Type::move, 100, 100}});
    EXPECT_EQ(mini.frame, 0);
}

// The text of a key in a shipped language file.
std::string textIn(const TestGame& t, const std::string& file, const std::string& key) {
    auto lines = t.game->assetLines(file);
    // Keys stand on even indexes with their text on the line after, so steps of two never take a
    // text for a key. The bound skips a last key without text: with 5 lines only 0 and 2 are
    // tried. A missing file or key gives an empty string.
    for (std::size_t i = 0; lines && i + 1 < lines->size(); i += 2)
        if ((*lines)[i] == key) return (*lines)[i + 1];
    return "";
}

TEST_F(Settings, FlagsSwitchTheLanguageOnThePressAndSaveOnlyInTheSettingsDialog) {
    // No router: the flags take the press themselves.
    struct Case {
        const char* dialogType;
        bool saves;
    };
    for (const Case& c : {Case{"settings", true}, Case{"info", false}, Case{"", false}}) {
        SCOPED_TRACE(c.dialogType);
        // The flags of the case before stand at the same places and would get the press as well.
        scene().removeAll("o_language");
        t.state().language = "en";
        starreef::loadLang(*t.game);
        // Memory, loaded texts and player file now agree on "en", so an "en" found in the file
        // after the press proves that nothing was saved.
        starreef::saveUser(*t.game);
        t.state().dialogType = c.dialogType;
        // The last argument picks the language, 0 for de and 1 for en, and shows again as the
        // frame. The sprite tells which flag is chosen, so swapping sprites has to leave the
        // frames alone.
        auto& de = scene().create<LanguageFlag>(400, 500, *t.game, 0);
        auto& en = scene().create<LanguageFlag>(700, 500, *t.game, 1);
        EXPECT_EQ(de.sprite, "sp_language");
        EXPECT_EQ(en.sprite, "sp_language_choosen");
        t.platform->audio.played.clear();

        press(de);
        EXPECT_EQ(t.state().language, "de");
        // Compared with the language file itself, because a changed language code alone would not
        // show that the texts were reloaded.
        EXPECT_EQ(starreef::getString(*t.game, "plain", "settings"), textIn(t, "lang_de.txt", "settings"));
        EXPECT_EQ(de.sprite, "sp_language_choosen");
        EXPECT_EQ(en.sprite, "sp_language");
        EXPECT_EQ(de.frame, 0);
        EXPECT_EQ(en.frame, 1);
        EXPECT_EQ(saved().language, c.saves ? "de" : "en");
        EXPECT_TRUE(t.platform->audio.played.empty());

        // The flag already in use: reloads, keeps its mark, saves again.
        press(de);
        EXPECT_EQ(de.sprite, "sp_language_choosen");
        EXPECT_EQ(en.sprite, "sp_language");
        EXPECT_EQ(saved().language, c.saves ? "de" : "en");

        press(en);
        EXPECT_EQ(t.state().language, "en");
        EXPECT_EQ(starreef::getString(*t.game, "plain", "settings"), textIn(t, "lang_en.txt", "settings"));
        EXPECT_EQ(en.sprite, "sp_language_choosen");
        EXPECT_EQ(de.sprite, "sp_language");
    }
}

TEST_F(Settings, FlagActsBeforeTheRouterHandsOutTheFrameClick) {
    withRouter();
    t.state().dialogType = "settings";
    auto& de = scene().create<LanguageFlag>(400, 500, *t.game, 0);
    // Something on top of the flag that the router prefers: the flag still acts on the press.
    auto& over = starreef::createSoundToggle(*t.game, 400, 500, false);
    // A smaller depth is nearer the front. Both stand at 400, 500, so the single press below falls
    // on both.
    over.depth = de.depth - 1;
    press(de);
    EXPECT_EQ(t.state().language, "de");
    EXPECT_EQ(t.state().playFX, "off");  // the router gave its click to the toggle on top
    EXPECT_EQ(saved().language, "de");
}

}  // namespace
