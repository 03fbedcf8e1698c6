// One triangle over the whole window at the far plane, with each corner's view ray. Those
// rays are an affine function of the position on screen, so every fragment gets its own ray
// exactly, without working it out again.
uniform mat4 inverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 a = inverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 b = inverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 0.9999, 1.0);
}
