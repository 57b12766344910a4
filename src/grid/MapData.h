#pragma once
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
class MapData {
public:
    static bool Parse(std::string_view text, MapRows& rows, std::string& error);
};
