// Ambient and one directional light per fragment, nothing else.
in vec3 vNormal;
in vec3 vColor;
uniform vec3 lightDirection;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -lightDirection), 0.0);
  fragColor = vec4(vColor * (vec3(0.35, 0.38, 0.45) + vec3(1.0, 0.97, 0.9) * diffuse), 1.0);
}
