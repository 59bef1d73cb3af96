#pragma once
// What the platform receiver asks of the app: sounds, texts, named assets, toasts, and the two
// platform reports it hands on (the install's user type and purchase rewards). The holder
// AppFace answers with its defaults until the app installs its face (AppFaceMgr::Init); the
// receiver calls AppFace::Instance() at each message, never a copy kept from earlier.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace VelkPlatform {

class IAppFace {
public:
    virtual ~IAppFace() = default;

    /// Plays sound `audioId`.
    virtual void PlayClickAuio(int audioId) = 0;
    /// The localised text of `key`.
    [[nodiscard]] virtual std::string GetLanguage(const std::string& key) = 0;
    /// The asset of `kind` named `abName` in folder `resPath`; nullptr when missing (logged).
    [[nodiscard]] virtual std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                             std::string_view abName) = 0;
    /// A toast of the localised text of key `str`.
    virtual void Notice(const std::string& str) = 0;
    /// A toast of `str` as given.
    virtual void NoticeMsg(const std::string& str) = 0;
    /// The platform reported the install's user type.
    virtual void UserType(bool isNotOrganic) = 0;
    /// The platform reported a purchase: product id, "|", quantity.
    virtual void GiveUserPurchaseReward(const std::string& value) = 0;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAb(std::string_view resPath, std::string_view abName) {
        return std::static_pointer_cast<T>(LoadAbByKind(std::type_index(typeid(T)), resPath, abName));
    }
};

/// The holder of the installed face, and the default face itself.
class AppFace final : public IAppFace {
public:
    /// The holder, made on first use with itself installed.
    static AppFace& Self();
    /// The installed face.
    static IAppFace& Instance();

    /// Installs `appFace`; nullptr (or the holder) brings the defaults back. The face must
    /// outlive its installation or uninstall itself first.
    void AssembleAppFace(IAppFace* appFace) { iFace = appFace == this ? nullptr : appFace; }
    /// The face in use: the installed one, else the holder.
    [[nodiscard]] IAppFace& Face() { return iFace ? *iFace : *this; }

    /// Nothing.
    void PlayClickAuio(int audioId) override;
    /// The empty text.
    [[nodiscard]] std::string GetLanguage(const std::string& key) override;
    /// Built-in resources: resPath + "/" + abName; when missing, the error log
    /// "内部资源为空！ " + that path and nullptr.
    [[nodiscard]] std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                     std::string_view abName) override;
    /// Writes the text to the log.
    void Notice(const std::string& str) override;
    void NoticeMsg(const std::string& str) override;
    /// Nothing: without the app nobody keeps the user type.
    void UserType(bool isNotOrganic) override;
    /// Nothing: without the app a purchase has nowhere to go.
    void GiveUserPurchaseReward(const std::string& value) override;

    /// The installed face; nullptr while the defaults serve.
    IAppFace* iFace = nullptr;
};

}  // namespace VelkPlatform
