// The settings dialog "settings": language flags, music and effects toggles, the change-name button.
#pragma once

namespace starreef {

class Popup;

void fillSettingsDialog(Popup& dialog);

}  // namespace starreef
