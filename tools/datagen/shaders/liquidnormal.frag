// Liquids write a moving ripple into the distortion map (0.5 is flat).
in vec2 v_uv;
in vec2 v_pixel;

void main() {
    float a = texture(diffuse_texture, v_uv).a;
    AlphaTest(a);
    float t = scroll * 6.2831853;
    vec2 ripple = vec2(sin(v_pixel.y * 0.15 + t * 8.0), cos(v_pixel.x * 0.12 + t * 6.0)) * 0.5;
    o_colour = vec4(0.5 + ripple * 0.5 * opacity, 1.0, a);
}
