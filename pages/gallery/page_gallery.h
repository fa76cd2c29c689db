#pragma once
// The pages velto-gallery can show on the main window's skin with made-up values, by name
// ("music", "mic", …).  A page class adds its instances to the table in page_gallery.cpp.

#include <QString>
#include <QStringList>
#include <memory>

#include "pages/gallery/page_host_window.h"

namespace velto {

// The names the gallery knows, in page order.
QStringList GalleryPageNames();

// A host window showing the named page in `language` (0, 1, 2) with its made-up values and every
// text refreshed; null for an unknown name.
std::unique_ptr<PageHostWindow> MakeGalleryPage(const QString& name, int language,
                                                QSize client = QSize(1204, 703));

}  // namespace velto
