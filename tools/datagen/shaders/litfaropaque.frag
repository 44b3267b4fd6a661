// Far sprites whose texels are all opaque, at full opacity (the back wall):
// the tinted texel under the back light, as litfar.frag gives it, written over
// what is under it instead of blended with an alpha of 1.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec3 c = texture(diffuse_texture, v_uv).rgb * light1_color.rgb;
    o_colour = vec4(c * BackLight(v_frame), 1.0);
}
