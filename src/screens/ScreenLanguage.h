#pragma once
#include "platform/device/Device.h"

namespace dino {

// The screens carry Chinese artwork for Chinese written in simplified characters (or with nothing
// that says which script); every other language, traditional Chinese included, gets the English one.
inline bool ShowsChinese() {
    const SystemLanguage l = Device::systemLanguage();
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified;
}

}  // namespace dino
