// Every shipped level map must load the way the grid reads it and follow the design rules of
// tools/mapgen (docs/ASSETS.md, "Maps"). The rule checker is also run on hand-made bad maps so
// that a rule which silently stopped checking would show up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A table of folders and number ranges yields the list of maps, and each map's text is parsed into
// a rectangular grid of block codes before its rules are judged. Parsing stops at the first fault
// with one reason, while the rule check gathers its violations in a list, so one run can show
// several. The parameterised test judges each map alone; the folder tests compare file names, and
// then the grids of a folder in number order. The last test feeds inline texts through the same
// parser and checker, so a change to either affects both the real maps and the hand-made ones.
enum class MapKind { Default, Random, Boss };

// Both ends of the number range are inclusive, so 31 to 67 stands for 37 maps.
struct MapFolder {
    MapKind kind;
    const char* folder;
    const char* prefix;
    int first;
    int last;
};

// The order matters: the growth test picks the default, random and boss folders by index 0, 1 and
// 2. Pointers to these entries also serve as map keys, so the table must outlive the cases built
// from it.
const MapFolder kFolders[] = {
    {MapKind::Default, "Default", "normal_", 1, 30},
    {MapKind::Random, "Random", "normal_", 31, 67},
    {MapKind::Boss, "Boss", "boss_", 1, 20},
};

// Only the positive value is static. A cell of -20 counts as breakable in Grid and is then refused
// by KnownCode.
constexpr int kStatic = 20;
// The one breakable code allowed in random and boss maps, negated for a cap.
constexpr int kScaled = 17;
constexpr double kMaxGridWidth = 14.0;

fs::path MapDataDir() { return fs::path(IB_SOURCE_ASSETS) / "MapData"; }

// Pads to two digits, so boss number 7 gives boss_07.json.
std::string FileName(const MapFolder& f, int number) {
    std::ostringstream name;
    name << f.prefix << (number < 10 ? "0" : "") << number << ".json";
    return name.str();
}

// The map as the grid sees it: cells[r][c] with r = 0 the FIRST row of the file (the top of
// the grid); rows shorter than the first are padded with empty cells.
struct Grid {
    int rows = 0;
    int cols = 0;
    // ParseMap leaves each row exactly cols long, which the loops over rows and cols rely on.
    std::vector<std::vector<int>> cells;

    // Does no range check; callers must keep r below rows and c below cols.
    int At(int r, int c) const { return cells[r][c]; }
    bool Breakable(int r, int c) const { return At(r, c) != 0 && At(r, c) != kStatic; }
    int Filled() const {
        int n = 0;
        for (const auto& row : cells)
            n += static_cast<int>(std::count_if(row.begin(), row.end(), [](int v) { return v != 0; }));
        return n;
    }
    int Statics() const {
        int n = 0;
        for (const auto& row : cells) n += static_cast<int>(std::count(row.begin(), row.end(), kStatic));
        return n;
    }
    int Breakables() const { return Filled() - Statics(); }
    // Takes the absolute value so that a cap of -5 ranks as band 5, and skips static cells, whose
    // 20 would otherwise outrank each default band. A grid without breakable blocks gives 0.
    int HardestBand() const {
        int band = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (Breakable(r, c)) band = std::max(band, std::abs(At(r, c)));
        return band;
    }
};

// Parses a document the way the grid does; on failure returns false with the reason.
bool ParseMap(const std::string& text, Grid& grid, std::string& error) {
    // With exceptions off, malformed text comes back as a discarded value, which must be tested
    // before anything else is asked of the document.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // The order of the tests matters: looking up a key in something other than an object would
    // throw. Other keys beside "map" are ignored.
    if (!doc.is_object() || !doc.contains("map") || !doc["map"].is_array()) {
        error = "no \"map\" array";
        return false;
    }
    const json& rows = doc["map"];
    if (rows.empty()) {
        error = "no rows";
        return false;
    }
    // Starts afresh so that a reused grid keeps no old rows. A failure further down leaves it
    // partly filled, so callers may use it only when the result is true.
    grid = Grid{};
    grid.rows = static_cast<int>(rows.size());
    for (const json& row : rows) {
        if (!row.is_array()) {
            error = "a row is not an array";
            return false;
        }
        std::vector<int> cells;
        for (const json& cell : row) {
            // The type is tested first because reading a string or an array as a number would
            // throw. A value written as 17.0 is refused too, since it parses as a floating-point
            // number.
            if (!cell.is_number_integer() || cell.get<int64_t>() < INT32_MIN || cell.get<int64_t>() > INT32_MAX) {
                error = "cell " + cell.dump() + " is not a 32-bit integer";
                return false;
            }
            cells.push_back(cell.get<int>());
        }
        grid.cells.push_back(cells);
    }
    // The first row alone sets the width. A later row may be shorter, but a longer one is an error
    // rather than a reason to widen the grid.
    grid.cols = static_cast<int>(grid.cells.front().size());
    for (size_t r = 0; r < grid.cells.size(); ++r) {
        if (static_cast<int>(grid.cells[r].size()) > grid.cols) {
            error = "row " + std::to_string(r) + " is longer than the first row";
            return false;
        }
        grid.cells[r].resize(grid.cols, 0);
    }
    return true;
}

// Taller grids get smaller cells: 2.0 units up to five rows, 1.8 for six and 1.6 for seven.
double CellSize(int rows) { return 2.0 * (rows == 7 ? 0.8 : rows == 6 ? 0.9 : 1.0); }

// The sign is ignored here because caps are checked separately by position. Default maps accept 1
// to 16 in either sign, the other kinds only 17.
bool KnownCode(MapKind kind, int code) {
    if (code == 0 || code == kStatic) return true;
    if (kind == MapKind::Default) return std::abs(code) >= 1 && std::abs(code) <= 16;
    return std::abs(code) == kScaled;
}

// Every rule a single map must follow; an empty result means the map is fine.
std::vector<std::string> RuleViolations(const Grid& g, MapKind kind, int number) {
    std::vector<std::string> bad;
    // Records the reason and carries on, so a bad row count does not hide later faults.
    auto fail = [&](const std::string& why) { bad.push_back(why); };

    if (g.rows < 3 || g.rows > 7) fail("has " + std::to_string(g.rows) + " rows, not 3 to 7");
    // Replaces whatever was gathered so far with this single reason, as the remaining rules mean
    // nothing without columns.
    if (g.cols < 1) return {"the first row is empty"};
    // The small tolerance keeps rounding from failing a grid that fits exactly. Five rows of 7
    // columns take 14.0 units and pass; seven rows of 9 columns take 14.4 and fail.
    if (g.cols * CellSize(g.rows) > kMaxGridWidth + 1e-9) fail("is wider than the field");

    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c)
            if (!KnownCode(kind, g.At(r, c)))
                fail("has the unknown code " + std::to_string(g.At(r, c)) + " at row " + std::to_string(r) + " col " +
                     std::to_string(c));

    if (g.Breakables() == 0) fail("has no breakable block, so the level could never end");
    // Multiplying keeps the test in whole numbers: 2 static cells among 8 filled ones pass, 2
    // among 7 do not.
    if (g.Statics() * 4 > g.Filled()) fail("is more than a quarter static");
    if (kind == MapKind::Default && number <= 5 && g.Statics() > 0) fail("has static blocks too early");

    // The stated size is the real size.
    auto rowFilled = [&](int r) {
        return std::any_of(g.cells[r].begin(), g.cells[r].end(), [](int v) { return v != 0; });
    };
    // Relies on the grid having at least one row, which ParseMap ensures.
    if (!rowFilled(0)) fail("has an empty top row");
    if (!rowFilled(g.rows - 1)) fail("has an empty bottom row");
    for (int c = 0; c < g.cols; ++c) {
        bool any = false;
        for (int r = 0; r < g.rows; ++r) any = any || g.At(r, c) != 0;
        if (!any) fail("has an empty column " + std::to_string(c));
    }

    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            // Static cells are exempt from both rules below: they may hang over a gap and carry no
            // cap.
            if (!g.Breakable(r, c)) continue;
            // Breakable blocks fall, so each must stand on the ground or on another cell.
            if (r + 1 < g.rows && g.At(r + 1, c) == 0)
                fail("has a block floating at row " + std::to_string(r) + " col " + std::to_string(c));
            // Caps (negative codes) crown their column and nothing else does.
            bool highest = true;
            // Any filled cell above counts, static ones included, so a breakable block under a
            // static one must be positive.
            for (int rr = 0; rr < r; ++rr) highest = highest && g.At(rr, c) == 0;
            if (highest != (g.At(r, c) < 0))
                fail(std::string(highest ? "lacks" : "misplaces") + " a cap at row " + std::to_string(r) + " col " +
                     std::to_string(c));
        }
    }

    // A diamond needs a breakable block no more than 3 units left of the grid's centre.
    bool candidate = false;
    const double size = CellSize(g.rows);
    // Measures from the cell's middle. With 7 columns of 2.0 units, column 1 lies at -4 and column
    // 2 at -2, so a breakable block is needed in column 2 or further right.
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c)
            if (g.Breakable(r, c) && size * (c + 0.5) - size * g.cols / 2 >= -3.0) candidate = true;
    if (!candidate) fail("has no block that can carry a diamond");

    if (kind == MapKind::Boss) {
        if (g.rows * g.cols < 35) fail("is too small for a boss");
        // The smallest boss grid of 35 cells needs at least 25 filled, as 0.7 of it is 24.5.
        if (g.Filled() < 0.7 * g.rows * g.cols) fail("is too sparse for a boss");
    }
    return bad;
}

struct MapCase {
    const MapFolder* folder;
    int number;
    std::string name() const {
        const std::string file = FileName(*folder, number);
        return std::string(folder->folder) + "_" + file.substr(0, file.size() - 5);  // no ".json"
    }
    fs::path path() const { return MapDataDir() / folder->folder / FileName(*folder, number); }
};

// Lists the maps folder by folder with rising numbers, an order the growth test needs to turn a
// list position back into a map number. The loop must take each folder by reference, since the
// address is kept in the case.
std::vector<MapCase> AllMaps() {
    std::vector<MapCase> all;
    for (const MapFolder& f : kFolders)
        for (int n = f.first; n <= f.last; ++n) all.push_back({&f, n});
    return all;
}

// Reports a file that cannot be opened through the same error text as a parse fault, so callers
// handle both alike.
bool LoadGrid(const fs::path& path, Grid& grid, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseMap(text.str(), grid, error);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

class ShippedMap : public testing::TestWithParam<MapCase> {};

// Loading is an assertion because the rules cannot be judged on a half-read grid.
TEST_P(ShippedMap, LoadsAndFollowsEveryRule) {
    const MapCase& m = GetParam();
    Grid grid;
    std::string error;
    ASSERT_TRUE(LoadGrid(m.path(), grid, error)) << m.path() << ": " << error;
    const auto bad = RuleViolations(grid, m.folder->kind, m.number);
    EXPECT_TRUE(bad.empty()) << m.path() << Join(bad);
}

INSTANTIATE_TEST_SUITE_P(AllFolders, ShippedMap, testing::ValuesIn(AllMaps()),
                         [](const testing::TestParamInfo<MapCase>& info) { return info.param.name(); });

// Comparing whole sets catches a missing file as well as a stray or misnamed one. Subfolders are
// ignored.
TEST(MapFolders, HoldExactlyTheNumberedFiles) {
    for (const MapFolder& f : kFolders) {
        std::set<std::string> expected, found;
        for (int n = f.first; n <= f.last; ++n) expected.insert(FileName(f, n));
        const fs::path dir = MapDataDir() / f.folder;
        // Must stop here when the folder is absent, because the iterator below would throw.
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected) << "in " << dir;
    }
}

// Size never shrinks with the number, no two maps of a folder are the same, the hardest colour
// band of the default maps never falls, and boss maps are bigger than the random ones.
TEST(MapFolders, GrowWithTheNumberAndDiffer) {
    std::map<const MapFolder*, std::vector<Grid>> grids;
    for (const MapCase& m : AllMaps()) {
        Grid g;
        std::string error;
        // Stopping at the first unreadable map keeps list positions in step with map numbers.
        ASSERT_TRUE(LoadGrid(m.path(), g, error)) << m.path() << ": " << error;
        grids[m.folder].push_back(g);
    }
    for (const MapFolder& f : kFolders) {
        const auto& list = grids[&f];
        std::set<std::vector<std::vector<int>>> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const int number = f.first + static_cast<int>(i);
            // Compares the padded cells, so two files that differ only in omitted trailing zeros
            // count as the same map.
            EXPECT_TRUE(seen.insert(list[i].cells).second) << f.folder << " map " << number << " repeats another";
            if (i == 0) continue;
            EXPECT_GE(list[i].rows * list[i].cols, list[i - 1].rows * list[i - 1].cols)
                << f.folder << " map " << number << " is smaller than the one before";
            if (f.kind == MapKind::Default) {
                EXPECT_GE(list[i].HardestBand(), list[i - 1].HardestBand())
                    << "default map " << number << " is easier than the one before";
            }
        }
    }
    const auto& defaults = grids[&kFolders[0]];
    // Pins the start of the scale at band 1. The next check demands a rise somewhere, which the
    // pairwise comparison alone would not, as it accepts equal bands.
    EXPECT_EQ(defaults.front().HardestBand(), 1);
    EXPECT_GT(defaults.back().HardestBand(), defaults.front().HardestBand());

    auto meanBlocks = [](const std::vector<Grid>& list) {
        double sum = 0;
        for (const auto& g : list) sum += g.Breakables();
        return sum / static_cast<double>(list.size());
    };
    EXPECT_GT(meanBlocks(grids[&kFolders[2]]), meanBlocks(grids[&kFolders[1]]));
}

// The checker itself: each broken map must be caught for the stated reason.
TEST(MapRules, CatchBrokenMaps) {
    struct Case {
        const char* what;
        MapKind kind;
        int number;
        const char* text;
        const char* expected;  // a piece of the parse error or of one violation
    };
    // A text may break further rules as well; only the expected piece has to appear. The numbers
    // matter for default maps: 12 lies past the static-free start, while 3 lies inside it.
    const Case cases[] = {
        {"garbage", MapKind::Random, 40, "{\"map\": [[1, 2", "not valid JSON"},
        {"no map key", MapKind::Random, 40, "{\"rows\": []}", "no \"map\""},
        {"no rows", MapKind::Random, 40, "{\"map\": []}", "no rows"},
        {"fraction", MapKind::Random, 40, "{\"map\": [[17, 1.5, 17], [17, 17, 17], [17, 17, 17]]}",
         "not a 32-bit integer"},
        {"long row", MapKind::Random, 40, "{\"map\": [[-17, -17], [17, 17, 17], [17, 17]]}", "longer than the first"},
        {"two rows", MapKind::Random, 40, "{\"map\": [[-17, -17, -17], [17, 17, 17]]}", "not 3 to 7"},
        {"all static", MapKind::Random, 40, "{\"map\": [[20, 20, 20], [20, 20, 20], [20, 20, 20]]}",
         "no breakable block"},
        {"band code in a random map", MapKind::Random, 40, "{\"map\": [[-3, -17, -17], [17, 17, 17], [17, 17, 17]]}",
         "unknown code -3"},
        {"minus twenty", MapKind::Default, 12, "{\"map\": [[-20, -2, -2], [2, 2, 2], [2, 2, 2]]}", "unknown code -20"},
        {"floating block", MapKind::Random, 40, "{\"map\": [[-17, -17, -17], [17, 0, 17], [17, 17, 17]]}",
         "floating at row 0 col 1"},
        {"cap under a block", MapKind::Random, 40, "{\"map\": [[-17, -17, -17], [17, -17, 17], [17, 17, 17]]}",
         "misplaces a cap"},
        {"bare top", MapKind::Default, 12, "{\"map\": [[-2, 2, -2], [2, 2, 2], [2, 2, 2]]}", "lacks a cap"},
        {"early static", MapKind::Default, 3, "{\"map\": [[-1, -1, -1, -1], [1, 20, 1, 1], [1, 1, 1, 1]]}",
         "too early"},
        {"empty column", MapKind::Random, 40, "{\"map\": [[-17, 0, -17], [17, 0, 17], [17, 0, 17]]}", "empty column 1"},
        {"small boss", MapKind::Boss, 3, "{\"map\": [[-17, -17, -17], [17, 17, 17], [17, 17, 17]]}",
         "too small for a boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        std::string error;
        std::string all;
        // Parse errors and rule violations end up in one string, so a case need not say which
        // stage catches it.
        if (ParseMap(c.text, g, error)) {
            for (const auto& v : RuleViolations(g, c.kind, c.number)) all += v + "\n";
        } else {
            all = error;
        }
        EXPECT_NE(all.find(c.expected), std::string::npos) << "got: " << all;
    }

    Grid good;
    std::string error;
    // A valid map guards against a checker that rejects everything. It also covers the tolerated
    // forms: an extra key, a short second row padded with an empty cell, and one static block
    // among six filled cells.
    ASSERT_TRUE(ParseMap("{\"map\": [[0, -17, 0], [-17, 17], [17, 20, -17]], \"note\": 1}", good, error));
    EXPECT_TRUE(RuleViolations(good, MapKind::Random, 40).empty()) << Join(RuleViolations(good, MapKind::Random, 40));
}

}  // namespace
