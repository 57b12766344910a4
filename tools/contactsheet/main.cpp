// Contact sheet of the game's sprites, and a composed mock scene.
//
//   tool_contactsheet [--assets DIR] [--out FILE] [--cell PX] [--cols N] [--only TEXT]
//   tool_contactsheet --mock FILE [--landscape DongBang|SaMac|ThanhPho] [--tank red|green]
//
// The sheet renders every SVG under DIR/Textures into one PNG grid on a
// checkerboard, so transparency shows; every folder starts a new row and the
// legend (row, column, resource path, canvas size) goes to stdout. The mock
// scene lays the landscape layers, a grid of blocks, the tank and the HUD
// out the way docs/ASSETS.md describes, to check that it all looks like one
// game. Only SDL2 and SDL2_image are used; nothing of the game itself.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string assets = IB_SOURCE_ASSETS;
    std::string out = "contactsheet.png";
    std::string only;
    std::string mock;
    std::string landscape = "DongBang";
    std::string tank = "red";
    int cell = 160;
    int cols = 12;
};

void usage() {
    std::printf(
        "usage: tool_contactsheet [--assets DIR] [--out FILE] [--cell PX] [--cols N] [--only TEXT]\n"
        "       tool_contactsheet --mock FILE [--assets DIR] [--landscape DongBang|SaMac|ThanhPho]\n"
        "                         [--tank red|green]\n"
        "Renders every SVG under DIR/Textures into one PNG grid (legend on stdout), or a\n"
        "composed mock scene of landscape, blocks, tank and HUD.\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            dst = argv[++i];
            return true;
        };
        auto number = [&](int& dst, int lo, int hi) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n < lo || n > hi) {
                std::fprintf(stderr, "%s wants a whole number from %d to %d\n", a.c_str(), lo, hi);
                return false;
            }
            dst = static_cast<int>(n);
            return true;
        };
        if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--mock") {
            if (!value(o.mock)) return false;
        } else if (a == "--landscape") {
            if (!value(o.landscape)) return false;
        } else if (a == "--tank") {
            if (!value(o.tank)) return false;
        } else if (a == "--cell") {
            if (!number(o.cell, 32, 1024)) return false;
        } else if (a == "--cols") {
            if (!number(o.cols, 1, 64)) return false;
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", a.c_str());
            return false;
        }
    }
    if (o.landscape != "DongBang" && o.landscape != "SaMac" && o.landscape != "ThanhPho") {
        std::fprintf(stderr, "--landscape must be DongBang, SaMac or ThanhPho\n");
        return false;
    }
    if (o.tank != "red" && o.tank != "green") {
        std::fprintf(stderr, "--tank must be red or green\n");
        return false;
    }
    return true;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Canvas size from the width/height attributes of the <svg> element.
bool svgSize(const std::string& text, double& w, double& h) {
    auto tag = text.find("<svg");
    if (tag == std::string::npos) return false;
    auto tagEnd = text.find('>', tag);
    std::string head = text.substr(tag, tagEnd - tag);
    auto attr = [&](const char* name, double& v) {
        std::string key = std::string(" ") + name + "=\"";
        auto p = head.find(key);
        if (p == std::string::npos) return false;
        v = std::atof(head.c_str() + p + key.size());
        return v > 0;
    };
    return attr("width", w) && attr("height", h);
}

// Renders an SVG file so that it fits into maxW x maxH pixels (aspect kept).
SDL_Surface* loadSvg(const fs::path& file, int maxW, int maxH) {
    std::string text = readFile(file);
    if (text.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, maxW, maxH);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (conv) SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_BLEND);
    return conv;
}

void checker(SDL_Surface* dst, const SDL_Rect& r, int sq) {
    for (int y = r.y; y < r.y + r.h; y += sq) {
        for (int x = r.x; x < r.x + r.w; x += sq) {
            bool dark = ((x - r.x) / sq + (y - r.y) / sq) % 2 != 0;
            SDL_Rect c{x, y, std::min(sq, r.x + r.w - x), std::min(sq, r.y + r.h - y)};
            SDL_FillRect(dst, &c, dark ? SDL_MapRGB(dst->format, 0xB4, 0xB8, 0xBE)
                                       : SDL_MapRGB(dst->format, 0xDC, 0xDF, 0xE3));
        }
    }
}

int contactSheet(const Options& o) {
    fs::path root = fs::path(o.assets) / "Textures";
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "no Textures folder under %s\n", o.assets.c_str());
        return 1;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        std::string rel = fs::relative(e.path(), root).generic_string();
        if (!o.only.empty() && rel.find(o.only) == std::string::npos) continue;
        files.push_back(e.path());
    }
    // Folders in name order, files within a folder in natural number order
    // (so the colour bands read 1, 2, ... 16).
    auto key = [&](const fs::path& p) {
        std::string stem = p.stem().string();
        long n = std::strtol(stem.c_str(), nullptr, 10);
        bool numeric = !stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]));
        return std::make_tuple(fs::relative(p.parent_path(), root).generic_string(), numeric ? 0 : 1,
                               numeric ? n : 0, stem);
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    if (files.empty()) {
        std::fprintf(stderr, "no SVG found\n");
        return 1;
    }

    // Place cells: a new folder starts a new row.
    struct Cell {
        fs::path file;
        int row, col;
    };
    std::vector<Cell> cells;
    int row = 0, col = 0;
    fs::path lastDir;
    for (const auto& f : files) {
        if (!cells.empty() && (f.parent_path() != lastDir || col == o.cols)) {
            ++row;
            col = 0;
        }
        lastDir = f.parent_path();
        cells.push_back({f, row, col++});
    }
    const int pad = 6, gap = 2;
    int width = o.cols * (o.cell + gap) + gap;
    int height = (row + 1) * (o.cell + gap) + gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::fprintf(stderr, "cannot make a %dx%d image: %s\n", width, height, SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x40, 0x44, 0x4C));
    int failed = 0;
    for (const auto& c : cells) {
        SDL_Rect r{gap + c.col * (o.cell + gap), gap + c.row * (o.cell + gap), o.cell, o.cell};
        checker(sheet, r, 10);
        std::string rel = fs::relative(c.file, root.parent_path()).generic_string();
        double w = 0, h = 0;
        svgSize(readFile(c.file), w, h);
        SDL_Surface* s = loadSvg(c.file, o.cell - 2 * pad, o.cell - 2 * pad);
        if (!s) {
            ++failed;
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, 0xFF, 0x00, 0xFF));
            std::printf("r%02d c%02d  %-48s  FAILED: %s\n", c.row, c.col, rel.c_str(), IMG_GetError());
            continue;
        }
        SDL_Rect d{r.x + (r.w - s->w) / 2, r.y + (r.h - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &d);
        SDL_FreeSurface(s);
        std::printf("r%02d c%02d  %-48s  %gx%g\n", c.row, c.col, rel.c_str(), w, h);
    }
    if (IMG_SavePNG(sheet, o.out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
        SDL_FreeSurface(sheet);
        return 1;
    }
    SDL_FreeSurface(sheet);
    std::printf("%zu sprites, %d failed -> %s (%dx%d)\n", cells.size(), failed, o.out.c_str(), width, height);
    return failed ? 1 : 0;
}

// ------------------------------------------------------------------ mock scene

class Mock {
public:
    Mock(SDL_Renderer* r, fs::path root) : r_(r), root_(std::move(root)) {}
    ~Mock() {
        for (auto& [k, t] : cache_) SDL_DestroyTexture(t.tex);
    }

    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // rendered pixels
        double cw = 0, ch = 0;  // canvas size of the SVG
    };

    // A sprite rendered at the given pixel size (cached per size).
    const Tex* get(const std::string& path, int w, int h) {
        std::string k = path + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache_.find(k);
        if (it != cache_.end()) return &it->second;
        fs::path file = root_ / (path + ".svg");
        Tex t;
        if (!svgSize(readFile(file), t.cw, t.ch)) {
            std::fprintf(stderr, "missing sprite %s\n", path.c_str());
            ++missing;
            return nullptr;
        }
        SDL_Surface* s = loadSvg(file, w, h);
        if (!s) {
            ++missing;
            return nullptr;
        }
        t.tex = SDL_CreateTextureFromSurface(r_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        return &cache_.emplace(k, t).first->second;
    }

    // Canvas size of a sprite in SVG units.
    bool canvas(const std::string& path, double& w, double& h) {
        return svgSize(readFile(root_ / (path + ".svg")), w, h);
    }

    int missing = 0;

private:
    SDL_Renderer* r_;
    fs::path root_;
    std::map<std::string, Tex> cache_;
};

// World <-> screen for a 1920 x 1080 view with orthographic size 10.
struct View {
    double cx, cy, ppu;
    int w, h;
    double sx(double x) const { return (x - cx) * ppu + w / 2.0; }
    double sy(double y) const { return h / 2.0 - (y - cy) * ppu; }
};

constexpr double kUnits = 100.0;  // SVG units per world unit

// Draws a world sprite whose pivot (in SVG units) lands at world (x, y), turned
// by deg counter-clockwise about that pivot.
void drawWorld(SDL_Renderer* r, Mock& m, const View& v, const std::string& path, double x, double y,
               double pivotX, double pivotY, double deg = 0, Uint8 alpha = 255) {
    double cw, ch;
    if (!m.canvas(path, cw, ch)) {
        ++m.missing;
        std::fprintf(stderr, "missing sprite %s\n", path.c_str());
        return;
    }
    int pw = std::max(1, static_cast<int>(std::lround(cw / kUnits * v.ppu)));
    int ph = std::max(1, static_cast<int>(std::lround(ch / kUnits * v.ppu)));
    const Mock::Tex* t = m.get(path, pw, ph);
    if (!t) return;
    double scale = static_cast<double>(t->w) / cw;
    SDL_FRect d{static_cast<float>(v.sx(x) - pivotX * scale), static_cast<float>(v.sy(y) - pivotY * scale),
                static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_FPoint c{static_cast<float>(pivotX * scale), static_cast<float>(pivotY * scale)};
    SDL_SetTextureAlphaMod(t->tex, alpha);
    SDL_RenderCopyExF(r, t->tex, nullptr, &d, -deg, &c, SDL_FLIP_NONE);
}

// A UI sprite at reference pixel position (x, y) = top-left, at its canvas size.
void drawUi(SDL_Renderer* r, Mock& m, const std::string& path, double x, double y, double scale = 1.0) {
    double cw, ch;
    if (!m.canvas(path, cw, ch)) {
        ++m.missing;
        std::fprintf(stderr, "missing sprite %s\n", path.c_str());
        return;
    }
    const Mock::Tex* t = m.get(path, static_cast<int>(cw * scale), static_cast<int>(ch * scale));
    if (!t) return;
    SDL_FRect d{static_cast<float>(x), static_cast<float>(y), static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(r, t->tex, nullptr, &d);
}

// One landscape layer: copies side by side across the view; y0 is the world
// y of the layer's bottom edge.
void drawLayer(SDL_Renderer* r, Mock& m, const View& v, const std::string& path, double y0, double phase) {
    double cw, ch;
    if (!m.canvas(path, cw, ch)) {
        ++m.missing;
        std::fprintf(stderr, "missing sprite %s\n", path.c_str());
        return;
    }
    double ww = cw / kUnits;
    double left = v.cx - v.w / 2.0 / v.ppu;
    double start = std::floor((left - phase) / ww) * ww + phase;
    for (double x = start; x < v.cx + v.w / 2.0 / v.ppu; x += ww) {
        drawWorld(r, m, v, path, x, y0, 0, ch);
    }
}

int mockScene(const Options& o) {
    fs::path root = fs::path(o.assets);
    const int W = 1920, H = 1080;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        std::fprintf(stderr, "cannot make the mock canvas: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Mock m(r, root);
    // The reference layout: orthographic size 10, ground surface at y = -2.15,
    // the tank at x = 0, the grid 14 units to its right, camera at (12, 1).
    View v{12.0, 1.0, H / 20.0, W, H};
    const std::string bg = "Textures/Background/" + o.landscape + "/";
    static const std::map<std::string, std::vector<std::string>> names = {
        {"DongBang", {"color", "moutain", "river", "field", "ground"}},
        {"SaMac", {"color", "kimtuthap", "river", "sand", "ground"}},
        {"ThanhPho", {"color", "city", "river", "ice", "ground"}},
    };
    const auto& n = names.at(o.landscape);
    // Layer bottoms in world y (see docs/ASSETS.md); the phases only shift
    // the copies so that the seams fall in different places.
    drawLayer(r, m, v, bg + n[0], -11.0, -3.0);
    drawLayer(r, m, v, bg + n[1], -2.0, 5.0);
    drawLayer(r, m, v, bg + n[2], -1.9, -7.0);
    drawLayer(r, m, v, bg + n[3], -2.4, 2.0);
    drawLayer(r, m, v, bg + n[4], -10.15, -12.0);

    // Blocks: 6 columns x 5 rows centred on x = 14, bottom row on the ground.
    const double gridX = 14.0, ground = -2.15, cell = 2.0;
    const int rows = 5, cols = 6;
    const int bands[rows][cols] = {
        {0, 0, -7, -9, 0, 0},
        {-2, 0, 6, 8, -13, 0},
        {2, 3, 5, 20, 12, -15},
        {1, 4, 20, 10, 11, 14},
        {1, 3, 4, 9, 13, 16},
    };
    for (int rr = 0; rr < rows; ++rr) {
        for (int c = 0; c < cols; ++c) {
            int b = bands[rr][c];
            if (b == 0) continue;
            std::string path = b == 20 ? "Textures/Blocks/static"
                               : b < 0 ? "Textures/TopEnemyColor/" + std::to_string(-b) + "a"
                                       : "Textures/EnemyColor/" + std::to_string(b);
            double x = gridX + cell / 2 - cell * cols / 2.0 + cell * c;
            double y = ground + cell * (rows - 1 - rr) + cell / 2;
            drawWorld(r, m, v, path, x, y, 100, 100);
        }
    }
    drawWorld(r, m, v, "Textures/UI/Icons/diamond", gridX + 1 + 2 * 2 - 6, ground + 1, 48, 48);

    // Tank, gun turned 24 degrees up; the barrel draws behind the body.
    const bool red = o.tank == "red";
    const std::string tank = red ? "Textures/Tanks/RedTank/" : "Textures/Tanks/GreenTank/";
    const double tankX = 0.0, bodyH = 2.3, bodyW = 3.4;
    const double bodyLeft = tankX - bodyW / 2, bodyTop = ground - 0.06 + bodyH;
    const double pivX = red ? 212 : 214, pivY = red ? 80 : 78;
    const double gx = bodyLeft + pivX / kUnits, gy = bodyTop - pivY / kUnits;
    const double angle = 24.0, rad = angle * M_PI / 180.0;
    double muzzleLen;
    if (red) {
        drawWorld(r, m, v, tank + "barrel", gx, gy, 24, 24, angle);
        muzzleLen = 1.72;
    } else {
        for (double off : {0.13, -0.13}) {
            drawWorld(r, m, v, tank + (off > 0 ? "barrel_up" : "barrel_down"), gx - std::sin(rad) * off,
                      gy + std::cos(rad) * off, 20, 20, angle);
        }
        muzzleLen = 1.86;
    }
    drawWorld(r, m, v, tank + "body", bodyLeft, bodyTop, 0, 0);
    double mx = gx + std::cos(rad) * muzzleLen, my = gy + std::sin(rad) * muzzleLen;
    drawWorld(r, m, v, "Textures/Effects/muzzle_flash", mx, my, 0, 40, angle);
    drawWorld(r, m, v, "Textures/Effects/smoke", bodyLeft - 0.3, bodyTop - 1.1, 48, 48, 0, 170);
    // A shell on its way and one landing.
    std::string shell = red ? "Textures/Projectiles/shell_tank1" : "Textures/Projectiles/shell_tank2";
    drawWorld(r, m, v, shell, 6.0, 7.2, 30, 15, 8);
    drawWorld(r, m, v, "Textures/Effects/hit", gridX + 3, ground + 7.2, 60, 60);
    drawWorld(r, m, v, "Textures/Items/Item1/missile", 8.5, 9.0, 50, 18, -20);
    drawWorld(r, m, v, "Textures/Effects/explosion", gridX - 4.2, ground + 5.2, 100, 100);

    // HUD at reference resolution.
    drawUi(r, m, "Textures/UI/TopBar/bar", 0, 0);
    drawUi(r, m, "Textures/UI/TopBar/level_plate", 780, 8);
    drawUi(r, m, "Textures/UI/TopBar/counter", 40, 18);
    drawUi(r, m, "Textures/UI/Icons/coin", 46, 22);
    drawUi(r, m, "Textures/UI/TopBar/counter", 1260, 18);
    drawUi(r, m, "Textures/UI/Icons/diamond", 1266, 22);
    drawUi(r, m, "Textures/UI/TopBar/sound_on", 1700, 16);
    drawUi(r, m, "Textures/UI/TopBar/auto_on", 1810, 16);
    drawUi(r, m, "Textures/UI/Upgrade/strip", 0, H - 220);
    const char* up[] = {"icon_power", "icon_reload", "icon_offline"};
    for (int i = 0; i < 3; ++i) {
        double x = 30 + i * 440;
        drawUi(r, m, "Textures/UI/Upgrade/button", x, H - 195);
        drawUi(r, m, std::string("Textures/UI/Upgrade/") + up[i], x + 20, H - 170);
    }
    drawUi(r, m, "Textures/UI/Upgrade/overlay", 30 + 2 * 440, H - 195);
    const char* boost[] = {"speed", "timewarp", "cooldown", "revenue"};
    for (int i = 0; i < 4; ++i) {
        drawUi(r, m, std::string("Textures/UI/Boosters/") + boost[i], 1350 + i * 140, H - 185, 0.85);
    }
    drawUi(r, m, "Textures/UI/Boosters/overlay", 1350 + 3 * 140, H - 185, 0.85);
    drawUi(r, m, "Textures/UI/Items/bar", 1920 - 170, 150);
    for (int i = 0; i < 7; ++i) {
        double y = 168 + i * 92;
        if (y > H - 320) break;
        drawUi(r, m, "Textures/UI/Items/button", 1920 - 152, y, 0.5);
        drawUi(r, m, "Textures/UI/Items/item" + std::to_string(i + 1), 1920 - 145, y + 7, 0.5);
        if (i == 2) drawUi(r, m, "Textures/UI/Items/overlay", 1920 - 152, y, 0.5);
        if (i >= 4) drawUi(r, m, "Textures/UI/Items/lock", 1920 - 130, y + 18, 0.5);
    }

    SDL_RenderPresent(r);
    int rc = 0;
    if (IMG_SavePNG(target, o.mock.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", o.mock.c_str(), IMG_GetError());
        rc = 1;
    } else {
        std::printf("mock scene (%s, %s tank) -> %s, %d sprite(s) missing\n", o.landscape.c_str(),
                    o.tank.c_str(), o.mock.c_str(), m.missing);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return rc || m.missing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage();
        return 2;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = o.mock.empty() ? contactSheet(o) : mockScene(o);
    SDL_Quit();
    return rc;
}
