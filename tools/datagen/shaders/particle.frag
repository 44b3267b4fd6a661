// Particles: the texel tinted by the emitter's colour at the particle's alpha.
in vec2 v_uv;
in float v_alpha;

void main() {
    vec4 c = texture(diffuse_texture, v_uv) * light1_color;
    c.a *= v_alpha;
    AlphaTest(c.a);
    o_colour = c;
}
