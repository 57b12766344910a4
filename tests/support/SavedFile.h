#pragma once
// Reading the save file as the game wrote it, for play tests that check what reached the disk.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// The whole file as written; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `key` in the save file as written ("key : value : type ; …"); none when absent.
inline std::optional<std::string> SavedValue(const std::filesystem::path& file, std::string_view key) {
    const std::string s = FileText(file);
    const std::string needle = std::string(key) + " : ";
    std::size_t at = s.find(needle);
    if (at == std::string::npos) return std::nullopt;
    at += needle.size();
    return s.substr(at, s.find(" : ", at) - at);
}
