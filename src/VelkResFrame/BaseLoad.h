#pragma once
// The hot-update loading screen: a scene component that brings the downloadable bundles up to
// the server's versions before the game starts. When its object starts it reads the local version
// list, then the server's (PathHelper has the addresses), and
//   - stops with "请更新版本" when the server expects another app version (a tap quits);
//   - downloads every bundle whose version differs, one after another, into the persistent "Res"
//     folder, showing the bar, the percentage and a detailed status, and rewrites the local list
//     after each finished file, so an interrupted run later fetches only what is missing;
//   - ends with "任意点击进入游戏" (a tap loads the scene "Main"), or with "资源更新失败" when the
//     server can't be reached, answers with an error status, a download fails, or the local list
//     can't be opened in 100 attempts. Nothing leaves the failed state.
//
// Bundles are data: they are written under ResExternalPath and nothing downloaded is run. A bundle
// name from the server that could leave that folder (PathHelper::IsSafeBundleName) is refused
// with a log line and never fetched. Each download goes to "<file>.part" and takes its real name
// only once complete, so a broken transfer never leaves half a bundle under its name.
//
// Serialized fields: "fill" (an Image: the bar, fill amount 0..1), "text" (the status Text) and
// "progressPercentageText" (a Text), each an object path in the template. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/VelkResFrame/VersionDic.h"

namespace engine {
class Image;
class Text;
class WebRequest;
}  // namespace engine

namespace VelkResFrame {

class BaseLoad : public engine::ComponentT<BaseLoad> {
public:
    static constexpr std::string_view kTypeName = "BaseLoad";

    static constexpr const char* kChecking = "检查更新中...";
    static constexpr const char* kFailed = "资源更新失败";
    static constexpr const char* kOutdated = "请更新版本";
    static constexpr const char* kDone = "资源更新完成";
    static constexpr const char* kTapToEnter = "任意点击进入游戏";
    /// The remaining-time text while no speed has been measured yet.
    static constexpr const char* kNoTimeYet = "--:--:--";
    /// Attempts to open the local version list, 0.1 s apart.
    static constexpr int kOpenAttempts = 100;

    Mgr::VersionDic serverUpdateDic;
    Mgr::VersionDic clientUpdateDic;
    bool serverOk = false;
    bool clientOk = false;
    bool isFail = false;
    bool UpGame = false;
    bool UpAssetStart = false;
    bool enterGame = false;
    std::vector<std::string> downloadFileList;
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> progressPercentageText;
    float f_Time = 1.0f;
    double lastReceive = 0;
    double curReceive = 0;
    double upSpeed = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;

    /// The local list into clientUpdateDic; sets clientOk, or isFail after kOpenAttempts failures.
    engine::Routine InitDic();
    /// The server's list into serverUpdateDic; sets serverOk, UpGame or isFail.
    engine::Routine WebDic();
    /// Downloads downloadFileList.
    engine::Routine DownAsset();

    /// Server names, in server order, whose version the local list lacks or holds otherwise.
    [[nodiscard]] std::vector<std::string> GetUpdateFileName_AB() const;
    /// "hh:mm:ss", each part at least two digits; a negative count shows as 00:00:00.
    [[nodiscard]] static std::string FormatTime(int totalSeconds);
    /// The remaining-time part of the status: the whole seconds of remaining / speed, or
    /// kNoTimeYet without a measured speed or a known size.
    [[nodiscard]] static std::string RemainingTime(double remainingMegabytes, double megabytesPerSecond);

    void Fail();
    void UpDateGame();
    void EnterGame();
    void SetText(std::string_view status);
    /// Clears enterGame and loads the scene "Main".
    void EnterGameIng();

private:
    engine::Routine MainIE();
    void OnDownloadProgress(const engine::WebRequest& request, std::string_view name, size_t index,
                            size_t count);
    void SetPercentage(int percentage);
    /// Writes clientUpdateDic as the local version list.
    void SaveClientList() const;

    /// The download in flight, stopped when the screen goes.
    std::weak_ptr<engine::WebRequest> current_;
};

}  // namespace VelkResFrame
