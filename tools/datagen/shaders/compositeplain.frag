// The composite with the iris open and no fade: the scene bent by the distortion map.
in vec2 v_uv;

void main() {
    vec2 bend = (texture(normal_texture, v_uv).rg - vec2(0.5)) * 0.03;
    o_colour = vec4(texture(diffuse_texture, v_uv + bend).rgb, 1.0);
}
