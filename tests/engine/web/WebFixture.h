/*
 * Gives web tests a local server, a scratch folder and a bounded way to wait for a request. The
 * server is made once per suite around a small encoded picture, while the folder is made and
 * removed for every test. Run sends a request and pumps it to its end, so a test can read the
 * result at once. TearDown releases held replies and then cancels what is left, so one test's
 * transfers cannot reach the next.
 */
#pragma once
// One local server per test suite; every test ends with no request left in flight.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "TestServer.h"
#include "engine/util/Image.h"
#include "engine/web/Web.h"

namespace webtest {

/// A 3 × 2 picture with distinct pixels, as PNG bytes.
inline engine::ImageData TestPicture() {
    // Pixel i is (40i, 255 - 40i, i, 255); the last one, i = 5, is (200, 55, 5, 255), so no
    // channel wraps and a swapped row or channel shows up in a comparison.
    engine::ImageData image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < image.width * image.height; ++i) {
        image.rgba.push_back(static_cast<uint8_t>(40 * i));
        image.rgba.push_back(static_cast<uint8_t>(255 - 40 * i));
        image.rgba.push_back(static_cast<uint8_t>(i));
        image.rgba.push_back(255);
    }
    return image;
}

class WebTest : public ::testing::Test {
protected:
    static constexpr double kWait = 10.0;  // seconds; every wait is bounded

    static void SetUpTestSuite() {
        const auto png = engine::EncodePng(TestPicture());
        server_ = std::make_unique<TestServer>(std::string(png.begin(), png.end()));
    }
    static void TearDownTestSuite() {
        // Cancelled first, so no transfer is still talking to the server when it goes away.
        engine::Web::CancelAll();
        server_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(server_->ok());
        server_->ResetHold();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep parallel runs apart; remove_all clears what an earlier run
        // with the same id left.
        dir_ = std::filesystem::temp_directory_path() / ("cove-web-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        server_->ReleaseHeld();
        engine::Web::CancelAll();
        // With an error code a failed clean-up is ignored instead of throwing.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static TestServer& server() { return *server_; }
    static std::string Url(const std::string& path) { return server_->Url(path); }
    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

    /// Sends and waits; the request is done afterwards unless the wait ran out.
    static std::shared_ptr<engine::WebRequest> Run(std::shared_ptr<engine::WebRequest> request) {
        request->Send();
        // EXPECT, because a gtest ASSERT can return only from a void function.
        EXPECT_TRUE(engine::Web::WaitFor(*request, kWait)) << request->url();
        return request;
    }

private:
    static inline std::unique_ptr<TestServer> server_;
    std::filesystem::path dir_;
};

}  // namespace webtest
