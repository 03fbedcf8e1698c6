// The UI's quads: positions in window pixels (origin lower left), texture corners, colours.
// Written for both OpenGL 3.3 core and OpenGL ES 3.00: the backend puts the #version line
// (and for ES the default precision) in front.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 windowSize;
uniform float coverage;  // on to the fragments flat: cheaper there than a uniform
out vec2 vUv;
out vec4 vColor;
flat out float fCoverage;
void main() {
  vUv = uv;
  vColor = color;
  fCoverage = coverage;
  gl_Position = vec4(position / windowSize * 2.0 - 1.0, 0.0, 1.0);
}
