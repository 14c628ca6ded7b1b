// The one translation unit that holds the OGG Vorbis decoder's implementation (Debian's
// libstb-dev ships it inside the header); every other file includes it header-only.
#include <stb/stb_vorbis.h>
