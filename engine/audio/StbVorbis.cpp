// The one place stb_vorbis (Debian's libstb) is compiled; AudioClip decodes the game's Ogg Vorbis
// sounds with it, the same code on the desktop and in the browser.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
