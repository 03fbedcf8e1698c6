// The sky along each pixel's view ray: horizon to top above, into the fog colour below, and
// the sun's disc and glow.
in vec2 vNdc;
uniform mat4 inverseViewProjection;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 fogColor;
uniform vec3 sunDirection;  // towards the sun
out vec4 fragColor;
void main() {
  vec4 a = inverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = inverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(skyHorizon, skyTop, pow(up, 0.55))
                     : mix(skyHorizon, fogColor, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, sunDirection), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
