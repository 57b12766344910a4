#pragma once
// Reading the save file as the game wrote it, for play tests that check what reached the disk.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// The value of `key` in the save file as written ("key : value : type ; …"); none when absent.
inline std::optional<std::string> SavedValue(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string needle = std::string(key) + " : ";
    std::size_t at = s.find(needle);
    if (at == std::string::npos) return std::nullopt;
    at += needle.size();
    return s.substr(at, s.find(" : ", at) - at);
}
