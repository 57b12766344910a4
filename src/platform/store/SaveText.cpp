#include "platform/store/SaveText.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> value{};
    value.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = value[static_cast<unsigned char>(c)];
            if (d < 0 || pad > 0) return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

uint32_t checksum(int32_t version, std::string_view text) {
    const std::string head = std::to_string(version) + " ";
    uint32_t crc = SDL_crc32(0, head.data(), head.size());
    return SDL_crc32(crc, text.data(), text.size());
}

std::string hex8(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next word of `line` (split on single spaces), removed from it.
std::string_view nextWord(std::string_view& line) {
    const size_t at = line.find(' ');
    const std::string_view word = line.substr(0, at);
    line = at == std::string_view::npos ? std::string_view() : line.substr(at + 1);
    return word;
}

}  // namespace

std::string SaveText::Encode(int32_t version, std::string_view storeText) {
    return std::string(Magic) + " " + std::to_string(version) + " " + hex8(checksum(version, storeText)) + " " +
           toBase64(storeText);
}

std::optional<SaveText::Decoded> SaveText::Decode(std::string_view line, int32_t newestVersion, std::string& error) {
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    if (nextWord(line) != Magic) {
        error = "this is not a saved game of Idle Barrage (it should start with " + std::string(Magic) + ")";
        return std::nullopt;
    }
    const std::string_view versionText = nextWord(line);
    Decoded out;
    const auto parsed = std::from_chars(versionText.data(), versionText.data() + versionText.size(), out.version);
    if (parsed.ec != std::errc() || parsed.ptr != versionText.data() + versionText.size() || out.version < 1) {
        error = "the saved game has no valid version number";
        return std::nullopt;
    }
    if (out.version > newestVersion) {
        error = "the saved game comes from a newer version of the game (save version " + std::to_string(out.version) +
                "; this one reads up to " + std::to_string(newestVersion) + ")";
        return std::nullopt;
    }
    const std::string_view sum = nextWord(line);
    std::optional<std::string> text = fromBase64(line);
    if (!text || line.find(' ') != std::string_view::npos) {
        error = "the saved game is damaged (its text was cut or changed)";
        return std::nullopt;
    }
    if (sum != hex8(checksum(out.version, *text))) {
        error = "the saved game is damaged (its checksum does not match)";
        return std::nullopt;
    }
    out.text = std::move(*text);
    return out;
}
