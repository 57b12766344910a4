#include "platform/render/SvgSize.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/frame/CharConv.h"

namespace {
// The value of attribute `name` inside the tag text, without quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool startsWord =
            pos == 0 || tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r';
        std::size_t p = pos + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
            const char quote = tag[p++];
            const std::size_t end = tag.find(quote, p);
            if (end == std::string_view::npos) return std::nullopt;
            return tag.substr(p, end - p);
        }
        pos += name.size();
    }
    return std::nullopt;
}

// A length in user units or pixels ("200", "200px", "37.5"); percentages and other units are
// not sizes we can use.
std::optional<double> Length(std::string_view text) {
    double v = 0;
    auto [end, ec] = charconv::FromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

int Pixels(double v) { return static_cast<int>(std::ceil(v - 1e-6)); }
}  // namespace

bool ReadSvgSize(std::string_view document, glm::ivec2& size) {
    const std::size_t open = document.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = document.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = document.substr(open + 4, close - open - 4);

    auto w = Attribute(tag, "width");
    auto h = Attribute(tag, "height");
    if (w && h) {
        auto wl = Length(*w);
        auto hl = Length(*h);
        if (wl && hl) {
            size = {Pixels(*wl), Pixels(*hl)};
            return true;
        }
    }
    if (auto box = Attribute(tag, "viewBox")) {
        double v[4] = {};
        const char* p = box->data();
        const char* end = box->data() + box->size();
        for (double& x : v) {
            while (p < end && (*p == ' ' || *p == ',')) ++p;
            auto [next, ec] = charconv::FromChars(p, end, x);
            if (ec != std::errc()) return false;
            p = next;
        }
        if (std::isfinite(v[2]) && std::isfinite(v[3]) && v[2] > 0 && v[3] > 0) {
            size = {Pixels(v[2]), Pixels(v[3])};
            return true;
        }
    }
    return false;
}
