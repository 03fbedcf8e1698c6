// A picture tinted by the quad's colour, or with `coverage` at 1 a glyph atlas page whose red
// channel is how much of each pixel the letter covers: white at that alpha, tinted. Out
// premultiplied for blending. For OpenGL 3.3 core and OpenGL ES 3.00 alike (see ui.vert).
in vec2 vUv;
in vec4 vColor;
uniform sampler2D picture;
flat in float fCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(picture, vUv);
  t = mix(t, vec4(1.0, 1.0, 1.0, t.r), fCoverage);
  vec4 c = t * vColor;
  fragColor = vec4(c.rgb * c.a, c.a);
}
