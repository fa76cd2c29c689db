// Draws every skin of the program and writes them, with the resource list that embeds them,
// into the directory given; with --icons, the application icon in the sizes desktops use.
// Run by the build; nothing here is hand-drawn.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "resources/skin_generator/backdrop_skins.h"
#include "resources/skin_generator/skin_catalogue.h"

namespace {

using velto::skin::SkinFile;

bool WriteResourceList(const QDir& dir, const std::vector<SkinFile>& files) {
    QFile qrc(dir.filePath(QStringLiteral("velto_skins.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/skins\">\n";
    for (const auto& file : files)
        out << "    <file>" << file.name << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    return true;
}

// The application icon in the sizes desktops look for, as velto-SIZE.png, for installing.
bool WriteIconSizes(const QDir& dir) {
    const QImage icon = velto::skin::AppIconImage();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString name = QStringLiteral("velto-%1.png").arg(size);
        if (!scaled.save(dir.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 3 && QByteArray(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n       %s --icons OUTPUT_DIR\n", argv[0],
                     argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
    if (!dir.mkpath(QStringLiteral("."))) return 1;
    if (icons) return WriteIconSizes(dir) ? 0 : 1;
    const auto files = velto::skin::AllSkins();
    for (const auto& file : files) {
        if (!velto::skin::Render(file.draw()).save(dir.filePath(file.name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.name));
            return 1;
        }
    }
    return WriteResourceList(dir, files) ? 0 : 1;
}
