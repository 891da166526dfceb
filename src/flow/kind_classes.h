// Every entity kind tied to the class that carries its handlers, by type. The kind table (core/kinds.h)
// holds what routing needs to know of a kind; it cannot see the classes, which live in the folders above it,
// so the tie is made here, where every class is known: a row naming no entity class of the game does not
// build.
#pragma once

#include "core/game_entity.h"

#include <memory>
#include <vector>

namespace starreef {

struct KindClass {
    const char* kind;
    bool clicks;  // the class has a click handler (its own or a base's)
    // One entity of the class, made outside any scene (nothing of it runs): it names its own kind.
    std::unique_ptr<engine::Entity> (*make)(Game& game);
};

const std::vector<KindClass>& kindClasses();

}  // namespace starreef
