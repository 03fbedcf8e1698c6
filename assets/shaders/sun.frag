// The sun's disc, added to the sky beneath it (its alpha of 0 makes the blend add it whole).
in vec3 vRay;
flat in vec3 fSunDirection;  // towards the sun
out vec4 fragColor;
void main() {
  float sun = max(dot(normalize(vRay), fSunDirection), 0.0);
  fragColor = vec4(vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8), 0.0);
}
