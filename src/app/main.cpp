#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrel");
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QApplication::setDesktopFileName("org.kestrelbridge.Kestrel");
    return kestrel::ui::RunGame(app);
}
