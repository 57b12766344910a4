#include "platform/services/Settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/store/AppPaths.h"
#include "platform/store/TextFile.h"
#include "platform/frame/Log.h"

namespace {

using Json = nlohmann::json;

std::optional<Settings>& CurrentSlot() {
    static std::optional<Settings> current;
    return current;
}

void WrongType(const std::string& source, const std::string& key, const char* wanted) {
    Log::Error("Settings " + source + ": \"" + key + "\" must be " + wanted + "; keeping the previous value");
}

void ReadString(const Json& doc, const std::string& source, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string()) return WrongType(source, key, "a text");
    out = it->get<std::string>();
}

void ReadNumber(const Json& doc, const std::string& source, const char* key, double min, double max, double& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_number()) return WrongType(source, key, "a number");
    const double v = it->get<double>();
    if (!(v >= min && v <= max)) {
        Log::Error("Settings " + source + ": \"" + key + "\" is out of range; keeping the previous value");
        return;
    }
    out = v;
}

void ReadFill(const Json& doc, const std::string& source, double& out) {
    auto it = doc.find("adFill");
    if (it == doc.end()) return;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "always") {
            out = 1.0;
            return;
        }
        if (s == "never") {
            out = 0.0;
            return;
        }
    } else if (it->is_number()) {
        const double v = it->get<double>();
        if (v >= 0.0 && v <= 1.0) {
            out = v;
            return;
        }
    }
    WrongType(source, "adFill", "\"always\", \"never\" or a chance from 0 to 1");
}

}  // namespace

bool Settings::Apply(std::string_view text, const std::string& source) {
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Settings file " + source + " is damaged (not a JSON object); it is ignored");
        return false;
    }
    ReadString(doc, source, "adAppId", adAppId);
    ReadString(doc, source, "adAppKey", adAppKey);
    ReadString(doc, source, "adRewardedPlacementId", adRewardedPlacementId);
    ReadString(doc, source, "adScenarioId", adScenarioId);
    ReadFill(doc, source, adFill);
    ReadNumber(doc, source, "adLoadSeconds", 0.0, 3600.0, adLoadSeconds);
    ReadNumber(doc, source, "adVideoSeconds", 0.0, 3600.0, adVideoSeconds);
    ReadString(doc, source, "analyticsAppKey", analyticsAppKey);
    ReadString(doc, source, "analyticsChannel", analyticsChannel);
    double maxBytes = static_cast<double>(analyticsMaxBytes);
    ReadNumber(doc, source, "analyticsMaxBytes", 1024.0, 1024.0 * 1024.0 * 1024.0, maxBytes);
    analyticsMaxBytes = static_cast<std::int64_t>(maxBytes);
    ReadString(doc, source, "socialPageUrl", socialPageUrl);
    ReadString(doc, source, "storePageUrl", storePageUrl);
    return true;
}

void Settings::ApplyFile(const std::filesystem::path& file) {
    const TextFile::Result read = TextFile::Read(file, kMaxFileBytes);
    if (read.status == TextFile::Status::Missing) return;
    if (!read.ok()) {
        Log::Error("Settings file " + file.string() + " cannot be read (" + read.error + "); it is ignored");
        return;
    }
    Apply(read.text, file.string());
}

const Settings& Settings::Current() {
    // A new data folder may hold its own settings.
    static const bool hooked =
        (AppPaths::OnDataDirChanged([](const std::filesystem::path&) { CurrentSlot().reset(); }), true);
    (void)hooked;
    if (!CurrentSlot()) Reload();
    return *CurrentSlot();
}

void Settings::Reload() {
    Settings s;
    s.ApplyFile(AppPaths::AssetsDir() / kFileName);
    s.ApplyFile(AppPaths::DataDir() / kFileName);
    CurrentSlot() = std::move(s);
}

void Settings::Set(const Settings& settings) { CurrentSlot() = settings; }
