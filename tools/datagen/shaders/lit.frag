// Lit sprites in front of the back walls: the tinted texel under the light of
// the tiles, so an entity and the tiles around it are lit alike.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * FrontLight(v_frame), c.a);
}
