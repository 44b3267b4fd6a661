// The back walls: as the tiles, a little darker so the front stands out.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = texture(diffuse_texture, v_uv);
    c.a *= opacity;
    AlphaTest(c.a);
    vec3 light = min(lightamb_color.rgb + texture(normal_texture, v_frame).rgb, vec3(1.0));
    o_colour = vec4(c.rgb * light * 0.7, c.a);
}
