// velto-gallery [--screenshot FILE]: shows the controls; with --screenshot renders them
// offscreen into a PNG and exits.
// velto-gallery --page NAME [--language 0|1|2] [--size WxH] [--screenshot FILE]: one page
// (music, mic, …) on the main window's skin with made-up values, in a main window of the given
// client size (1204 x 703 by default).

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/font_map.h"
#include "controls/gallery/eq_gallery_window.h"
#include "controls/gallery/gallery_window.h"
#include "controls/skin_resources.h"
#include "pages/gallery/page_gallery.h"

namespace {

// Returns 2 for an unknown page and 1 when the PNG cannot be written. After a successful
// screenshot it returns 0 without showing the window; otherwise it runs the event loop.
int ShowPage(const char* name, int language, QSize size, const char* screenshot) {
    auto host = velto::MakeGalleryPage(QString::fromLocal8Bit(name), language, size);
    if (!host) {
        std::fprintf(stderr, "unknown page %s; known: %s\n", name,
                     qPrintable(velto::GalleryPageNames().join(QStringLiteral(", "))));
        return 2;
    }
    host->setWindowIcon(velto::AppIcon());
    if (screenshot) {
        if (!host->Render().save(QString::fromLocal8Bit(screenshot), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", screenshot);
            return 1;
        }
        return 0;
    }
    host->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const char* screenshot = nullptr;
    const char* page = nullptr;
    int language = 2;
    QSize size(1204, 703);
    // Stops one short of the end so each option has a value; an option given last is ignored. A
    // later repeat overrides an earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
        if (std::strcmp(argv[i], "--page") == 0) page = argv[i + 1];
        if (std::strcmp(argv[i], "--language") == 0) {
            const char* value = argv[i + 1];
            // Takes exactly one character from '0' to '2'.
            if (std::strlen(value) != 1 || value[0] < '0' || value[0] > '2') {
                std::fprintf(stderr, "--language takes 0, 1 or 2\n");
                return 2;
            }
            language = value[0] - '0';
        }
        if (std::strcmp(argv[i], "--size") == 0) {
            int width = 0, height = 0;
            // Both numbers must be read, and each must lie within the bounds named in the message.
            if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2 || width < 602 ||
                height < 352 || width > 8000 || height > 8000) {
                std::fprintf(stderr, "--size takes WIDTHxHEIGHT, from 602x352 to 8000x8000\n");
                return 2;
            }
            size = QSize(width, height);
        }
    }
    // Switches to offscreen only when no platform is set, and before QApplication is built, since
    // that is where the platform is chosen.
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    velto::InstallFontSubstitutions();
    // Page mode builds neither gallery window.
    if (page) return ShowPage(page, language, size, screenshot);

    velto::GalleryWindow gallery;
    gallery.setWindowIcon(velto::AppIcon());
    velto::EqGalleryWindow eqGallery;
    eqGallery.setWindowIcon(velto::AppIcon());
    if (screenshot) {
        // The EQ section goes next to the gallery picture as "<name>-eq.png".
        QString eqPath = QString::fromLocal8Bit(screenshot);
        // "shot.png" gives "shot-eq.png" and "shot" gives "shot-eq". The test is case-sensitive,
        // so "shot.PNG" gives "shot.PNG-eq".
        eqPath.insert(eqPath.endsWith(QStringLiteral(".png")) ? eqPath.size() - 4 : eqPath.size(),
                      QStringLiteral("-eq"));
        // If the gallery picture fails, the EQ picture is not attempted. The message names the
        // gallery file in both cases.
        if (!gallery.Render().save(QString::fromLocal8Bit(screenshot), "PNG") ||
            !eqGallery.Render().save(eqPath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", screenshot);
            return 1;
        }
        return 0;
    }
    gallery.show();
    eqGallery.show();
    return app.exec();
}
