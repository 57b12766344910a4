#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ExtraPrefKey.h"
#include "core/Texts.h"
#include "platform/object/SceneInstance.h"

class GameObject;
class Text;

// Small goals drawn from the all-time statistics: levels, bosses, blocks, shells, items, coins,
// finished runs, play time and boosters, each in tiers. Earned tiers are kept under
// "KEY_ACH_<NAME>" (Int32: how many tiers of that line are earned), across resets and in
// exports, and only ever grow. They give nothing: the game plays as without them.
//
// A tier earned in play says so with a small toast, in its turn among the announcements; the
// tiers a save already has the statistics for when it is loaded are earned without one.
class Achievements : public SceneInstance<Achievements> {
public:
    struct Line {
        std::string_view name;  // of the key: KEY_ACH_<name> (one of ExtraPrefKey::kAchievementLines)
        Stat stat;              // its all-time value is the progress
        Texts::Id text;         // "… {0} …", the tier's goal in the unit the player reads
        int64_t unit;           // a goal shows as threshold / unit (play time: hours)
        std::vector<int64_t> tiers;
    };
    static const std::vector<Line>& Lines();
    static int Count();  // tiers of all lines
    static std::string Key(const Line& line);
    // The text of tier `tier` of `line` ("到达第 100 关").
    static std::string Goal(const Line& line, size_t tier);

    // Scene references, set by the builder.
    GameObject* toast = nullptr;
    Text* toastText = nullptr;
    std::vector<Text*> rowName, rowProgress;  // the settings page: one pair per tier, in order
    Text* summary = nullptr;

    int Earned(size_t line) const { return earned_[line]; }
    int TotalEarned() const;
    int64_t Progress(size_t line) const;

    // The page's texts, from the earned tiers and the statistics.
    void RefreshPage();

    void Load();
    void Start() override;
    void Update() override;

private:
    // Tiers the statistics reach that are not earned yet: earned (and stored), with a toast when
    // `announce` (one for all earned in the same frame).
    void Check(bool announce);
    void Announce(const std::string& goal);
    GameObject* ShowToast(const std::string& goal);
    void HideToast();

    std::vector<int> earned_;
    bool started_ = false;
};
