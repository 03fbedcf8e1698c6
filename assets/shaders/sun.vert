// One quad over `rect` (left, bottom, right, top in device coordinates) at the far plane,
// where the sun's disc can show; each corner's view ray goes to the fragments. The window's
// rays are an affine function of the position on screen, so in-between fragments get theirs
// exactly.
uniform mat4 inverseViewProjection;
uniform vec4 rect;
uniform vec3 sunDirection;  // towards the sun; on to the fragments flat, as in sky.vert
out vec3 vRay;
flat out vec3 fSunDirection;
void main() {
  int corner = gl_VertexID % 6;  // two triangles: 0 1 2, 2 1 3 of the corners below
  int k = corner < 3 ? corner : (corner == 3 ? 2 : (corner == 4 ? 1 : 3));
  vec2 p = vec2(k % 2 == 0 ? rect.x : rect.z, k < 2 ? rect.y : rect.w);
  vec4 a = inverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 b = inverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  fSunDirection = sunDirection;
  gl_Position = vec4(p, 0.9999, 1.0);
}
