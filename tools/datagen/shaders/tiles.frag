// Tiles from a batch under the light of the tiles (FrontLight), at their place
// in the frame.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * FrontLight(v_frame), c.a);
}
