#include "flow/Achievements.h"

#include <algorithm>

#include "core/Utilities.h"
#include "flow/Statistics.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "presentation/AnnouncementQueue.h"

namespace {
constexpr double kToastSeconds = 3.0;
const Color kEarned(0.10f, 0.55f, 0.22f);
const Color kOpen(0.12f, 0.15f, 0.28f);

// A goal's round number: 10K, 1M, 10B; others (3.40M, not 3400K) in the game's short form.
std::string Round(int64_t v) {
    constexpr std::pair<int64_t, const char*> kUnits[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
    for (const auto& [unit, mark] : kUnits)
        if (v >= unit && v % unit == 0 && v / unit < 1000) return std::to_string(v / unit) + mark;
    return v < 1000 ? std::to_string(v) : Utilities::getStringFromNumber(static_cast<double>(v), false);
}
}  // namespace

const std::vector<Achievements::Line>& Achievements::Lines() {
    using Id = Texts::Id;
    static const std::vector<Line> lines = {
        {"LEVEL", Stat::BestLevel, Id::AchLevel, 1, {10, 50, 100, 250, 500, 1000}},
        {"BOSSES", Stat::BossesBeaten, Id::AchBosses, 1, {1, 10, 50, 200}},
        {"BLOCKS", Stat::BlocksBroken, Id::AchBlocks, 1, {100, 1000, 10000, 100000}},
        {"SHELLS", Stat::ShellsFired, Id::AchShells, 1, {1000, 10000, 100000, 1000000}},
        {"ITEMS", Stat::ItemsFired, Id::AchItems, 1, {10, 100, 1000, 10000}},
        {"COINS", Stat::CoinsEarned, Id::AchCoins, 1, {10000, 1000000, 100000000, 10000000000}},
        {"RESETS", Stat::Resets, Id::AchResets, 1, {1, 3}},
        {"PLAY_TIME", Stat::PlayTime, Id::AchPlayTime, 3600, {3600, 36000, 360000}},
        {"BOOSTERS", Stat::BoostersBought, Id::AchBoosters, 1, {1, 10, 50}},
    };
    static_assert(ExtraPrefKey::kAchievementLines.size() == 9);
    return lines;
}

int Achievements::Count() {
    int n = 0;
    for (const Line& l : Lines()) n += static_cast<int>(l.tiers.size());
    return n;
}

std::string Achievements::Key(const Line& line) { return ExtraPrefKey::AchievementKey(line.name); }

std::string Achievements::Goal(const Line& line, size_t tier) {
    std::string text(Texts::Get(line.text));
    const std::string number = Round(line.tiers[tier] / line.unit);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, number);
    return text;
}

int Achievements::TotalEarned() const {
    int n = 0;
    for (int e : earned_) n += e;
    return n;
}

int64_t Achievements::Progress(size_t line) const {
    return Statistics::instance ? Statistics::instance->AllTime(Lines()[line].stat) : 0;
}

void Achievements::Load() {
    const auto& lines = Lines();
    earned_.assign(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string key = Key(lines[i]);
        if (!PlayerPrefs::HasKey(key)) continue;
        earned_[i] = std::clamp(PlayerPrefs::GetInt(key, 0), 0, static_cast<int>(lines[i].tiers.size()));
    }
}

void Achievements::Start() {
    Load();
    if (toast) toast->SetActive(false);
}

void Achievements::Update() {
    // What the save's statistics already reach is earned quietly, in the first frame (once the
    // statistics have taken the loaded level).
    Check(started_);
    started_ = true;
}

void Achievements::Check(bool announce) {
    const auto& lines = Lines();
    if (earned_.size() != lines.size()) Load();
    if (!Statistics::instance) return;
    std::vector<std::string> goals;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int64_t value = Progress(i);
        int& earned = earned_[i];
        const int before = earned;
        while (earned < static_cast<int>(line.tiers.size()) && value >= line.tiers[earned]) {
            goals.push_back(Goal(line, earned));
            ++earned;
        }
        if (earned != before) PlayerPrefs::SetInt(Key(line), earned);
    }
    // Several at once make one toast: the last, and how many more.
    if (announce && !goals.empty())
        Announce(goals.back() + (goals.size() > 1 ? "  +" + std::to_string(goals.size() - 1) : ""));
}

void Achievements::Announce(const std::string& goal) {
    AnnouncementQueue::Request("achievement", &gameObject(), [this, goal] { return ShowToast(goal); });
}

GameObject* Achievements::ShowToast(const std::string& goal) {
    if (!toast) return nullptr;
    if (toastText) toastText->SetText(std::string(Texts::Get(Texts::Id::AchEarned)) + "  " + goal);
    toast->SetActive(true);
    Invoke(&Achievements::HideToast, kToastSeconds);
    return toast;
}

void Achievements::HideToast() {
    if (toast) toast->SetActive(false);
}

void Achievements::RefreshPage() {
    const auto& lines = Lines();
    if (earned_.size() != lines.size()) Load();
    size_t row = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const int64_t value = Progress(i);
        for (size_t t = 0; t < line.tiers.size(); ++t, ++row) {
            if (row >= rowName.size() || row >= rowProgress.size()) return;
            const bool done = static_cast<int>(t) < earned_[i];
            const int64_t shown = std::min(value, line.tiers[t]) / line.unit;
            if (rowName[row]) {
                rowName[row]->SetText(Goal(line, t));
                rowName[row]->SetColor(done ? kEarned : kOpen);
            }
            if (rowProgress[row]) {
                rowProgress[row]->SetText(
                    done ? std::string(Texts::Get(Texts::Id::AchDone))
                         : Round(shown) + " / " + Round(line.tiers[t] / line.unit));
                rowProgress[row]->SetColor(done ? kEarned : kOpen);
            }
        }
    }
    if (summary)
        summary->SetText(std::string(Texts::Get(Texts::Id::AchSummary)) + " " + std::to_string(TotalEarned()) + " / " +
                         std::to_string(Count()));
}
