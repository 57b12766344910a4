#include "flow/BalanceReport.h"

#include <filesystem>

#include "flow/AutoPlayer.h"
#include "platform/render/LineChart.h"
#include "platform/store/PlayerPrefs.h"

bool BalanceReport::WriteCsv(const AutoPlayer& player, const std::string& path, std::string* error) {
    std::string why;
    if (PlayerPrefs::WriteFileDurably(path, player.Csv(), why)) return true;
    // The caller may pass null for error; the reason is then dropped and only the false result
    // tells of the failure.
    if (error) *error = why;
    return false;
}

bool BalanceReport::WritePlot(const AutoPlayer& player, const std::string& title, const std::string& path,
                              std::string* error) {
    LineChart chart;
    chart.title = title;
    chart.x.label = "game time (hours)";
    chart.left.label = "level";
    chart.right.label = "coins earned per minute (log scale)";
    chart.right.logarithmic = true;
    LineChart::Series level{"level", Color(0.91f, 0.25f, 0.18f), {}, false};
    LineChart::Series income{"income per minute", Color(0.18f, 0.53f, 0.87f), {}, true};
    for (const AutoPlayer::Row& r : player.rows) {
        // Minute 90 is plotted at 1.5 hours.
        const double hours = r.minute / 60.0;
        level.points.push_back({hours, static_cast<double>(r.level)});
        income.points.push_back({hours, static_cast<double>(r.incomePerMinute)});
    }
    // The assignment copies both series, so it has to come after their points are filled in.
    chart.series = {level, income};
    return chart.WritePng(path, 1600, 900, error);
}
