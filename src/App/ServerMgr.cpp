/*
 * Starts web requests and answers each through a promise. The promise is made first, handed to the
 * routine that will resolve it, and returned while that routine runs, so callers attach their
 * handlers afterwards.
 */
#include "src/App/ServerMgr.h"

#include "src/App/AppFaceMgr.h"
#include "src/App/TBL_Server.h"
#include "src/Common/TimeMgr.h"

namespace App {

std::shared_ptr<ServerMgr::TextPromise> ServerMgr::WebGet(const std::string& url) {
    auto promise = std::make_shared<TextPromise>();
    Run(WebGetIE(promise, url));
    return promise;
}

std::shared_ptr<ServerMgr::TextPromise> ServerMgr::GetAB(const std::string& abName) {
    // Joined without a separator, so the row's address must already end in whatever should stand
    // before the name.
    return WebGet(TBL_Server::Instance().GetUrl(TBL_Server::kAssetBaseRow) + abName);
}

std::shared_ptr<ServerMgr::TextPromise> ServerMgr::WebPost(const std::string& url,
                                                           engine::WebRequest::Form form) {
    auto promise = std::make_shared<TextPromise>();
    Run(WebPostIE(promise, url, std::move(form)));
    return promise;
}

std::shared_ptr<Common::Promise<bool>> ServerMgr::SyncNewTime(bool isLocalTime) {
    // Device time needs no address, so the table row isn't read for it.
    const std::string url = isLocalTime ? std::string() : TBL_Server::Instance().GetUrl(TBL_Server::kTimeRow);
    auto promise = WebControlCore::SyncNewTime(url, isLocalTime);
    // Then also runs a handler added after the resolution, so device time is reported as well.
    promise->Then(
        [](bool ok) { AppFaceMgr::Instance().NetTime(ok || Common::TimeMgr::Instance().IsSynced()); });
    return promise;
}

}  // namespace App
