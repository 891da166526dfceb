// Who is drawn on top and who wins a press: every entity's depth comes from one of these layers. They are
// listed from the back to the front; a smaller depth is drawn later and wins a press over a larger one (on
// equal depths the kind table's order decides).
#pragma once

#include <array>
#include <cstddef>

namespace starreef {

enum class Layer {
    backdrop,          // the title, wait and aquarium backdrops and the aquarium's controller
    decorations,       // a decoration stands further in front the lower it stands: this depth less its y
    title,             // the title's start button, the legal buttons
    waitScreen,        // the wait scene's continue button
    bubbles,           // the ambient and trail bubbles: in front of every decoration, behind the fish
    fish,              // in front of every decoration (y reaches at most the scene's bottom edge)
    fallingStars,
    effects,           // feedback stars, burst sparks, sparkle bursts, floating messages
    hud,               // the star counter, the name plate, the hint arrow, the aquarium plate
    sideMenu,
    questPanel,
    infoButton,        // in front of the construct overlay that the construct switch draws over the scene
    ratingPrompt,
    ratingButtons,
    shopWindow,
    shopControls,      // the tabs, the close button, the cards
    shopBuyButtons,
    questPopup,
    dialog,
    dialogMiniFrames,  // just behind the sound toggles
    dialogControls,    // buttons, flags, toggles, arrows
    questCelebration,  // the sparkle bursts of a completed quest
    questButtons,      // the quest popup's OK or close button, in front of it and of any dialog
    messageScreen,     // over everything, an open dialog included: it is the way back to the aquarium
    dialogCards,       // the more-space dialog's cards and their buy buttons
    dialogBuyButtons,
    startUp,           // the start-up object, in front of all
};

namespace layer_table {

struct Row {
    Layer layer;
    double depth;
};

inline constexpr std::array<Row, 27> rows{{
    {Layer::backdrop, 999000},
    {Layer::decorations, 0},
    {Layer::title, -10},
    {Layer::waitScreen, -100},
    {Layer::bubbles, -1900},  // decorations stand at most at the scene's bottom edge, y = 1536
    {Layer::fish, -2000},
    {Layer::fallingStars, -2500},
    {Layer::effects, -3000},
    {Layer::hud, -4000},
    {Layer::sideMenu, -6000},
    {Layer::questPanel, -6050},
    {Layer::infoButton, -6100},
    {Layer::ratingPrompt, -8000},
    {Layer::ratingButtons, -8100},
    {Layer::shopWindow, -8500},
    {Layer::shopControls, -8600},
    {Layer::shopBuyButtons, -8700},
    {Layer::questPopup, -8800},
    {Layer::dialog, -9000},
    {Layer::dialogMiniFrames, -9100},
    {Layer::dialogControls, -9200},
    {Layer::questCelebration, -9240},
    {Layer::questButtons, -9250},
    {Layer::messageScreen, -9300},
    {Layer::dialogCards, -9500},
    {Layer::dialogBuyButtons, -9600},
    {Layer::startUp, -100000},
}};

constexpr bool backToFront() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].layer != static_cast<Layer>(i)) return false;
        if (i > 0 && !(rows[i].depth < rows[i - 1].depth)) return false;
    }
    return true;
}
static_assert(backToFront(), "the layers stand in the enum's order, each in front of the one before");

}  // namespace layer_table

// The depth of a layer.
constexpr double depthOf(Layer layer) { return layer_table::rows[static_cast<std::size_t>(layer)].depth; }

}  // namespace starreef
