// dino-promo-art: the pictures of the sample promotion service. Each made-up app of the sample
// maker gets its button artwork (PNG, shown at half size) and its banner (JPEG, shown at full size),
// in an English and a Chinese version (the Chinese one carries a red corner badge), drawn as SVG
// here in the art kit's flat style and rasterized with SDL_image.
//
//   dino-promo-art <out folder>     writes <out>/Texture/<name>.png and .jpg
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct PromoApp {
    const char* stem;    // file names: btn_<stem>[_cn].png, ban_<stem>[_cn].jpg
    const char* sky;     // background
    const char* ground;  // the hill the motif stands on
    const char* motif;   // fill of the motif
    const char* shape;   // SVG elements of the motif, drawn around (0, 0) within a radius of about 80
    int bannerHeight;    // pixels; must match AdConfig.json
};

constexpr const char* kOutline = "#3a2e4f";

// The motifs use only the art kit's palette.
const std::vector<PromoApp> kApps = {
    {"dino", "#9fd7f0", "#8fdc5e", "#86d45f",
     R"(<ellipse cx="0" cy="10" rx="62" ry="74" fill="#fff4df" stroke="#3a2e4f" stroke-width="6"/>
        <circle cx="-20" cy="-10" r="11" fill="#9fd7f0"/><circle cx="22" cy="30" r="14" fill="#9fd7f0"/>)",
     300},
    {"puddleducks", "#a5e6ff", "#4cc3f0", "#ffd23f",
     R"(<ellipse cx="-6" cy="30" rx="70" ry="42" fill="#ffd23f" stroke="#3a2e4f" stroke-width="6"/>
        <circle cx="34" cy="-28" r="34" fill="#ffd23f" stroke="#3a2e4f" stroke-width="6"/>
        <path d="M 62 -30 L 92 -20 L 62 -10 Z" fill="#ffb347" stroke="#3a2e4f" stroke-width="5" stroke-linejoin="round"/>
        <circle cx="42" cy="-36" r="6" fill="#2d2440"/>)",
     300},
    {"stargarden", "#3a2e5c", "#5cc25a", "#ffd23f",
     R"(<path d="M 0 -84 L 22 -28 L 80 -26 L 34 10 L 50 68 L 0 34 L -50 68 L -34 10 L -80 -26 L -22 -28 Z"
              fill="#ffd23f" stroke="#3a2e4f" stroke-width="6" stroke-linejoin="round"/>
        <circle cx="-8" cy="-6" r="7" fill="#2d2440"/><circle cx="16" cy="-6" r="7" fill="#2d2440"/>)",
     260},
    {"moontrain", "#2d5fa8", "#b3b1c9", "#fff4df",
     R"(<path d="M 20 -80 A 82 82 0 1 0 20 80 A 64 64 0 1 1 20 -80 Z" fill="#fff4df" stroke="#3a2e4f"
              stroke-width="6" stroke-linejoin="round"/>
        <circle cx="-30" cy="-10" r="8" fill="#eedcbc"/><circle cx="-40" cy="30" r="11" fill="#eedcbc"/>)",
     280},
    {"shellshop", "#fbeeb0", "#ecd58a", "#ff9aa8",
     R"(<path d="M -80 40 A 80 80 0 0 1 80 40 Z" fill="#ff9aa8" stroke="#3a2e4f" stroke-width="6" stroke-linejoin="round"/>
        <path d="M 0 40 L 0 -36 M 0 40 L -40 -24 M 0 40 L 40 -24 M 0 40 L -66 8 M 0 40 L 66 8" stroke="#3a2e4f"
              stroke-width="5" stroke-linecap="round" fill="none"/>)",
     300},
    {"cloudbakery", "#ffc7d9", "#ff8ec0", "#ffffff",
     R"(<path d="M -70 40 C -100 40 -100 -6 -66 -8 C -64 -48 -16 -58 0 -30 C 18 -66 74 -50 68 -10
              C 100 -8 100 40 70 40 Z" fill="#ffffff" stroke="#3a2e4f" stroke-width="6" stroke-linejoin="round"/>
        <circle cx="-20" cy="6" r="7" fill="#2d2440"/><circle cx="20" cy="6" r="7" fill="#2d2440"/>)",
     260},
};

std::string Badge(int x, int y, int r, bool chinese) {
    if (!chinese) return {};
    return "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) + "\" r=\"" +
           std::to_string(r) + "\" fill=\"#ff5a4e\" stroke=\"" + kOutline + "\" stroke-width=\"5\"/>";
}

// A rounded tile with the motif in the middle.
std::string ButtonSvg(const PromoApp& a, bool chinese) {
    std::string svg =
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">)~";
    svg += R"~(<rect x="8" y="8" width="224" height="224" rx="48" fill=")~" + std::string(a.sky) +
           R"~(" stroke=")~" + kOutline + R"~(" stroke-width="6"/>)~";
    svg += R"~(<path d="M 14 178 C 70 150 170 150 226 178 L 226 184 C 226 210 210 226 184 226 L 56 226 )~"
           R"~(C 30 226 14 210 14 184 Z" fill=")~" +
           std::string(a.ground) + R"~("/>)~";
    svg += R"~(<g transform="translate(120 112) scale(0.95)">)~" + std::string(a.shape) + "</g>";
    return svg + Badge(196, 44, 22, chinese) + "</svg>";
}

// A wide picture: sky, a hill, the motif large on the left and rounded bars where a title would go.
std::string BannerSvg(const PromoApp& a, bool chinese) {
    const std::string h = std::to_string(a.bannerHeight);
    const std::string hill = std::to_string(a.bannerHeight - 80);
    const std::string crest = std::to_string(a.bannerHeight - 130);
    std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="900" height=")~" + h +
                      R"~(" viewBox="0 0 900 )~" + h + R"~(">)~";
    svg += R"~(<rect x="0" y="0" width="900" height=")~" + h + R"~(" fill=")~" + a.sky + R"~("/>)~";
    svg += "<path d=\"M 0 " + hill + " C 240 " + crest + " 620 " + crest + " 900 " + hill + " L 900 " + h +
           " L 0 " + h + " Z\" fill=\"" + a.ground + "\"/>";
    svg += "<g transform=\"translate(200 " + std::to_string(a.bannerHeight / 2) + ") scale(1.3)\">" +
           a.shape + "</g>";
    svg +=
        R"~(<rect x="400" y="70" width="400" height="44" rx="22" fill="#ffffff" stroke="#3a2e4f" stroke-width="6"/>)~";
    svg +=
        R"~(<rect x="400" y="136" width="280" height="32" rx="16" fill="#fffbea" stroke="#3a2e4f" stroke-width="5"/>)~";
    return svg + Badge(850, 50, 28, chinese) + "</svg>";
}

bool Write(const std::string& svg, int width, int height, const fs::path& file, bool jpeg) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "dino-promo-art: %s: %s\n", file.filename().c_str(), IMG_GetError());
        return false;
    }
    const int result = jpeg ? IMG_SaveJPG(s, file.c_str(), 88) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (result != 0)
        std::fprintf(stderr, "dino-promo-art: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dino-promo-art <out folder>\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "Texture";
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "dino-promo-art: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const PromoApp& a : kApps) {
        for (bool chinese : {false, true}) {
            const std::string suffix = chinese ? "_cn" : "";
            ok = Write(ButtonSvg(a, chinese), 240, 240,
                       out / ("btn_" + std::string(a.stem) + suffix + ".png"), false) &&
                 ok;
            ok = Write(BannerSvg(a, chinese), 900, a.bannerHeight,
                       out / ("ban_" + std::string(a.stem) + suffix + ".jpg"), true) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}
