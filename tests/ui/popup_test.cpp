// Dialog boxes: their size and contents per type, closing, the action button, outlined text.
#include "ui/popup.h"

#include "engine/engine.h"
#include "flow/input_router.h"
#include "flow/title_scene.h"
#include "support/test_game.h"
#include "text/language.h"
#include "ui/language_flag.h"
#include "ui/outlined_text.h"
#include "ui/settings_controls.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <utility>

namespace {

using platform::PointerEvent;
using starreef::ActionButton;
using starreef::Popup;
using starreef::testing::TestGame;

// Stands in for an entity of another screen (quest popup, shop card, fish ...).
class Other : public starreef::GameEntity {
public:
    // The kind is chosen per object, so one class can pose as a fish, a shop card or the quest
    // popup in lookups that go by kind.
    Other(starreef::Game& game, std::string kind) : GameEntity(game, std::move(kind)) {}
    void onCreate() override { sprite = "sp_popupClose"; }
    // Counted so that a test can tell a press that reached the entity from one that a dialog kept.
    void onClick() override { ++clicks; }
    int clicks = 0;
};

// What reaches the renderer, in order.
struct Recorder : platform::Renderer {
    struct Text {
        std::string text, font;
        double x, y;
        platform::TextStyle style;
    };
    struct Image {
        std::string file;
        double x, y, xscale, yscale;
    };
    void beginFrame(platform::Color) override {}
    void endFrame() override {}
    void drawImage(const platform::ImageRef& image, double x, double y, double, double, double xscale,
                   double yscale, double, platform::Color, double) override {
        images.push_back({image.file, x, y, xscale, yscale});
    }
    void drawText(const platform::FontRef& font, const std::string& text, double x, double y,
                  const platform::TextStyle& style) override {
        texts.push_back({text, font.file, x, y, style});
    }
    platform::TextSize measureText(const platform::FontRef&, const std::string&, double, double) override {
        return {};
    }
    void fillRect(double, double, double, double, platform::Color, double) override {}
    void fillRoundRect(double, double, double, double, double, platform::Color, double) override {}
    bool savePng(const std::string&) override { return false; }
    std::vector<Text> texts;
    std::vector<Image> images;
};

// Compares the three colour channels alone. Being in an unnamed namespace, it is not found from
// inside the EXPECT_EQ templates, so the tests write EXPECT_TRUE with == instead.
bool operator==(platform::Color a, platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A running game for dialogs: the shipped art and English texts, both sound settings on, two fish
// and one decoration. Dialog sizes come from the sprites and the pictures in sell dialogs from the
// names in the state, so both are in place before a test opens anything.
struct Dialogs {
    Dialogs() {
        t.engine->sprites().load(starreef::testing::sourceDataDir() + "/art",
                                 starreef::testing::sourceDataDir() + "/fonts");
        auto& s = t.state();
        s.language = "en";
        starreef::loadLang(*t.game);
        s.playSound = "on";
        s.playFX = "on";
        s.fishName = {"sp_fish_3", "sp_fish_14"};
        s.fishCount = 2;
        s.decoName = {"sp_deco_16"};
        s.decoCount = 1;
        t.engine->scene().define("rm_game", [] {});
        t.engine->scene().start("rm_game");
        t.engine->scene().create<starreef::InputRouter>(0, 0, *t.game);
    }
    engine::Scene& scene() { return t.engine->scene(); }
    int count(const std::string& kind) { return scene().count(kind); }
    const engine::Sprite& sprite(const std::string& name) { return *t.engine->sprites().sprite(name); }
    // Press and release come in two frames at the same place, as a finger that does not move would
    // give them.
    void tap(double x, double y) {
        t.engine->runFrame({{PointerEvent::Type::press, x, y}});
        t.engine->runFrame({{PointerEvent::Type::release, x, y}});
    }
    // The position is copied before the first frame, so the release still has it even if the press
    // removed the entity.
    void tap(const engine::Entity& e) { tap(e.x, e.y); }
    void pointAt(double x, double y) { t.engine->runFrame({{PointerEvent::Type::move, x, y}}); }
    // Counts from the start of the game, not since the last call: after two closings with effects
    // on the result is 2.
    std::size_t clicksPlayed() {
        std::size_t n = 0;
        for (const auto& p : t.platform->audio.played) n += p.name == "s_click";
        return n;
    }
    TestGame t;
};

// The kinds that dialogs put inside themselves. Tests also check them for being absent, so a new
// kind of content has to be added here to be covered.
const std::vector<std::string> insideKinds{"o_popupClose", "o_sellButton", "o_language", "o_playSound",
                                           "o_playFX",     "o_button_mini", "o_agb",      "o_privacy",
                                           "o_imprint"};

// Opens each type in a game of its own and checks scale, place and contents against the table. A
// type with no entry of its own in the game, here somethingElse, still opens, at full size with
// just a close button.
TEST(Popup, EachTypeHasItsScaleIsCentredAndMakesItsOwnContents) {
    struct Case {
        std::string type;
        double xscale, yscale;
        std::map<std::string, int> inside;  // kinds not listed: none
    };
    const std::vector<Case> cases{
        {"sellFish", 0.75, 0.75, {{"o_popupClose", 1}}},
        {"sellDeco", 0.75, 0.75, {{"o_popupClose", 1}}},
        {"cantSellFish", 1, 1, {{"o_popupClose", 1}}},
        {"info", 0.75, 0.75, {{"o_popupClose", 1}, {"o_agb", 1}, {"o_privacy", 1}, {"o_imprint", 1}}},
        {"settings",
         0.5,
         0.75,
         {{"o_popupClose", 1},
          {"o_language", 2},
          {"o_sellButton", 1},
          {"o_playSound", 1},
          {"o_playFX", 1},
          {"o_button_mini", 2}}},
        {"Score", 1, 1, {{"o_popupClose", 1}}},
        {"noMoreSpace", 0.5, 0.75, {{"o_popupClose", 1}}},
        {"noConnection", 0.5, 0.5, {{"o_popupClose", 1}}},
        {"nameTaken", 0.5, 0.5, {{"o_popupClose", 1}, {"o_sellButton", 1}}},
        {"somethingElse", 1, 1, {{"o_popupClose", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Dialogs d;
        // Another value first, so that the check below shows openDialog has set the type.
        d.t.state().dialogType = "old";
        Popup& p = starreef::openDialog(*d.t.game, c.type);
        EXPECT_EQ(d.t.state().dialogType, c.type);
        EXPECT_EQ(p.xscale, c.xscale);
        EXPECT_EQ(p.yscale, c.yscale);
        const double w = d.sprite("sp_back_shop").width * c.xscale, h = d.sprite("sp_back_shop").height * c.yscale;
        EXPECT_DOUBLE_EQ(p.width(), w);
        // x and y are the top left corner, so a centred box starts at half of what the scene has
        // left over.
        EXPECT_DOUBLE_EQ(p.x, (engine::sceneWidth - w) / 2);
        EXPECT_DOUBLE_EQ(p.y, (engine::sceneHeight - h) / 2);
        EXPECT_EQ(p.header, "");
        EXPECT_EQ(p.text, "");
        for (const std::string& kind : insideKinds) {
            auto it = c.inside.find(kind);
            EXPECT_EQ(d.count(kind), it == c.inside.end() ? 0 : it->second) << kind;
            for (engine::Entity* e : d.scene().all(kind)) {
                // A smaller depth is nearer the viewer, so the contents must stay below the
                // dialog's own value.
                EXPECT_LT(e->depth, p.depth) << kind << " lies in front of the dialog";
                // It sits on the corner and reaches over the edge, so the check for lying inside
                // does not fit it.
                if (kind == "o_popupClose") continue;
                EXPECT_TRUE(e->x > p.x && e->x < p.x + w && e->y > p.y && e->y < p.y + h) << kind;
            }
        }
        // The close button: on the top right corner, half above the top edge.
        engine::Rect close = d.scene().first("o_popupClose")->bounds();
        EXPECT_DOUBLE_EQ(close.right, p.x + w);
        EXPECT_LT(close.top, p.y);
        EXPECT_GT(close.bottom, p.y);
    }
}

// The two cases differ in all three settings, so each toggle is seen on and off and each language
// is in use once.
TEST(Popup, SettingsPlacesFlagsToggleFramesAndTheChangeNameButton) {
    struct Case {
        std::string language, music, effects;
    };
    for (const Case& c : std::vector<Case>{{"en", "on", "off"}, {"de", "off", "on"}}) {
        SCOPED_TRACE(c.language + " " + c.music + " " + c.effects);
        Dialogs d;
        d.t.state().language = c.language;
        d.t.state().playSound = c.music;
        d.t.state().playFX = c.effects;
        Popup& p = starreef::openDialog(*d.t.game, "settings");
        const double middle = p.x + p.width() / 2;

        auto flags = d.scene().all("o_language");
        ASSERT_EQ(flags.size(), 2u);
        const double flagWidth = d.sprite("sp_language").width;
        // Half the distance falls on each side: flags 100 wide would stand 75 left and 75 right of
        // the middle.
        EXPECT_DOUBLE_EQ(flags[1]->x - flags[0]->x, 1.5 * flagWidth);
        EXPECT_DOUBLE_EQ((flags[0]->x + flags[1]->x) / 2, middle);
        EXPECT_EQ(flags[0]->y, flags[1]->y);
        for (int i = 0; i < 2; ++i) {
            auto* flag = dynamic_cast<starreef::LanguageFlag*>(flags[static_cast<std::size_t>(i)]);
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ(flag->frame, i);
            EXPECT_EQ(flag->sprite, flag->code == c.language ? "sp_language_choosen" : "sp_language");
        }

        engine::Entity* music = d.scene().first("o_playSound");
        engine::Entity* effects = d.scene().first("o_playFX");
        ASSERT_TRUE(music && effects);
        // Frame 0 is the picture for on, frame 1 the one for off.
        EXPECT_EQ(music->frame, c.music == "on" ? 0 : 1);
        EXPECT_EQ(effects->frame, c.effects == "on" ? 0 : 1);
        // Here 1.5 widths is the distance from the middle to one toggle, not between the two as
        // with the flags.
        EXPECT_DOUBLE_EQ(middle - music->x, 1.5 * d.sprite("sp_playSound").width);
        EXPECT_DOUBLE_EQ(effects->x - middle, 1.5 * d.sprite("sp_playFX").width);
        EXPECT_LT(music->y, flags[0]->y);
        EXPECT_EQ(effects->y, music->y);
        auto minis = d.scene().all("o_button_mini");
        ASSERT_EQ(minis.size(), 2u);
        std::set<double> miniXs;
        for (engine::Entity* m : minis) {
            miniXs.insert(m->x);
            EXPECT_EQ(m->y, music->y);
            // Between the two in depth: behind the toggle it frames and in front of the dialog
            // itself.
            EXPECT_GT(m->depth, music->depth);
            EXPECT_LT(m->depth, p.depth);
        }
        // A set, so the order of the frames does not matter; two frames under the same toggle
        // would leave one value and fail.
        EXPECT_EQ(miniXs, (std::set<double>{music->x, effects->x}));

        auto* button = d.scene().firstAs<ActionButton>("o_sellButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, "changeName");
        EXPECT_EQ(button->text, starreef::getString(*d.t.game, "plain", "changeName"));
    }
}

// The first button stands at 0.4 of the dialog's height, and each next one a button's height plus
// 15 lower.
TEST(Popup, InfoStacksTheLegalButtonsFromTwoFifthsDown) {
    Dialogs d;
    Popup& p = starreef::openDialog(*d.t.game, "info");
    const double step = d.sprite("sp_agb").height + 15;
    double y = p.y + 0.4 * p.height();
    for (const char* kind : {"o_agb", "o_privacy", "o_imprint"}) {
        SCOPED_TRACE(kind);
        engine::Entity* b = d.scene().first(kind);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->x, p.x + p.width() / 2);
        EXPECT_DOUBLE_EQ(b->y, y);
        y += step;
    }
    // Pressed, a legal button opens its address.
    d.tap(*d.scene().first("o_privacy"));
    ASSERT_EQ(d.t.platform->browser.opened.size(), 1u);
    EXPECT_EQ(d.t.platform->browser.opened[0], starreef::getString(*d.t.game, "plain", "lk_privacy"));
}

// Closing also clears kinds that openDialog did not make, such as shop cards and the quest popup,
// but not the fish. It is run with effects on and off, since the click sound follows that setting.
TEST(Popup, ClosingRemovesWhatBelongsToDialogsAndKeepsTheType) {
    for (std::string effects : {"on", "off"}) {
        SCOPED_TRACE(effects);
        Dialogs d;
        d.t.state().playFX = effects;
        starreef::openDialog(*d.t.game, "settings");
        const std::vector<std::string> others{"o_sortRanking", "o_q_popup", "o_shopItem", "o_shopBuyButton"};
        for (const std::string& kind : others) d.scene().create<Other>(100, 100, *d.t.game, kind);
        d.scene().create<Other>(100, 100, *d.t.game, "o_fish");
        d.tap(*d.scene().first("o_popupClose"));

        for (const std::string& kind : insideKinds) EXPECT_EQ(d.count(kind), 0) << kind;
        for (const std::string& kind : others) EXPECT_EQ(d.count(kind), 0) << kind;
        EXPECT_EQ(d.count("o_popup"), 0);
        EXPECT_EQ(d.count("o_fish"), 1);
        EXPECT_EQ(d.t.state().dialogType, "settings");
        EXPECT_EQ(d.clicksPlayed(), effects == "on" ? 1u : 0u);
    }
}

// Two sell dialogs have the same size and place, so their close buttons lie on each other and a
// press reaches one of them. That press takes both dialogs and both sell buttons, but of the close
// buttons only itself.
TEST(Popup, OneCloseOfTwoSellDialogsLeavesTheOtherCloseButton) {
    Dialogs d;
    for (int fish : {0, 1}) {
        starreef::openDialog(*d.t.game, "sellFish");
        starreef::createActionButton(*d.t.game, "fish").fishID = fish;
    }
    ASSERT_EQ(d.count("o_popup"), 2);
    ASSERT_EQ(d.count("o_popupClose"), 2);
    const engine::Entity* top = d.scene().first("o_popupClose");
    // Asks the scene which of the two lies under the press, as it need not be the one that first
    // returns.
    const engine::Entity* pressed = d.scene().at("o_popupClose", top->x, top->y);
    ASSERT_NE(pressed, nullptr);
    // Kept as a value, because the pointer must not be read once the tap has removed the entity.
    const engine::EntityId pressedId = pressed->id();
    d.tap(*pressed);
    EXPECT_EQ(d.count("o_popup"), 0);
    EXPECT_EQ(d.count("o_sellButton"), 0);
    ASSERT_EQ(d.count("o_popupClose"), 1);
    EXPECT_NE(d.scene().first("o_popupClose")->id(), pressedId);
    EXPECT_EQ(d.clicksPlayed(), 1u);

    d.tap(*d.scene().first("o_popupClose"));
    EXPECT_EQ(d.count("o_popupClose"), 0);
    EXPECT_EQ(d.clicksPlayed(), 2u);
}

// A close button that was not made by openDialog must survive closeDialogs, although it is of the
// same kind.
TEST(Popup, ClosingFromAnotherScreenTakesTheDialogsCloseButtonsOnly) {
    Dialogs d;
    starreef::openDialog(*d.t.game, "noConnection");
    auto& questClose = d.scene().create<starreef::CloseButton>(500, 500, *d.t.game);
    starreef::closeDialogs(*d.t.game);
    EXPECT_EQ(d.count("o_popup"), 0);
    ASSERT_EQ(d.count("o_popupClose"), 1);
    EXPECT_EQ(d.scene().first("o_popupClose"), &questClose);
    EXPECT_EQ(d.clicksPlayed(), 1u);
}

TEST(Popup, ChangeNameClosesTheDialogAndClicks) {
    Dialogs d;
    starreef::openDialog(*d.t.game, "nameTaken");
    ASSERT_TRUE(d.scene().exists("o_sellButton"));
    d.tap(*d.scene().first("o_sellButton"));
    for (const std::string& kind : insideKinds) EXPECT_EQ(d.count(kind), 0) << kind;
    EXPECT_EQ(d.count("o_popup"), 0);
    EXPECT_EQ(d.t.state().dialogType, "nameTaken");
    EXPECT_EQ(d.clicksPlayed(), 2u);  // the closing's and the button's own
}

// Without a dialog the button stays where it was asked to be; with one open, the given 300, 400 is
// not used. Made for a quest, it starts with the text for sell.
TEST(Popup, ActionButtonSitsAtTheFirstDialogsFootAndLightsUnderThePointer) {
    Dialogs d;
    auto& loose = starreef::createActionButton(*d.t.game, "quest", 300, 400);
    EXPECT_EQ(loose.x, 300);
    EXPECT_EQ(loose.y, 400);
    EXPECT_EQ(loose.text, starreef::getString(*d.t.game, "plain", "sell"));
    EXPECT_EQ(loose.frame, 0);
    loose.remove();

    // Two scales, 0.75 and then 0.5, so the place of the button tells which dialog it went by.
    Popup& first = starreef::openDialog(*d.t.game, "sellDeco");
    starreef::openDialog(*d.t.game, "noConnection");
    auto& button = starreef::createActionButton(*d.t.game, "deco", 300, 400);
    button.decoID = 0;
    const engine::Sprite& back = d.sprite("sp_back_shop");
    EXPECT_DOUBLE_EQ(button.x, first.x + back.width * first.xscale / 2);
    EXPECT_DOUBLE_EQ(button.y, first.y + back.height * first.yscale - d.sprite("sp_sellButton").height - 15);

    d.pointAt(button.x, button.y);
    // Frame 0 is the plain face, 1 the disabled one and 2 the lit one; the pointer switches
    // between 0 and 2 only.
    EXPECT_EQ(button.frame, 2);
    d.pointAt(10, 10);
    EXPECT_EQ(button.frame, 0);
    button.frame = 1;  // a disabled face stays as it is
    d.pointAt(button.x, button.y);
    EXPECT_EQ(button.frame, 1);
    d.pointAt(10, 10);
    EXPECT_EQ(button.frame, 1);

    nlohmann::json fields;
    button.describe(fields);
    // An id that was not set reads -1, since 0 already names the first entry.
    EXPECT_EQ(fields, (nlohmann::json{{"type", "deco"}, {"text", button.text}, {"fishID", -1}, {"decoID", 0}}));
}

// The dialog swallows a press on its body: neither the fish behind it nor the dialog itself
// reacts, and no click is played.
TEST(Popup, APressOnTheDialogBodyGoesNowhere) {
    Dialogs d;
    auto& fish = d.scene().create<Other>(1024, 900, *d.t.game, "o_fish");
    d.tap(fish);
    ASSERT_EQ(fish.clicks, 1);  // reachable without a dialog
    Popup& p = starreef::openDialog(*d.t.game, "sellFish");
    p.header = "h";
    d.tap(fish);
    EXPECT_EQ(fish.clicks, 1);
    EXPECT_EQ(d.count("o_popup"), 1);
    EXPECT_EQ(d.count("o_popupClose"), 1);
    EXPECT_EQ(d.clicksPlayed(), 0u);
}

// Calls onDraw directly on a recorder, so only the dialog's own drawing is seen, not that of its
// buttons or of the scene.
TEST(Popup, DrawsHeaderAndWrappedTextInBlackAndTheSoldItemAboveTheButton) {
    struct Case {
        std::string type, picture;
    };
    for (const Case& c : std::vector<Case>{{"sellFish", "sp_fish_14"}, {"sellDeco", "sp_deco_16"}}) {
        SCOPED_TRACE(c.type);
        Dialogs d;
        Popup& p = starreef::openDialog(*d.t.game, c.type);
        p.header = "Header";
        p.text = "Some longer text";
        // The dialog finds its picture through the button's id: fish 1 is the second name,
        // sp_fish_14, and decoration 0 is sp_deco_16.
        auto& button = starreef::createActionButton(*d.t.game, c.type == "sellFish" ? "fish" : "deco");
        (c.type == "sellFish" ? button.fishID : button.decoID) = c.type == "sellFish" ? 1 : 0;

        Recorder r;
        engine::Canvas canvas(r, d.t.engine->sprites());
        p.onDraw(canvas);
        ASSERT_EQ(r.images.size(), 2u);
        EXPECT_NE(r.images[0].file.find("back_shop"), std::string::npos);
        EXPECT_EQ(r.images[0].xscale, 0.75);
        const engine::Sprite& item = d.sprite(c.picture);
        EXPECT_EQ(r.images[1].file, item.frames[0].file);
        // An image is placed by its origin, so that is taken off to get the left edge. The sums
        // take the item at full size, although the dialog is scaled by 0.75.
        const double left = r.images[1].x - item.originX, bottom = r.images[1].y - item.originY + item.height;
        EXPECT_DOUBLE_EQ(left + item.width / 2.0, p.x + p.width() / 2);
        EXPECT_LE(bottom, button.bounds().top);
        EXPECT_GT(bottom, button.bounds().top - 60);

        ASSERT_EQ(r.texts.size(), 2u);
        const auto& header = r.texts[0];
        const auto& text = r.texts[1];
        EXPECT_EQ(header.text, "Header");
        EXPECT_EQ(header.font, d.t.engine->sprites().font("fo_header")->file);
        EXPECT_DOUBLE_EQ(header.y, p.y + 50);
        EXPECT_EQ(text.text, "Some longer text");
        EXPECT_DOUBLE_EQ(text.y, p.y + 200);
        EXPECT_DOUBLE_EQ(text.style.wrapWidth, 0.85 * p.width());
        for (const auto& s : {header, text}) {
            EXPECT_DOUBLE_EQ(s.x, p.x + p.width() / 2);
            EXPECT_EQ(s.style.halign, platform::HAlign::center);
            EXPECT_TRUE(s.style.color == (platform::Color{0, 0, 0}));
        }
    }
}

// Both dialogs are open at once, and each was given its button straight after it was opened. Each
// must draw the fish of its own button, not that of the first button in the scene.
TEST(Popup, EachOfTwoSellDialogsShowsItsOwnFish) {
    Dialogs d;
    std::vector<Popup*> dialogs;
    for (int fish : {0, 1}) {
        dialogs.push_back(&starreef::openDialog(*d.t.game, "sellFish"));
        starreef::createActionButton(*d.t.game, "fish").fishID = fish;
    }
    for (int fish : {0, 1}) {
        SCOPED_TRACE(fish);
        Recorder r;
        engine::Canvas canvas(r, d.t.engine->sprites());
        dialogs[static_cast<std::size_t>(fish)]->onDraw(canvas);
        ASSERT_EQ(r.images.size(), 2u);
        EXPECT_EQ(r.images[1].file, d.sprite(d.t.state().fishName[static_cast<std::size_t>(fish)]).frames[0].file);
    }
}

TEST(Popup, InfoDrawsTheLogoCentredFromBelowTheHeaderToAboveTheButtons) {
    Dialogs d;
    Popup& p = starreef::openDialog(*d.t.game, "info");
    Recorder r;
    engine::Canvas canvas(r, d.t.engine->sprites());
    p.onDraw(canvas);
    ASSERT_EQ(r.images.size(), 2u);
    const engine::Sprite& logo = d.sprite("sp_kelvor");
    const auto& drawn = r.images[1];
    EXPECT_EQ(drawn.file, logo.frames[0].file);
    // The logo may be scaled, so origin and size are both multiplied by the drawn scale before the
    // centre is worked out.
    EXPECT_DOUBLE_EQ(drawn.x - logo.originX * drawn.xscale + logo.width * drawn.xscale / 2, p.x + p.width() / 2);
    const double top = drawn.y - logo.originY * drawn.yscale;
    EXPECT_DOUBLE_EQ(top, p.y + 150);
    EXPECT_LT(top + logo.height * drawn.yscale, d.scene().first("o_agb")->bounds().top);
}

// The outline is the text drawn once at each whole offset within the radius: radius 0 gives 1
// copy, radius 2 gives 5 x 5 = 25. The fill comes last, on top, so there are 2 and 26 texts in
// all.
TEST(OutlinedText, DrawsEveryOffsetOfTheSquareThenTheFillThenLeavesBlack) {
    for (int radius : {0, 2}) {
        SCOPED_TRACE(radius);
        Dialogs d;
        Recorder r;
        engine::Canvas canvas(r, d.t.engine->sprites());
        const platform::Color outline{7, 37, 135}, fill{250, 240, 10};
        // A colour that is none of the others, so the black found at the end must have been set by
        // the call.
        canvas.setColor({1, 2, 3});
        starreef::drawOutlinedText(canvas, outline, fill, 100, 50, radius, "star");
        const std::size_t copies = static_cast<std::size_t>((2 * radius + 1) * (2 * radius + 1));
        ASSERT_EQ(r.texts.size(), copies + 1);
        std::set<std::pair<double, double>> places;
        for (std::size_t i = 0; i < copies; ++i) {
            EXPECT_TRUE(r.texts[i].style.color == outline);
            EXPECT_EQ(r.texts[i].text, "star");
            EXPECT_LE(std::abs(r.texts[i].x - 100), radius);
            EXPECT_LE(std::abs(r.texts[i].y - 50), radius);
            places.insert({r.texts[i].x, r.texts[i].y});
        }
        // No place twice and none beyond the radius: together with the count this covers the whole
        // square.
        EXPECT_EQ(places.size(), copies);
        EXPECT_TRUE(r.texts.back().style.color == fill);
        EXPECT_EQ(r.texts.back().x, 100);
        EXPECT_EQ(r.texts.back().y, 50);
        EXPECT_TRUE(canvas.color() == (platform::Color{0, 0, 0}));
    }
}

}  // namespace
