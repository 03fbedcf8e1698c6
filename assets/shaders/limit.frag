// Ambient and one directional light per fragment, nothing else.
in vec3 vNormal;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  fragColor = vec4(vec3(0.7) * (ambient + lightColor * max(dot(n, -lightDirection), 0.0)), 1.0);
}
