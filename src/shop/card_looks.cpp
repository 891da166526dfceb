/*
 * Draws a shop card's picture and the line of text under it, measured from the card's left and top
 * edges. The picture functions look their sprite up through the card's owner and draw nothing when
 * it is missing. drawFishLine lays out text and icons itself, while drawTextLine draws the string
 * that the card's category returns from its lineText. What itemPoints and itemCooldown mean
 * depends on the card: stars and seconds for a fish, an effect and its amount for a decoration, a
 * frame number for a background.
 */
#include "shop/card_looks.h"

#include "shop/shop_item.h"

#include "core/line_file.h"
#include "engine/canvas.h"
#include "shop/shop_categories.h"
#include "shop/shop_layout.h"
#include "text/language.h"
#include "ui/popup.h"

#include <algorithm>
#include <cmath>

namespace starreef {

using namespace shop_layout;

namespace {

constexpr engine::Color black{0, 0, 0};
constexpr double largestDecoSide = 200;
constexpr double backgroundScale = 0.15;
constexpr double backgroundTop = 34;  // px below the card's top
constexpr double fishScale = 0.75;
constexpr double pictureMiddle = 0.35;  // of the card's width, below its top
constexpr double starIconScale = 0.5, clockIconScale = 1.25;
constexpr double iconGap = 8;

// A value of another type reads as 0 here and as an empty string in text(), so an entry of the
// wrong type does not throw while the card is drawn.
double number(const Value& v) { return std::holds_alternative<double>(v) ? std::get<double>(v) : 0; }
std::string text(const Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }
double wholeMinutes(double seconds) { return std::floor(seconds / 60); }
double middleOf(const ShopItem& card) { return card.x + cardWidth / 2; }

// Draws frame `frame` of a picture scaled by `scale` so that the middle of its box lands on (cx, cy).
void drawCentred(engine::Canvas& canvas, const engine::Sprite& s, int frame, double cx, double cy, double scale) {
    // The offset makes up for the sprite's origin: with a width of 200, an origin at 0 and a scale
    // of 1, the picture is drawn at cx - 100, and with the origin at 100 it is drawn at cx itself.
    canvas.drawSprite(s.name, frame, cx + (s.originX - s.width / 2) * scale, cy + (s.originY - s.height / 2) * scale,
                      scale, scale);
}

std::string fishStarsText(const ShopItem& card) { return numberText(number(card.itemPoints)); }
std::string fishTimeText(const ShopItem& card) {
    // "per " in English: the one word of the line that is not a number.
    std::string line = getString(card.owner(), "plain", "shopPer") + " ";
    // The ":00" is fixed text after whole minutes, so a cool-down of 150 seconds shows as 2:00 and
    // one below 60 seconds as 0:00.
    return line.append(numberText(wholeMinutes(card.itemCooldown))).append(":00");
}

}  // namespace

void drawFishPicture(const ShopItem& card, engine::Canvas& canvas) {
    if (!pictureOf(card.owner(), card.itemSprite)) return;
    canvas.drawSprite(card.itemSprite, 1, middleOf(card), card.y + pictureMiddle * cardWidth, fishScale, fishScale);
}

void drawDecoPicture(const ShopItem& card, engine::Canvas& canvas) {
    const engine::Sprite* picture = pictureOf(card.owner(), card.itemSprite);
    if (!picture) return;
    const double larger = std::max(picture->width, picture->height);
    // Pictures are only ever shrunk, with their proportions kept: 400 by 100 gets the scale 0.5
    // and is drawn as 200 by 50, while 120 by 80 keeps its size.
    const double scale = larger > largestDecoSide ? largestDecoSide / larger : 1;
    canvas.drawSprite(card.itemSprite, 1, middleOf(card), card.y + cardHeight / 2, scale, scale);
}

void drawBackgroundPicture(const ShopItem& card, engine::Canvas& canvas) {
    const engine::Sprite* bg = pictureOf(card.owner(), "sp_backgrounds");
    if (!bg) return;
    // For a background, itemPoints is the frame of sp_backgrounds to show, the same number that
    // buyBackground later reads from the button.
    const int frameNumber = static_cast<int>(std::floor(number(card.itemPoints)));
    // Centres the scaled picture across the card but fixes its top edge instead of its middle;
    // adding the scaled origin keeps both right wherever the sprite's origin lies.
    canvas.drawSprite(bg->name, frameNumber,
                      middleOf(card) - bg->width * backgroundScale / 2 + bg->originX * backgroundScale,
                      card.y + backgroundTop + bg->originY * backgroundScale, backgroundScale, backgroundScale);
}

void drawSalePicture(const ShopItem& card, engine::Canvas& canvas) {
    const engine::Sprite* picture = pictureOf(card.owner(), card.itemSprite);
    if (!picture) return;
    // Centring by the picture's box keeps the sprite's own origin from shifting it, unlike
    // drawFishPicture, which places the origin itself.
    drawCentred(canvas, *picture, 1, middleOf(card), card.y + pictureMiddle * cardWidth, 1);
}

void drawFishLine(const ShopItem& card, engine::Canvas& canvas) {
    Game& game = card.owner();
    // The font has to be set before the texts are measured, as their widths depend on it.
    canvas.setFont("fo_shop");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::left, engine::VAlign::middle);
    const std::string stars = fishStarsText(card), time = fishTimeText(card);
    const double starsWidth = canvas.measureText(stars).width, timeWidth = canvas.measureText(time).width;
    const double starSize = pictureWidth(game, "sp_star") * starIconScale;
    const double clockSize = pictureWidth(game, "sp_clock") * clockIconScale;
    // Four parts stand in a row, hence three gaps between them.
    const double natural = starsWidth + starSize + timeWidth + clockSize + 3 * iconGap;
    // A long line (big stars, long cool-down) is narrowed as a whole to fit the card.
    const double fit = std::min(1.0, (cardWidth - fishLineMargin) / natural);
    const double lineY = card.y + textTop + textLineSpacing / 2;
    // Every width, gap and scale below is multiplied by fit, so the narrowed line stays centred. A
    // natural width of 500 with room for 400 gives 0.8, and the line starts 200 left of the
    // middle.
    double left = middleOf(card) - natural * fit / 2;
    canvas.drawText(left, lineY, stars, -1, -1, fit, fit);
    left += (starsWidth + iconGap) * fit;
    // left is the left edge of the next part, so half the icon's drawn width is added to reach the
    // icon's middle.
    canvas.drawSprite("sp_star", 0, left + starSize * fit / 2, lineY, starIconScale * fit, starIconScale * fit);
    left += (starSize + iconGap) * fit;
    canvas.drawText(left, lineY, time, -1, -1, fit, fit);
    left += (timeWidth + iconGap) * fit;
    canvas.drawSprite("sp_clock", 0, left + clockSize * fit / 2, lineY, clockIconScale * fit, clockIconScale * fit);
    canvas.reset();
}

// Uses the same two helpers as drawFishLine, so the plain text and the drawn line cannot differ in
// their numbers.
std::string fishLineText(const ShopItem& card) { return fishStarsText(card) + " " + fishTimeText(card); }

void drawTextLine(const ShopItem& card, engine::Canvas& canvas) {
    const std::string line = card.category->lineText(card);
    // Leaves before the canvas settings are touched; noLineText relies on this to show nothing.
    if (line.empty()) return;
    canvas.setFont("fo_shop");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.drawText(middleOf(card), card.y + textTop, line, cardWidth - textMargin, textLineSpacing);
    canvas.reset();
}

std::string decoLineText(const ShopItem& card) {
    // A decoration's itemPoints names its effect. "time" gives a minus sign and the time text; any
    // other value, a number included, gives a plus sign and the stars text. The amount in both
    // comes from itemCooldown.
    const bool shortens = text(card.itemPoints) == "time";
    std::string line(shortens ? "-" : "+");
    return line.append(
        getString(card.owner(), "amount", shortens ? "shopDescDecoTime" : "shopDescDecoStars", card.itemCooldown));
}

std::string saleLineText(const ShopItem& card) {
    Game& game = card.owner();
    // The two aquarium offers are told apart by sprite name and describe how many fish an aquarium
    // holds; every other sprite is described as a fish, with its stars and whole minutes.
    if (card.itemSprite == "sp_aquaPrem" || card.itemSprite == "sp_aquaChange")
        return getString(game, "amount", "shopDescAqua", game.state.aquaAmount);
    return getString(game, "shopFish", "shopDescFish", number(card.itemPoints), wholeMinutes(card.itemCooldown));
}

std::string noLineText(const ShopItem&) { return ""; }

}  // namespace starreef
