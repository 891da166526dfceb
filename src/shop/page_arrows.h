// The page arrows at the shop window's left and right edges; one of each at most, and each only while there
// is a page in its direction.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

namespace starreef {

class PageArrow : public HoverButton {
public:
    void onCreate() override;

protected:
    PageArrow(Game& game, const char* kind, const char* picture) : HoverButton(game, kind), picture_(picture) {}

private:
    const char* picture_;
};

// o_shopArrowLeft: one page back.
class PageBackArrow : public PageArrow {
public:
    explicit PageBackArrow(Game& game) : PageArrow(game, kinds::shopArrowLeft, "sp_shopArrowLeft") {}
    void onClick() override;
};

// o_shopArrowRight: one page on.
class PageForwardArrow : public PageArrow {
public:
    explicit PageForwardArrow(Game& game) : PageArrow(game, kinds::shopArrowRight, "sp_shopArrowRight") {}
    void onClick() override;
};

// Makes the arrow of a direction unless one exists.
void ensureBackArrow(Game& game);
void ensureForwardArrow(Game& game);

}  // namespace starreef
