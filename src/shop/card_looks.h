// How the cards of each shop category look: their picture and the line under it. The category table picks
// one of each for its rows.
#pragma once

#include <string>

namespace engine {
class Canvas;
}

namespace starreef {

class ShopItem;

void drawFishPicture(const ShopItem& card, engine::Canvas& canvas);
void drawDecoPicture(const ShopItem& card, engine::Canvas& canvas);
void drawBackgroundPicture(const ShopItem& card, engine::Canvas& canvas);
void drawSalePicture(const ShopItem& card, engine::Canvas& canvas);

// A fish's line: its stars, the star icon, "per " minutes ":00" and the clock icon.
void drawFishLine(const ShopItem& card, engine::Canvas& canvas);
std::string fishLineText(const ShopItem& card);
// A plain line of text, wrapped to the card; nothing when the text is empty.
void drawTextLine(const ShopItem& card, engine::Canvas& canvas);
std::string decoLineText(const ShopItem& card);
std::string saleLineText(const ShopItem& card);
std::string noLineText(const ShopItem& card);

}  // namespace starreef
