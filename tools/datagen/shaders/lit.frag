// Lit sprites: the tinted texel under the ambient light plus the light gathered
// in the accumulation target at this point of the frame.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec4 c = SpriteTexel(v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    vec3 light = min(lightamb_color.rgb + texture(shadow_texture, v_frame).rgb, vec3(1.0));
    o_colour = vec4(c.rgb * light, c.a);
}
