#pragma once
// The OpenGL functions the drawing code calls, and the first line of its shaders. The desktop
// loads OpenGL 3.3 core through libepoxy; the browser build (SKYHAUL_GLES) draws the same
// with WebGL 2, which is OpenGL ES 3.0: its header instead, and the shaders, written for
// "#version 330 core", compiled as "#version 300 es" with a default float precision.

#ifdef SKYHAUL_GLES  // WebGL 2 / OpenGL ES 3.0 build
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

/// What replaces a shader's "#version 330 core" line for this build's OpenGL.
#ifdef SKYHAUL_GLES  // WebGL 2 / OpenGL ES 3.0 build
inline constexpr const char* kShaderVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;";
#else
inline constexpr const char* kShaderVersionLine = "#version 330 core";
#endif

}  // namespace engine::gl
