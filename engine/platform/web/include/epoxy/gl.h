#pragma once
// In the browser the GL entry points are WebGL 2's, declared by emscripten's OpenGL ES 3.0 headers;
// there is nothing to load at run time, so the drawing code's include of libepoxy lands here.
#include <GLES3/gl3.h>
