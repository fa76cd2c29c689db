#pragma once
// Texts of the tables as the widgets take them.

#include <QString>

#include "app/core/text_triple.h"

namespace velto {

// The triple's text in the current language.
inline QString ShownText(const TextTriple& triple) {
    const std::string_view text = CurrentText(triple);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velto
