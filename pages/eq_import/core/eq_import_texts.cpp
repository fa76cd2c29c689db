/*
 * Fills placeholders by scanning the text: at each position the first field whose name matches
 * there is replaced by its value; otherwise one byte is copied as it is.
 */
#include "pages/eq_import/core/eq_import_texts.h"

#include <algorithm>

namespace velto {

std::string FillText(std::string_view text, std::initializer_list<TextField> fields) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const TextField& f) {
            return text.substr(i, f.name.size()) == f.name;
        });
        if (field == fields.end()) {
            out += text[i++];
        } else {
            out += field->value;
            i += field->name.size();
        }
    }
    return out;
}

}  // namespace velto
