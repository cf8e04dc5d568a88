#pragma once
#include "platform/net/JsonRecord.h"

namespace dino {

// A colour of the promotion config: integer channels 0 to 255.
struct AdColor {
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;

    static void DescribeJson(JsonFields<AdColor>& f) {
        f.Field("r", &AdColor::r).Field("g", &AdColor::g).Field("b", &AdColor::b).Field("a", &AdColor::a);
    }
};

}  // namespace dino
