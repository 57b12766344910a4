#include "platform/store/SaveBackups.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;

fs::path SaveBackups::PathOf(int slot) {
    fs::path p = PlayerPrefs::FilePath();
    p += ".auto-" + std::to_string(slot);
    return p;
}

bool SaveBackups::Write(std::string_view text, std::string& error) {
    std::error_code ec;
    fs::remove(PathOf(Slots), ec);
    for (int slot = Slots - 1; slot >= 1; --slot) {
        if (!fs::exists(PathOf(slot), ec)) continue;
        fs::rename(PathOf(slot), PathOf(slot + 1), ec);
        if (ec) {
            error = "cannot move " + PathOf(slot).string() + ": " + ec.message();
            return false;
        }
    }
    return PlayerPrefs::WriteFileDurably(PathOf(1), text, error);
}

std::vector<SaveBackups::Backup> SaveBackups::List() {
    std::vector<Backup> out;
    for (int slot = 1; slot <= Slots; ++slot) {
        std::error_code ec;
        const fs::path path = PathOf(slot);
        if (!fs::is_regular_file(path, ec)) continue;
        const auto written = fs::last_write_time(path, ec);
        if (ec) continue;
        out.push_back(Backup{slot, path, written});
    }
    return out;
}

std::optional<std::string> SaveBackups::Read(int slot) {
    std::error_code ec;
    const fs::path path = PathOf(slot);
    if (slot < 1 || slot > Slots || !fs::is_regular_file(path, ec)) return std::nullopt;
    if (fs::file_size(path, ec) > PlayerPrefs::MaxFileSize || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
