#pragma once
// The enumerations of the application core. Their values are stored in data files by name (the
// integer value is accepted too), so the order of the values never changes.
#include "platform/reflect/FieldTypes.h"

namespace dino {

// Store edition of the build: selects store addresses, promotion servers and host calls only.
enum class ExportType { GoogleFree, GooglePaid, AmazonFree, AmazonPaid, HuaWeiFree, HuaWeiPaid, ApplePay };
DINO_ENUM(ExportType, GoogleFree, GooglePaid, AmazonFree, AmazonPaid, HuaWeiFree, HuaWeiPaid, ApplePay);

// Where templates and level scenes come from: the packaged resources, or asset bundles in the
// streaming folder. Audio clips always come from the packaged resources.
enum class AssetType { Resource, Bundle };
DINO_ENUM(AssetType, Resource, Bundle);

// Source of one template request; Auto follows App::_AssetType.
enum class PrefabFrom { Auto, Resources, Bundle };
DINO_ENUM(PrefabFrom, Auto, Resources, Bundle);

// Folder of the packaged resources put before an object name.
enum class ResourceRoot { Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot };
DINO_ENUM(ResourceRoot, Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot);

// Scene change styles of MgrLevel::Load.
enum class LoadType {
    Default,
    FadeAsync,
    StreamAsync,
    StreamFadeAsync,
    LoadingFadeAsync,
    LoadingStreamFadeAsync,
    LoadingCacheStreamFadeAsync,
    LoadingCacheStreamFadeInAsync,
};
DINO_ENUM(LoadType, Default, FadeAsync, StreamAsync, StreamFadeAsync, LoadingFadeAsync,
          LoadingStreamFadeAsync, LoadingCacheStreamFadeAsync, LoadingCacheStreamFadeInAsync);

}  // namespace dino
