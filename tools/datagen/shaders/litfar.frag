// Lit sprites behind the tiles: the tinted texel under the accumulated light,
// where the shadows of the tiles and entities in front fall.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * BackLight(v_frame), c.a);
}
