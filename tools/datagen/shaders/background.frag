// The back walls under the accumulated light, where the shadows fall, a little
// darker than the tiles so the front stands out.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * BackLight(v_frame) * 0.8, c.a);
}
