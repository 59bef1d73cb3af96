#pragma once
// One HTTP request (GET, image GET, url-encoded form POST, or a download to a file).
//
// Contract:
// - Made and used on the main thread only. Settings apply only before Send(); later ones are
//   ignored with a warning. Send() works once.
// - The transfer runs inside libcurl's multi interface, driven by Web::Poll() (a frame-loop system
//   in the Input phase, registered on the first Send()). Completion and progress callbacks run only
//   from Web::Poll(), never from Send() or Abort(), so a failure found at once (a refused scheme, a
//   file that cannot be opened) is still reported on the next poll.
// - While in flight, the request is kept alive by Web: the caller may drop its reference and the
//   callbacks still run. Abort() stops it; it then ends as ConnectionError "Request aborted".
// - Only http and https, for the first address and for every redirect. A body beyond
//   maxBodyBytes() fails the request. Outcomes are not logged here; callers report their failures.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/util/Image.h"

namespace engine {

class Web;

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    enum class Kind { Get, GetTexture, Post, Download };

    using Callback = std::function<void(WebRequest&)>;
    /// Form fields in the order they are sent.
    using Form = std::vector<std::pair<std::string, std::string>>;

    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;
    /// Without a total time-out (the default for downloads, which can be large), a transfer that
    /// receives nothing for this long fails instead.
    static constexpr double kStallTimeout = 30.0;
    static constexpr uint64_t kDefaultMaxBodyBytes = 64ull << 20;
    static constexpr uint64_t kDefaultMaxDownloadBytes = 1ull << 30;

    /// GET; the body is kept in text().
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// GET whose body is decoded to an image (image()); undecodable bytes end as DataProcessingError.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    /// POST of the fields as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> Post(std::string url, const Form& form);
    /// GET streamed into `filePath` (through a ".part" file beside it, renamed on success, so a
    /// failed download leaves any earlier file in place). Missing parent folders are created.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path filePath);

    struct PrivateTag {};
    WebRequest(PrivateTag, Kind kind, std::string url);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings (before Send). Seconds <= 0 turns the total limit off; for the connect limit it
    // leaves libcurl's own (300 s).
    void SetConnectTimeout(double seconds);
    void SetTimeout(double seconds);
    /// A header line; a name or value holding CR, LF or NUL (or a name holding ':') is refused.
    void SetHeader(std::string name, std::string value);
    void SetMaxBodyBytes(uint64_t bytes);

    /// Called once from Web::Poll when the request has finished (after the AsyncOperation
    /// callbacks); at once if it already has.
    void OnComplete(Callback fn);
    /// Called from Web::Poll whenever more of the body has arrived.
    void OnProgress(Callback fn);

    /// Starts the transfer. Returns this request, so `WebRequest::Get(url)->Send()` keeps it.
    std::shared_ptr<WebRequest> Send();
    /// Stops the transfer; the request ends as ConnectionError on the next poll. No effect once
    /// it has ended.
    void Abort();

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] bool isSent() const { return state_ != State::Created; }
    [[nodiscard]] Result result() const { return result_; }
    [[nodiscard]] bool succeeded() const { return result_ == Result::Success; }
    /// The HTTP status of the last response; 0 when none arrived.
    [[nodiscard]] long responseCode() const { return responseCode_; }
    /// The body bytes (any bytes, not only text). Kept for Success and ProtocolError replies.
    [[nodiscard]] const std::string& text() const { return body_; }
    /// Why the request failed; empty on success.
    [[nodiscard]] const std::string& error() const { return error_; }
    /// The decoded image of a successful GetTexture; empty otherwise.
    [[nodiscard]] const std::optional<ImageData>& image() const { return image_; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return filePath_; }

    /// Body bytes received so far.
    [[nodiscard]] uint64_t downloadedBytes() const { return downloadedBytes_; }
    /// The announced body length; -1 while unknown (not yet announced, or chunked).
    [[nodiscard]] int64_t expectedBytes() const { return expectedBytes_; }
    /// 0..1 from the announced length (0 while unknown); 1 once finished.
    [[nodiscard]] float downloadProgress() const;
    [[nodiscard]] float progress() const override { return downloadProgress(); }

    [[nodiscard]] double connectTimeout() const { return connectTimeout_; }
    [[nodiscard]] double timeout() const { return timeout_; }
    [[nodiscard]] uint64_t maxBodyBytes() const { return maxBodyBytes_; }

private:
    friend class Web;
    // Cancelled: dropped by Web::CancelAll; it never finishes and no callback runs.
    enum class State { Created, Running, Completing, Done, Cancelled };

    bool SettingsOpen(const char* what) const;
    // Ends the request with `result`; the callbacks run from the next poll.
    void Fail(Result result, std::string error);
    bool Start();
    void OnTransferDone(int curlCode);
    void ReleaseTransfer();
    // Refreshes the announced length; true when bytes arrived since the last progress report.
    bool UpdateProgress();
    void ReportProgress();
    void Complete();
    void Cancel();
    size_t Receive(const char* data, size_t size);

    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);

    Kind kind_;
    std::string url_;
    State state_ = State::Created;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
    std::optional<ImageData> image_;

    double connectTimeout_ = kDefaultConnectTimeout;
    double timeout_ = kDefaultTimeout;
    uint64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string postBody_;
    std::filesystem::path filePath_;
    std::filesystem::path partPath_;

    uint64_t downloadedBytes_ = 0;
    uint64_t reportedBytes_ = 0;
    int64_t expectedBytes_ = -1;
    std::vector<Callback> completeCallbacks_;
    std::vector<Callback> progressCallbacks_;

    // Transfer state, alive only while Running.
    void* easy_ = nullptr;        // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    std::FILE* file_ = nullptr;
    bool bodyTooLarge_ = false;
    bool fileFailed_ = false;
    std::string errorBuffer_;
};

}  // namespace engine
