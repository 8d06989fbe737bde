// The one translation unit that compiles stb_truetype (Debian's libstb-dev).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
