#include "platform/store/PlayerPrefs.h"
#include "platform/frame/CharConv.h"
#include "platform/store/AppPaths.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/TextFile.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view EntrySeparator = " ; ";
constexpr std::string_view PartSeparator = " : ";

// How many damaged entries one load reports line by line; the rest are counted.
constexpr int DamageLinesPerLoad = 20;
// Bytes of a damaged piece quoted in its log line.
constexpr size_t QuoteLimit = 80;

enum class Kind { String, Int32, Int64, Single, Boolean, None };

constexpr std::string_view tagOf(Kind kind) {
    switch (kind) {
        case Kind::String: return "System.String";
        case Kind::Int32: return "System.Int32";
        case Kind::Int64: return "System.Int64";
        case Kind::Single: return "System.Single";
        case Kind::Boolean: return "System.Boolean";
        case Kind::None: break;
    }
    return {};
}

Kind kindOfTag(std::string_view tag) {
    for (Kind k : {Kind::String, Kind::Int32, Kind::Int64, Kind::Single, Kind::Boolean}) {
        if (tag == tagOf(k)) {
            return k;
        }
    }
    return Kind::None;
}

// One entry. Values are kept as the text the file holds for them, so that every getter reads
// the value with its own parser, whatever type it was stored with.
struct Entry {
    Kind kind = Kind::String;
    std::string text;
};

// Ordered by key, which is also the order of the file: a file cut short at an entry boundary
// then lacks exactly the keys that sort after its last one (see ensureLoaded).
using Table = std::map<std::string, Entry, std::less<>>;

// What the file at the store's path is, as far as writing over it goes.
enum class MainState {
    Missing,     // none there: a flush creates it
    Good,        // loaded whole or written by us; `mainText` is its text
    Damaged,     // a load dropped something from it; a copy is kept aside
    Unreadable,  // it exists but cannot be read: never written over
};

struct Store {
    Table table;
    bool loaded = false;
    bool changed = false;
    uint64_t revision = 0;  // see PlayerPrefs::Revision
    MainState main = MainState::Missing;
    std::string mainText;
    // The backup exists but cannot be read: it is never replaced.
    bool backupUnreadable = false;
    int failedFlushes = 0;
    int failedWrites = 0;  // of the backup generation and of the folder, beside failedFlushes
    fs::path path;
};

Store& store() {
    static Store s = [] {
        // The store lives in the data folder: when the app (or a test) moves that folder, the
        // store follows it and loads the file found there at its next use.
        AppPaths::OnDataDirChanged([](const fs::path& dir) { PlayerPrefs::SetFilePath(dir / PlayerPrefs::FileName); });
        return Store{};
    }();
    return s;
}

std::string quote(std::string_view text) {
    if (text.size() <= QuoteLimit) {
        return std::string(text);
    }
    return std::string(text.substr(0, QuoteLimit)) + "...";
}

// --- value texts ---

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    T value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Non-finite floats are refused: no save of the game holds one, and a NaN or an infinity read
// from a text entry ("nan : System.String") would be written back as a float the next load
// could not read.
std::optional<float> parseSingle(std::string_view text) {
    float value = 0.0f;
    const auto res = charconv::FromChars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> parseBoolean(std::string_view text) {
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
                   return lower(x) == lower(y);
               });
    };
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::string singleText(float value) {
    char buf[64];
    const auto res = charconv::ToChars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string booleanText(bool value) { return value ? "True" : "False"; }

// The canonical text of a value read from the file as `kind`, or nothing when the text is not
// a value of that kind.
std::optional<std::string> canonicalText(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::String: return text;
        case Kind::Int32:
            if (auto v = parseInteger<int32_t>(text)) return std::to_string(*v);
            return std::nullopt;
        case Kind::Int64:
            if (auto v = parseInteger<int64_t>(text)) return std::to_string(*v);
            return std::nullopt;
        case Kind::Single:
            if (auto v = parseSingle(text)) return singleText(*v);
            return std::nullopt;
        case Kind::Boolean:
            if (auto v = parseBoolean(text)) return booleanText(*v);
            return std::nullopt;
        case Kind::None: break;
    }
    return std::nullopt;
}

// --- escaping ---

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == ';' || c == ':') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

// The reverse of escape, in the order the file format defines: "\;" first, then "\:", then
// doubled backslashes.
std::string unescape(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = replaceAll(text, "\\;", ";");
    out = replaceAll(out, "\\:", ":");
    return replaceAll(out, "\\\\", "\\");
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator, bool keepEmpty) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        const std::string_view part =
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (keepEmpty || !part.empty()) {
            parts.push_back(part);
        }
        if (at == std::string_view::npos) {
            break;
        }
        from = at + separator.size();
    }
    return parts;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// --- reading a file's text ---

struct Decoded {
    Table table;
    // Something of the text was dropped: a piece without a value and a type, an unknown type,
    // a value that does not read as its type, or a key given twice.
    bool damaged = false;
};

Decoded decode(std::string_view text, std::string_view source) {
    // A byte-order mark in front and white space behind (a line end, a stray space) are what
    // editors add; the file itself always ends with a type tag.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }

    Decoded out;
    // A file cut inside the separator after a whole entry: the entry stands, the file is cut.
    if (text.size() >= 2 && text.substr(text.size() - 2) == " ;") {
        text.remove_suffix(2);
        out.damaged = true;
        Log::Error("Preferences file " + std::string(source) + " ends in a separator");
    }
    int reported = 0;
    auto report = [&](const std::string& line) {
        out.damaged = true;
        if (++reported <= DamageLinesPerLoad) {
            Log::Error(line);
        }
    };

    for (std::string_view piece : split(text, EntrySeparator, false)) {
        const std::vector<std::string_view> parts = split(piece, PartSeparator, true);
        if (parts.size() < 3) {
            report("Preferences entry without a value and a type ignored: " + quote(piece));
            continue;
        }
        std::string key = unescape(parts[0]);
        // Nor may a key: the first key of a file could not keep one.
        while (std::string_view(key).substr(0, ByteOrderMark.size()) == ByteOrderMark) {
            key.erase(0, ByteOrderMark.size());
        }
        const std::string_view tag = trimmed(parts[2]);
        Entry entry;
        entry.kind = kindOfTag(tag);
        if (entry.kind == Kind::None) {
            report("Unsupported type: " + quote(tag));
            continue;
        }
        auto canonical = canonicalText(entry.kind, unescape(parts[1]));
        if (!canonical) {
            report("Preferences entry " + quote(key) + " is not a valid " + std::string(tag) + ": " + quote(parts[1]));
            continue;
        }
        entry.text = std::move(*canonical);
        if (out.table.count(key) != 0) {
            report("Preferences key " + quote(key) + " appears twice; the later entry is used");
        }
        out.table.insert_or_assign(std::move(key), std::move(entry));
    }
    if (reported > DamageLinesPerLoad) {
        Log::Error("Preferences file " + std::string(source) + ": " + std::to_string(reported - DamageLinesPerLoad) +
                   " more damaged entries");
    }
    return out;
}

// --- files ---

fs::path defaultPath() { return AppPaths::DataDir() / PlayerPrefs::FileName; }

fs::path& currentPath() {
    Store& s = store();
    if (s.path.empty()) {
        s.path = defaultPath();
    }
    return s.path;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

std::string errnoText() { return std::strerror(errno); }

struct FileRead {
    enum State { Missing, Unreadable, Read } state = Missing;
    std::string text;   // Read
    std::string error;  // Unreadable: why
};

FileRead readFile(const fs::path& path) {
    TextFile::Result file = TextFile::Read(path, PlayerPrefs::MaxFileSize);
    FileRead out;
    switch (file.status) {
        case TextFile::Status::Missing: break;
        case TextFile::Status::Refused:
            out.state = FileRead::Unreadable;
            out.error = std::move(file.error);
            break;
        case TextFile::Status::Read:
            out.state = FileRead::Read;
            out.text = std::move(file.text);
            break;
    }
    return out;
}

// Creates `path` (never an existing file, never through a link), writes `text` and forces it
// to the disk. Returns 0 or the errno of the failure; on failure the file is removed again.
int createDurably(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    const char* data = text.data();
    size_t left = text.size();
    int err = 0;
    while (err == 0 && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(path.c_str());
    }
    return err;
}

void (*gWrittenListener)() = nullptr;

// The suffix of a temporary file: the process and a random number, so no other writer (and no
// one planting files ahead of us) can know it; a name taken by chance is simply drawn again.
// RemoveStaleTemporaries knows this form.
std::string temporarySuffix() {
    static std::random_device device;
    const uint64_t draw = static_cast<uint64_t>(device()) << 32 | device();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(draw));
    return ".tmp-" + std::to_string(::getpid()) + "-" + hex;
}

// Writes `text` to a new file beside `target` whose name no other writer uses (so two
// processes, or a link planted under a fixed name, cannot get in the way) and moves it over
// `target` once it is on the disk: a crash leaves the old or the new file, never a torn one.
bool replaceDurably(const fs::path& target, std::string_view text, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = withSuffix(target, temporarySuffix());
        if (const int err = createDurably(temporary, text); err != 0) {
            if (err == EEXIST) continue;
            error = std::strerror(err);
            return false;
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            error = errnoText();
            ::unlink(temporary.c_str());
            return false;
        }
        if (gWrittenListener) gWrittenListener();
        return true;
    }
    error = "no free temporary name";
    return false;
}

// Forces the folder's entries (a rename into it) to the disk. False, with an error line, when
// the system says it could not.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0) err = errno;
        ::close(fd);
    }
    if (err == 0) return true;
    Log::Error("Cannot flush the folder " + folder.string() + " to the disk: " + std::strerror(err));
    return false;
}

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Whether `name` is exactly what replaceDurably names a temporary of the store's files (the
// save `base`, its ".bak" and its ".auto-N"): base[.bak|.auto-N].tmp-<process>-<hex>. Earlier
// versions wrote a counter where the hex number is now, which the same form takes in.
bool isOwnTemporary(std::string_view name, std::string_view base) {
    auto skip = [&name](std::string_view prefix) {
        if (name.substr(0, prefix.size()) != prefix) return false;
        name.remove_prefix(prefix.size());
        return true;
    };
    auto run = [&name](auto isPart) {
        size_t n = 0;
        while (n < name.size() && isPart(name[n])) ++n;
        name.remove_prefix(n);
        return n > 0;
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (!skip(base)) return false;
    if (!skip(".bak") && skip(".auto-") && !run(digit)) return false;
    return skip(".tmp-") && run(digit) && skip("-") && run(hex) && name.empty();
}

// The first free number for a copy named `base` or `base`-N in its folder: one past the highest
// there is. The folder is read rather than the names tried one by one, so a clock that stands
// still (scripted runs) never runs out of names.
int nextCopyNumber(const fs::path& base) {
    const std::string name = base.filename().string();
    int next = 1;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(base), ec)) {
        const std::string other = entry.path().filename().string();
        if (other == name) {
            next = std::max(next, 2);
        } else if (other.size() > name.size() + 1 && other.compare(0, name.size() + 1, name + "-") == 0) {
            int n = 0;
            const char* first = other.data() + name.size() + 1;
            const char* last = other.data() + other.size();
            const auto res = std::from_chars(first, last, n);
            if (res.ec == std::errc() && res.ptr == last && n > 0 && n < std::numeric_limits<int>::max())
                next = std::max(next, n + 1);
        }
    }
    return next;
}

// Keeps the text of a damaged file beside it, named with the time of the load
// ("prefs.txt.damaged-20260314-092653", UTC; "-2", "-3", … when that name is taken). Returns
// false when no copy could be made.
bool keepAside(const fs::path& path, std::string_view text) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Current().NowUtc());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path base = withSuffix(path, std::string(".damaged-") + stamp);
    int err = EEXIST;
    // A name taken between the look at the folder and the creation is passed over.
    for (int n = nextCopyNumber(base), tries = 0; tries < 1000 && err == EEXIST; ++n, ++tries) {
        const fs::path aside = n == 1 ? base : withSuffix(base, "-" + std::to_string(n));
        err = createDurably(aside, text);
        if (err == 0) {
            syncFolder(folderOf(aside));
            Log::Error("Preferences file " + path.string() + " is damaged; its text is kept as " + aside.string());
            return true;
        }
    }
    Log::Error("Cannot keep a copy of the damaged preferences file " + path.string() + ": " + std::strerror(err));
    return false;
}

// Loads the table once per run. The main file wins where it is whole; the backup (the
// previous generation) fills in what a damaged main file lost:
// - main whole: used as it is, unless the backup holds keys that sort after the main's last
//   key, which is what a file cut short at an entry boundary looks like (the game never
//   deletes the key that sorts last); those keys come from the backup.
// - main damaged, missing or unreadable: every key it lacks comes from the backup.
// A file the load dropped anything from is kept aside before anything can write over it, and
// a main file that cannot be read (or copied aside) is never written over in this run.
Store& ensureLoaded() {
    Store& s = store();
    if (s.loaded) {
        return s;
    }
    s.loaded = true;
    s.changed = false;
    ++s.revision;
    s.table.clear();
    s.main = MainState::Missing;
    s.mainText.clear();
    s.backupUnreadable = false;

    const fs::path mainPath = currentPath();
    const fs::path backupPath = PlayerPrefs::BackupPath();
    const FileRead main = readFile(mainPath);
    const FileRead backup = readFile(backupPath);

    Decoded fromMain;
    if (main.state == FileRead::Read) {
        fromMain = decode(main.text, mainPath.string());
    } else if (main.state == FileRead::Unreadable) {
        Log::Error("Preferences file " + mainPath.string() + " cannot be read (" + main.error +
                   "); it is left as it is and not written over");
    }
    Decoded fromBackup;
    if (backup.state == FileRead::Read) {
        fromBackup = decode(backup.text, backupPath.string());
        if (fromBackup.damaged) {
            keepAside(backupPath, backup.text);
        }
    } else if (backup.state == FileRead::Unreadable) {
        Log::Error("Preferences backup " + backupPath.string() + " cannot be read (" + backup.error +
                   "); it is left as it is");
        s.backupUnreadable = true;
    }

    s.table = std::move(fromMain.table);
    const bool mainWhole = main.state == FileRead::Read && !fromMain.damaged;
    const std::string lastKey = s.table.empty() ? std::string() : s.table.rbegin()->first;
    size_t restored = 0;
    for (auto& [key, entry] : fromBackup.table) {
        const bool wanted = mainWhole ? (s.table.empty() || key > lastKey) : s.table.count(key) == 0;
        if (wanted) {
            s.table.emplace(key, std::move(entry));
            ++restored;
        }
    }
    if (restored > 0) {
        Log::Error("Preferences loaded from the backup " + backupPath.string() + " (" + std::to_string(restored) +
                   (restored == 1 ? " entry)" : " entries)"));
    }

    if (main.state == FileRead::Unreadable) {
        s.main = MainState::Unreadable;
    } else if (main.state == FileRead::Read && (fromMain.damaged || restored > 0)) {
        // A cut file dropped nothing it still holds, but it is as damaged as one cut mid-entry.
        s.main = keepAside(mainPath, main.text) ? MainState::Damaged : MainState::Unreadable;
    } else if (main.state == FileRead::Read) {
        s.main = MainState::Good;
        s.mainText = main.text;
    }
    // A repaired table is written back at the next flush, so the main file is whole again.
    s.changed = restored > 0 || s.main == MainState::Damaged;
    return s;
}

// --- writing ---

void flushFailed(Store& s, const std::string& line) {
    ++s.failedFlushes;
    Log::Error(line);
}

template <class T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return Kind::String;
    else if constexpr (std::is_same_v<T, int32_t>)
        return Kind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return Kind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::Single;
    else
        return Kind::Boolean;
}

template <class T>
std::string textOf(const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, float>)
        return singleText(value);
    else if constexpr (std::is_same_v<T, bool>)
        return booleanText(value);
    else
        return std::to_string(value);
}

template <class T>
std::optional<T> parseAs(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>)
        return text;
    else if constexpr (std::is_same_v<T, float>)
        return parseSingle(text);
    else if constexpr (std::is_same_v<T, bool>)
        return parseBoolean(text);
    else
        return parseInteger<T>(text);
}

template <class T>
void setTyped(std::string_view key, const T& value) {
    Store& s = ensureLoaded();
    Entry entry{kindOf<T>(), textOf(value)};
    if (auto it = s.table.find(key); it != s.table.end()) {
        it->second = std::move(entry);
    } else {
        s.table.emplace(std::string(key), std::move(entry));
    }
    s.changed = true;
    ++s.revision;
}

template <class T>
T getTyped(std::string_view key, const T& defaultValue) {
    Store& s = ensureLoaded();
    auto it = s.table.find(key);
    if (it == s.table.end()) {
        s.table.emplace(std::string(key), Entry{kindOf<T>(), textOf(defaultValue)});
        s.changed = true;
        ++s.revision;
        return defaultValue;
    }
    if (auto value = parseAs<T>(it->second.text)) {
        return *value;
    }
    Log::Error("Preferences value of " + std::string(key) + " is not a " + std::string(tagOf(kindOf<T>())) + ": " +
               quote(it->second.text));
    return defaultValue;
}

}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { setTyped(key, std::string(value)); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { setTyped(key, value); }
void PlayerPrefs::SetLong(std::string_view key, int64_t value) { setTyped(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { setTyped(key, value); }
void PlayerPrefs::SetBool(std::string_view key, bool value) { setTyped(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return getTyped(key, std::string(defaultValue));
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return getTyped(key, defaultValue); }
int64_t PlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) { return getTyped(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return getTyped(key, defaultValue); }
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) { return getTyped(key, defaultValue); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = ensureLoaded();
    auto it = s.table.find(key);
    if (it != s.table.end()) {
        s.table.erase(it);
        ++s.revision;
    }
}

void PlayerPrefs::Flush() {
    Store& s = ensureLoaded();
    if (!s.changed) {
        return;
    }
    const fs::path main = currentPath();
    if (s.main == MainState::Unreadable) {
        flushFailed(s, "Cannot write the preferences file " + main.string() +
                           ": it exists but could not be read, so it is not written over");
        return;
    }
    const std::string text = ToText();
    if (text.size() > MaxFileSize) {
        flushFailed(s, "Cannot write the preferences file " + main.string() + ": the save would be " +
                           std::to_string(text.size()) + " bytes, more than the " + std::to_string(MaxFileSize) +
                           " a save may have");
        return;
    }
    fs::path folder = main.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up when the file is created

    // The backup is the previous *different* generation: a flush that writes what the main
    // file already holds (the second flush at quit) leaves it alone. A damaged main file is
    // never made the backup; its text was kept aside when it was loaded.
    std::string error;
    if (s.main == MainState::Good && text != s.mainText && !s.backupUnreadable &&
        !replaceDurably(BackupPath(), s.mainText, error)) {
        ++s.failedWrites;
        Log::Error("Cannot keep the preferences backup " + BackupPath().string() + ": " + error);
    }
    if (!replaceDurably(main, text, error)) {
        flushFailed(s, "Cannot write the preferences file " + main.string() + ": " + error);
        return;
    }
    // The new file is in place; only its survival of a power cut is in doubt.
    if (!syncFolder(folder)) ++s.failedWrites;
    s.main = MainState::Good;
    s.mainText = text;
}

int PlayerPrefs::FailedFlushes() { return store().failedFlushes; }

int PlayerPrefs::FailedWrites() { return store().failedFlushes + store().failedWrites; }

void PlayerPrefs::NoteFailedWrite() { ++store().failedWrites; }

int PlayerPrefs::RemoveStaleTemporaries(const DataDirLock& lock) {
    if (!lock.held()) return 0;
    const fs::path folder = folderOf(currentPath());
    std::error_code ec;
    if (!fs::equivalent(folder, lock.dir(), ec)) return 0;  // the lock is not the store's folder's
    const std::string base = currentPath().filename().string();
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        if (!isOwnTemporary(entry.path().filename().string(), base)) continue;
        if (fs::remove(entry.path(), typeError)) ++removed;
    }
    if (removed > 0) Log::Debug("Stale temporary files of the save removed: ", removed);
    return removed;
}

void PlayerPrefs::SetFilePath(const std::filesystem::path& path) {
    Reset();
    store().path = path;
}

std::filesystem::path PlayerPrefs::FilePath() { return currentPath(); }

std::filesystem::path PlayerPrefs::BackupPath() { return withSuffix(currentPath(), ".bak"); }

void PlayerPrefs::Reset() {
    Store& s = store();
    s.table.clear();
    s.loaded = false;
    s.changed = false;
    ++s.revision;
    s.main = MainState::Missing;
    s.mainText.clear();
    s.backupUnreadable = false;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = ensureLoaded();
    return s.table.find(key) != s.table.end();
}

bool PlayerPrefs::HasChanged() { return ensureLoaded().changed; }

uint64_t PlayerPrefs::Revision() { return ensureLoaded().revision; }

std::string PlayerPrefs::TypeTagOf(std::string_view key) {
    Store& s = ensureLoaded();
    auto it = s.table.find(key);
    return it == s.table.end() ? std::string() : std::string(tagOf(it->second.kind));
}

std::string PlayerPrefs::ToText() {
    Store& s = ensureLoaded();
    std::string text;
    for (const auto& [key, e] : s.table) {
        if (!text.empty()) {
            text += EntrySeparator;
        }
        text += escape(key);
        text += PartSeparator;
        text += escape(e.text);
        text += PartSeparator;
        text += tagOf(e.kind);
    }
    return text;
}

size_t PlayerPrefs::LoadFromText(std::string_view text) {
    Store& s = store();
    Reset();
    s.loaded = true;
    s.table = decode(text, "text").table;
    ++s.revision;
    return s.table.size();
}

bool PlayerPrefs::Parse(std::string_view text, std::vector<ParsedEntry>& out) {
    Decoded decoded = decode(text, "text");
    out.clear();
    for (auto& [key, entry] : decoded.table) {
        out.push_back(ParsedEntry{key, std::string(tagOf(entry.kind)), entry.text});
    }
    return !decoded.damaged;
}

size_t PlayerPrefs::ReplaceWith(std::string_view text) {
    Store& s = ensureLoaded();
    s.table = decode(text, "text").table;
    s.changed = true;
    ++s.revision;
    return s.table.size();
}

bool PlayerPrefs::WriteFileDurably(const std::filesystem::path& path, std::string_view text, std::string& error) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!replaceDurably(path, text, error)) return false;
    if (!syncFolder(folder)) {
        error = "written, but the folder could not be flushed to the disk";
        return false;
    }
    return true;
}

void PlayerPrefs::SetWrittenListener(void (*listener)()) { gWrittenListener = listener; }
