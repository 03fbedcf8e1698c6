// The look of instanced meshes and terrain. One of SHADE_LIT, SHADE_UNLIT, SHADE_WATER picks
// the shading; FOG fades into the fog with distance, TEXTURED tints by the picture, CUTOUT
// drops see-through texels (opaque variants never discard). The frame's light, fog and clock
// come in flat from the vertex shader (see scene.vert).
in vec3 vWorld;
in vec3 vToEye;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in vec3 fLightDirection;  // towards which the light shines
flat in vec3 fLightColor;
flat in vec3 fAmbient;
flat in vec3 fFogColor;
flat in vec2 fFogRange;
flat in float fTime;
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
  vec3 toEye = normalize(vToEye);
#ifdef SHADE_WATER
  // Ripples that move, a sky-coloured sheen at grazing angles and a sun glint.
  float w = sin(vWorld.x * 0.35 + fTime * 1.3) + sin(vWorld.z * 0.27 - fTime * 1.1) +
            0.5 * sin((vWorld.x + vWorld.z) * 0.9 + fTime * 2.1);
  vec3 wn = normalize(vec3(0.08 * w, 1.0, 0.06 * w));
  float fresnel = pow(1.0 - max(dot(wn, toEye), 0.0), 3.0);
  float glint = pow(max(dot(reflect(fLightDirection, wn), toEye), 0.0), 60.0);
  c = base.rgb * (fAmbient + fLightColor * 0.6) + fFogColor * fresnel * 0.5 + fLightColor * glint;
  base.a = clamp(base.a + fresnel * 0.3, 0.0, 1.0);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -fLightDirection), 0.0);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.15;
  c = base.rgb * (fAmbient + fLightColor * diffuse) + rim;
#endif
#endif
#ifdef FOG
  float d = length(vToEye);
  float fog = clamp((d - fFogRange.x) / max(fFogRange.y - fFogRange.x, 1e-3), 0.0, 1.0);
  c = mix(c, fFogColor, fog);
#endif
  fragColor = vec4(c * base.a, base.a);
}
