#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/CoreTypes.h"
#include "platform/log/Log.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class MgrAudio;
class MgrBundle;
class MgrLevel;
class MgrPrefab;
class MgrResource;
class MgrTool;
class Template;

// The one long-lived root of the game: the build settings (authored on the packaged template "App")
// and the managers, which live on it and its children for the whole process. Scripts reach a manager
// only through the static accessors; the first access creates the whole core from the template when
// no scene brought a root.
class App : public Script {
    DINO_COMPONENT(App)
  public:
    // Template of the touch gesture recognizer; one copy is made under the root at start-up.
    std::shared_ptr<Template> _GestureTemplate;
    ExportType _ExportType = ExportType::GoogleFree;
    AssetType _AssetType = AssetType::Resource;
    int _AppID = 0;  // this app at the cross-promotion service
    // Store pages of the rating prompt, one per edition.
    std::string _RateUrlGoogleFree;
    std::string _RateUrlGooglePaid;
    std::string _RateUrlAmazonFree;
    std::string _RateUrlAmazonPaid;
    std::string _RateUrlHuaWeiFree;
    std::string _RateUrlHuaWeiPaid;
    std::string _RateUrlApplePay;

    // True when this process is the first launch after installation (decided at start-up).
    static inline bool FirstRun = false;

    // The root; made from the template "App" when none is registered. Null only when the template is
    // missing or has no App script (logged as an error).
    static App* MgrConfig();
    static ::dino::MgrTool* MgrTool();
    static ::dino::MgrResource* MgrResource();
    static ::dino::MgrBundle* MgrBundle();
    static ::dino::MgrAudio* MgrAudio();
    static ::dino::MgrPrefab* MgrPrefab();
    static ::dino::MgrLevel* MgrLevel();
    // Whether a root exists after touching MgrConfig (so it makes one when missing).
    static bool CheckPreExist();

    // The first T on the root object or below it; otherwise a new child of `parent` named after T
    // holding a new T.
    template <class T>
    T* CreateMgr(SceneObject& parent);

    // The engine log at info, error and warning level; any printable value.
    template <class T>
    static void Log(const T& ob) {
        ::dino::Log::Info(Text(ob));
    }
    template <class T>
    static void LogError(const T& ob) {
        ::dino::Log::Error(Text(ob));
    }
    template <class T>
    static void LogWarning(const T& ob) {
        ::dino::Log::Warning(Text(ob));
    }
    // Called by the host activity by method name; the text goes to the info log behind kDebugPrefix.
    void HWDebug(const std::string& log);
    static constexpr const char* kDebugPrefix = "[HWDebug] ";

    // Run-time overrides of the template's build settings, from the command line the app passes on:
    // "--edition NAME" (an ExportType name) and "--asset-source Resource|Bundle", also written
    // "--edition=NAME". Other arguments are left to other services. Each call replaces the overrides
    // of the previous one (an empty list removes them for roots that start later); they apply to the
    // registered root at once and to every root that starts later. False, after a warning naming the
    // option, for a bad or missing value (that override is then left out).
    static bool ApplyOverrides(const std::vector<std::string>& args);
    // The asset source the last ApplyOverrides set, if it set one.
    static std::optional<AssetType> AssetSourceOverride() { return s_AssetOverride; }
    // Game parts read options of their own from the same list (the promotion panel's --promo-url):
    // every reader gets each list ApplyOverrides gets, and a false answer makes its result false.
    using OverrideReader = std::function<bool(const std::vector<std::string>&)>;
    static void AddOverrideReader(OverrideReader reader);

  protected:
    void Awake() override;

  private:
    template <class T>
    static std::string Text(const T& ob) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(ob));
        } else {
            std::ostringstream s;
            s << ob;
            return s.str();
        }
    }
    void Overrides();
    void InitPlugins();
    void InitMgr();
    static void InitFPS();
    static void CheckFirstRun();
    void HWCheckUpdate() const;

    static inline Ref<App> m_App;
    static inline Ref<::dino::MgrTool> m_MgrTool;
    static inline Ref<::dino::MgrResource> m_MgrResource;
    static inline Ref<::dino::MgrBundle> m_MgrBundle;
    static inline Ref<::dino::MgrAudio> m_MgrAudio;
    static inline Ref<::dino::MgrPrefab> m_MgrPrefab;
    static inline Ref<::dino::MgrLevel> m_MgrLevel;
    static inline std::optional<ExportType> s_EditionOverride;
    static inline std::optional<AssetType> s_AssetOverride;
};

template <class T>
T* App::CreateMgr(SceneObject& parent) {
    if (T* found = gameObject().GetComponentInChildren<T>(true)) return found;
    SceneObject* holder = SceneObject::Create(T::StaticType().name(), &parent);
    return holder->AddComponent<T>();
}

}  // namespace dino
