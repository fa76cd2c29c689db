#pragma once
// Texts of the text tables as Qt strings, in the current language at the moment of the call.

#include <QString>
#include <string_view>

#include "app/core/text_triple.h"

namespace velto {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString UiText(const TextTriple& text) {
    return ToQString(CurrentText(text));
}

}  // namespace velto
