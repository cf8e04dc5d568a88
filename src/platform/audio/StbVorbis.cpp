// The one translation unit that compiles stb_vorbis (the header holds the whole library); everyone else
// includes it with STB_VORBIS_HEADER_ONLY. Kept apart because the implementation defines short macros.
#include <stb/stb_vorbis.h>
