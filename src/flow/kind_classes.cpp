/*
 * Lists the game's entity kinds with the class behind each, whether that class answers clicks, and
 * a function that makes one entity of it. bind derives a row from the class given as template
 * argument, so the compiler settles the click flag and rejects a class that does not fit.
 * kindClasses gathers the rows in a single shared table. To tie a new kind to its class, add its
 * row there.
 */
#include "flow/kind_classes.h"

#include "aquarium/aquarium_plate.h"
#include "aquarium/bubbles.h"
#include "aquarium/burst_spark.h"
#include "aquarium/decoration.h"
#include "aquarium/falling_star.h"
#include "aquarium/feedback_star.h"
#include "aquarium/fish.h"
#include "aquarium/floating_message.h"
#include "aquarium/hint_arrow.h"
#include "aquarium/sparkle.h"
#include "aquarium/star_counter.h"
#include "flow/aquarium_scene.h"
#include "flow/backdrop.h"
#include "flow/input_router.h"
#include "flow/start_up.h"
#include "flow/title_scene.h"
#include "flow/wait_scene.h"
#include "online/load_data.h"
#include "online/name_plate.h"
#include "online/ranking_dialog.h"
#include "online/rating_prompt.h"
#include "quests/quest_panel.h"
#include "shop/buy_button.h"
#include "shop/page_arrows.h"
#include "shop/shop_button.h"
#include "shop/shop_controls.h"
#include "shop/shop_item.h"
#include "shop/shop_window.h"
#include "ui/language_flag.h"
#include "ui/legal_button.h"
#include "ui/popup.h"
#include "ui/settings_controls.h"
#include "ui/side_menu.h"

#include <type_traits>

namespace starreef {

namespace {

// A kind's class: a game entity made from the game and the fixed `arguments` (a language flag's place in the
// row of flags, a legal button's picture; any will do). Whether it answers presses is read off its type: a click handler of its own or
// of a base of the game's, rather than the engine's empty one.
template <class T, auto... arguments>
KindClass bind(const char* kind) {
    // Both checks are here to give a readable message at the faulty row instead of an error deep
    // inside make_unique.
    static_assert(std::is_base_of_v<GameEntity, T>, "a kind's class is an entity of the game");
    // decltype turns the fixed arguments into constructor parameter types: 0 asks for a
    // constructor taking Game& and int, true for one taking Game& and bool. The constructor must
    // be public, so Backdrop itself, whose constructor is protected, could not stand in a row.
    static_assert(std::is_constructible_v<T, Game&, decltype(arguments)...>, "a kind's class is made from the game");
    // A member pointer's type names the class that declares the member. For StartButton it is void
    // (StartButton::*)(), which differs from the engine's, so clicks is true; a class that merely
    // inherits engine::Entity::onClick gives the engine's type and false. An overloaded onClick
    // would make the expression ambiguous and stop the build.
    constexpr bool clicks = !std::is_same_v<decltype(&T::onClick), void (engine::Entity::*)()>;
    // The lambda captures nothing, since the arguments are template parameters, and so converts to
    // the plain function pointer in KindClass. Only the constructor runs: a TitleBackdrop made
    // this way has its sprite, a StartButton does not yet, as its onCreate sets it.
    return {kind, clicks, [](Game& game) -> std::unique_ptr<engine::Entity> {
                return std::make_unique<T>(game, arguments...);
            }};
}

}  // namespace

const std::vector<KindClass>& kindClasses() {
    using namespace kinds;
    // A row keeps the pointer to the kind's name, not a copy, so the name must live as long as the
    // table. The build checks the class but not that the kind matches the one its constructor
    // passes to GameEntity; keep the two in step.
    static const std::vector<KindClass> table{
        bind<ContinueButton>(pause),
        bind<StartButton>(start),
        bind<Fish>(fish),
        bind<Decoration>(deco),
        bind<ShopButton>(shop),
        bind<ConstructSwitch>(construct),
        bind<SellSwitch>(sell),
        bind<OpenToggle>(showButtons),
        bind<CloseToggle>(hideButtons),
        bind<FishTab>(buyFish),
        bind<BackgroundTab>(buyBackground),
        bind<DecorationTab>(buyDeco),
        bind<SaleTab>(buySale),
        bind<ShopCloseButton>(shopClose),
        bind<PageBackArrow>(shopArrowLeft),
        bind<PageForwardArrow>(shopArrowRight),
        bind<BuyButton>(shopBuyButton),
        bind<PreviousAquariumArrow>(arrowLeft),
        bind<NextAquariumArrow>(arrowRight),
        bind<Popup>(popup),
        bind<CloseButton>(popupClose),
        bind<ActionButton>(sellButton),
        bind<RankingButton>(highscores),
        bind<QuestPanel>(quest),
        bind<SortArrow>(sortRanking),
        bind<SettingsButton>(settings),
        bind<MusicToggle>(playSound),
        bind<EffectsToggle>(playFX),
        bind<NamePlate>(name),
        bind<StarCounter>(points),
        bind<LanguageFlag, 0>(language),
        bind<ShopWindow>(shopWindow),
        bind<FallingStar>(fallingStar),
        bind<InfoButton>(info),
        bind<TermsButton, true>(agb),
        bind<PrivacyButton, true>(privacy),
        bind<ImprintButton, true>(imprint),
        bind<RatingSendButton>(ratingSend),
        bind<RatingCloseButton>(ratingClose),
        bind<GlobalInit>(globalInit),
        bind<InputRouter>(mouseControll),
        bind<TitleBackdrop>(title),
        bind<WaitBackdrop>(wait),
        bind<AquariumController>(controll),
        bind<AquariumPlate>(changeAqua),
        bind<FeedbackStar>(clickFeedback),
        bind<BurstSpark>(clickEffect),
        bind<AmbientBubble>(bubble),
        bind<TrailBubble>(fallingBubble),
        bind<Sparkle>(sparkle),
        bind<FloatingMessage>(errorTxt),
        bind<HintArrow>(arrowInfo),
        bind<ShopItem>(shopItem),
        bind<MiniFrame>(buttonMini),
        bind<QuestPopup>(questPopup),
        bind<LoadData>(loadData),
        bind<RatingPrompt>(rating),
    };
    return table;
}

}  // namespace starreef
