// A batch as it is (the reflection source).
in vec2 v_uv;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = c;
}
