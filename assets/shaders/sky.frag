// The sky along each pixel's view ray: horizon to top above, into the fog colour below, and
// the glow around the sun (its disc is drawn apart, sun.frag).
in vec3 vRay;
flat in vec3 fSkyTop;
flat in vec3 fSkyHorizon;
flat in vec3 fFogColor;
flat in vec3 fSunDirection;  // towards the sun
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(fSkyHorizon, fSkyTop, pow(up, 0.55))
                     : mix(fSkyHorizon, fFogColor, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, fSunDirection), 0.0);
  float sun4 = (sun * sun) * (sun * sun);
  c += vec3(1.0, 0.9, 0.7) * (sun4 * sun4 * sun4 * 0.12);  // sun to the 12th
  fragColor = vec4(c, 1.0);
}
