#pragma once

#include <string>

namespace platform {

// Shows a notification on the desktop (freedesktop notifications through libnotify). False when the system
// offers none (no notification service running, or built without libnotify).
bool showDesktopNotification(const std::string& title, const std::string& text);

}  // namespace platform
