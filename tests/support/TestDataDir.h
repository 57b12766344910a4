#pragma once
// A data folder a play test owns: created empty, or holding a hand-written save file and
// settings, and removed with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/store/PlayerPrefs.h"

struct TestDataDir {
    std::filesystem::path dir;

    // `name` tells the folders of the play tests apart; an empty file is not written.
    explicit TestDataDir(const std::string& name, const std::string& prefs = {}, const std::string& settings = {}) {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("idlebarrage-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!prefs.empty()) std::ofstream(dir / PlayerPrefs::FileName, std::ios::binary) << prefs;
        if (!settings.empty()) std::ofstream(dir / "settings.json", std::ios::binary) << settings;
    }
    ~TestDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TestDataDir(const TestDataDir&) = delete;
    TestDataDir& operator=(const TestDataDir&) = delete;
};
