// The light map (ambient particles drawn into it) multiplied over the scene,
// brightened so that its middle grey leaves the scene as it is.
in vec2 v_uv;

void main() {
    vec3 map = texture(diffuse_texture, v_uv).rgb;
    o_colour = vec4(min(map * 2.0, vec3(1.0)), 1.0);
}
