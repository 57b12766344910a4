// Fuzzes the store's load of a save beside its backup: the input is the main file's text, a
// NUL byte, then the backup's text (no NUL: no backup). Besides not crashing, the load loses
// nothing: every entry the main file holds is loaded with the main file's value, every key the
// backup holds is loaded (from the backup where the main file lacks it) unless the main file
// is whole and ends after it, and what the next flush writes loads back as the same table.
#include "platform/store/PlayerPrefs.h"
#include "support/LogCapture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// In memory where the system has a folder there: every load and flush syncs to the disk. The
// folder goes when the fuzzer exits.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Folder() {
    static const TempFolder folder;
    return folder.path;
}

void Write(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::map<std::string, std::string> Entries(std::string_view text, bool* whole = nullptr) {
    std::vector<PlayerPrefs::ParsedEntry> parsed;
    const bool ok = PlayerPrefs::Parse(text, parsed);
    if (whole) *whole = ok;
    std::map<std::string, std::string> out;
    for (auto& e : parsed) out[e.key] = e.tag + ":" + e.text;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string_view main = input.substr(0, cut);
    const bool hasBackup = cut != std::string_view::npos;
    const std::string_view backup = hasBackup ? input.substr(cut + 1) : std::string_view();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = Folder() / "prefs.txt";
    Write(file, main);
    if (hasBackup) Write(Folder() / "prefs.txt.bak", backup);
    PlayerPrefs::SetFilePath(file);

    bool mainWhole = false;
    const auto fromMain = Entries(main, &mainWhole);
    const auto fromBackup = Entries(backup);
    const auto loaded = Entries(PlayerPrefs::ToText());
    for (const auto& [key, value] : fromMain) {
        const auto it = loaded.find(key);
        if (it == loaded.end() || it->second != value) std::abort();
    }
    const std::string lastOfMain = fromMain.empty() ? std::string() : fromMain.rbegin()->first;
    for (const auto& [key, value] : fromBackup) {
        const bool dropped = mainWhole && !fromMain.empty() && key <= lastOfMain && !fromMain.count(key);
        if (!dropped && !loaded.count(key)) std::abort();
    }

    // What the flush writes (or leaves, when there was nothing to repair) loads back as the same
    // table, with nothing left to repair.
    const std::string table = PlayerPrefs::ToText();
    const int failedBefore = PlayerPrefs::FailedFlushes();
    PlayerPrefs::Flush();
    const bool written = PlayerPrefs::FailedFlushes() == failedBefore;
    PlayerPrefs::Reset();
    if (written && (PlayerPrefs::HasChanged() || PlayerPrefs::ToText() != table)) std::abort();
    PlayerPrefs::Reset();
    return 0;
}
