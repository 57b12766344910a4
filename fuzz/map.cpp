// Fuzzes the map reader with arbitrary file contents. Besides not crashing, a map it accepts
// must hold what the grid relies on: at least one row, no row longer than the first, and a
// block that can be destroyed.
#include "grid/MapData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MapRows rows;
    std::string error;
    if (!MapData::Parse(text, rows, error)) {
        if (!rows.empty() || error.empty()) std::abort();
        return 0;
    }
    if (rows.empty() || rows.front().empty()) std::abort();
    bool destructible = false;
    for (const auto& row : rows) {
        if (row.size() > rows.front().size()) std::abort();
        for (int32_t code : row)
            if (code != 0 && code != 20) destructible = true;
    }
    if (!destructible) std::abort();
    return 0;
}
