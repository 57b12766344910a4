#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of a map file, first row = top row of the grid; each row holds cell codes.
using MapRows = std::vector<std::vector<int32_t>>;

// Reads a map document: a JSON object whose "map" is an array of rows of whole-number cell
// codes. Rules: at least one row, the first row not empty, no row longer than the first, every
// cell a plain integer that fits 32 bits. Other keys are ignored. Outside input: never throws,
// a fault gives false and a short reason.
//
// Size caps (a map beyond them would not fit the field and only costs memory and time): at most
// kMaxTextBytes of text, kMaxRows rows and kMaxCols cells a row.
class MapData {
public:
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kMaxRows = 10;
    static constexpr std::size_t kMaxCols = 12;

    static bool Parse(std::string_view text, MapRows& rows, std::string& error);

    // The built-in map a level plays when its file is missing or malformed: a pyramid of blocks
    // whose health follows the level (a broader, taller one for a boss level), so the level
    // still plays and can be won.
    static const MapRows& Fallback(bool isBossLevel);
};
