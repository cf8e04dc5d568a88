// Registers the core's scripts and enumerations for scenes, templates and tours.
#include "core/CoreTypes.h"

#include "core/AnalyticLog.h"
#include "core/App.h"
#include "core/FadeScene.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "core/MyDebug.h"
#include "core/TestConsole.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"

namespace dino {

// Data files store these names, so after renaming an enumerator the values saved under the old
// name no longer match.
DINO_ENUM(ExportType, GoogleFree, GooglePaid, AmazonFree, AmazonPaid, HuaWeiFree, HuaWeiPaid, ApplePay);
DINO_ENUM(AssetType, Resource, Bundle);
DINO_ENUM(PrefabFrom, Auto, Resources, Bundle);
DINO_ENUM(ResourceRoot, Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot);
// The order must stay that of the enum in the header, since data may also hold the number: 3 means
// StreamFadeAsync.
DINO_ENUM(LoadType, Default, FadeAsync, StreamAsync, StreamFadeAsync, LoadingFadeAsync,
          LoadingStreamFadeAsync, LoadingCacheStreamFadeAsync, LoadingCacheStreamFadeInAsync);

// Each entry ties a name to a member pointer, so the member can be renamed freely, but the string
// has to match what scenes and templates hold.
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
    // Registered under a string so that it can be reached by name rather than through a direct
    // call.
    t.Method("HWDebug", &App::HWDebug);
}

DINO_REGISTER(MgrTool, Script) {
    t.Field("_TempGo", &MgrTool::_TempGo);
    t.Field("_TempTime", &MgrTool::_TempTime);
}

// An empty body still registers the type and its name, which is what a search such as
// IsRegisteredAs compares; it just offers no fields to data files.
DINO_REGISTER(MgrResource, Script) {}
DINO_REGISTER(MgrBundle, Script) {}
DINO_REGISTER(MgrAudio, Script) {}
DINO_REGISTER(MgrPrefab, Script) {}
DINO_REGISTER(MgrLevel, Script) {}
// The overlay's colour and direction are set by Init at run time, so no field is exposed.
DINO_REGISTER(FadeScene, Script) {}

DINO_REGISTER(TestConsole, Script) {
    t.Field("output", &TestConsole::output);
    t.Field("stack", &TestConsole::stack);
    t.Field("isLog", &TestConsole::isLog);
    t.Field("isWarning", &TestConsole::isWarning);
    t.Field("isError", &TestConsole::isError);
    t.Field("isException", &TestConsole::isException);
}

DINO_REGISTER(MyDebug, Script) {
    t.Field("ScrollPos", &MyDebug::ScrollPos);
}

DINO_REGISTER(AnalyticLog, Script) {}

}  // namespace dino
