#include "core/Texts.h"

#include <algorithm>
#include <array>

#include "platform/ui/Text.h"

namespace {
// Chinese needs no translator, so this default holds even before the first call of SetLanguage.
Texts::Language current = Texts::Language::Chinese;

struct Pair {
    std::string_view zh, en;
};

constexpr std::array<Pair, static_cast<size_t>(Texts::Id::Count)> kTexts = {{
    {"设置", "Settings"},
    {"音效音量", "Sound volume"},
    {"音乐音量", "Music volume"},
    {"音效", "Sound"},
    {"自动使用道具", "Auto-use items"},
    {"全屏", "Fullscreen"},
    {"语言", "Language"},
    {"中文", "English"},
    {"统计", "Statistics"},
    {"备份", "Backups"},
    {"重置进度", "Reset progress"},
    {"关闭", "Close"},
    {"返回", "Back"},
    {"开", "On"},
    {"关", "Off"},
    {"确定要重置进度吗？", "Reset all progress?"},
    {"关卡、金币、钻石和升级将回到开始。\n当前存档会先保存为备份。",
     "Level, coins, diamonds and upgrades go back to the start.\nThe current save is kept as a backup first."},
    {"重置", "Reset"},
    {"取消", "Cancel"},
    {"本局", "This run"},
    {"总计", "All time"},
    {"每分钟金币（蓝）与关卡（红）", "Coins per minute (blue) and level (red)"},
    {"游戏时间", "Play time"},
    {"通过关卡", "Levels cleared"},
    {"击败首领", "Bosses beaten"},
    {"击碎方块", "Blocks broken"},
    {"发射炮弹", "Shells fired"},
    {"使用道具", "Items used"},
    {"获得金币", "Coins earned"},
    {"  来自炮弹", "  from shells"},
    {"  来自道具", "  from items"},
    {"  来自奖励关", "  from bonus levels"},
    {"  来自离线收益", "  from offline earnings"},
    {"  来自时间跳跃", "  from time warp"},
    {"获得钻石", "Diamonds earned"},
    {"花费钻石", "Diamonds spent"},
    {"最高关卡", "Best level"},
    {"重新开始次数", "Resets"},
    {"导出存档", "Export save"},
    {"导入存档", "Import save"},
    {"恢复", "Restore"},
    {"（无）", "(none)"},
    {"分钟前", "min ago"},
    {"每玩10分钟自动备份一次，保留最近5份。", "A backup every 10 minutes of play; the last 5 are kept."},
    {"存档已复制到剪贴板，并保存为", "Save copied to the clipboard and written to"},
    {"剪贴板和导入文件中都没有存档：", "No saved game on the clipboard nor in"},
    {"用导入的存档替换当前存档吗？", "Replace your save with the imported one?"},
    {"当前存档会先保存为最新的备份。", "Your current save is kept as the newest backup first."},
    {"关注我们", "Follow us"},
    {"给游戏评分", "Rate the game"},
    {"已暂停", "Paused"},
    {"点击屏幕，或按 P 或 Esc 继续", "Click, or press P or Esc, to go on"},
    {"快捷键", "Keys"},
    {"U I O  购买火力 / 射速 / 离线收益\nB  每次购买的数量\n1-7  使用道具\nQ W E R  加速道具\nA  自动使用道具\n回车 / 空格  领取离线收益\nV  看视频（有视频时）",
     "U I O  buy power, fire rate, offline\nB  how much one click buys\n1-7  fire an item\nQ W E R  boosters\nA  automatic items\nEnter / Space  collect offline coins\nV  watch the video (when offered)"},
    {"Esc  关闭最上层的窗口，\n       没有窗口时暂停\nP  暂停\nF11  全屏\nM  静音\nF12  截图\nH  本帮助",
     "Esc  close the top screen,\n       or pause when none\nP  pause\nF11  full screen\nM  mute\nF12  screenshot\nH  this help"},
    {"速度", "Speed"},
    {"购买加速", "Boosters bought"},
    {"成就", "Achievements"},
    {"到达第 {0} 关", "Reach level {0}"},
    {"击败 {0} 个首领", "Beat {0} bosses"},
    {"击碎 {0} 个方块", "Break {0} blocks"},
    {"发射 {0} 发炮弹", "Fire {0} shells"},
    {"使用 {0} 次道具", "Use {0} items"},
    {"累计获得 {0} 金币", "Earn {0} coins"},
    {"完成 {0} 轮", "Finish {0} runs"},
    {"游戏 {0} 小时", "Play {0} hours"},
    {"购买 {0} 次加速", "Buy {0} boosters"},
    {"成就达成！", "Achievement!"},
    {"已达成", "Done"},
    {"已达成成就", "Achievements earned"},
    {"自动购买", "Auto-buy"},
    {"界面", "UI"},
    {"新内容：一次买 x10 / x100 / MAX，成就，自动购买，更多快捷键，界面大小",
     "What's new: buy x10 / x100 / MAX, achievements, auto-buy, more keys, UI size"},
    {"欢迎回来！", "Welcome back!"},
    {"离开了", "You were away for"},
    {"当前金币", "Coins now"},
    {"离线收益", "Offline earnings"},
    {"充能中的道具（时间已保留）", "Items still recharging (time kept)"},
    {"生效中的加速", "Boosters running"},
    {"好的", "OK"},
    {"打完第1000关，本局结束：换一辆新坦克从第1关重新开始，钻石保留。",
     "After level 1000 the run ends: a new tank starts again from level 1, and your diamonds stay."},
    {"提示", "Hints"},
    {"帧率", "FPS"},
    {"点击战场，选择炮弹落下的地方", "Tap the field to choose where the shells go"},
    {"金币够了！点击下方按钮升级火力或射速", "Enough coins! Tap a button below to upgrade power or reload speed"},
    {"新道具！点击左侧按钮发射，或打开 AUTO 自动使用", "A new item! Tap its button on the left to fire it, or switch AUTO on"},
    {"下一关是Boss：击碎所有方块，之后有15秒奖励关", "Next comes a boss: break every block, then a 15-second bonus level"},
    {"钻石够了！点击右下角的加速按钮购买", "Enough diamonds! Tap a booster at the bottom right to buy it"},
    {"加速：射速翻倍", "Speed: 2x fire rate"},
    {"时间跳跃：{0}小时收益", "Time warp: {0} h of coins"},
    {"冷却：道具充能加倍", "Cooldown: 2x item recharge"},
    {"收益：金币翻倍", "Revenue: 2x coins"},
    {"持续 {0} 分钟", "for {0} min"},
    {"立即到账", "at once"},
    {"导弹", "Missile"},
    {"分裂导弹", "Splitting missile"},
    {"空袭", "Air strike"},
    {"燃烧弹", "Napalm barrage"},
    {"火箭齐射", "Rocket salvo"},
    {"重型炮弹", "Heavy shell"},
    {"激光", "Sweeping beam"},
    {"{0}：点击左侧它的按钮发射，或打开 AUTO 自动发射", "{0}: tap its button on the left to fire it, or switch AUTO on"},
    {"现在", "now"},
}};
// The phrases of the game's labels, longest first so a long one is never cut by a short one.
constexpr Pair kLabels[] = {
    {"离开期间，坦克为你赚取了", "While you were away, your tank earned"},
    {"你已经通过了全部1000关", "You have cleared all 1000 levels"},
    {"正在抓紧时间做新坦克", "A new tank is on its way"},
    {"看完视频即可获得奖励", "Watch the video to get the reward"},
    {"解锁新的坦克", "New tank unlocked"},
    {"解锁新道具", "New item unlocked"},
    {"恭喜你！", "Congratulations!"},
    {"重新开始", "Play again"},
    {"双倍领取", "Collect x2"},
    {"最高等级", "Max level"},
    {"离线收益", "Offline"},
    {"奖励关卡", "Bonus level"},
    {"奖励视频", "Reward video"},
    {"挑战Boss", "Boss fight"},
    {"恭喜！", "Congratulations!"},
    {"可发射", "Ready"},
    {"看视频", "Video"},
    {"关卡", "Level"},
    {"等级", "Lv"},
    {"火力", "Power"},
    {"射速", "Fire rate"},
    {"关闭", "Close"},
    {"领取", "Collect"},
    {"分钟", "min"},
    {"小时", "h"},
};
}  // namespace

Texts::Language Texts::Current() { return current; }
void Texts::SetLanguage(Language language) {
    current = language;
    // Setting `current` alone would leave drawn labels in the old language. A null translator
    // takes Display out of the path for Chinese.
    Text::SetDisplayTranslator(language == Language::English ? &Display : nullptr);
}

std::string Texts::Display(const std::string& text) {
    if (current != Language::English) return text;
    // Only texts with a byte outside ASCII can hold a Chinese phrase.
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return text;
    std::string out = text;
    // The order of the table matters here: "最高等级" has to become "Max level" before the entry for
    // "等级" is tried, or it would end up as "最高Lv".
    for (const Pair& p : kLabels) {
        // Each search resumes behind the inserted English, so replaced text is not scanned again
        // for the same phrase. "关卡 12" becomes "Level 12", and Chinese without an entry stays as
        // it is.
        for (size_t at = out.find(p.zh); at != std::string::npos; at = out.find(p.zh, at + p.en.size()))
            out.replace(at, p.zh.size(), p.en);
    }
    return out;
}

std::string_view Texts::Code(Language language) { return language == Language::English ? "en" : "zh"; }
// The match is exact, so "EN" also reads as Chinese.
Texts::Language Texts::FromCode(std::string_view code) { return code == "en" ? Language::English : Language::Chinese; }

std::string_view Texts::Get(Id id) { return Get(id, current); }

std::string_view Texts::Get(Id id, Language language) {
    // There is no range check: Id::Count is the size of the table and must not be passed. The
    // returned view points to a literal and stays valid after a change of language.
    const Pair& p = kTexts[static_cast<size_t>(id)];
    return language == Language::English ? p.en : p.zh;
}
