/*
 * Shows one desktop notification through libnotify where the build has it, and otherwise returns
 * false so the caller can fall back.
 */
#include "platform/sdl/desktop_notify.h"

#ifdef STARREEF_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace platform {

bool showDesktopNotification(const std::string& title, const std::string& text) {
#ifdef STARREEF_HAVE_LIBNOTIFY
    // Set up once, on the first call; a failure then holds for later calls too.
    static const bool ready = notify_init("Star Reef");
    if (!ready) return false;
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    if (!n) return false;
    GError* error = nullptr;
    bool shown = notify_notification_show(n, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    return shown;
#else
    (void)title;
    (void)text;
    return false;
#endif
}

}  // namespace platform
