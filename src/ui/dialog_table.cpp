/*
 * Finds dialog and action rows by type; the first match wins, and its pointer holds only until the
 * vector is changed.
 */
#include "ui/dialog_table.h"

namespace starreef {

const DialogRow* DialogTable::dialog(std::string_view type) const {
    for (const DialogRow& row : dialogs)
        if (row.type == type) return &row;
    return nullptr;
}

const ActionRow* DialogTable::action(std::string_view type) const {
    for (const ActionRow& row : actions)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace starreef
