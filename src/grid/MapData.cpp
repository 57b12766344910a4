/*
 * Turns map text into rows of cell codes, or supplies a built-in map. Parse checks from the
 * outside in: text size, document, "map" array, dimensions, then each row and cell, stopping at
 * the first fault. Whenever it returns false, rows is empty, so a caller never sees half a map.
 */
#include "grid/MapData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {
// Parse does not count this code as destructible, so a map of only 0 and 20 is rejected.
constexpr int32_t kStaticCode = 20;
}

bool MapData::Parse(std::string_view text, MapRows& rows, std::string& error) {
    rows.clear();
    // Checked before parsing, so oversized text costs no parsing work.
    if (text.size() > kMaxTextBytes) {
        error = "larger than " + std::to_string(kMaxTextBytes / 1024) + " KiB";
        return false;
    }
    // The last argument turns exceptions off; a syntax error then gives a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto it = doc.find("map");
    if (it == doc.end()) {
        error = "no \"map\" key";
        return false;
    }
    const nlohmann::json& map = *it;
    if (!map.is_array() || map.empty()) {
        error = "\"map\" holds no rows";
        return false;
    }
    if (!map.front().is_array() || map.front().empty()) {
        error = "the first row is empty";
        return false;
    }
    // The first row sets the width. Later rows may be shorter and are stored at their own length,
    // without padding.
    const std::size_t cols = map.front().size();
    if (map.size() > kMaxRows || cols > kMaxCols) {
        error = std::to_string(map.size()) + " x " + std::to_string(cols) + " is larger than " +
                std::to_string(kMaxRows) + " x " + std::to_string(kMaxCols);
        return false;
    }
    bool anyDestructible = false;
    rows.reserve(map.size());
    for (std::size_t r = 0; r < map.size(); ++r) {
        const nlohmann::json& row = map[r];
        if (!row.is_array()) {
            error = "row " + std::to_string(r) + " is not an array";
            rows.clear();
            return false;
        }
        if (row.size() > cols) {
            error = "row " + std::to_string(r) + " is longer than the first row";
            rows.clear();
            return false;
        }
        std::vector<int32_t>& out = rows.emplace_back();
        out.reserve(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            const nlohmann::json& cell = row[c];
            // A cell must read as a plain 32-bit integer: no fraction, no exponent, no text.
            bool ok = false;
            int64_t v = 0;
            // The library keeps non-negative integers as unsigned, so this branch comes first and
            // compares before any signed conversion. 2147483648 fails here, -17 takes the signed
            // branch, and 1.0 matches neither and is refused.
            if (cell.is_number_unsigned()) {
                const uint64_t u = cell.get<uint64_t>();
                ok = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
                v = static_cast<int64_t>(u);
            } else if (cell.is_number_integer()) {
                v = cell.get<int64_t>();
                ok = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            }
            if (!ok) {
                error = "cell " + std::to_string(r) + "," + std::to_string(c) + " is not a whole number";
                rows.clear();
                return false;
            }
            const auto code = static_cast<int32_t>(v);
            // Negative codes count as destructible too, so a single -17 is enough.
            if (code != 0 && code != kStaticCode) anyDestructible = true;
            out.push_back(code);
        }
    }
    // The level only ends when its last destructible block goes; a map without one would never end.
    if (!anyDestructible) {
        error = "no block that can be destroyed";
        rows.clear();
        return false;
    }
    return true;
}

// The tables are built once and returned by reference. They do not pass through Parse, so edits
// must keep its rules by hand, such as a first row at least as wide as the others (5 and 7 cells
// here).
const MapRows& MapData::Fallback(bool isBossLevel) {
    // Level-scaled codes (17), caps on the top of every column.
    static const MapRows normal{
        {0, 0, -17, 0, 0},
        {0, -17, 17, -17},
        {-17, 17, 17, 17, -17},
        {17, 17, 17, 17, 17},
    };
    static const MapRows boss{
        {0, 0, 0, -17, 0, 0, 0},        {0, 0, -17, 17, -17},         {0, -17, 17, 17, 17, -17},
        {-17, 17, 17, 17, 17, 17, -17}, {17, 17, 17, 17, 17, 17, 17},
    };
    return isBossLevel ? boss : normal;
}
