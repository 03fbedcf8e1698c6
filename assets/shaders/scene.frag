// The look of instanced meshes and terrain. One of SHADE_LIT, SHADE_UNLIT, SHADE_WATER picks
// the shading; FOG fades into the fog with distance, TEXTURED tints by the picture, CUTOUT
// drops see-through texels (opaque variants never discard).
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec3 cameraPosition;
uniform vec3 lightDirection;  // towards which the light shines
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform vec2 fogRange;
uniform float time;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(picture, vUv);
#endif
#ifdef CUTOUT
  if (base.a < 0.01) discard;
#endif
  vec3 c;
#ifdef SHADE_UNLIT
  c = base.rgb;
#else
  vec3 toEye = normalize(cameraPosition - vWorld);
#ifdef SHADE_WATER
  // Ripples that move, a sky-coloured sheen at grazing angles and a sun glint.
  float w = sin(vWorld.x * 0.35 + time * 1.3) + sin(vWorld.z * 0.27 - time * 1.1) +
            0.5 * sin((vWorld.x + vWorld.z) * 0.9 + time * 2.1);
  vec3 wn = normalize(vec3(0.08 * w, 1.0, 0.06 * w));
  float fresnel = pow(1.0 - max(dot(wn, toEye), 0.0), 3.0);
  float glint = pow(max(dot(reflect(lightDirection, wn), toEye), 0.0), 60.0);
  c = base.rgb * (ambient + lightColor * 0.6) + fogColor * fresnel * 0.5 + lightColor * glint;
  base.a = clamp(base.a + fresnel * 0.3, 0.0, 1.0);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -lightDirection), 0.0);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.15;
  c = base.rgb * (ambient + lightColor * diffuse) + rim;
#endif
#endif
#ifdef FOG
  float d = length(cameraPosition - vWorld);
  float fog = clamp((d - fogRange.x) / max(fogRange.y - fogRange.x, 1e-3), 0.0, 1.0);
  c = mix(c, fogColor, fog);
#endif
  fragColor = vec4(c * base.a, base.a);
}
