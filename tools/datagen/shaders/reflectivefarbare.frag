// Reflective surfaces behind the tiles as reflectivefar.frag draws them, while
// the reflection source is empty: the light map is clear black, so nothing is
// mirrored and only the sheen is added.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    vec3 normal = texture(normal2_texture, v_uv).rgb * 2.0 - 1.0;
    vec2 bend = normal.xy * 0.02;
    vec3 sheen = texture(float_texture, v_frame * vec2(2.0, 1.125) + bend).rgb;
    vec3 light = BackLight(v_frame);
    o_colour = vec4(min(c.rgb + sheen * 0.25, vec3(1.0)) * light, c.a);
}
