// The shadow-caster map multiplied over the accumulated light.
in vec2 v_uv;

void main() {
    o_colour = vec4(texture(diffuse_texture, v_uv).rgb, 1.0);
}
