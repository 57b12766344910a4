// Contact sheet of the game's sprites, and a composed mock scene.
//
//   tool_contactsheet [--assets DIR] [--out FILE] [--cell PX] [--cols N] [--only TEXT]
//   tool_contactsheet --mock FILE [--landscape DongBang|SaMac|ThanhPho] [--tank red|green]
//   tool_contactsheet --compose LIST [--out FILE] [--cell PX] [--cols N]
//
// The sheet renders every SVG under DIR/Textures into one PNG grid on a
// checkerboard, so transparency shows; every folder starts a new row and the
// legend (row, column, resource path, canvas size) goes to stdout. The mock
// scene lays the landscape layers, a grid of blocks, the tank and the HUD
// out the way docs/ASSETS.md describes, to check that it all looks like one
// game (sample numbers and labels are printed with SDL_ttf where a font is
// installed, to check that they read on the art). --compose lays out pictures
// (the game's own screenshots, from scripts/contactsheet.sh) in a grid, each
// fitted into a cell PX high and 16:9 wide with its label under it; LIST has a
// line "label<TAB>file.png" per picture, in order. Only SDL2, SDL2_image and
// SDL2_ttf are used; nothing of the game itself.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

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
    std::string compose;
    std::string landscape = "DongBang";
    std::string tank = "red";
    bool seams = false;
    bool outGiven = false;
    int cell = 160;
    int cols = 12;
};

void usage() {
    std::printf(
        "usage: tool_contactsheet [--assets DIR] [--out FILE] [--cell PX] [--cols N] [--only TEXT,...]\n"
        "       tool_contactsheet --mock FILE [--assets DIR] [--landscape DongBang|SaMac|ThanhPho]\n"
        "                         [--tank red|green]\n"
        "       tool_contactsheet --seams [--assets DIR] [--out FILE] [--only TEXT,...]\n"
        "       tool_contactsheet --compose LIST [--out FILE] [--cell PX] [--cols N]\n"
        "Renders every SVG under DIR/Textures into one PNG grid (legend on stdout), or a\n"
        "composed mock scene of landscape, blocks, tank and HUD; --seams checks that every\n"
        "landscape layer's left edge continues its right edge; --compose lays out the\n"
        "pictures of LIST (lines \"label<TAB>file.png\") in a labelled grid.\n");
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
            o.outGiven = true;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--mock") {
            if (!value(o.mock)) return false;
        } else if (a == "--landscape") {
            if (!value(o.landscape)) return false;
        } else if (a == "--tank") {
            if (!value(o.tank)) return false;
        } else if (a == "--compose") {
            if (!value(o.compose)) return false;
        } else if (a == "--seams") {
            o.seams = true;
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

// --only takes comma-separated pieces; a path matches when it contains any.
bool matchesOnly(const std::string& only, const std::string& rel) {
    if (only.empty()) return true;
    std::stringstream ss(only);
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        if (!piece.empty() && rel.find(piece) != std::string::npos) return true;
    }
    return false;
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
            SDL_FillRect(dst, &c,
                         dark ? SDL_MapRGB(dst->format, 0xB4, 0xB8, 0xBE) : SDL_MapRGB(dst->format, 0xDC, 0xDF, 0xE3));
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
        if (!matchesOnly(o.only, rel)) continue;
        files.push_back(e.path());
    }
    // Folders in name order, files within a folder in natural number order
    // (so the colour bands read 1, 2, ... 16).
    auto key = [&](const fs::path& p) {
        std::string stem = p.stem().string();
        long n = std::strtol(stem.c_str(), nullptr, 10);
        bool numeric = !stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]));
        return std::make_tuple(fs::relative(p.parent_path(), root).generic_string(), numeric ? 0 : 1, numeric ? n : 0,
                               stem);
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

// ------------------------------------------------------------------ seams

// A layer that tiles has its first pixel column continue its last one: the
// two columns sit side by side where copies meet. Reports the mean and the
// largest colour step across that seam per layer.
int seamCheck(const Options& o) {
    fs::path root = fs::path(o.assets) / "Textures" / "Background";
    std::vector<fs::path> files;
    if (fs::is_directory(root)) {
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.is_regular_file() && e.path().extension() == ".svg" &&
                matchesOnly(o.only, fs::relative(e.path(), root).generic_string())) {
                files.push_back(e.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no landscape layers under %s\n", root.string().c_str());
        return 1;
    }
    // With --out, a picture of every seam: the last 240 columns of a layer
    // followed by its first 240, layers stacked top to bottom.
    const int half = 240;
    std::vector<SDL_Surface*> strips;
    int bad = 0;
    for (const auto& f : files) {
        SDL_Surface* s = loadSvg(f, 1600, 1600);
        if (!s) {
            std::printf("%-44s  FAILED: %s\n", f.filename().string().c_str(), IMG_GetError());
            ++bad;
            continue;
        }
        // The exact rendered width: SDL_image may add a transparent column.
        double cw = 0, ch = 0;
        svgSize(readFile(f), cw, ch);
        int w = std::min(s->w, static_cast<int>(std::lround(cw * std::min(1600.0 / cw, 1600.0 / ch))));
        int hh = std::min(s->h, static_cast<int>(std::lround(ch * std::min(1600.0 / cw, 1600.0 / ch))));
        SDL_LockSurface(s);
        // Mean colour step between two neighbouring columns, over all rows.
        auto step = [&](int xa, int xb, int* largest) {
            double sum = 0;
            for (int y = 0; y < hh; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                int d = 0;
                for (int sh = 0; sh < 32; sh += 8) {
                    d = std::max(d, std::abs(static_cast<int>((row[xa] >> sh) & 0xFF) -
                                             static_cast<int>((row[xb] >> sh) & 0xFF)));
                }
                sum += d;
                if (largest) *largest = std::max(*largest, d);
            }
            return sum / hh;
        };
        int worst = 0;
        double seam = step(w - 1, 0, &worst);
        // Any two neighbouring columns differ a little (edges of shapes); the
        // seam should not stand out from the steps inside the picture.
        double inside = 0;
        for (int k = 1; k <= 8; ++k) inside += step(k * w / 9 - 1, k * w / 9, nullptr);
        inside /= 8;
        SDL_UnlockSurface(s);
        bool ok = seam <= std::max(4.0, 3.0 * inside + 2.0);
        if (!ok) ++bad;
        std::printf("%-22s  %4dx%-4d  seam step %5.2f (largest %3d), inside %5.2f  %s\n",
                    fs::relative(f, root).generic_string().c_str(), w, hh, seam, worst, inside, ok ? "ok" : "SEAM");
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 2 * half, hh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (strip) {
            checker(strip, SDL_Rect{0, 0, 2 * half, hh}, 10);
            SDL_Rect right{w - half, 0, half, hh}, left{0, 0, half, hh};
            SDL_Rect d1{0, 0, half, hh}, d2{half, 0, half, hh};
            SDL_BlitSurface(s, &right, strip, &d1);
            SDL_BlitSurface(s, &left, strip, &d2);
            strips.push_back(strip);
        }
        SDL_FreeSurface(s);
    }
    if (o.outGiven && !strips.empty()) {
        int h = 0;
        for (auto* st : strips) h += st->h + 4;
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, 2 * half, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (all) {
            SDL_FillRect(all, nullptr, SDL_MapRGB(all->format, 0x40, 0x44, 0x4C));
            int y = 0;
            for (auto* st : strips) {
                SDL_Rect d{0, y, st->w, st->h};
                SDL_SetSurfaceBlendMode(st, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(st, nullptr, all, &d);
                y += st->h + 4;
            }
            if (IMG_SavePNG(all, o.out.c_str()) != 0) std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
            SDL_FreeSurface(all);
        }
    }
    for (auto* st : strips) SDL_FreeSurface(st);
    return bad ? 1 : 0;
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
        int w = 0, h = 0;       // rendered pixels
        double cw = 0, ch = 0;  // canvas size of the SVG
    };

    // A sprite rendered to fit w x h pixels (cached per size); h = 0 scales by
    // the width alone, which keeps a tiling layer's edge columns fully covered.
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
        // SDL_image rounds the rendered size up after a float multiply, so
        // 3200 units at 0.6 px each can come out 1921 wide with a transparent
        // last column; only the exact size is used.
        double scale = h > 0 ? std::min(w / t.cw, h / t.ch) : w / t.cw;
        t.w = std::min(s->w, static_cast<int>(std::lround(t.cw * scale)));
        t.h = std::min(s->h, static_cast<int>(std::lround(t.ch * scale)));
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
void drawWorld(SDL_Renderer* r, Mock& m, const View& v, const std::string& path, double x, double y, double pivotX,
               double pivotY, double deg = 0, Uint8 alpha = 255) {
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
    SDL_Rect src{0, 0, t->w, t->h};
    SDL_RenderCopyExF(r, t->tex, &src, &d, -deg, &c, SDL_FLIP_NONE);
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
    SDL_Rect src{0, 0, t->w, t->h};
    SDL_RenderCopyF(r, t->tex, &src, &d);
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
    // Rendered by width alone to a whole number of pixels, and copies placed
    // at whole-pixel steps of it: no half-covered edge column, no gap.
    int pw = static_cast<int>(std::lround(cw / kUnits * v.ppu));
    const Mock::Tex* t = m.get(path, pw, 0);
    if (!t) return;
    int x = static_cast<int>(std::lround(v.sx(phase)));
    x -= ((x / t->w) + 1) * t->w;
    int y = static_cast<int>(std::lround(v.sy(y0))) - t->h;
    for (; x < v.w; x += t->w) {
        SDL_Rect d{x, y, t->w, t->h};
        SDL_Rect src{0, 0, t->w, t->h};
        SDL_RenderCopy(r, t->tex, &src, &d);
    }
}

// Sample texts in the mock: white with a dark edge, the way the game prints
// block numbers and HUD labels.
class Labels {
public:
    Labels(SDL_Renderer* r) : r_(r) {
        if (TTF_Init() != 0) return;
        for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
            font_ = TTF_OpenFont(f, 34);
            if (font_) break;
        }
    }
    ~Labels() {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    // Centred on (x, y) in pixels.
    void draw(const std::string& text, double x, double y, int size) {
        if (!font_) return;
        TTF_SetFontSize(font_, size);
        SDL_Color white{255, 255, 255, 255}, edge{24, 22, 48, 255};
        TTF_SetFontOutline(font_, std::max(2, size / 10));
        SDL_Surface* back = TTF_RenderUTF8_Blended(font_, text.c_str(), edge);
        TTF_SetFontOutline(font_, 0);
        SDL_Surface* front = TTF_RenderUTF8_Blended(font_, text.c_str(), white);
        if (back && front) {
            SDL_Texture* tb = SDL_CreateTextureFromSurface(r_, back);
            SDL_Texture* tf = SDL_CreateTextureFromSurface(r_, front);
            SDL_FRect db{static_cast<float>(x - back->w / 2.0), static_cast<float>(y - back->h / 2.0),
                         static_cast<float>(back->w), static_cast<float>(back->h)};
            int o = std::max(2, size / 10);
            SDL_FRect df{db.x + o, db.y + o, static_cast<float>(front->w), static_cast<float>(front->h)};
            SDL_RenderCopyF(r_, tb, nullptr, &db);
            SDL_RenderCopyF(r_, tf, nullptr, &df);
            SDL_DestroyTexture(tb);
            SDL_DestroyTexture(tf);
        }
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
    }

private:
    SDL_Renderer* r_;
    TTF_Font* font_ = nullptr;
};

int drawMock(SDL_Renderer* r, const fs::path& root, const Options& o);

// The pictures of a list in a grid: each fitted into a cell `o.cell` high and 16:9 wide on a
// dark ground, centred, with its label under it; a missing picture leaves its cell marked.
int compose(const Options& o) {
    std::ifstream in(o.compose);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", o.compose.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> items;  // label, file
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || tab == std::string::npos) continue;
        items.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    if (items.empty()) {
        std::fprintf(stderr, "%s lists no pictures\n", o.compose.c_str());
        return 1;
    }
    const int cellH = o.cell, cellW = o.cell * 16 / 9, labelH = 34, pad = 12;
    const int cols = std::min<int>(o.cols, static_cast<int>(items.size()));
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    const int W = pad + cols * (cellW + pad), H = pad + rows * (cellH + labelH + pad);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 38, 40, 48));
    TTF_Font* font = nullptr;
    if (TTF_Init() == 0) {
        for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            if ((font = TTF_OpenFont(f, 20))) break;
        }
    }
    int missing = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const int cx = pad + static_cast<int>(i % cols) * (cellW + pad);
        const int cy = pad + static_cast<int>(i / cols) * (cellH + labelH + pad);
        SDL_Rect cell{cx, cy, cellW, cellH};
        SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 20, 21, 26));
        SDL_Surface* picture = IMG_Load(items[i].second.c_str());
        if (picture) {
            const double k = std::min(static_cast<double>(cellW) / picture->w, static_cast<double>(cellH) / picture->h);
            const int w = static_cast<int>(picture->w * k), h = static_cast<int>(picture->h * k);
            SDL_Rect dst{cx + (cellW - w) / 2, cy + (cellH - h) / 2, w, h};
            SDL_BlitScaled(picture, nullptr, sheet, &dst);
            SDL_FreeSurface(picture);
        } else {
            ++missing;
            std::fprintf(stderr, "cannot read %s: %s\n", items[i].second.c_str(), IMG_GetError());
            SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 140, 30, 30));
        }
        if (font) {
            SDL_Surface* label = TTF_RenderUTF8_Blended(font, items[i].first.c_str(), SDL_Color{230, 232, 240, 255});
            if (label) {
                SDL_Rect at{cx + (cellW - label->w) / 2, cy + cellH + (labelH - label->h) / 2, label->w, label->h};
                SDL_BlitSurface(label, nullptr, sheet, &at);
                SDL_FreeSurface(label);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    const int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? (missing ? 1 : 0) : 1;
    if (rc == 0) std::printf("%zu picture(s), %d x %d -> %s\n", items.size(), W, H, o.out.c_str());
    SDL_FreeSurface(sheet);
    return rc;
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
    int rc = drawMock(r, root, o);
    SDL_RenderPresent(r);
    if (IMG_SavePNG(target, o.mock.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", o.mock.c_str(), IMG_GetError());
        rc = 1;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return rc;
}

// Draws the mock into r; 0 when every sprite was found. The textures live in
// the Mock cache and go before the renderer does.
int drawMock(SDL_Renderer* r, const fs::path& root, const Options& o) {
    const int W = 1920, H = 1080;
    Mock m(r, root);
    Labels labels(r);
    // The main scene's layout: orthographic size 9 (18 units tall), the tank's
    // body centred at (0, -1) on the ground line y = -2.15, the camera 11.5
    // right of and 4.5 above the tank, the grid's node 17.5 right of the tank.
    View v{11.5, 3.5, H / 18.0, W, H};
    const std::string bg = "Textures/Background/" + o.landscape + "/";
    static const std::map<std::string, std::vector<std::string>> names = {
        {"DongBang", {"color", "moutain", "river", "field", "ground"}},
        {"SaMac", {"color", "kimtuthap", "river", "sand", "ground"}},
        {"ThanhPho", {"color", "city", "river", "ice", "ground"}},
    };
    const auto& n = names.at(o.landscape);
    // Layer bottoms in world y (see docs/ASSETS.md); the phases only shift
    // the copies so that the seams fall in different places.
    drawLayer(r, m, v, bg + n[0], -7.0, -3.0);
    drawLayer(r, m, v, bg + n[1], -2.0, 5.0);
    drawLayer(r, m, v, bg + n[2], -1.9, -7.0);
    drawLayer(r, m, v, bg + n[3], -2.4, 2.0);
    drawLayer(r, m, v, bg + n[4], -10.15, -12.0);

    // Blocks: 6 columns x 5 rows centred on the grid's node, bottom row on the ground.
    const double gridX = 17.5, ground = -2.15, cell = 2.0;
    const int rows = 5, cols = 6;
    const int bands[rows][cols] = {
        {0, 0, -7, -9, 0, 0},   {-2, 0, 6, 8, -13, 0}, {2, 3, 5, 20, 12, -15},
        {1, 4, 20, 10, 11, 14}, {1, 3, 4, 9, 13, 16},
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
            static const char* sample[] = {"25",   "80",   "150", "300", "550", "900", "1.5K", "2.4K",
                                           "4.2K", "7.8K", "13K", "20K", "31K", "46K", "65K",  "112K"};
            bool diamondCell = rr == 4 && c == 4;
            if (b != 20 && !diamondCell) {
                labels.draw(sample[std::abs(b) - 1], v.sx(x), v.sy(y) + (b < 0 ? 10 : 0), 38);
            }
        }
    }
    drawWorld(r, m, v, "Textures/Pickups/diamond", gridX + 1 - 6 + 2 * 4, ground + 1, 50, 50);

    // Tank, gun turned 24 degrees up; the barrels draw behind the body.
    const bool red = o.tank == "red";
    const std::string tank = red ? "Textures/Tanks/RedTank/" : "Textures/Tanks/GreenTank/";
    const double bodyW = 3.4, bodyH = 2.3;
    const double bodyLeft = 0.0 - bodyW / 2, bodyTop = -1.0 + bodyH / 2;
    const double pivX = red ? 212 : 214, pivY = red ? 86 : 84;
    const double gx = bodyLeft + pivX / kUnits, gy = bodyTop - pivY / kUnits;
    const double angle = 24.0, rad = angle * M_PI / 180.0;
    double muzzleLen;
    if (red) {
        drawWorld(r, m, v, tank + "barrel", gx, gy, 24, 28, angle);
        muzzleLen = 1.72;
    } else {
        for (double off : {0.14, -0.14}) {
            drawWorld(r, m, v, tank + (off > 0 ? "barrel_up" : "barrel_down"), gx - std::sin(rad) * off,
                      gy + std::cos(rad) * off, 20, 22, angle);
        }
        muzzleLen = 1.86;
    }
    drawWorld(r, m, v, tank + "body", bodyLeft, bodyTop, 0, 0);
    double mx = gx + std::cos(rad) * muzzleLen, my = gy + std::sin(rad) * muzzleLen;
    drawWorld(r, m, v, "Textures/Effects/muzzle_flash", mx, my, 0, 40, angle);
    drawWorld(r, m, v, "Textures/Effects/smoke", bodyLeft - 0.3, bodyTop - 1.1, 48, 48, 0, 170);
    // Shells on their way, an item missile, a hit and an explosion.
    std::string shell = red ? "Textures/Projectiles/shell_tank1" : "Textures/Projectiles/shell_tank2";
    drawWorld(r, m, v, shell, 6.0, 7.2, 30, 15, 8);
    drawWorld(r, m, v, shell, 9.5, 7.6, 30, 15, -6);
    drawWorld(r, m, v, "Textures/Effects/hit", gridX + 3, ground + 7.2, 60, 60);
    drawWorld(r, m, v, "Textures/Items/Item1/missile", 8.5, 9.6, 50, 18, -20);
    drawWorld(r, m, v, "Textures/Effects/explosion", gridX - 4.2, ground + 5.2, 100, 100);
    drawWorld(r, m, v, "Textures/Items/Item7/emitter", gridX + 2, 10.5, 80, 50);
    for (double y = 9.62; y > ground + 8.2; y -= 1.0) {
        drawWorld(r, m, v, "Textures/Items/Item7/beam", gridX + 2, y, 24, 0);
    }

    // HUD at reference resolution (the numbers of the main scene's layout).
    drawUi(r, m, "Textures/UI/TopBar/bar", 0, 0);
    drawUi(r, m, "Textures/UI/TopBar/level_plate", 780, 4);
    drawUi(r, m, "Textures/UI/TopBar/counter", 40, 12);
    drawUi(r, m, "Textures/UI/Icons/coin", 46, 10);
    drawUi(r, m, "Textures/UI/TopBar/counter", 1180, 12);
    drawUi(r, m, "Textures/UI/Icons/diamond", 1186, 8);
    drawUi(r, m, "Textures/UI/TopBar/sound_on", 1680, 4);
    drawUi(r, m, "Textures/UI/TopBar/auto_on", 1795, 4);
    labels.draw("关卡 12", 960, 48, 40);
    labels.draw("O 12.5K", 230, 54, 40);
    labels.draw("25", 1330, 54, 40);
    // The bottom strip as the main scene lays it out at 16:9: three upgrade buttons, then the
    // four booster buttons in their places.
    drawUi(r, m, "Textures/UI/Upgrade/strip", 0, H - 180);
    const char* up[] = {"icon_power", "icon_reload", "icon_offline"};
    const double buttonTop = H - 82 - 75;
    for (int i = 0; i < 3; ++i) {
        double x = 20 + i * 410;
        drawUi(r, m, "Textures/UI/Upgrade/button", x, buttonTop);
        drawUi(r, m, std::string("Textures/UI/Upgrade/") + up[i], x + 72 - 52, buttonTop + 72 - 52, 104.0 / 124.0);
        static const char* names[] = {"火力", "射速", "离线收益"};
        labels.draw(names[i], x + 220, buttonTop + 30, 36);
        labels.draw("等级 15", x + 210, buttonTop + 64, 30);
        labels.draw("O 1.2K", x + 261, buttonTop + 107, 34);
    }
    drawUi(r, m, "Textures/UI/Upgrade/overlay", 20 + 2 * 410, buttonTop);
    drawUi(r, m, "Textures/UI/Upgrade/arrow", 20 + 410 + 320, buttonTop - 40, 0.8);
    const char* boost[] = {"speed", "timewarp", "cooldown", "revenue"};
    for (int i = 0; i < 4; ++i) {
        drawUi(r, m, std::string("Textures/UI/Boosters/") + boost[i], 1362 - 70 + i * 156, H - 82 - 70);
    }
    labels.draw("01:45", 1830, H - 82, 30);
    drawUi(r, m, "Textures/UI/Boosters/overlay", 1362 - 70 + 3 * 156, H - 82 - 70);
    drawUi(r, m, "Textures/UI/Items/bar", 5, 116);
    for (int i = 0; i < 7; ++i) {
        double x = 25, y = 128 + i * 108, k = 100.0 / 130.0;
        drawUi(r, m, "Textures/UI/Items/button", x, y, k);
        drawUi(r, m, "Textures/UI/Items/item" + std::to_string(i + 1), x + 6, y + 5, 85.0 / 140.0);
        if (i == 2) {
            drawUi(r, m, "Textures/UI/Items/overlay", x, y, k);
            labels.draw("00:12", x + 50, y + 50, 26);
        }
        if (i == 1) drawUi(r, m, "Textures/UI/Items/cooldown_ring", x - 8, y - 9, k);
        if (i >= 5) {
            drawUi(r, m, "Textures/UI/Items/overlay", x, y, k);
            drawUi(r, m, "Textures/UI/Items/lock", x + 18, y + 10, k);
        }
    }

    std::printf("mock scene (%s, %s tank) -> %s, %d sprite(s) missing\n", o.landscape.c_str(), o.tank.c_str(),
                o.mock.c_str(), m.missing);
    return m.missing ? 1 : 0;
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
    int rc = o.seams              ? seamCheck(o)
             : !o.compose.empty() ? compose(o)
             : !o.mock.empty()    ? mockScene(o)
                                  : contactSheet(o);
    SDL_Quit();
    return rc;
}
