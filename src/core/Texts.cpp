#include "core/Texts.h"

#include <array>

namespace {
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
    {"已暂停", "Paused"},
    {"按 P 或 Esc 继续", "Press P or Esc to go on"},
    {"快捷键", "Keys"},
    {"F11  全屏\nM  静音\n1-7  使用道具\nQ W E R  加速道具\nP / Esc  暂停\nF12  截图\nH  本帮助",
     "F11  fullscreen\nM  mute\n1-7  fire an item\nQ W E R  boosters\nP / Esc  pause\nF12  screenshot\nH  this help"},
    {"欢迎回来！", "Welcome back!"},
    {"离开了", "You were away for"},
    {"当前金币", "Coins now"},
    {"离线收益", "Offline earnings"},
    {"充能中的道具（时间已保留）", "Items still recharging (time kept)"},
    {"生效中的加速", "Boosters running"},
    {"好的", "OK"},
}};
}  // namespace

Texts::Language Texts::Current() { return current; }
void Texts::SetLanguage(Language language) { current = language; }

std::string_view Texts::Code(Language language) { return language == Language::English ? "en" : "zh"; }
Texts::Language Texts::FromCode(std::string_view code) { return code == "en" ? Language::English : Language::Chinese; }

std::string_view Texts::Get(Id id) { return Get(id, current); }

std::string_view Texts::Get(Id id, Language language) {
    const Pair& p = kTexts[static_cast<size_t>(id)];
    return language == Language::English ? p.en : p.zh;
}
