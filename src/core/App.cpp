/*
 * Sets up the game's root object and gives access to its managers. Each accessor goes through
 * MgrConfig, which returns the registered root or makes one from the template, while Awake
 * registers the root, applies the overrides and fills the static manager references.
 * ApplyOverrides parses command-line options into statics that outlive a root and copies them into
 * the one already running.
 */
#include "core/App.h"

#include <algorithm>
#include <cctype>

#include "core/AnalyticScenes.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "core/PlayTimer.h"
#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"

namespace dino {

namespace {

constexpr const char* kTemplate = "App";
constexpr const char* kFirstRunKey = "FirstRun";

// Said once per missing template, not on every accessor call of every frame.
bool s_reportedMissing = false;

// Ignores letter case. The casts are needed because std::tolower is undefined for negative char
// values.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The index of the match becomes the enum value, so a name list must keep its enum's order:
// "bundle" matches index 1 of kAssetNames and gives the AssetType with value 1.
template <class E>
std::optional<E> ParseName(std::string_view text, const std::vector<std::string_view>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (SameWord(text, names[i])) return static_cast<E>(i);
    return std::nullopt;
}

const std::vector<std::string_view> kEditionNames = {"GoogleFree", "GooglePaid", "AmazonFree", "AmazonPaid",
                                                     "HuaWeiFree", "HuaWeiPaid", "ApplePay"};
const std::vector<std::string_view> kAssetNames = {"Resource", "Bundle"};

// Filled by static initialisers of the game parts, so it must exist before any of them runs.
std::vector<App::OverrideReader>& OverrideReaders() {
    static std::vector<App::OverrideReader> readers;
    return readers;
}

}  // namespace

// A copy without an App script is destroyed again. After a failure m_App stays empty, so the next
// call retries the load, while the error is not repeated until a success has reset
// s_reportedMissing.
App* App::MgrConfig() {
    if (m_App) return m_App.get();
    std::string error;
    auto t = Resources::Load<Template>(kTemplate, &error);
    SceneObject* root = t ? Instantiate(*t) : nullptr;
    App* app = root ? root->GetComponent<App>() : nullptr;
    if (!app) {
        if (root) Destroy(root);
        if (!s_reportedMissing)
            ::dino::Log::Error(std::string("The packaged template \"") + kTemplate + "\" " +
                               (t ? "has no App script" : "cannot be loaded (" + error + ")") +
                               ": the game cannot start without it");
        s_reportedMissing = true;
        return nullptr;
    }
    s_reportedMissing = false;
    root->setName("App");
    m_App = app;
    return app;
}

bool App::CheckPreExist() {
    return MgrConfig() != nullptr;
}

::dino::MgrTool* App::MgrTool() {
    // The check comes first because it may create the root, whose Awake fills the manager
    // reference. The other accessors follow the same order.
    return CheckPreExist() ? m_MgrTool.get() : nullptr;
}
::dino::MgrResource* App::MgrResource() {
    return CheckPreExist() ? m_MgrResource.get() : nullptr;
}
::dino::MgrBundle* App::MgrBundle() {
    return CheckPreExist() ? m_MgrBundle.get() : nullptr;
}
::dino::MgrAudio* App::MgrAudio() {
    return CheckPreExist() ? m_MgrAudio.get() : nullptr;
}
::dino::MgrPrefab* App::MgrPrefab() {
    return CheckPreExist() ? m_MgrPrefab.get() : nullptr;
}
::dino::MgrLevel* App::MgrLevel() {
    return CheckPreExist() ? m_MgrLevel.get() : nullptr;
}

void App::Awake() {
    // A scene that carries a root of its own while one already runs would otherwise start a second set
    // of managers (a second timer pool, a second loader listening to scene loads) on every visit.
    if (m_App && m_App.get() != this) {
        ::dino::Log::Warning("A second App root (" + gameObject().path() +
                             ") is removed: the registered root already runs the managers");
        Destroy(&gameObject());
        return;
    }
    // Registered before the managers are made, so an accessor called during their creation finds
    // this root instead of instantiating another. The overrides follow at once because
    // HWCheckUpdate reads the edition.
    m_App = this;
    Overrides();
    DontDestroyOnLoad(gameObject());
    InitPlugins();
    InitMgr();
    InitFPS();
    CheckFirstRun();
    HWCheckUpdate();
}

// An unset override leaves the field alone. The authored value is not kept, so clearing an
// override does not bring it back on a running root.
void App::Overrides() {
    if (s_EditionOverride) _ExportType = *s_EditionOverride;
    if (s_AssetOverride) _AssetType = *s_AssetOverride;
}

void App::InitPlugins() {
    if (!_GestureTemplate) return;
    // Under the root, so the one recognizer outlives every scene change with the managers.
    SceneObject* copy = Instantiate(*_GestureTemplate, &gameObject());
    if (!copy)
        ::dino::Log::Error("App: the gesture recognizer template \"" + _GestureTemplate->path() +
                           "\" is empty");
}

// CreateMgr searches the root and its children first, so a manager authored in the template is
// reused and only a missing one gets a new child object.
void App::InitMgr() {
    SceneObject& root = gameObject();
    m_MgrTool = CreateMgr<::dino::MgrTool>(root);
    m_MgrResource = CreateMgr<::dino::MgrResource>(root);
    m_MgrBundle = CreateMgr<::dino::MgrBundle>(root);
    m_MgrAudio = CreateMgr<::dino::MgrAudio>(root);
    m_MgrPrefab = CreateMgr<::dino::MgrPrefab>(root);
    m_MgrLevel = CreateMgr<::dino::MgrLevel>(root);
    // The analytics hook of every scene, this one included.
    CreateMgr<AnalyticScenes>(root);
    // The parents' choices take effect, and their play-time reminder starts counting.
    CreateMgr<PlayTimer>(root);
}

void App::InitFPS() {
    Platform p = Device::platform();
    if (p == Platform::Android || p == Platform::IOS) Device::SetTargetFrameRate(60);
}

void App::CheckFirstRun() {
    // Only the key's presence counts; the value is never read back.
    FirstRun = !Settings::HasKey(kFirstRunKey);
    // Written at once, so a later launch that finds the key sets FirstRun to false.
    if (FirstRun) Settings::SetString(kFirstRunKey, "false");
}

void App::HWCheckUpdate() const {
    if (_ExportType == ExportType::HuaWeiFree) Device::CallHost("HWCheckUpdate");
}

void App::HWDebug(const std::string& log) {
    ::dino::Log::Info(kDebugPrefix + log);
}

// Accepts "--edition", "ApplePay" as two entries or "--edition=ApplePay" as one. When an option is
// repeated the last one decides, and a bad last value clears an earlier good one.
bool App::ApplyOverrides(const std::vector<std::string>& args) {
    s_EditionOverride.reset();
    s_AssetOverride.reset();
    bool ok = true;
    auto take = [&](std::string_view option, std::string_view value) {
        if (option == "--edition") {
            s_EditionOverride = ParseName<ExportType>(value, kEditionNames);
            if (!s_EditionOverride) {
                ::dino::Log::Warning(
                    "--edition: unknown store edition \"" + std::string(value) +
                    "\" (GoogleFree, GooglePaid, AmazonFree, AmazonPaid, HuaWeiFree, HuaWeiPaid, "
                    "ApplePay); the template's edition stays");
                ok = false;
            }
        } else {
            s_AssetOverride = ParseName<AssetType>(value, kAssetNames);
            if (!s_AssetOverride) {
                ::dino::Log::Warning("--asset-source: expected Resource or Bundle, not \"" +
                                     std::string(value) + "\"; the template's asset source stays");
                ok = false;
            }
        }
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        for (std::string_view option : {std::string_view("--edition"), std::string_view("--asset-source")}) {
            if (a == option) {
                if (i + 1 < args.size()) {
                    // Advancing i consumes the value, so it is not examined as an option itself:
                    // in "--edition", "--asset-source" the second entry is taken as an edition
                    // name and rejected.
                    take(option, args[++i]);
                } else {
                    ::dino::Log::Warning(std::string(option) + ": a value is missing");
                    ok = false;
                }
                break;
            }
            // The size test keeps the index in range, and the '=' test rejects longer words that
            // only begin with the option. "--edition" has 9 characters, so in "--edition=ApplePay"
            // the value starts at index 10.
            if (a.size() > option.size() && a.starts_with(option) && a[option.size()] == '=') {
                take(option, std::string_view(a).substr(option.size() + 1));
                break;
            }
        }
    }
    // Reads m_App directly, since MgrConfig would create a root here.
    if (App* app = m_App.get()) app->Overrides();
    // The reader is called before ok is tested; with the operands swapped, one failure would keep
    // the remaining readers from seeing the list.
    for (const OverrideReader& reader : OverrideReaders()) ok = reader(args) && ok;
    return ok;
}

void App::AddOverrideReader(OverrideReader reader) {
    // An empty function is dropped, because calling it in ApplyOverrides would throw
    // std::bad_function_call.
    if (reader) OverrideReaders().push_back(std::move(reader));
}

DINO_REGISTER(App, Script) {
    t.Field("_GestureTemplate", &App::_GestureTemplate);
    t.Field("_ExportType", &App::_ExportType);
    t.Field("_AssetType", &App::_AssetType);
    t.Field("_AppID", &App::_AppID);
    t.Field("_RateUrlGoogleFree", &App::_RateUrlGoogleFree);
    t.Field("_RateUrlGooglePaid", &App::_RateUrlGooglePaid);
    t.Field("_RateUrlAmazonFree", &App::_RateUrlAmazonFree);
    t.Field("_RateUrlAmazonPaid", &App::_RateUrlAmazonPaid);
    t.Field("_RateUrlHuaWeiFree", &App::_RateUrlHuaWeiFree);
    t.Field("_RateUrlHuaWeiPaid", &App::_RateUrlHuaWeiPaid);
    t.Field("_RateUrlApplePay", &App::_RateUrlApplePay);
    t.Method("HWDebug", &App::HWDebug);
}

}  // namespace dino
