// The game's dialog table: every dialog type and every action of the action button.
#pragma once

namespace starreef {

struct DialogTable;

const DialogTable& gameDialogs();

}  // namespace starreef
