#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "core/ExtraPrefKey.h"
#include "platform/object/SceneInstance.h"

// The player's statistics, counted by the game as it plays: each count for this run (since the
// last reset) and for all time (kept across resets). The game's own code reports what happens
// through the static Note… calls (a no-op in a scene without statistics); the values are kept in
// the store under ExtraPrefKey's statistics keys, written at the controller's save points.
//
// Coins are counted twice on purpose: where they are added to the balance (CoinsEarned) and
// where they come from (shells, items, bonus levels, offline, time warp), so a new way of
// earning that forgets its source shows as a difference between the two.
//
// Once a minute of play it keeps a sample (coins earned in that minute, the level) for the
// chart, the last six hours of them.
class Statistics : public SceneInstance<Statistics> {
public:
    static constexpr size_t kHistoryMinutes = 360;
    struct Sample {
        int64_t coins = 0;
        int32_t level = 0;
    };
    enum class CoinSource { Shells, Items, Bonus, Offline, TimeWarp };

    // --- What the game reports ---
    static void Note(Stat stat, int64_t amount = 1);
    // Coins added to the balance (GameController), and where coins come from (their payers).
    static void NoteCoinsAdded(int64_t coins);
    static void NoteCoinsFrom(CoinSource source, int64_t coins);
    // A level reached (the best level follows it).
    static void NoteLevel(int32_t level);
    // A reset: the run's counts start again; the all-time ones stay.
    static void NoteReset();

    int64_t Run(Stat stat) const { return run_[Index(stat)]; }
    int64_t AllTime(Stat stat) const { return all_[Index(stat)]; }
    const std::deque<Sample>& History() const { return history_; }

    void Load();
    // Into the store (the caller flushes).
    void Save() const;

    void Awake() override;
    void Update() override;

private:
    static size_t Index(Stat s) { return static_cast<size_t>(s); }
    void Add(Stat stat, int64_t amount);
    void Raise(Stat stat, int64_t value);

    std::array<int64_t, static_cast<size_t>(Stat::Count)> run_{};
    std::array<int64_t, static_cast<size_t>(Stat::Count)> all_{};
    std::deque<Sample> history_;
    double playSeconds_ = 0.0;  // the part of a second not yet counted
    double minuteSeconds_ = 0.0;
    int64_t minuteCoins_ = 0;
    int32_t lastLevel_ = 0;
};
