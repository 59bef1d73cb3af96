/*
 * Brings the local resource bundles up to the server's version list, showing progress, and then
 * lets a tap load the main scene. Start launches MainIE, which runs InitDic, WebDic and, when
 * bundles differ, DownAsset one after the other; these report through the shared flags clientOk,
 * serverOk, isFail and UpGame instead of return values. During a download the progress callback
 * stores the received amount, from which Update derives the speed that the callback displays.
 * Update also waits for the tap that enterGame or UpGame permits.
 */
#include "src/VelkResFrame/BaseLoad.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/FileUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Mathf.h"
#include "engine/util/NumberText.h"
#include "engine/util/Utf.h"
#include "engine/web/WebRequest.h"
#include "src/VelkResFrame/PathHelper.h"

namespace VelkResFrame {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

// Pads to at least two digits and never cuts: 7 becomes "07" and 123 stays "123".
std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

// A refused name as a log can show it: control bytes, and every byte of broken UTF-8, as \xNN.
std::string Printable(std::string_view name) {
    const bool utf8 = engine::IsValidUtf8(name);
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || (!utf8 && c >= 0x80)) {
            // Room for the backslash, the x, two hexadecimal digits and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

void LogRefusedName(std::string_view name) {
    engine::Log::Error("BaseLoad: the bundle name \"", Printable(name),
                       "\" of the server's version list would lie outside the Res folder; refused");
}

}  // namespace

void BaseLoad::ReadFields(engine::FieldReader& reader) {
    reader.ReadComponentRef("fill", fill);
    reader.ReadComponentRef("text", text);
    reader.ReadComponentRef("progressPercentageText", progressPercentageText);
}

void BaseLoad::Start() {
    engine::StartCoroutine(this, MainIE());
}

void BaseLoad::OnDestroy() {
    // The transfer would otherwise run on (and write its file) after the screen is gone.
    if (auto request = current_.lock()) request->Abort();
}

engine::Routine BaseLoad::MainIE() {
    if (progressPercentageText) progressPercentageText->SetText("");
    SetText(kChecking);
    co_await InitDic();
    co_await WebDic();
    // Tested before isFail, so an outdated app is told so even if the local list couldn't be
    // opened, and no bundles are fetched for it.
    if (UpGame) {
        UpDateGame();
        co_return;
    }
    while (true) {
        // Failure comes first because one list may have loaded while the other failed, and
        // comparing them then would give a wrong set of files.
        if (isFail) {
            Fail();
            co_return;
        }
        if (serverOk && clientOk) {
            downloadFileList = GetUpdateFileName_AB();
            co_await engine::WaitForSeconds(1.0f);
            break;
        }
        co_await engine::WaitForSeconds(0.1f);
    }
    if (downloadFileList.empty()) {
        if (fill) fill->SetFillAmount(1.0f);
        if (isFail)
            Fail();
        else
            EnterGame();
        co_return;
    }
    co_await DownAsset();
    // One failed file is enough to end here with the failure text, even though DownAsset has still
    // tried the others. Either branch replaces the "done" status that DownAsset leaves.
    if (isFail)
        Fail();
    else
        EnterGame();
}

engine::Routine BaseLoad::InitDic() {
    const std::string path = Mgr::PathHelper::ResExternalPath_Version();
    std::unique_ptr<std::ifstream> sr;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        sr = Mgr::PathHelper::GetSr(path);
        // The last attempt leaves the loop directly, as waiting after it would serve no further
        // try.
        if (sr || attempt == kOpenAttempts) break;
        co_await engine::WaitForSeconds(0.1f);
    }
    if (!sr) {
        // Polling for ever would leave the screen at "checking" with no way out.
        engine::Log::Error("BaseLoad: the local version list ", path, " can't be opened after ",
                           kOpenAttempts, " attempts");
        isFail = true;
        co_return;
    }
    std::string line;
    while (std::getline(*sr, line)) {
        auto entry = Mgr::ParseVersionLine(line);
        // The "Version" line names no bundle. Only the server's copy of it matters, which WebDic
        // compares with the app's version.
        if (!entry || entry->first == "Version") continue;
        engine::Log::Info("本地 AB_Update ", entry->first, " ", entry->second);
        clientUpdateDic.TryAdd(std::move(entry->first), std::move(entry->second));
    }
    clientOk = true;
}

engine::Routine BaseLoad::WebDic() {
    const std::string url = Mgr::PathHelper::ResServerUrl_Version();
    engine::Log::Info(url);
    auto request = engine::WebRequest::Get(url);
    request->Send();
    co_await request;
    // An error page is no version list: any reply but a 2xx one is a failure.
    if (!request->succeeded()) {
        engine::Log::Error("Velk_ WebDic Error ", url, " ", request->error());
        isFail = true;
        co_return;
    }
    const std::string_view body = request->text();
    const std::string& appVersion = engine::Application::version();
    bool versionRead = false;
    // Splits the body at newlines, and a last line without one still counts: for "a\nb" the ranges
    // are 0 to 1 and 2 to 3, then start becomes 4 and the loop ends.
    for (size_t start = 0; start <= body.size();) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        auto entry = Mgr::ParseVersionLine(body.substr(start, end - start));
        start = end + 1;
        if (!entry) continue;
        auto& [name, value] = *entry;
        if (name == "Version") {
            // First line wins, as for every name.
            if (versionRead) continue;
            versionRead = true;
            engine::Log::Info("版本 |", value, "| |", appVersion, "|");
            // Compared as text, so "1.0" and "1.0.0" count as different versions. On a mismatch
            // the rest of the list is left unread and serverOk stays false.
            if (value != appVersion) {
                engine::Log::Error("版本不一致 |", value, "| |", appVersion, "|");
                UpGame = true;
                co_return;
            }
            continue;
        }
        // DownAsset appends the name to the local resource folder's path. A refused name is left
        // out of the server list, and the remaining lines are still read.
        if (!Mgr::PathHelper::IsSafeBundleName(name)) {
            LogRefusedName(name);
            continue;
        }
        if (serverUpdateDic.TryAdd(name, value)) engine::Log::Info("WEB AB_Update ", name, " ", value);
    }
    serverOk = true;
}

// Picks each server bundle that is absent locally or whose version text differs, with no notion of
// newer or older. Server A=2, B=1, C=1 against local A=1, B=1 gives A and C. Bundles known only
// locally are not reported.
std::vector<std::string> BaseLoad::GetUpdateFileName_AB() const {
    std::vector<std::string> names;
    std::string listed;
    for (const auto& [name, version] : serverUpdateDic.entries()) {
        const std::string* local = clientUpdateDic.Find(name);
        if (local && *local == version) continue;
        names.push_back(name);
        listed += name + "  ";
    }
    engine::Log::Info("要更新的文件有 ", listed);
    return names;
}

// Fetches the files strictly one at a time, since the progress fields and current_ describe a
// single transfer. A failure sets isFail but doesn't stop the files after it.
engine::Routine BaseLoad::DownAsset() {
    engine::Log::Info("Update ResExternalPath_Version = ", Mgr::PathHelper::ResExternalPath_Version());
    // A copy: the list may be replaced while the files are fetched.
    const std::vector<std::string> files = downloadFileList;
    const size_t count = files.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = files[i];
        if (!Mgr::PathHelper::IsSafeBundleName(name)) {
            LogRefusedName(name);
            isFail = true;
            continue;
        }
        // Shared with the completion callback, which may still run after this routine and its
        // locals are gone.
        auto pending = std::make_shared<bool>(true);
        const std::string source = Mgr::PathHelper::ResServerUrl_Bundle(name);
        const std::string target = Mgr::PathHelper::ResExternalPath() + "/" + name;
        UpAssetStart = true;
        // Starting at a full second makes the next Update measure the speed at once. The received
        // amounts are zeroed with it, or the previous file's total would distort the first
        // reading.
        f_Time = 1.0f;
        lastReceive = 0;
        curReceive = 0;
        auto request = engine::WebRequest::Download(source, target);
        // Held weakly, so OnDestroy can abort a running transfer without current_ keeping a
        // finished one alive.
        current_ = request;
        engine::Log::Info("下载 ", source, " -> ", target);
        // The callbacks capture this handle rather than `this`, because the screen may be
        // destroyed before they run; Get() then gives null and they do nothing to it.
        const engine::Handle<BaseLoad> self(this);
        request->OnProgress([self, name, i, count](engine::WebRequest& r) {
            if (BaseLoad* me = self.Get()) me->OnDownloadProgress(r, name, i, count);
        });
        request->OnComplete([self, name, pending](engine::WebRequest& r) {
            *pending = false;
            BaseLoad* me = self.Get();
            if (!me) return;
            if (r.succeeded()) {
                engine::Log::Info("true 下载成功", name);
                Mgr::PathHelper::AddUp(name, me->clientUpdateDic, me->serverUpdateDic);
                // Saved after every file, so an interrupted run doesn't have to fetch the finished
                // ones again.
                me->SaveClientList();
                me->UpAssetStart = false;
            } else {
                // The local list keeps the old version, so the next run fetches the file again.
                engine::Log::Error("false 下载失败", name, " ", r.error());
                me->isFail = true;
            }
        });
        // Sent only once both callbacks are attached, so even an immediate completion clears
        // `pending`. The loop below looks once a second, so the next file may start up to about a
        // second after this one ends.
        request->Send();
        while (*pending) co_await engine::WaitForSeconds(1.0f);
    }
    current_.reset();
    UpAssetStart = false;
    SetText(kDone);
}

void BaseLoad::OnDownloadProgress(const engine::WebRequest& request, std::string_view name, size_t index,
                                  size_t count) {
    curReceive = static_cast<double>(request.downloadedBytes()) / kBytesPerMegabyte;
    // A negative size means that the server announced none: the total is then shown as 0.00 and
    // the remaining time as the placeholder.
    const bool sizeKnown = request.expectedBytes() >= 0;
    const double total = sizeKnown ? static_cast<double>(request.expectedBytes()) / kBytesPerMegabyte : 0.0;
    SetPercentage(engine::FloatToInt(request.downloadProgress() * 100.0f));
    std::string status(name);
    status += " 下载数量[" + std::to_string(index + 1) + "/" + std::to_string(count) + "], ";
    status +=
        "已下载资源[" + engine::FormatFixed(curReceive, 2) + "MB/" + engine::FormatFixed(total, 2) + "MB], ";
    status += "下载速度：" + engine::FormatFixed(upSpeed, 2) + "MB/秒, 剩余时间(预计): ";
    status += sizeKnown ? RemainingTime(total - curReceive, upSpeed) : std::string(kNoTimeYet);
    SetText(status);
}

void BaseLoad::Update() {
    if (UpAssetStart) {
        f_Time += engine::Time::deltaTime;
        if (f_Time >= 1.0f) {
            f_Time = 0.0f;
            // The megabytes gained since the last reading, taken as a rate per second because
            // readings are about one second apart: from 3.0 to 5.5 gives 2.5.
            upSpeed = curReceive - lastReceive;
            lastReceive = curReceive;
        }
    }
    // Acts on the release of the button. EnterGameIng clears the flag, so later releases don't
    // request the scene again.
    if (enterGame && engine::Input::GetMouseButtonUp(0)) EnterGameIng();
    if (UpGame && engine::Input::GetMouseButtonUp(0)) engine::Application::Quit();
}

// 3725 seconds give "01:02:05". Negative input counts as zero, and hours may grow past two digits:
// 360000 gives "100:00:00".
std::string BaseLoad::FormatTime(int totalSeconds) {
    if (totalSeconds < 0) totalSeconds = 0;
    const int hours = totalSeconds / 3600;
    const int minutes = totalSeconds % 3600 / 60;
    const int seconds = totalSeconds % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string BaseLoad::RemainingTime(double remainingMegabytes, double megabytesPerSecond) {
    // No speed yet (or none at all): the quotient has no finite value to show.
    if (!(megabytesPerSecond > 0.0) || !std::isfinite(megabytesPerSecond) ||
        !std::isfinite(remainingMegabytes))
        return kNoTimeYet;
    // 30 MB left at 2.5 MB per second gives 12 seconds, shown as "00:00:12". The quotient needs
    // its own check, as a tiny speed can overflow it even when both inputs are finite.
    const double seconds = remainingMegabytes / megabytesPerSecond;
    if (!std::isfinite(seconds)) return kNoTimeYet;
    return FormatTime(engine::DoubleToInt(seconds));
}

// Takes whole percent: 45 shows "45%" and fills the bar to 0.45. The label and the bar are each
// optional.
void BaseLoad::SetPercentage(int percentage) {
    if (progressPercentageText) progressPercentageText->SetText(std::to_string(percentage) + "%");
    if (fill) fill->SetFillAmount(static_cast<float>(percentage) / 100.0f);
}

void BaseLoad::SaveClientList() const {
    const std::string path = Mgr::PathHelper::ResExternalPath_Version();
    if (!engine::FileUtil::WriteAllText(path, clientUpdateDic.ToText()))
        engine::Log::Error("BaseLoad: cannot write the local version list ", path);
}

void BaseLoad::Fail() {
    SetText(kFailed);
}

void BaseLoad::UpDateGame() {
    SetText(kOutdated);
}

// Only unlocks the tap; the scene is loaded from Update when the button is released.
void BaseLoad::EnterGame() {
    SetText(kTapToEnter);
    enterGame = true;
}

void BaseLoad::SetText(std::string_view status) {
    if (text) text->SetText(std::string(status));
}

void BaseLoad::EnterGameIng() {
    enterGame = false;
    if (!engine::SceneManager::LoadScene("Main"))
        engine::Log::Error("BaseLoad: the scene \"Main\" can't be loaded");
}

}  // namespace VelkResFrame
