// The back walls as background.frag gives them before the back light: kept
// with the layers behind them and lit together with them (backlayers.frag).
in vec2 v_uv;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * 0.8, c.a);
}
