#pragma once
// The web build: WebGL2 through emscripten's GL ES 3.0 header, in place of
// libepoxy's loader (the renderer uses the GL 3.3 / ES 3.0 subset only).
#include <GLES3/gl3.h>
