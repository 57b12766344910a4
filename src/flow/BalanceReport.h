#pragma once

#include <string>

class AutoPlayer;

// What the balance simulator writes at the end of a run: the CSV of its rows and a plot of
// level and income against game time.
class BalanceReport {
public:
    static bool WriteCsv(const AutoPlayer& player, const std::string& path, std::string* error);
    static bool WritePlot(const AutoPlayer& player, const std::string& title, const std::string& path,
                          std::string* error);
};
