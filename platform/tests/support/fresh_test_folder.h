#pragma once
// A folder of the running test's own below the temporary folder, named by kind, the process and
// the test, and empty: what an earlier run of the same test left there is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path FreshTestFolder(const std::string& kind) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (kind + "_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
