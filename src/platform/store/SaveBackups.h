#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The timed backups of the save: a rotating set of copies of the store's text beside the
// store's file, "<file>.auto-1" (the newest) to "<file>.auto-<Slots>" (the oldest). Writing a
// new one moves every older one a place down and lets the oldest go. They are plain copies;
// the store itself never reads them.
class SaveBackups {
public:
    static constexpr int Slots = 5;

    struct Backup {
        int slot = 0;  // 1 = the newest
        std::filesystem::path path;
        std::filesystem::file_time_type written;
    };

    // The file of a slot (1 … Slots), beside the store's file.
    static std::filesystem::path PathOf(int slot);
    // Writes `text` as the newest backup. False with the reason in `error` when it cannot (the
    // older backups are then as they were, or moved down a place).
    static bool Write(std::string_view text, std::string& error);
    // The backups there are, newest first.
    static std::vector<Backup> List();
    // The text of a slot, or nothing when it is missing or cannot be read.
    static std::optional<std::string> Read(int slot);
};
