// The back layers (the back wall, what hangs on it and the back walls), kept
// unlit between frames, under the back light: every one of them is lit by
// the same light at a pixel, so lighting what they make together gives what
// lighting each of them would.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    o_colour = vec4(texture(diffuse_texture, v_uv).rgb * BackLight(v_frame), 1.0);
}
