#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DataDirLock;

// The key-value preferences store: one table held in memory for the whole process and written
// to one text file by Flush. The file is a single line of entries
//     key : value : System.Int32 ; other : text : System.String
// with ";", ":" and "\" escaped by a backslash in keys and values.
//
// The table is loaded from the file at the first use of any operation. Entries are kept, and
// written, in the order of their keys. Flush replaces the file atomically and keeps the previous
// different generation as "<file>.bak".
//
// Nothing saved is lost to a damaged file: the backup fills in every key a damaged, cut, missing
// or unreadable main file lacks, and a file the load dropped anything from is copied aside as
// "<file>.damaged-<UTC time>" first. A main file that exists but cannot be read (or is larger
// than MaxFileSize) is never written over in that run.
//
// Only the main thread uses the store; it has no locking.
class PlayerPrefs {
public:
    // The file's name inside the data folder.
    static constexpr std::string_view FileName = "prefs.txt";
    // No save is larger (a real one is about a kilobyte); a larger file is not read and a
    // larger table is not written.
    static constexpr size_t MaxFileSize = 1 << 20;

    // Add or replace the entry with that value and type; marks the table changed.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    // The stored value read with the parser of the requested type, whatever type it was stored
    // with (an Int32 5 reads as the long 5). A missing key gets the default stored under it,
    // with the requested type, which marks the table changed. A stored text that does not parse
    // as the requested type returns the default, logs one line and leaves the entry alone.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Removes the entry. Does not mark the table changed.
    static void DeleteKey(std::string_view key);

    // Writes the whole table to the file if it was ever changed in this process (the mark
    // stays set, so every later flush writes again). When the file cannot be written an error
    // line is logged, the table stays as it is and the next flush tries again.
    static void Flush();
    // Flushes that could not write the file, in this process.
    static int FailedFlushes();
    // Every write of the save's files that failed in this process: the failed flushes, the
    // backup generation, the timed backups (NoteFailedWrite) and the flush of the folder after
    // a file was moved into it. The program's exit status 3 says that this is not 0.
    static int FailedWrites();
    static void NoteFailedWrite();

    // Removes what a crash in the middle of a write leaves: the store's own temporary files
    // in its folder (their exact name pattern only, nothing else), while `lock` on that folder
    // is held, so no other game is writing there. Returns how many were removed.
    static int RemoveStaleTemporaries(const DataDirLock& lock);

    // --- Set-up and inspection (engine, tools and tests) ---

    // Chooses the file and forgets the loaded table; the next use loads from this path. A later
    // change of the app's data folder (AppPaths::SetDataDir) points the store at FileName in
    // the new folder the same way.
    static void SetFilePath(const std::filesystem::path& path);
    // The file in use; by default FileName in the app's data folder.
    static std::filesystem::path FilePath();
    static std::filesystem::path BackupPath();
    // Forgets the table and the changed mark; the next use loads the file again.
    static void Reset();

    static bool HasKey(std::string_view key);
    static bool HasChanged();
    // A number that changes with every change of the table (a value set or stored as a default,
    // a key deleted, the table loaded, replaced or forgotten): a reader that keeps what it read
    // reads again only when it differs.
    static uint64_t Revision();
    // The type tag the entry would be written with ("System.Int32", …), empty when absent.
    static std::string TypeTagOf(std::string_view key);
    // The text Flush would write for the current table.
    static std::string ToText();
    // Replaces the table with the entries of `text`, read as the file's text is read (no
    // backup, nothing kept aside); the table is then unchanged. Returns the number of entries.
    static size_t LoadFromText(std::string_view text);

    // --- Whole saves (export, import, restore) ---

    struct ParsedEntry {
        std::string key;
        std::string tag;   // "System.Int32", …
        std::string text;  // the value's text as the file holds it, unescaped
    };
    // The entries of `text` read as a file's text is read, in key order, without touching the
    // table. False when anything of the text was dropped (the entries that did read are given).
    static bool Parse(std::string_view text, std::vector<ParsedEntry>& out);
    // Replaces the whole table with the entries of `text` and marks it changed: the next flush
    // writes it, and the file it replaces becomes the backup. Returns the number of entries.
    static size_t ReplaceWith(std::string_view text);
    // Writes `text` to `path` the way Flush writes the file (a new file moved over the old one
    // once it is on the disk). False with the reason in `error` when it cannot.
    static bool WriteFileDurably(const std::filesystem::path& path, std::string_view text, std::string& error);
    // Called after each file the store has written is in place (the main file, its backup and
    // every WriteFileDurably): the browser build copies the files to lasting storage then.
    // One listener; null for none.
    static void SetWrittenListener(void (*listener)());
};
