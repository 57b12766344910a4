#include "flow/Statistics.h"


#include "core/Saturating.h"
#include "flow/RunLevel.h"
#include "platform/frame/CharConv.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/frame/Time.h"

namespace {
std::string HistoryText(const std::deque<Statistics::Sample>& history) {
    std::string out;
    for (const Statistics::Sample& s : history) {
        if (!out.empty()) out += ',';
        out += std::to_string(s.coins) + "/" + std::to_string(s.level);
    }
    return out;
}

// "coins/level,coins/level,…"; pieces that do not read are skipped.
std::deque<Statistics::Sample> ParseHistory(std::string_view text) {
    std::deque<Statistics::Sample> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t slash = piece.find('/');
        if (slash == std::string_view::npos) continue;
        Statistics::Sample s;
        const auto a = charconv::FromChars(piece.data(), piece.data() + slash, s.coins);
        const auto b = charconv::FromChars(piece.data() + slash + 1, piece.data() + piece.size(), s.level);
        if (a.ec != std::errc() || b.ec != std::errc() || s.coins < 0 || s.level < 0) continue;
        out.push_back(s);
    }
    while (out.size() > Statistics::kHistoryMinutes) out.pop_front();
    return out;
}
}  // namespace

void Statistics::Note(Stat stat, int64_t amount) {
    if (instance) instance->Add(stat, amount);
}

void Statistics::NoteCoinsAdded(int64_t coins) {
    if (!instance || coins <= 0) return;
    instance->Add(Stat::CoinsEarned, coins);
    instance->minuteCoins_ = Saturating::Add(instance->minuteCoins_, coins);
}

void Statistics::NoteCoinsFrom(CoinSource source, int64_t coins) {
    if (!instance || coins <= 0) return;
    // Indexed by the enum's value, so the order here must follow CoinSource's declaration, and a
    // new source needs its entry in the same place.
    static constexpr Stat kStat[] = {Stat::CoinsFromShells, Stat::CoinsFromItems, Stat::CoinsFromBonus,
                                     Stat::CoinsFromOffline, Stat::CoinsFromTimeWarp};
    instance->Add(kStat[static_cast<int>(source)], coins);
}

void Statistics::NoteLevel(int32_t level) {
    if (instance) instance->Raise(Stat::BestLevel, level);
}

void Statistics::NoteReset() {
    if (!instance) return;
    instance->run_.fill(0);
    // Counted after the clearing, so the new run's own Resets value is 1 while the all-time one
    // grows by one.
    instance->Add(Stat::Resets, 1);
    // The clearing also wiped the run's best level; with 0 here the next Update sees a nonzero
    // level as changed and records it again.
    instance->lastLevel_ = 0;
}

void Statistics::Add(Stat stat, int64_t amount) {
    // Counts never go down: zero and negative amounts are dropped.
    if (amount <= 0) return;
    run_[Index(stat)] = Saturating::Add(run_[Index(stat)], amount);
    all_[Index(stat)] = Saturating::Add(all_[Index(stat)], amount);
}

void Statistics::Raise(Stat stat, int64_t value) {
    run_[Index(stat)] = std::max(run_[Index(stat)], value);
    all_[Index(stat)] = std::max(all_[Index(stat)], value);
}

void Statistics::Load() {
    // Read without storing defaults: a store without statistics stays without them until the
    // first save point.
    auto read = [](const std::string& key) {
        if (!PlayerPrefs::HasKey(key)) return int64_t{0};
        return std::max<int64_t>(0, PlayerPrefs::GetLong(key, 0));
    };
    for (size_t i = 0; i < run_.size(); ++i) {
        run_[i] = read(ExtraPrefKey::StatKey(static_cast<Stat>(i), false));
        all_[i] = read(ExtraPrefKey::StatKey(static_cast<Stat>(i), true));
    }
    history_ = PlayerPrefs::HasKey(ExtraPrefKey::KEY_STAT_HISTORY)
                   ? ParseHistory(PlayerPrefs::GetString(ExtraPrefKey::KEY_STAT_HISTORY, ""))
                   : std::deque<Sample>{};
}

void Statistics::Save() const {
    for (size_t i = 0; i < run_.size(); ++i) {
        PlayerPrefs::SetLong(ExtraPrefKey::StatKey(static_cast<Stat>(i), false), run_[i]);
        PlayerPrefs::SetLong(ExtraPrefKey::StatKey(static_cast<Stat>(i), true), all_[i]);
    }
    PlayerPrefs::SetString(ExtraPrefKey::KEY_STAT_HISTORY, HistoryText(history_));
}

void Statistics::Awake() { Load(); }

void Statistics::Update() {
    // The pause screen stops the game's time, and the play time with it.
    const double dt = Time::timeScale() > 0.0f ? Time::unscaledDeltaTime() : 0.0;
    playSeconds_ += dt;
    if (playSeconds_ >= 1.0) {
        const int64_t whole = static_cast<int64_t>(playSeconds_);
        Add(Stat::PlayTime, whole);
        playSeconds_ -= static_cast<double>(whole);
    }
    const RunLevel* gc = RunLevel::instance;
    if (gc && gc->currentLevel != lastLevel_) {
        lastLevel_ = gc->currentLevel;
        NoteLevel(lastLevel_);
    }
    minuteSeconds_ += dt;
    if (minuteSeconds_ >= 60.0) {
        minuteSeconds_ -= 60.0;
        history_.push_back(Sample{minuteCoins_, gc ? gc->currentLevel : 0});
        if (history_.size() > kHistoryMinutes) history_.pop_front();
        minuteCoins_ = 0;
    }
}
