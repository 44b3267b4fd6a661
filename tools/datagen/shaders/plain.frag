// The texel as it is: a sprite or glyph drawn untinted at full opacity, with
// outlines on and (lit) under an ambient light that leaves it as it is. The
// fast program of the plain passes, which tests no alpha.
in vec2 v_uv;

void main() {
    o_colour = texture(diffuse_texture, v_uv);
}
