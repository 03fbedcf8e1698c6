// Instanced meshes: each instance places, turns, scales and tints the unit mesh. Shared by
// the desktop and browser backends (common GLSL 3.30 / ES 3.00; the version comes first).
//
// The frame's light, fog and clock reach the fragment shader as flat inputs rather than as
// uniforms it reads itself: a software rasteriser (Mesa's llvmpipe) fetches a uniform for
// every block of fragments at a cost far above a flat input's, and the values are the same.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 vertexColor;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec3 lightDirection;  // towards which the light shines
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform vec2 fogRange;  // where the fog starts and where it is whole
uniform float time;
out vec3 vWorld;
out vec3 vToEye;  // from the fragment to the eye; linear in the position, so exact per fragment
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out vec3 fLightDirection;
flat out vec3 fLightColor;
flat out vec3 fAmbient;
flat out vec3 fFogColor;
flat out vec2 fFogRange;
flat out float fTime;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vWorld = iPosition + rotate(iRotation, position * iScale);
  vToEye = cameraPosition - vWorld;
  vec3 s = max(abs(iScale), vec3(1e-4)) * sign(iScale + vec3(1e-9));
  vNormal = rotate(iRotation, normal / s);
  vColor = iColor * vertexColor;
  vUv = uv;
  fLightDirection = lightDirection;
  fLightColor = lightColor;
  fAmbient = ambient;
  fFogColor = fogColor;
  fFogRange = fogRange;
  fTime = time;
  gl_Position = viewProjection * vec4(vWorld, 1.0);
}
