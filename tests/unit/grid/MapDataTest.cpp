// The map reader: what a map file must hold for the grid to build it, and that every fault is
// refused with a reason instead of reaching the grid.
#include <gtest/gtest.h>

#include <string>

#include "grid/MapData.h"

namespace {

// The first row sets the width. A later row may be shorter, and it is kept at its own length
// instead of being filled up: rows[1] holds two cells, not three.
TEST(MapData, ReadsRowsTopFirstAndIgnoresOtherKeys) {
    MapRows rows;
    std::string error;
    ASSERT_TRUE(MapData::Parse(R"({"name": "x", "map": [[0, -1, 0], [0, 1], [-1, 20, -16]], "size": 3})", rows, error))
        << error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<int32_t>{0, -1, 0}));
    EXPECT_EQ(rows[1], (std::vector<int32_t>{0, 1}));  // a shorter row is allowed
    EXPECT_EQ(rows[2], (std::vector<int32_t>{-1, 20, -16}));
}

TEST(MapData, AcceptsTheWholeThirtyTwoBitRange) {
    MapRows rows;
    std::string error;
    ASSERT_TRUE(MapData::Parse(R"({"map": [[2147483647, -2147483648, 99]]})", rows, error)) << error;
    EXPECT_EQ(rows[0][0], 2147483647);
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // and the minus sign would only be applied afterwards.
    EXPECT_EQ(rows[0][1], -2147483647 - 1);
}

// The caps: the largest map that fits is read; a longer text than the cap is refused before it
// is parsed (a 400 x 400 map would otherwise place 160 000 blocks).
TEST(MapData, SizeCaps) {
    std::string text = "{\"map\": [";
    for (std::size_t r = 0; r < MapData::kMaxRows; ++r) {
        text += r ? ",[" : "[";
        // The filler must count as a block that can be destroyed: a map made only of 20 and 0 is
        // refused, however well its size fits.
        for (std::size_t c = 0; c < MapData::kMaxCols; ++c) text += c ? ",17" : "17";
        text += "]";
    }
    text += "]}";
    MapRows rows;
    std::string error;
    // This also ties the two caps together: the text of the largest allowed map has to stay below
    // kMaxTextBytes, or it would be refused before its rows are counted.
    ASSERT_TRUE(MapData::Parse(text, rows, error)) << error;
    EXPECT_EQ(rows.size(), MapData::kMaxRows);

    // The note alone is as long as the cap, so the whole text is over it by the characters around
    // the note. The map inside is a valid single cell, which leaves the length as the only reason
    // to refuse it.
    std::string huge = "{\"map\": [[1]], \"note\": \"" + std::string(MapData::kMaxTextBytes, 'x') + "\"}";
    EXPECT_FALSE(MapData::Parse(huge, rows, error));
    EXPECT_NE(error.find("KiB"), std::string::npos) << error;
}

struct BadMap {
    // This becomes the name of the test case, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* reason;  // part of the error text
};

class MapDataFaults : public ::testing::TestWithParam<BadMap> {};

TEST_P(MapDataFaults, RefusedWithAReason) {
    const BadMap& bad = GetParam();
    // The output starts with a row in it. Had it started empty, the check below would pass even if
    // Parse never cleared it.
    MapRows rows{{7}};
    std::string error;
    EXPECT_FALSE(MapData::Parse(bad.text, rows, error));
    EXPECT_TRUE(rows.empty()) << "a refused map must leave nothing behind";
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
}

// Rows and cells are counted from zero in the reasons, so "cell 0,1" is the second cell of the
// first row. A number must be written as an integer: 3.0 and 1e2 are refused although their values
// are whole. The two 2147483648 cases lie one step outside the 32-bit range on either side. The
// sizes "11 x 1" and "1 x 13" depend on kMaxRows and kMaxCols, so raising those caps means
// changing these two entries.
INSTANTIATE_TEST_SUITE_P(
    Table, MapDataFaults,
    ::testing::Values(BadMap{"empty_text", "", "JSON"}, BadMap{"truncated", R"({"map": [[1, 2])", "JSON"},
                      BadMap{"array_document", "[[1]]", "object"},
                      BadMap{"no_map_key", R"({"maps": [[1]]})", "\"map\""},
                      BadMap{"map_not_array", R"({"map": 3})", "no rows"},
                      BadMap{"no_rows", R"({"map": []})", "no rows"},
                      BadMap{"empty_first_row", R"({"map": [[], [1]]})", "first row"},
                      BadMap{"row_not_array", R"({"map": [[1], 1]})", "row 1"},
                      BadMap{"longer_row", R"({"map": [[1, 1], [1, 1, 1]]})", "longer"},
                      BadMap{"fraction", R"({"map": [[1, 2.5]]})", "cell 0,1"},
                      BadMap{"whole_float", R"({"map": [[1, 3.0]]})", "cell 0,1"},
                      BadMap{"exponent", R"({"map": [[1e2]]})", "cell 0,0"},
                      BadMap{"text_cell", R"({"map": [[1, "2"]]})", "cell 0,1"},
                      BadMap{"null_cell", R"({"map": [[null]]})", "cell 0,0"},
                      BadMap{"too_large", R"({"map": [[2147483648]]})", "cell 0,0"},
                      BadMap{"too_many_rows", R"({"map": [[1],[1],[1],[1],[1],[1],[1],[1],[1],[1],[1]]})", "11 x 1"},
                      BadMap{"too_wide", R"({"map": [[1,1,1,1,1,1,1,1,1,1,1,1,1]]})", "1 x 13"},
                      BadMap{"too_small", R"({"map": [[-2147483649]]})", "cell 0,0"},
                      BadMap{"only_static_and_empty", R"({"map": [[20, 0], [0, 20]]})", "destroyed"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

}  // namespace
