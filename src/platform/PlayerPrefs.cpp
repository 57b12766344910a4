#include "platform/PlayerPrefs.h"
#include "platform/AppPaths.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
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
// the value with its own parser, whatever type it was stored with. An entry whose value could
// not be read from the file has Kind::None: it reads as missing, and until the game sets the
// key it is written back with its original text and tag (see isKeepableTag), so a value this
// version cannot read is not thrown away.
struct Entry {
    Kind kind = Kind::String;
    std::string text;
    std::string rawTag;  // only for Kind::None
    uint64_t order = 0;  // insertion order, the order entries are written in
};

using Table = std::map<std::string, Entry, std::less<>>;

struct Store {
    Table table;
    uint64_t nextOrder = 0;
    bool loaded = false;
    bool changed = false;
    // The file at the path is one worth keeping as the backup at the next flush: it was loaded
    // with readable entries or written by us.
    bool mainIsGood = false;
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

std::optional<float> parseSingle(std::string_view text) {
    float value = 0.0f;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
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
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string booleanText(bool value) { return value ? "True" : "False"; }

// The canonical text of a value read from the file as `kind`, or nothing when the text is not
// a value of that kind. Non-finite floats are refused: no save of the game holds one.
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
        if (auto v = parseSingle(text); v && std::isfinite(*v)) return singleText(*v);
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
        const std::string_view part = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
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

// An unreadable entry is kept for writing back only when its tag looks like a type name
// (another version's type, or a known type with a bad value). Anything else, such as the
// remains of a torn or random file, is dropped: written back it could even read differently.
bool isKeepableTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 64) {
        return false;
    }
    return std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

// --- the table ---

void put(Store& s, Table& table, std::string_view key, Entry entry) {
    auto it = table.find(key);
    if (it != table.end()) {
        entry.order = it->second.order;  // replacing keeps the entry's place
        it->second = std::move(entry);
    } else {
        entry.order = s.nextOrder++;
        table.emplace(std::string(key), std::move(entry));
    }
}

// Reads the entries of a file's text into `table`; returns how many hold a value.
size_t decode(Store& s, Table& table, std::string_view text, std::string_view source) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
    }

    int damaged = 0;
    auto report = [&](const std::string& line) {
        if (++damaged <= DamageLinesPerLoad) {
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
        Entry entry;
        entry.text = unescape(parts[1]);
        entry.kind = kindOfTag(parts[2]);
        if (entry.kind == Kind::None) {
            report("Unsupported type: " + quote(parts[2]));
            entry.rawTag = std::string(parts[2]);
        } else if (auto canonical = canonicalText(entry.kind, entry.text)) {
            entry.text = std::move(*canonical);
        } else {
            report("Preferences entry " + quote(key) + " is not a valid " + std::string(parts[2]) + ": " +
                   quote(entry.text));
            entry.rawTag = std::string(parts[2]);
            entry.kind = Kind::None;
        }
        if (entry.kind == Kind::None && !isKeepableTag(entry.rawTag)) {
            continue;  // noise rather than an entry: nothing worth writing back
        }
        if (table.count(key) != 0) {
            report("Preferences key " + quote(key) + " appears twice; the later entry is used");
        }
        put(s, table, key, std::move(entry));
    }
    if (damaged > DamageLinesPerLoad) {
        Log::Error("Preferences file " + std::string(source) + ": " + std::to_string(damaged - DamageLinesPerLoad) +
                 " more damaged entries");
    }

    size_t valued = 0;
    for (const auto& [k, e] : table) {
        valued += e.kind != Kind::None ? 1 : 0;
    }
    return valued;
}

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

// The whole text of a file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        Log::Error("Preferences file is not a regular file: " + path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("Cannot read the preferences file " + path.string());
        return std::nullopt;
    }
    return std::move(text).str();
}

Store& ensureLoaded() {
    Store& s = store();
    if (s.loaded) {
        return s;
    }
    s.loaded = true;
    s.changed = false;
    s.mainIsGood = false;
    s.table.clear();

    const fs::path main = currentPath();
    if (auto text = readFile(main)) {
        if (decode(s, s.table, *text, main.string()) > 0) {
            s.mainIsGood = true;
            return s;
        }
    }

    // The main file is missing, empty or holds nothing readable: fall back to the backup.
    const fs::path backup = PlayerPrefs::BackupPath();
    if (auto text = readFile(backup)) {
        Table fromBackup;
        if (decode(s, fromBackup, *text, backup.string()) > 0) {
            s.table = std::move(fromBackup);
            // Written back at the next flush, so the main file is whole again.
            s.changed = true;
            Log::Error("Preferences loaded from the backup " + backup.string());
        }
    }
    return s;
}

// --- writing ---

std::string errnoText() { return std::strerror(errno); }

// Writes `text` to `path` and forces it to the disk.
bool writeDurably(const fs::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errnoText();
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText();
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = errnoText();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = errnoText();
        return false;
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Makes the current main file the backup without ever leaving the main name empty: a second
// name for the same file is moved over the old backup. Where hard links are not available the
// main file itself is moved, which leaves a short moment without it (a load then falls back to
// the backup).
void rotateBackup(const fs::path& main, const fs::path& backup) {
    const fs::path link = withSuffix(backup, ".tmp");
    ::unlink(link.c_str());
    if (::link(main.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), backup.c_str()) != 0) {
            Log::Error("Cannot keep the preferences backup " + backup.string() + ": " + errnoText());
            ::unlink(link.c_str());
        }
        return;
    }
    if (::rename(main.c_str(), backup.c_str()) != 0) {
        Log::Error("Cannot keep the preferences backup " + backup.string() + ": " + errnoText());
    }
}

template <class T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, std::string>) return Kind::String;
    else if constexpr (std::is_same_v<T, int32_t>) return Kind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>) return Kind::Int64;
    else if constexpr (std::is_same_v<T, float>) return Kind::Single;
    else return Kind::Boolean;
}

template <class T>
std::string textOf(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) return value;
    else if constexpr (std::is_same_v<T, float>) return singleText(value);
    else if constexpr (std::is_same_v<T, bool>) return booleanText(value);
    else return std::to_string(value);
}

template <class T>
std::optional<T> parseAs(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) return text;
    else if constexpr (std::is_same_v<T, float>) return parseSingle(text);
    else if constexpr (std::is_same_v<T, bool>) return parseBoolean(text);
    else return parseInteger<T>(text);
}

template <class T>
void setTyped(std::string_view key, const T& value) {
    Store& s = ensureLoaded();
    Entry entry;
    entry.kind = kindOf<T>();
    entry.text = textOf(value);
    put(s, s.table, key, std::move(entry));
    s.changed = true;
}

template <class T>
T getTyped(std::string_view key, const T& defaultValue) {
    Store& s = ensureLoaded();
    auto it = s.table.find(key);
    if (it == s.table.end() || it->second.kind == Kind::None) {
        Entry entry;
        entry.kind = kindOf<T>();
        entry.text = textOf(defaultValue);
        put(s, s.table, key, std::move(entry));
        s.changed = true;
        return defaultValue;
    }
    if (auto value = parseAs<T>(it->second.text)) {
        return *value;
    }
    Log::Error("Preferences value of " + std::string(key) + " is not a " + std::string(tagOf(kindOf<T>())) + ": " +
             quote(it->second.text));
    return defaultValue;
}

} // namespace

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
    }
}

void PlayerPrefs::Flush() {
    Store& s = ensureLoaded();
    if (!s.changed) {
        return;
    }
    const std::string text = ToText();
    const fs::path main = currentPath();
    fs::path folder = main.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up when the file is opened

    // The new text goes to a temporary file beside the old one and is moved over it only once
    // it is on the disk, so a crash leaves either the old or the new file, never a torn one.
    const fs::path temporary = withSuffix(main, ".tmp");
    std::string error;
    if (!writeDurably(temporary, text, error)) {
        Log::Error("Cannot write the preferences file " + main.string() + ": " + error);
        ::unlink(temporary.c_str());
        return;
    }
    if (s.mainIsGood) {
        rotateBackup(main, BackupPath());
    }
    if (::rename(temporary.c_str(), main.c_str()) != 0) {
        Log::Error("Cannot write the preferences file " + main.string() + ": " + errnoText());
        ::unlink(temporary.c_str());
        return;
    }
    syncFolder(folder);
    s.mainIsGood = true;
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
    s.nextOrder = 0;
    s.loaded = false;
    s.changed = false;
    s.mainIsGood = false;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = ensureLoaded();
    return s.table.find(key) != s.table.end();
}

bool PlayerPrefs::HasChanged() { return ensureLoaded().changed; }

std::string PlayerPrefs::TypeTagOf(std::string_view key) {
    Store& s = ensureLoaded();
    auto it = s.table.find(key);
    if (it == s.table.end()) {
        return {};
    }
    return it->second.kind == Kind::None ? it->second.rawTag : std::string(tagOf(it->second.kind));
}

std::string PlayerPrefs::ToText() {
    Store& s = ensureLoaded();
    std::vector<const std::pair<const std::string, Entry>*> ordered;
    ordered.reserve(s.table.size());
    for (const auto& item : s.table) {
        ordered.push_back(&item);
    }
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->second.order < b->second.order; });

    std::string text;
    for (const auto* item : ordered) {
        if (!text.empty()) {
            text += EntrySeparator;
        }
        const Entry& e = item->second;
        text += escape(item->first);
        text += PartSeparator;
        text += escape(e.text);
        text += PartSeparator;
        text += e.kind == Kind::None ? e.rawTag : std::string(tagOf(e.kind));
    }
    return text;
}

size_t PlayerPrefs::LoadFromText(std::string_view text) {
    Store& s = store();
    s.table.clear();
    s.nextOrder = 0;
    s.loaded = true;
    s.changed = false;
    s.mainIsGood = false;
    return decode(s, s.table, text, "text");
}
