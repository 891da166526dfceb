#include "shop/shop_item.h"

#include "core/line_file.h"
#include "engine/canvas.h"
#include "shop/shop_layout.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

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

double number(const Value& v) { return std::holds_alternative<double>(v) ? std::get<double>(v) : 0; }
std::string text(const Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }
double wholeMinutes(double seconds) { return std::floor(seconds / 60); }

// Draws frame `frame` of a picture scaled by `scale` so that the middle of its box lands on (cx, cy).
void drawCentred(engine::Canvas& canvas, const engine::Sprite& s, int frame, double cx, double cy, double scale) {
    canvas.drawSprite(s.name, frame, cx + (s.originX - s.width / 2) * scale, cy + (s.originY - s.height / 2) * scale,
                      scale, scale);
}

}  // namespace

void ShopItem::onCreate() {
    sprite = "sp_shop_box";
    imageSpeed = 0;
}

std::string ShopItem::description() const {
    if (category == "deco") {
        const bool shortens = text(itemPoints) == "time";
        std::string line(shortens ? "-" : "+");
        return line.append(getString(game, "amount", shortens ? "shopDescDecoTime" : "shopDescDecoStars", itemCooldown));
    }
    if (category == "sale") {
        if (itemSprite == "sp_aquaPrem" || itemSprite == "sp_aquaChange")
            return getString(game, "amount", "shopDescAqua", game.state.aquaAmount);
        return getString(game, "shopFish", "shopDescFish", number(itemPoints), wholeMinutes(itemCooldown));
    }
    return "";
}

std::string ShopItem::fishStarsText() const { return numberText(number(itemPoints)); }
std::string ShopItem::fishTimeText() const {
    // "per " in English: the one word of the line that is not a number.
    std::string line = getString(game, "plain", "shopPer") + " ";
    return line.append(numberText(wholeMinutes(itemCooldown))).append(":00");
}

void ShopItem::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    drawPicture(canvas);
    if (category == "fish") {
        drawFishLine(canvas);
        return;
    }
    const std::string line = description();
    if (line.empty()) return;
    canvas.setFont("fo_shop");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.drawText(x + cardWidth / 2, y + textTop, line, cardWidth - textMargin, textLineSpacing);
    canvas.reset();
}

void ShopItem::drawPicture(engine::Canvas& canvas) const {
    const double cx = x + cardWidth / 2;
    if (category == "background") {
        const engine::Sprite* bg = pictureOf(game, "sp_backgrounds");
        if (!bg) return;
        const int frameNumber = static_cast<int>(std::floor(number(itemPoints)));
        canvas.drawSprite(bg->name, frameNumber, cx - bg->width * backgroundScale / 2 + bg->originX * backgroundScale,
                          y + backgroundTop + bg->originY * backgroundScale, backgroundScale, backgroundScale);
        return;
    }
    const engine::Sprite* picture = pictureOf(game, itemSprite);
    if (!picture) return;
    if (category == "deco") {
        const double larger = std::max(picture->width, picture->height);
        const double scale = larger > largestDecoSide ? largestDecoSide / larger : 1;
        canvas.drawSprite(itemSprite, 1, cx, y + cardHeight / 2, scale, scale);
    } else if (category == "sale") {
        drawCentred(canvas, *picture, 1, cx, y + pictureMiddle * cardWidth, 1);
    } else if (category == "fish") {
        canvas.drawSprite(itemSprite, 1, cx, y + pictureMiddle * cardWidth, fishScale, fishScale);
    }
}

void ShopItem::drawFishLine(engine::Canvas& canvas) const {
    canvas.setFont("fo_shop");
    canvas.setColor(black);
    canvas.setAlign(engine::HAlign::left, engine::VAlign::middle);
    const std::string stars = fishStarsText(), time = fishTimeText();
    const double starsWidth = canvas.measureText(stars).width, timeWidth = canvas.measureText(time).width;
    const double starSize = pictureWidth(game, "sp_star") * starIconScale;
    const double clockSize = pictureWidth(game, "sp_clock") * clockIconScale;
    const double natural = starsWidth + starSize + timeWidth + clockSize + 3 * iconGap;
    // A long line (big stars, long cool-down) is narrowed as a whole to fit the card.
    const double fit = std::min(1.0, (cardWidth - fishLineMargin) / natural);
    const double lineY = y + textTop + textLineSpacing / 2;
    double left = x + cardWidth / 2 - natural * fit / 2;
    canvas.drawText(left, lineY, stars, -1, -1, fit, fit);
    left += (starsWidth + iconGap) * fit;
    canvas.drawSprite("sp_star", 0, left + starSize * fit / 2, lineY, starIconScale * fit, starIconScale * fit);
    left += (starSize + iconGap) * fit;
    canvas.drawText(left, lineY, time, -1, -1, fit, fit);
    left += (timeWidth + iconGap) * fit;
    canvas.drawSprite("sp_clock", 0, left + clockSize * fit / 2, lineY, clockIconScale * fit, clockIconScale * fit);
    canvas.reset();
}

void ShopItem::describe(nlohmann::json& fields) const {
    fields["itemSprite"] = itemSprite;
    fields["itemPoints"] = valueJson(itemPoints);
    fields["itemCooldown"] = numberJson(itemCooldown);
    fields["category"] = category;
    fields["text"] = category == "fish" ? fishStarsText() + " " + fishTimeText() : description();
}

}  // namespace starreef
