#pragma once
// The app's web client: GETs that answer through a promise, GETs of named assets under the
// asset base address, and the network-time synchronisation of start-up. Addresses come from the
// rows of TBL_Server. Requests run on the shared host and survive scene changes; a failed one
// resolves its promise with (false, "Error") and never throws.
//
// Main thread only.

#include <memory>
#include <string>

#include "src/Common/BaseWebControl.h"

namespace App {

class ServerMgr final : public Common::BaseWebControl<ServerMgr> {
public:
    /// (ok, body) of a GET of `url`; returned at once, resolved when the request ends.
    std::shared_ptr<TextPromise> WebGet(const std::string& url);
    /// WebGet of row 1's address followed directly by `abName`.
    std::shared_ptr<TextPromise> GetAB(const std::string& abName);
    /// (ok, body) of a form POST.
    std::shared_ptr<TextPromise> WebPost(const std::string& url, engine::WebRequest::Form form);

    /// Synchronises the clock with row 2's time service, or with device time when isLocalTime.
    /// When it completes (at once for device time) the app face's NetTime hears
    /// ok || TimeMgr::IsSynced: a failed request still counts while the clock was synchronised
    /// before, and a success raises Get_Time.
    std::shared_ptr<Common::Promise<bool>> SyncNewTime(bool isLocalTime);

private:
    friend class Common::BaseWebControl<ServerMgr>;
    ServerMgr() = default;
};

}  // namespace App
