/*
 * Draws a shop card: its box first, then the picture and the line under it through the functions
 * of its category row. A card without a category stays a bare box and describes its category and
 * text as empty.
 */
#include "shop/shop_item.h"

#include "shop/shop_categories.h"

#include <nlohmann/json.hpp>

namespace starreef {

void ShopItem::onCreate() {
    sprite = "sp_shop_box";
    imageSpeed = 0;
}

void ShopItem::onDraw(engine::Canvas& canvas) {
    Entity::onDraw(canvas);
    if (!category) return;
    category->drawPicture(*this, canvas);
    category->drawLine(*this, canvas);
}

void ShopItem::describe(nlohmann::json& fields) const {
    fields["itemSprite"] = itemSprite;
    fields["itemPoints"] = valueJson(itemPoints);
    fields["itemCooldown"] = numberJson(itemCooldown);
    fields["category"] = category ? category->name : "";
    fields["text"] = category ? category->lineText(*this) : "";
}

}  // namespace starreef
