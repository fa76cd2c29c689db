#include "controls/skin_resources.h"

#include <QString>

// The generated resource file is linked from a static library; naming its initialiser here
// keeps the linker from dropping it.
static void InitSkinResources() {
    Q_INIT_RESOURCE(velto_skins);
}

namespace velto {
namespace {

QImage LoadSkinFile(const QString& name) {
    static const bool initialised = [] {
        InitSkinResources();
        return true;
    }();
    (void)initialised;
    // Premultiplied once here: every paint then blends the skin directly instead of converting
    // it first (several times cheaper for the scaled skin parts a page redraws on each change).
    const QImage image(QStringLiteral(":/skins/") + name);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage LoadPngResource(int id) {
    return LoadSkinFile(QStringLiteral("png_%1.png").arg(id));
}

QImage LoadBitmapResource(int id, qreal pixelRatio) {
    if (pixelRatio > 1) {
        QImage dense = LoadSkinFile(QStringLiteral("bmp_%1@2x.png").arg(id));
        if (!dense.isNull()) {
            dense.setDevicePixelRatio(2);
            return dense;
        }
    }
    return LoadSkinFile(QStringLiteral("bmp_%1.png").arg(id));
}

QIcon AppIcon() {
    return QIcon(QPixmap::fromImage(LoadSkinFile(QStringLiteral("icon_128.png"))));
}

}  // namespace velto
