/*
 * Serves canned replies over real HTTP so a client can be tried against good, malformed, slow and
 * failing answers, and reserves a port where connecting fails. The constructor registers its
 * routes first and starts the server last, so no request can arrive before its handler exists. The
 * handlers run on the server's thread; those for the slow reply and the image reach back into the
 * object through this, so it must stay in place while the server runs.
 */
#pragma once
// A local HTTP server for the web client tests: 127.0.0.1 on a port the system picks, on a
// thread of its own for the life of the object. Its slow reply waits a bounded time and ends
// early when the server stops.

#include <arpa/inet.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace common_test {

class TimeServer {
public:
    static constexpr int kSlowMs = 400;

    explicit TimeServer(std::string png) : png_(std::move(png)) {
        auto text = [this](const char* path, std::string body) {
            // The body is captured by copy because the handler outlives this call and the
            // parameter.
            http_.routes().Get(path, [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "text/plain");
            });
        };
        text("/time/good", "1700000000");
        text("/time/zero", "0");
        text("/time/plus", " +5 ");
        text("/time/negative", "-1");
        // One more than 2147483647, the largest signed 32-bit value.
        text("/time/range", "2147483648");
        text("/time/fraction", "1.5");
        text("/time/extra", "1700000000 s");
        text("/time/empty", "");
        std::string garbage(512, '\0');
        // The bytes are the same on each run: 7, 138, 13 and so on. Since 131 is odd, the 512
        // bytes hold each of the 256 byte values exactly twice, zero included.
        for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        text("/time/garbage", garbage);
        text("/text", "hello web");
        http_.routes().Get("/time/slow", [this](const httplib::Request&, httplib::Response& res) {
            http_.Pause(std::chrono::milliseconds(kSlowMs));
            res.set_content("86400", "text/plain");
        });
        http_.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        http_.routes().Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "image/png");
        });
        http_.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        http_.Start();
    }
    // The server is stopped before members are destroyed: png_ is declared after http_ and so goes
    // first, while the image handler reads it.
    ~TimeServer() { http_.Stop(); }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    [[nodiscard]] bool ok() const { return http_.ok(); }
    [[nodiscard]] std::string Url(const std::string& path) const { return http_.Url(path); }

private:
    test::LocalHttpServer http_;
    std::string png_;
};

/// A port that is bound but not listening: connecting to it is refused at once.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        // The zero port in addr lets the system choose one, and getsockname then reads the choice
        // back. If a step fails, the rest are skipped and port_ stays 0.
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() {
        // The descriptor is kept open until here because the port is reserved only while the
        // socket stays bound.
        if (fd_ >= 0) ::close(fd_);
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace common_test
