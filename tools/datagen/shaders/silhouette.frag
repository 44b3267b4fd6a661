// Shadow-casting shapes darken the light map where they stand.
in vec2 v_uv;

void main() {
    float a = texture(diffuse_texture, v_uv).a;
    AlphaTest(a);
    o_colour = vec4(0.0, 0.0, 0.0, a * 0.4);
}
