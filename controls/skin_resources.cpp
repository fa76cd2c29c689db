#include "controls/skin_resources.h"

#include <QString>
#include <map>
#include <mutex>

// The generated resource file is linked from a static library; naming its initialiser here
// keeps the linker from dropping it.
static void InitSkinResources() {
    Q_INIT_RESOURCE(velto_skins);
}

namespace velto {
namespace {

QImage DecodeSkinFile(const QString& name) {
    // Premultiplied once here: every paint then blends the skin directly instead of converting
    // it first (several times cheaper for the scaled skin parts a page redraws on each change).
    const QImage image(QStringLiteral(":/skins/") + name);
    if (image.isNull()) return image;
    QImage skin = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (name.endsWith(QLatin1String("@2x.png"))) skin.setDevicePixelRatio(2);
    return skin;
}

// Each skin is decoded once per process: the window's and the pages' controls share a few
// dozen skins among some hundred controls, and the window decodes bitmap 134 again at every
// size change.  The images are shared copy-on-write, so a caller that draws into its copy
// leaves the kept one untouched.
QImage LoadSkinFile(const QString& name) {
    static const bool initialised = [] {
        InitSkinResources();
        return true;
    }();
    (void)initialised;
    static std::mutex mutex;
    // Kept to the end of the process, past the application object, and never destroyed.
    static auto* const decoded = new std::map<QString, QImage>;
    std::lock_guard lock(mutex);
    auto found = decoded->find(name);
    if (found == decoded->end()) found = decoded->emplace(name, DecodeSkinFile(name)).first;
    return found->second;
}

}  // namespace

QImage LoadPngResource(int id) {
    return LoadSkinFile(QStringLiteral("png_%1.png").arg(id));
}

QImage LoadBitmapResource(int id, qreal pixelRatio) {
    if (pixelRatio > 1) {
        const QImage dense = LoadSkinFile(QStringLiteral("bmp_%1@2x.png").arg(id));
        if (!dense.isNull()) return dense;
    }
    return LoadSkinFile(QStringLiteral("bmp_%1.png").arg(id));
}

QIcon AppIcon() {
    return QIcon(QPixmap::fromImage(LoadSkinFile(QStringLiteral("icon_128.png"))));
}

}  // namespace velto
