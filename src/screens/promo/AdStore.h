#pragma once
#include <string>
#include <vector>

#include "core/CoreTypes.h"

namespace dino {

struct AdItemMessage;
struct AdMessage;

// The four stores the seven editions sell in; each reads its own fields of the promotion config.
enum class AdStore { Google, Amazon, HuaWei, Apple };

AdStore StoreOf(ExportType edition);
// The store's fixed list (GoogleList, AmazonList, HuaWeiList or AppleList).
const std::vector<int>& FixedListOf(const AdMessage& message, AdStore store);
// The store's random-mode count (GoogleMaxNum, AmazonMaxNum, HuaWeiMaxNum or AppMaxNum).
int MaxNumOf(const AdMessage& message, AdStore store);
// The app's page in that store (GoogleAdd, AmazonAdd, HuaWeiAdd or AppleAdd).
const std::string& AddressOf(const AdItemMessage& item, AdStore store);

// Chinese artwork for a Chinese or simplified Chinese system; English for every other language.
bool UsesChineseArt();
const std::string& ButtonArtOf(const AdItemMessage& item);
const std::string& BannerOf(const AdItemMessage& item);
int BannerHeightOf(const AdItemMessage& item);

}  // namespace dino
