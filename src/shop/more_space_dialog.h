// The more-space dialog: a purchase refused for a full aquarium offers the premium aquarium and the first sale
// offer, as two cards over the dialog.
#pragma once

namespace starreef {

struct Game;

// Does nothing when 13 aquariums are owned. Switches the shop to the sale category.
void createMoreSpaceDialog(Game& game);

}  // namespace starreef
