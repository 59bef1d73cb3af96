/*
 * Checks where log lines end up by writing through a LogFile into a private temporary folder, then
 * comparing the file's bytes and the captured stderr. The constructor flag decides whether lines
 * below error level are echoed to the terminal, and an optional size limit decides when the file
 * rotates. Capture has to start before the writes it should see.
 */
#include "engine/core/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written, so the comparisons are exact. A file that cannot be
// opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the removal clears leftovers. The
        // folder is not created here, so LogFile has to make it itself.
        dir_ = fs::temp_directory_path() / ("cove_logfile_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LogFileTest, LinesGoToTheFileAndOnlyErrorsToTheTerminal) {
    engine::LogFile log(dir_ / "cove.log", false);
    ASSERT_TRUE(log.IsOpen());
    testing::internal::CaptureStderr();
    log.Write(engine::LogLevel::Info, "table TBL_Props loaded");
    log.Write(engine::LogLevel::Warning, "slow frame");
    log.Write(engine::LogLevel::Error, "找不到该控件! Root/X");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "[error] 找不到该控件! Root/X\n");
    // The log is still open while the file is read, so each line must have reached the file by the
    // time Write returns.
    EXPECT_EQ(Read(dir_ / "cove.log"),
              "[info] table TBL_Props loaded\n[warning] slow frame\n[error] 找不到该控件! Root/X\n");
}

TEST_F(LogFileTest, EchoAllShowsEveryLine) {
    engine::LogFile log(dir_ / "cove.log", true);
    testing::internal::CaptureStderr();
    log.Write(engine::LogLevel::Info, "one");
    log.Write(engine::LogLevel::Warning, "two");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] one\n[warning] two\n");
}

TEST_F(LogFileTest, AFullFileRotatesIntoDotOneAndAppendsAcrossRuns) {
    const fs::path path = dir_ / "cove.log";
    {
        // A limit of 64 bytes has room for one of these lines but not for two.
        engine::LogFile log(path, false, 64);
        log.Write(engine::LogLevel::Info, std::string(40, 'a'));  // 47 bytes
    }
    {
        // A second run appends to the same file until it is full.
        engine::LogFile log(path, false, 64);
        log.Write(engine::LogLevel::Info, std::string(40, 'b'));
        // The b line has already pushed the a line into ".1"; this one moves b there in its place
        // and leaves c alone in the main file.
        log.Write(engine::LogLevel::Info, std::string(40, 'c'));
    }
    EXPECT_EQ(Read(fs::path(path.string() + ".1")), "[info] " + std::string(40, 'b') + "\n");
    EXPECT_EQ(Read(path), "[info] " + std::string(40, 'c') + "\n");
    // The oldest lines are gone, not kept in a growing chain of files.
    EXPECT_FALSE(fs::exists(path.string() + ".2"));
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedFallsBackToTheTerminal) {
    // Opening a directory for writing fails whatever rights the user has, which makes the failure
    // repeatable.
    fs::create_directories(dir_ / "cove.log");  // a folder where the file should be
    testing::internal::CaptureStderr();
    engine::LogFile log(dir_ / "cove.log", false);
    // An info line with echo off would normally stay out of the terminal; it appears because there
    // is no file to take it.
    log.Write(engine::LogLevel::Info, "still seen");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_NE(terminal.find("could not be opened"), std::string::npos);
    EXPECT_NE(terminal.find("[info] still seen"), std::string::npos);
}

}  // namespace
