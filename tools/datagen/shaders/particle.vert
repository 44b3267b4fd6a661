// Particles: the corner offset turned by the particle's angle about its centre.
out vec2 v_uv;
out float v_alpha;

void main() {
    float c = cos(a_uv2);
    float s = sin(a_uv2);
    vec2 corner = vec2(a_position.x * c - a_position.y * s, a_position.x * s + a_position.y * c);
    vec4 frame = vec4(corner + a_uv3, a_position.z, 1.0);
    v_uv = a_uv;
    v_alpha = a_uv1.x;
    gl_Position = ToDevice(matWVP * frame);
}
