// Instanced meshes: each instance places, turns, scales and tints the unit mesh. Shared by
// the desktop and browser backends (common GLSL 3.30 / ES 3.00; the version comes first).
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vWorld = iPosition + rotate(iRotation, position * iScale);
  vec3 s = max(abs(iScale), vec3(1e-4)) * sign(iScale + vec3(1e-9));
  vNormal = rotate(iRotation, normal / s);
  vColor = iColor * vertexColor;
  vUv = uv;
  gl_Position = viewProjection * vec4(vWorld, 1.0);
}
