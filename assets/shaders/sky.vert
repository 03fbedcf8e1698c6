// One triangle over the whole window at the far plane, with each corner's view ray. Those
// rays are an affine function of the position on screen, so every fragment gets its own ray
// exactly, without working it out again. The colours and the sun's direction go on flat to
// the fragments (a software rasteriser fetches uniforms per fragment block at a high cost).
uniform mat4 inverseViewProjection;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 fogColor;
uniform vec3 sunDirection;  // towards the sun
out vec3 vRay;
flat out vec3 fSkyTop;
flat out vec3 fSkyHorizon;
flat out vec3 fFogColor;
flat out vec3 fSunDirection;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 a = inverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 b = inverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  fSkyTop = skyTop;
  fSkyHorizon = skyHorizon;
  fFogColor = fogColor;
  fSunDirection = sunDirection;
  gl_Position = vec4(p, 0.9999, 1.0);
}
