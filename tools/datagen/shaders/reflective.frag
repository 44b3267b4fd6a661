// Reflective surfaces in front of the back walls: the lit sprite with the reflection source (the light map
// target) seen through its normal map and a sheen from the ice or shine texture.
in vec2 v_uv;
in vec2 v_frame;
in vec2 v_local;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    vec3 normal = texture(normal2_texture, v_uv).rgb * 2.0 - 1.0;
    vec2 bend = normal.xy * 0.02;
    vec3 mirrored = texture(reflect_texture, vec2(v_frame.x, 1.0 - v_frame.y) + bend).rgb;
    vec3 sheen = texture(float_texture, v_frame * vec2(2.0, 1.125) + bend).rgb;
    vec3 light = FrontLight(v_frame);
    vec3 surface = c.rgb + mirrored * 0.35 + sheen * 0.25;
    o_colour = vec4(min(surface, vec3(1.0)) * light, c.a);
}
