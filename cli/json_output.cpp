/*
 * Builds the one-line JSON objects with ordered_json, which keeps keys in the order they are set;
 * both builders go through Dumped.
 */
#include "cli/json_output.h"

#include <nlohmann/json.hpp>

namespace velto::cli {
namespace {

std::string Dumped(const nlohmann::ordered_json& json) {
    // Indent -1 keeps the object on one line; error_handler_t::replace turns invalid UTF-8 into
    // U+FFFD instead of throwing.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string DumpJson(const std::vector<int32_t>& slots, const std::vector<std::string>& presets) {
    nlohmann::ordered_json json;
    json["slots"] = slots;
    json["presets"] = presets;
    return Dumped(json);
}

std::string TextsJson(const std::vector<std::pair<std::string, std::string>>& fields) {
    // Started as an object so that an empty field list dumps as {} rather than null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, text] : fields)
        json[key] = text;
    return Dumped(json);
}

}  // namespace velto::cli
