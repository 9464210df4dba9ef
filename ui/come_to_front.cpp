/*
 * Brings the open game to the front and has the announcer say that it is already open. The main
 * window is restored, shown and raised first, then an active modal dialog above it, and whichever
 * ends up in front is activated.
 */
#include "ui/come_to_front.h"

#include "resources/text_ids.h"
#include "ui/announcer.h"
#include "ui/running_copy.h"
#include "ui/text.h"
#include "ui/x11_activation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tessaro {

void come_to_front(QWidget& main_window, Announcer& announcer, int lang,
                   const ActivationTokens& tokens) {
    if (main_window.isMinimized()) {
        // Clears only the minimized bit, so a maximized window comes back maximized.
        main_window.setWindowState(main_window.windowState() & ~Qt::WindowMinimized);
    }
    main_window.show();
    main_window.raise();
    QWidget* front = QApplication::activeModalWidget();
    if (front != nullptr) {
        front->show();
        front->raise();
    } else {
        front = &main_window;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt's Wayland plugin hands this token to the compositor with the
        // next activation. Some desktops give it only as the startup id.
        const QByteArray& token =
            tokens.xdg_activation_token.isEmpty() ? tokens.startup_id : tokens.xdg_activation_token;
        if (!token.isEmpty()) {
            // Must be set before activateWindow(), the request that uses it up.
            qputenv("XDG_ACTIVATION_TOKEN", token);
        }
    }
    front->activateWindow();
    if (QWindow* window = front->windowHandle()) {
        activate_on_x11(*window, tokens.startup_id);
    }
    announcer.tell(front, Announcer::Part::Notice, tx(text_id::kAlreadyOpen, lang));
}

}  // namespace tessaro
