#include "platform/render/LineChart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/render/Font.h"

namespace {

struct Range {
    double lo = 0.0;
    double hi = 1.0;
};

// The span of the series on one axis, with a little air; a log axis runs between powers of 10.
Range rangeOf(const std::vector<LineChart::Series>& all, bool right, bool log, bool xAxis) {
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& s : all) {
        if (!xAxis && s.rightAxis != right) continue;
        for (const auto& p : s.points) {
            const double v = xAxis ? p.x : p.y;
            if (log && v <= 0.0) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (!std::isfinite(lo)) return log ? Range{1.0, 10.0} : Range{0.0, 1.0};
    if (log) return {std::pow(10.0, std::floor(std::log10(lo))), std::pow(10.0, std::ceil(std::log10(hi) + 1e-9))};
    if (!xAxis) lo = std::min(lo, 0.0);
    if (hi <= lo) hi = lo + 1.0;
    return {lo, xAxis ? hi : hi * 1.05};
}

// A step between ticks of 1, 2 or 5 times a power of ten, giving about `count` ticks.
double niceStep(double span, int count) {
    const double raw = span / count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10.0 * mag;
}

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    TTF_Font* bold = nullptr;
    bool ttf = false;
    ~Canvas() {
        if (font) TTF_CloseFont(font);
        if (bold) TTF_CloseFont(bold);
        if (ttf) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void color(const Color& c) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                               static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255));
    }
    // Text with its anchor: ax, ay 0 = left/top, 0.5 = centre, 1 = right/bottom.
    void text(const std::string& s, float x, float y, float ax, float ay, const Color& c, bool big = false,
              bool vertical = false) {
        TTF_Font* f = big ? bold : font;
        if (!f || s.empty()) return;
        SDL_RenderFlush(renderer);
        const SDL_Color col{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255),
                            255};
        SDL_Surface* t = TTF_RenderUTF8_Blended(f, s.c_str(), col);
        if (!t) return;
        if (vertical) {
            // A quarter turn counter-clockwise, for the y axes' titles.
            SDL_Surface* r = SDL_CreateRGBSurfaceWithFormat(0, t->h, t->w, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* src = SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_ARGB8888, 0);
            if (r && src) {
                for (int yy = 0; yy < src->h; ++yy)
                    for (int xx = 0; xx < src->w; ++xx)
                        static_cast<Uint32*>(r->pixels)[(src->w - 1 - xx) * (r->pitch / 4) + yy] =
                            static_cast<Uint32*>(src->pixels)[yy * (src->pitch / 4) + xx];
                SDL_SetSurfaceBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(t);
                t = r;
                r = nullptr;
            }
            if (r) SDL_FreeSurface(r);
            if (src) SDL_FreeSurface(src);
        }
        SDL_Rect at{static_cast<int>(x - ax * t->w), static_cast<int>(y - ay * t->h), t->w, t->h};
        SDL_BlitSurface(t, nullptr, surface, &at);
        SDL_FreeSurface(t);
    }
    void thickLine(float x0, float y0, float x1, float y1) {
        for (float d : {-1.0f, 0.0f, 1.0f}) {
            SDL_RenderDrawLineF(renderer, x0, y0 + d, x1, y1 + d);
            SDL_RenderDrawLineF(renderer, x0 + d, y0, x1 + d, y1);
        }
    }
};

}  // namespace

std::string LineChart::ShortNumber(double v) {
    static const char* kSuffix[] = {"", "K", "M", "B", "T", "q", "Q"};
    int i = 0;
    double a = std::abs(v);
    while (a >= 1000.0 && i < 6) {
        a /= 1000.0;
        ++i;
    }
    char buf[32];
    if (a == std::floor(a))
        std::snprintf(buf, sizeof buf, "%s%.0f%s", v < 0 ? "-" : "", a, kSuffix[i]);
    else
        std::snprintf(buf, sizeof buf, "%s%.3g%s", v < 0 ? "-" : "", a, kSuffix[i]);
    return buf;
}

bool LineChart::WritePng(const std::string& path, int width, int height, std::string* error) const {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    Canvas c;
    c.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!c.surface) return fail(SDL_GetError());
    c.renderer = SDL_CreateSoftwareRenderer(c.surface);
    if (!c.renderer) return fail(SDL_GetError());
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_BLEND);
    c.ttf = TTF_Init() == 0;
    if (c.ttf) {
        const std::string file = Font::FindSystemFont();
        c.font = TTF_OpenFont(file.c_str(), std::max(12, height / 48));
        c.bold = TTF_OpenFont(file.c_str(), std::max(16, height / 30));
    }

    const Color ink(0.12f, 0.15f, 0.28f), grid(0.85f, 0.87f, 0.92f), paper(1, 1, 1);
    c.color(paper);
    SDL_RenderClear(c.renderer);

    const float l = width * 0.09f, r = width * 0.91f, t = height * 0.11f, b = height * 0.86f;
    const Range xr = rangeOf(series, false, false, true);
    const Range lr = rangeOf(series, false, left.logarithmic, false);
    const Range rr = rangeOf(series, true, right.logarithmic, false);
    auto px = [&](double v) { return static_cast<float>(l + (v - xr.lo) / (xr.hi - xr.lo) * (r - l)); };
    auto py = [&](double v, const Axis& a, const Range& g) {
        const double f = a.logarithmic ? (std::log10(v) - std::log10(g.lo)) / (std::log10(g.hi) - std::log10(g.lo))
                                       : (v - g.lo) / (g.hi - g.lo);
        return static_cast<float>(b - f * (b - t));
    };
    auto ticks = [&](const Axis& a, const Range& g) {
        std::vector<double> out;
        if (a.logarithmic) {
            const int decades = static_cast<int>(std::round(std::log10(g.hi / g.lo)));
            const int every = std::max(1, decades / 8);
            for (int i = 0; i <= decades; i += every) out.push_back(g.lo * std::pow(10.0, i));
        } else {
            const double step = niceStep(g.hi - g.lo, 6);
            for (double v = std::ceil(g.lo / step) * step; v <= g.hi + 1e-9; v += step) out.push_back(v);
        }
        return out;
    };

    // Grid and the left axis's ticks.
    const bool hasLeft = std::any_of(series.begin(), series.end(), [](const Series& s) { return !s.rightAxis; });
    const bool hasRight = std::any_of(series.begin(), series.end(), [](const Series& s) { return s.rightAxis; });
    c.color(grid);
    for (double v : ticks(left, lr))
        if (hasLeft) SDL_RenderDrawLineF(c.renderer, l, py(v, left, lr), r, py(v, left, lr));
    for (double v : ticks(x, xr)) SDL_RenderDrawLineF(c.renderer, px(v), t, px(v), b);
    c.color(ink);
    SDL_RenderDrawLineF(c.renderer, l, b, r, b);
    SDL_RenderDrawLineF(c.renderer, l, t, l, b);
    SDL_RenderDrawLineF(c.renderer, r, t, r, b);
    for (const Series& s : series) {
        c.color(s.color);
        const Axis& a = s.rightAxis ? right : left;
        const Range& g = s.rightAxis ? rr : lr;
        bool have = false;
        float lx = 0, ly = 0;
        for (const Point& p : s.points) {
            if (a.logarithmic && p.y <= 0.0) {
                have = false;
                continue;
            }
            const float qx = px(p.x), qy = py(p.y, a, g);
            if (have) c.thickLine(lx, ly, qx, qy);
            lx = qx;
            ly = qy;
            have = true;
        }
    }
    SDL_RenderFlush(c.renderer);

    const float gap = width * 0.006f;
    if (hasLeft)
        for (double v : ticks(left, lr)) c.text(ShortNumber(v), l - gap, py(v, left, lr), 1.0f, 0.5f, ink);
    if (hasRight)
        for (double v : ticks(right, rr)) c.text(ShortNumber(v), r + gap, py(v, right, rr), 0.0f, 0.5f, ink);
    for (double v : ticks(x, xr)) c.text(ShortNumber(v), px(v), b + gap, 0.5f, 0.0f, ink);
    c.text(title, width * 0.5f, height * 0.03f, 0.5f, 0.0f, ink, true);
    c.text(x.label, (l + r) * 0.5f, height * 0.97f, 0.5f, 1.0f, ink);
    c.text(left.label, width * 0.012f, (t + b) * 0.5f, 0.0f, 0.5f, ink, false, true);
    c.text(right.label, width * 0.988f, (t + b) * 0.5f, 1.0f, 0.5f, ink, false, true);
    // The legend, across the top of the plot.
    float lx = l + gap * 2;
    for (const Series& s : series) {
        c.color(s.color);
        SDL_FRect swatch{lx, t - height * 0.035f, width * 0.025f, height * 0.012f};
        SDL_RenderFillRectF(c.renderer, &swatch);
        SDL_RenderFlush(c.renderer);
        c.text(s.label, lx + width * 0.03f, t - height * 0.029f, 0.0f, 0.5f, ink);
        lx += width * 0.05f + (c.font ? [&] {
            int w = 0, h = 0;
            TTF_SizeUTF8(c.font, s.label.c_str(), &w, &h);
            return static_cast<float>(w);
        }() : 100.0f);
    }
    SDL_RenderFlush(c.renderer);
    if (IMG_SavePNG(c.surface, path.c_str()) != 0) return fail("cannot write " + path + ": " + IMG_GetError());
    return true;
}
