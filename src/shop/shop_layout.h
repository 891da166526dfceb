// Where the shop window and its parts stand, and how they lie over each other (smaller depth is on top).
#pragma once

#include "core/layers.h"

namespace starreef::shop_layout {

// The window: sp_shopWindow (1800 x 1300, origin at its top left corner), centred across the scene, with
// room above it for the halves of the tabs that stick out over its top edge.
inline constexpr double windowWidth = 1800, windowHeight = 1300;
inline constexpr double windowX = (2048 - windowWidth) / 2;
inline constexpr double windowY = 190;

// Tabs (origin at their centre) along the top edge, left to right: fish, decorations, backgrounds, sale.
inline constexpr double tabFirstX = windowX + 260;
inline constexpr double tabPitch = 330;
inline constexpr double tabY = windowY + 10;
// The close button in the top right corner, inside it far enough to leave the shop button above it free.
inline constexpr double closeX = windowX + windowWidth - 75;
inline constexpr double closeY = windowY + 100;
// The page arrows on the left and right edges, halfway down.
inline constexpr double arrowY = windowY + windowHeight / 2;
inline constexpr double arrowLeftX = windowX + 20;
inline constexpr double arrowRightX = windowX + windowWidth - 20;
// The page label on the plate at the bottom centre of the window.
inline constexpr double pageLabelY = windowY + 1227;

// The grid of cards: sp_shop_box (380 x 470, origin at its top left corner), 4 columns and 2 rows.
inline constexpr double cardWidth = 380, cardHeight = 470;
inline constexpr double columnGap = 20, rowGap = 25;
inline constexpr int columns = 4, rows = 2, perPage = columns * rows;
inline constexpr double gridX = windowX + (windowWidth - columns * cardWidth - (columns - 1) * columnGap) / 2;
inline constexpr double gridY = windowY + 175;
// Inside a card: the picture field at the top, the text under it, the buy button (origin at its centre) at
// the foot.
inline constexpr double pictureFieldBottom = 272;
inline constexpr double textTop = 276;
inline constexpr double textLineSpacing = 50;
inline constexpr double textMargin = 30;  // the text is wrapped to the card's width less this
inline constexpr double fishLineMargin = 80;  // the fish line with its icons keeps clear of the card's border
inline constexpr double buttonY = 426;

// Depths: the window above everything of the aquarium and its heads-up display (and the rating prompt),
// its controls and cards above it, the buy buttons above their cards; dialogs above all.
inline constexpr double windowDepth = depthOf(Layer::shopWindow);
inline constexpr double controlDepth = depthOf(Layer::shopControls);
inline constexpr double cardDepth = depthOf(Layer::shopControls);
inline constexpr double buyButtonDepth = depthOf(Layer::shopBuyButtons);
// The two cards of the more-space dialog and their buttons, above the dialog.
inline constexpr double dialogCardDepth = depthOf(Layer::dialogCards);
inline constexpr double dialogButtonDepth = depthOf(Layer::dialogBuyButtons);

}  // namespace starreef::shop_layout
