/*
 * Carries one HTTP transfer on top of libcurl, from its settings to its callbacks. Send hands the
 * request to Web and calls Start, which builds the easy handle; arriving bytes pass through
 * WriteCallback to Receive, and OnTransferDone turns the end of the transfer into a result.
 * Success, failure and Abort all lead to the Completing state, from which Complete moves on to
 * Done and runs the waiting callbacks. Cancel is the one ending that skips them. The handle,
 * header list, open file and partial file are shared by these steps, and ReleaseTransfer is the
 * common clean-up for them.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/web/Web.h"

namespace engine {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr const char* kUserAgent = "cove/1.0";

// Rounds up so that a tiny positive limit never becomes 0, which means no limit: 0.0004 s gives 1
// ms and 2.5 s gives 2500. The cap is the largest 32-bit value, because long has only 32 bits on
// some platforms and a larger cast would overflow.
long ToMilliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;  // NaN too: no limit
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= 2147483647.0 ? 2147483647L : static_cast<long>(ms);
}

bool HasLineBreakOrNul(const std::string& s) {
    // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// Folds only ASCII letters, so the result does not depend on the locale. The four-iterator form of
// std::equal returns false for names of different lengths instead of reading past the shorter one.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

WebRequest::WebRequest(PrivateTag, Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

WebRequest::~WebRequest() {
    ReleaseTransfer();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(PrivateTag{}, Kind::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::make_shared<WebRequest>(PrivateTag{}, Kind::GetTexture, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const Form& form) {
    auto request = std::make_shared<WebRequest>(PrivateTag{}, Kind::Post, std::move(url));
    // The form is encoded at once, so the caller's fields need not outlive this call.
    request->postBody_ = Web::EncodeForm(form);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path filePath) {
    auto request = std::make_shared<WebRequest>(PrivateTag{}, Kind::Download, std::move(url));
    request->filePath_ = std::move(filePath);
    // Zero means no total limit, which makes Start set the stall limit in its place.
    request->timeout_ = 0.0;
    request->maxBodyBytes_ = kDefaultMaxDownloadBytes;
    return request;
}

bool WebRequest::SettingsOpen(const char* what) const {
    if (state_ == State::Created) return true;
    Log::Warning("WebRequest: ", what, " ignored after Send: ", url_);
    return false;
}

void WebRequest::SetConnectTimeout(double seconds) {
    if (SettingsOpen("connect time-out")) connectTimeout_ = seconds;
}

void WebRequest::SetTimeout(double seconds) {
    if (SettingsOpen("time-out")) timeout_ = seconds;
}

void WebRequest::SetMaxBodyBytes(uint64_t bytes) {
    if (SettingsOpen("body limit")) maxBodyBytes_ = bytes;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (!SettingsOpen("header")) return;
    // A line break would let a value smuggle in headers of its own.
    const bool badName =
        name.empty() || HasLineBreakOrNul(name) || name.find_first_of(": \t") != std::string::npos;
    if (badName || HasLineBreakOrNul(value)) {
        Log::Warning("WebRequest: header refused: ", badName ? "bad name" : "bad value");
        return;
    }
    // A repeated name replaces the value but keeps the first spelling and position: "accept" after
    // "Accept" still sends "Accept", once.
    for (auto& [n, v] : headers_) {
        if (SameNameIgnoringCase(n, name)) {
            v = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

// A request that is still Completing takes the callback into the list, and Complete runs it. A
// cancelled request drops it silently, since nothing would ever call it.
void WebRequest::OnComplete(Callback fn) {
    if (!fn || state_ == State::Cancelled) return;
    if (isDone()) {
        fn(*this);
        return;
    }
    completeCallbacks_.push_back(std::move(fn));
}

void WebRequest::OnProgress(Callback fn) {
    if (fn && state_ != State::Done && state_ != State::Cancelled)
        progressCallbacks_.push_back(std::move(fn));
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    auto self = shared_from_this();
    if (state_ != State::Created) {
        Log::Warning("WebRequest: Send ignored, already sent or aborted: ", url_);
        return self;
    }
    Web::Track(self);
    // Must be set before Start: a failure there moves the state to Completing, and setting Running
    // afterwards would hide it from Complete.
    state_ = State::Running;
    Start();  // a failure found here is reported by the next poll
    return self;
}

void WebRequest::Abort() {
    if (state_ == State::Created) {
        // A request that was never sent is not yet known to Web, so it is tracked here; otherwise
        // no poll would deliver the failure. A later Send is then refused, as the state is no
        // longer Created.
        Web::Track(shared_from_this());
        Fail(Result::ConnectionError, "Request aborted");
    } else if (state_ == State::Running) {
        Fail(Result::ConnectionError, "Request aborted");
    }
}

// Drops any partial body and image, so a request that fails this way exposes only its error and,
// if a reply came, its status. It runs no callback itself; Completing leaves that to Complete.
void WebRequest::Fail(Result result, std::string error) {
    ReleaseTransfer();
    result_ = result;
    error_ = std::move(error);
    body_.clear();
    image_.reset();
    state_ = State::Completing;
}

bool WebRequest::Start() {
    if (!Web::IsAllowedUrl(url_)) {
        Fail(Result::ConnectionError, "URL refused: only http and https addresses are allowed");
        return false;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        Fail(Result::ConnectionError, "Cannot create a transfer");
        return false;
    }
    // Stored before anything else can fail, so that the ReleaseTransfer inside Fail frees the
    // handle on the early returns below.
    easy_ = easy;

    if (kind_ == Kind::Download) {
        std::error_code ec;
        // The error code is not checked here, because a folder that could not be made shows up as
        // a failed fopen below.
        if (filePath_.has_parent_path()) std::filesystem::create_directories(filePath_.parent_path(), ec);
        partPath_ = filePath_;
        // Appends to the file name without a separator: "a/b.zip" becomes "a/b.zip.part". Staying
        // in the same folder lets the final step be a plain rename.
        partPath_ += ".part";
        file_ = std::fopen(partPath_.c_str(), "wb");
        if (file_ == nullptr) {
            partPath_.clear();  // nothing of ours to remove
            Fail(Result::DataProcessingError, "Cannot write file " + filePath_.string());
            return false;
        }
    }

    // libcurl writes its message into this buffer during the transfer, so it must not be resized
    // while the handle lives. Starting with zeros lets OnTransferDone see an empty string when
    // libcurl left no message.
    errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // Web::IsAllowedUrl sees only the first address; the targets of redirects are checked by
    // libcurl through this option.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(connectTimeout_));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(timeout_));
    if (ToMilliseconds(timeout_) == 0) {
        // Below 1 byte per second for kStallTimeout seconds counts as stalled. This also covers a
        // GET or POST whose total limit was turned off with SetTimeout(0).
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(kStallTimeout));
    }
    // curl_off_t is signed, so a limit above INT64_MAX would turn negative without the clamp. This
    // option works from the announced length; Receive counts the bytes that really arrive, which
    // also covers replies that announce none.
    const uint64_t announcedCap = std::min<uint64_t>(maxBodyBytes_, uint64_t(INT64_MAX));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(announcedCap));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers_) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) break;
        list = grown;
    }
    // libcurl does not copy the list. It has to stay allocated until the handle is cleaned up, so
    // ReleaseTransfer frees it after the handle.
    headerList_ = list;
    if (list != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (kind_ == Kind::Post) {
        // The size is given explicitly so libcurl does not look for a terminating NUL. POSTFIELDS
        // keeps only the pointer, so postBody_ must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.data());
    }

    if (curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()) != CURLE_OK) {
        Fail(Result::ConnectionError, "Malformed URL");
        return false;
    }
    // Comes last, so the options are complete before Web can drive the handle.
    if (!Web::Attach(easy)) {
        Fail(Result::ConnectionError, "Cannot start the transfer");
        return false;
    }
    return true;
}

size_t WebRequest::WriteCallback(char* data, size_t size, size_t count, void* self) {
    // Guards the product against overflow; testing count first avoids a division by zero.
    // Returning fewer bytes than were offered makes libcurl stop with a write error.
    if (count != 0 && size > SIZE_MAX / count) return 0;
    return static_cast<WebRequest*>(self)->Receive(data, size * count);
}

size_t WebRequest::Receive(const char* data, size_t size) {
    // Testing size first keeps the subtraction from wrapping below zero. With a limit of 100 and
    // 90 bytes received, 10 more pass (90 > 90 is false) and 20 more are refused (90 > 80).
    if (size > maxBodyBytes_ || downloadedBytes_ > maxBodyBytes_ - size) {
        bodyTooLarge_ = true;
        return 0;
    }
    if (file_ != nullptr) {
        if (std::fwrite(data, 1, size, file_) != size) {
            fileFailed_ = true;
            return 0;
        }
    } else {
        try {
            body_.append(data, size);
        } catch (...) {  // out of memory: fail the request, never the process
            bodyTooLarge_ = true;
            return 0;
        }
    }
    downloadedBytes_ += size;
    return size;
}

// Status and length are read first, because they come from the easy handle and each ending below
// releases it.
void WebRequest::OnTransferDone(int code) {
    CURL* easy = static_cast<CURL*>(easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    UpdateProgress();

    bool fileClosedOk = true;
    if (file_ != nullptr) {
        // Buffered data may reach the disk only at fclose, so its result decides whether a
        // download is complete.
        fileClosedOk = std::fclose(file_) == 0;
        file_ = nullptr;
    }

    const auto curlCode = static_cast<CURLcode>(code);
    if (curlCode != CURLE_OK) {
        // A refusal in Receive reaches this point as a plain write error, so the flags are tested
        // before libcurl's own text to report the real cause.
        if (bodyTooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
            Fail(Result::DataProcessingError, "Response body too large");
        } else if (fileFailed_) {
            Fail(Result::DataProcessingError, "Cannot write file " + filePath_.string());
        } else {
            std::string text(errorBuffer_.c_str());
            if (text.empty()) text = curl_easy_strerror(curlCode);
            Fail(Result::ConnectionError, std::move(text));
        }
        return;
    }
    if (status < 200 || status > 299) {
        // Does not go through Fail, which would clear the body: the text of a 404 reply stays
        // readable. For a download the reply went into the partial file, which is removed here.
        ReleaseTransfer();
        result_ = Result::ProtocolError;
        error_ = "HTTP " + std::to_string(status);
        state_ = State::Completing;
        return;
    }
    if (kind_ == Kind::GetTexture) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(body_.data());
        image_ = DecodeImage(std::span<const uint8_t>(bytes, body_.size()));
        if (!image_ || image_->empty()) {
            image_.reset();
            ReleaseTransfer();
            result_ = Result::DataProcessingError;
            error_ = "Cannot decode the image";
            state_ = State::Completing;
            return;
        }
    }
    if (kind_ == Kind::Download) {
        std::error_code ec;
        // Renamed only after the file is closed without error, so filePath_ never receives a
        // half-written body.
        if (fileClosedOk) std::filesystem::rename(partPath_, filePath_, ec);
        if (!fileClosedOk || ec) {
            Fail(Result::DataProcessingError, "Cannot write file " + filePath_.string());
            return;
        }
        // The partial file now has its final name; an empty path tells ReleaseTransfer that there
        // is nothing to remove.
        partPath_.clear();
    }
    ReleaseTransfer();
    result_ = Result::Success;
    error_.clear();
    state_ = State::Completing;
}

// Can be called repeatedly, since each resource is reset once released; the destructor relies on
// this after a normal ending. The file is closed before its path is removed, because some
// platforms refuse to delete an open file.
void WebRequest::ReleaseTransfer() {
    if (easy_ != nullptr) {
        Web::Detach(easy_);
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    if (headerList_ != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(headerList_));
        headerList_ = nullptr;
    }
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!partPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
        partPath_.clear();
    }
}

bool WebRequest::UpdateProgress() {
    if (easy_ != nullptr) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
            CURLE_OK)
            expectedBytes_ = length;
    }
    SetProgress(downloadProgress());
    // Stays true until ReportProgress records the new count, so bytes that arrived are not lost
    // between reports.
    return downloadedBytes_ != reportedBytes_;
}

void WebRequest::ReportProgress() {
    reportedBytes_ = downloadedBytes_;
    // Copy: a callback may add another one.
    const auto callbacks = progressCallbacks_;
    for (const auto& fn : callbacks) fn(*this);
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    // Covers both the unknown length (-1) and an announced 0, which would divide by zero. With 50
    // of 200 bytes the result is 0.25.
    if (expectedBytes_ <= 0) return 0.0f;
    const double p = static_cast<double>(downloadedBytes_) / static_cast<double>(expectedBytes_);
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

void WebRequest::Complete() {
    // Lets completion happen once: a second call finds Done, and a cancelled request never gets
    // past this line.
    if (state_ != State::Completing) return;
    state_ = State::Done;
    progressCallbacks_.clear();
    // Moved to a local list, so a callback that touches completeCallbacks_ cannot disturb the loop
    // below.
    auto callbacks = std::move(completeCallbacks_);
    completeCallbacks_.clear();
    Finish();
    for (auto& fn : callbacks) fn(*this);
}

// Ends the request without passing through Completing. Clearing the lists also destroys the
// callbacks and whatever they captured.
void WebRequest::Cancel() {
    if (state_ == State::Done || state_ == State::Cancelled) return;
    ReleaseTransfer();
    result_ = Result::ConnectionError;
    error_ = "Request aborted";
    body_.clear();
    image_.reset();
    state_ = State::Cancelled;
    completeCallbacks_.clear();
    progressCallbacks_.clear();
}

}  // namespace engine
