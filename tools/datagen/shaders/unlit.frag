// Unlit sprites and glyphs: the texel tinted, at the quad's opacity.
in vec2 v_uv;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = c;
}
