#include "core/SaveExchange.h"

#include "core/SaveValidator.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveText.h"

std::string SaveExchange::Export() { return SaveText::Encode(Version, PlayerPrefs::ToText()); }

namespace {
SaveExchange::Result Refused(std::string_view action, const std::string& why) {
    return {false, std::string(action) + " refused: " + why + "; the current save is kept."};
}
}  // namespace

SaveExchange::Result SaveExchange::CheckImport(std::string_view line) {
    std::string error;
    const auto decoded = SaveText::Decode(line, Version, error);
    if (!decoded) return Refused("Import", error);
    if (auto why = SaveValidator::Check(decoded->text)) return Refused("Import", *why);
    return {true, "The save can be imported."};
}

SaveExchange::Result SaveExchange::Import(std::string_view line) {
    std::string error;
    const auto decoded = SaveText::Decode(line, Version, error);
    if (!decoded) return Refused("Import", error);
    return Replace(decoded->text, "Import", "Save imported");
}

// The backup is read before Replace writes a new one, so `slot` counts from the newest backup at
// the time of the call.
SaveExchange::Result SaveExchange::RestoreBackup(int slot) {
    const auto text = SaveBackups::Read(slot);
    if (!text)
        return {false, "Restore refused: there is no backup " + std::to_string(slot) + "; the current save is kept."};
    return Replace(*text, "Restore", "Save restored from backup " + std::to_string(slot));
}

bool SaveExchange::WriteTimedBackup() {
    std::string error;
    if (SaveBackups::Write(PlayerPrefs::ToText(), error)) return true;
    Log::Error("Cannot write the timed backup: " + error);
    return false;
}

SaveExchange::Result SaveExchange::Replace(std::string_view storeText, std::string_view action,
                                           const std::string& done) {
    if (auto why = SaveValidator::Check(storeText)) return Refused(action, *why);
    // The save being replaced stays one click away.
    if (!WriteTimedBackup())
        return {false, std::string(action) + " refused: the current save could not be backed up first; it is kept."};
    const int failedBefore = PlayerPrefs::FailedFlushes();
    const size_t entries = PlayerPrefs::ReplaceWith(storeText);
    PlayerPrefs::Flush();
    if (PlayerPrefs::FailedFlushes() != failedBefore)
        return {false, "The save could not be written; the error lines say why."};
    return {true, done + " (" + std::to_string(entries) + " entries); the previous save is the newest backup."};
}
