// Tiles from a batch, lit by the ambient light and the light sprites (the
// light-sprite target as normal_texture) at their place in the frame.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    vec3 light = min(lightamb_color.rgb + texture(normal_texture, v_frame).rgb, vec3(1.0));
    o_colour = vec4(c.rgb * light, c.a);
}
