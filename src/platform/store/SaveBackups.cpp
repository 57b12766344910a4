#include "platform/store/SaveBackups.h"

#include <system_error>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/TextFile.h"

namespace fs = std::filesystem;

fs::path SaveBackups::PathOf(int slot) {
    fs::path p = PlayerPrefs::FilePath();
    p += ".auto-" + std::to_string(slot);
    return p;
}

bool SaveBackups::Write(std::string_view text, std::string& error) {
    std::error_code ec;
    fs::remove(PathOf(Slots), ec);
    bool written = true;
    for (int slot = Slots - 1; slot >= 1 && written; --slot) {
        if (!fs::exists(PathOf(slot), ec)) continue;
        fs::rename(PathOf(slot), PathOf(slot + 1), ec);
        if (ec) {
            error = "cannot move " + PathOf(slot).string() + ": " + ec.message();
            written = false;
        }
    }
    if (written) written = PlayerPrefs::WriteFileDurably(PathOf(1), text, error);
    if (!written) PlayerPrefs::NoteFailedWrite();  // a backup is a save too (exit status 3)
    return written;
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
    if (slot < 1 || slot > Slots) return std::nullopt;
    TextFile::Result file = TextFile::Read(PathOf(slot), PlayerPrefs::MaxFileSize);
    if (!file.ok()) return std::nullopt;
    return std::move(file.text);
}
